#!/usr/bin/env python3
"""A coin pack bought in the real findiff program, in a window on the X server
of DISPLAY (run it through tests/desktop/with_xvfb.py), with the embedded JVM
and its desktop sandbox store: real X clicks (xdotool) open the shop on the
title screen, switch to the coins tab and press the "500coins" pack; the store
completes the purchase on a later frame; the saved file holds 500 coins more.
The window's last picture (the shop behind the "支付成功" box) is left in
WORK_DIR to look at.

  purchase_in_window.py FINDIFF ASSETS_DIR WORK_DIR"""
import os
import plistlib
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
import x_window  # noqa: E402  (the window helper beside the desktop window tests)

findiff, assets, work = sys.argv[1:4]
# Window pixels of a 1136 x 640 window (568 x 320 points, 2 pixels a point):
# the title screen's shop button at {68,20} percent, the coins tab at R(660, 670)
# and the second pack (tag 2002, "500coins") at R(489, 440) of the reference layout.
SHOP_BUTTON, COINS_TAB, PACK_500 = (772, 512), (732, 82), (542, 273)

x_window.require_xdotool("purchase_in_window")

shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
data = os.path.join(work, "data")
shot = os.path.join(work, "shop-after-purchase.png")
record = os.path.join(work, "input.script")
# In Chinese, whatever the machine's locale: the messages below are the Chinese ones.
window = subprocess.Popen([findiff, "--lang", "zh", "--assets", assets, "--data-dir", data, "--frames", "600",
                           "--screenshot", f"{shot}@580", "--record", record],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
failures = []
try:
    wid = x_window.find(window, timeout=90)
    if wid is None:
        failures.append("no findiff window appeared")
    else:
        for point, settle in ((SHOP_BUTTON, 1.5), (COINS_TAB, 1.0), (PACK_500, 0.8)):
            time.sleep(settle)
            x_window.click(wid, point)
    output, _ = window.communicate(timeout=180)
finally:
    if window.poll() is None:
        window.kill()
        window.wait()

lines = output.splitlines()
if window.returncode != 0:
    failures.append(f"findiff exited with {window.returncode}")
if not any(line.startswith("Java side: started with ") for line in lines):
    failures.append("the Java side did not start")
for wanted in ("Java Native ProductPurchased", "ProductId:500coins", "MessageBox [恭喜] 支付成功"):
    if wanted not in lines:
        failures.append(f"no log line {wanted!r}")
if "Java Native ProductPurchased" in lines:
    pressed = [i for i, line in enumerate(lines) if line.startswith("MagnNum:")]
    if not pressed or pressed[0] > lines.index("Java Native ProductPurchased"):
        failures.append("the purchase was not answered after the press")
saved = os.path.join(data, "UserDefault.xml")
coins = plistlib.load(open(saved, "rb")).get("coinNumber") if os.path.exists(saved) else None
if coins != 500:
    failures.append(f"the saved file holds {coins!r} coins, wanted 500")
if not os.path.exists(shot):
    failures.append("no screenshot of the window")

if failures:
    print("purchase_in_window: " + "\n".join(failures) + "\n--- findiff's output:\n" + output)
    sys.exit(1)
print(f"purchase_in_window: 500 coins bought and saved; the window's picture is {shot}")
