#!/usr/bin/env python3
"""The title screen's exit button and Back key end the real findiff program
cleanly: it stops at once with exit code 0, headless and in a window; Back on
a deeper screen only goes back.

  findiff_exit.py FINDIFF WORK_DIR ASSETS_DIR [--window]

With --window it runs on the X server of DISPLAY (through with_xvfb.py) and
clicks and presses with xdotool; the window must close."""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
import x_window  # noqa: E402  (the window helper beside the desktop window tests)

findiff, work, assets = sys.argv[1:4]
window_mode = "--window" in sys.argv[4:]
failures = []
WINDOW = (1136, 640)
EXIT_BUTTON = (1056, 64)   # {93,90} percent of the window
START_BUTTON = (568, 358)  # {50,44}


def headless(name, script_lines, frames=600):
    script = os.path.join(work, f"{name}.script")
    with open(script, "w") as f:
        f.write("\n".join(script_lines) + "\n")
    result = subprocess.run([findiff, "--headless", "--assets", assets, "--data-dir", os.path.join(work, name),
                             "--frames", str(frames), "--script", script], capture_output=True, text=True, timeout=60)
    return result.returncode, result.stdout + result.stderr


def headless_tests():
    for name, lines in (("exit-button", [f"10 tap {EXIT_BUTTON[0]} {EXIT_BUTTON[1]}"]), ("back-key", ["10 key back"])):
        code, output = headless(name, lines)
        stopped_at_once = "for 12 frames" in output or "for 10 frames" in output
        if code != 0 or not stopped_at_once or "ended itself" not in output:
            failures.append(f"{name}: wanted exit 0 at once with the game ended, got {code}:\n{output[-600:]}")
    # On the season chooser Back returns to the title; the game runs on.
    code, output = headless("back-from-seasons", [f"10 tap {START_BUTTON[0]} {START_BUTTON[1]}", "80 key back"], 200)
    if code != 0 or "for 200 frames" not in output or "ended itself" in output:
        failures.append(f"Back on the season chooser should not end the game (exit {code}):\n{output[-600:]}")


def window_test(name, act):
    process = subprocess.Popen([findiff, "--assets", assets, "--data-dir", os.path.join(work, name),
                                "--size", f"{WINDOW[0]}x{WINDOW[1]}", "--no-java"],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        # Generous: on a loaded two-core machine the first window can take a while.
        wid = x_window.find(process, timeout=90)
        if wid is None:
            if process.poll() is not None:
                failures.append(f"{name}: findiff ended with {process.returncode} before its window appeared:\n"
                                f"{process.stdout.read()[-600:]}")
            else:
                failures.append(f"{name}: no findiff window appeared within 90 s")
            return
        time.sleep(1.0)  # the title screen is up and takes input
        act(wid)
        try:
            output, _ = process.communicate(timeout=30)
        except subprocess.TimeoutExpired:
            failures.append(f"{name}: findiff was still running 30 s after the exit")
            return
        if process.returncode != 0:
            failures.append(f"{name}: findiff exited with {process.returncode}:\n{output[-600:]}")
        if wid in x_window.ids():
            failures.append(f"{name}: the window is still there")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def click_exit(wid):
    x_window.click(wid, EXIT_BUTTON)


def press_escape(wid):
    x_window.press_key(wid, "Escape")


shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
if window_mode:
    x_window.require_xdotool("findiff_exit")
    window_test("window-exit-button", click_exit)
    window_test("window-back-key", press_escape)
else:
    headless_tests()
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
