#!/usr/bin/env python3
"""The real findiff program in a window on the X server of DISPLAY (run it
through with_xvfb.py), on a small asset set of its own: a backdrop and a
toggle button in the middle of the screen.

1. A click with xdotool (a real X event) switches the toggle. The window
   records its input; the headless runner replays that record, and the
   window's screenshot must match the software renderer's picture of the
   same frame.
2. --lose-context-at: the frames before and after the GL context is made
   again match, with the pictures there, and the surface was re-created once.
3. Without a display the program says so and runs headless, leaving
   screenshots in the folder it names; window-only options
   (--lose-context-at, --log-state) are refused headless.

4. When the build made the game's assets, the same click and replay on the
   game itself, from its first scene.

  window_program.py FINDIFF FRAME_COMPARE WORK_DIR [BUILT_ASSETS_DIR]"""
import os
import shutil
import subprocess
import sys
import time

import x_window

findiff, frame_compare, work = sys.argv[1:4]
built_assets = sys.argv[4] if len(sys.argv) > 4 else ""
failures = []
# The toggle's two looks, and where it sits in window pixels (1136 x 640, 2 pixels per point).
OFF, ON, BACKDROP = (200, 40, 40), (40, 200, 60), (30, 50, 110)
CENTRE = (568, 320)


def write_png(path, width, height, colour, border=None):
    rgb = bytearray()
    for y in range(height):
        edge = border and (y < 6 or y >= height - 6)
        for x in range(width):
            rgb += bytes(border if edge or (border and (x < 6 or x >= width - 6)) else colour)
    x_window.write_png(path, width, height, bytes(rgb))


def make_assets(folder):
    os.makedirs(folder)
    write_png(os.path.join(folder, "backdrop.png"), 1136, 640, BACKDROP, border=(230, 230, 230))
    write_png(os.path.join(folder, "off.png"), 240, 120, OFF, border=(255, 255, 255))
    write_png(os.path.join(folder, "on.png"), 240, 120, ON, border=(255, 255, 255))
    image_item = ('<dict><key>Instance</key><string>ImageItem</string>'
                  '<key>ImageFile1</key><string>{0}</string></dict>')
    with open(os.path.join(folder, "GameConfiguration.plist"), "w") as f:
        f.write(f"""<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>FirstScene</key><string>Layer-WindowCheck</string>
  <key>WindowCheck</key><dict>
    <key>Node1</key><dict><key>Instance</key><string>Sprite</string>
      <key>ImageName</key><string>backdrop.png</string><key>Position</key><string>&lt;284,160&gt;</string></dict>
    <key>Node2</key><dict><key>Instance</key><string>Menu</string><key>Position</key><string>&lt;0,0&gt;</string>
      <key>Node1</key><dict><key>Instance</key><string>ToggleItem</string>
        <key>Position</key><string>&lt;284,160&gt;</string>
        <key>Node1</key>{image_item.format("off.png")}
        <key>Node2</key>{image_item.format("on.png")}
      </dict>
    </dict>
  </dict>
</dict></plist>
""")


def compare(a, b, *points):
    result = subprocess.run([frame_compare, a, b, *map(str, points)], capture_output=True, text=True)
    pixels = {}
    for line in result.stdout.splitlines():
        parts = line.split()
        if parts[:1] == ["pixel"]:
            pixels[(int(parts[1]), int(parts[2]))] = tuple(map(int, parts[3:6]))
    return result.returncode, result.stdout.strip(), pixels


def near(colour, wanted, slack=12):
    return colour is not None and all(abs(c - w) <= slack for c, w in zip(colour, wanted))


def run_findiff(args, timeout=120, env=None):
    return subprocess.run([findiff, *args], capture_output=True, text=True, timeout=timeout, env=env)


def click_and_replay(name, assets, data, point, frames, shot_frame):
    """Clicks the window at `point`, replays its recorded input headless and
    returns the (software, window) screenshots of `shot_frame` when they agree."""
    window_shot = os.path.join(work, f"{name}-window.png")
    record = os.path.join(work, f"{name}-input.script")
    window = subprocess.Popen([findiff, "--assets", assets, "--data-dir", data, "--frames", str(frames),
                               "--screenshot", f"{window_shot}@{shot_frame}", "--record", record],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        wid = x_window.find(window, timeout=90)
        if wid is None:
            failures.append(f"{name}: no findiff window appeared")
        else:
            x_window.click(wid, point)
        output, _ = window.communicate(timeout=120)
    finally:
        if window.poll() is None:
            window.kill()
            window.wait()
    if window.returncode != 0:
        failures.append(f"{name}: findiff in a window exited with {window.returncode}:\n{output}")
        return None
    with open(record) as f:
        events = [line.split() for line in f if line.strip() and not line.startswith("#")]
    kinds = [e[1] for e in events]
    if "down" not in kinds or "up" not in kinds:
        failures.append(f"{name}: the click did not reach the game as a touch; recorded: {events}\n{output}")
        return None
    if int(events[-1][0]) >= shot_frame:
        failures.append(f"{name}: the click came after the screenshot frame; recorded: {events}")
        return None

    reference = os.path.join(work, f"{name}-software.png")
    replay = run_findiff(["--headless", "--assets", assets, "--data-dir", data + "-replay", "--frames", str(frames),
                          "--script", record, "--screenshot", f"{reference}@{shot_frame}"])
    if replay.returncode != 0:
        failures.append(f"{name}: the headless replay failed:\n{replay.stdout}{replay.stderr}")
        return None
    code, summary, _ = compare(reference, window_shot)
    if code != 0:
        failures.append(f"{name}: the window's frame {shot_frame} differs from the software renderer's: {summary}")
    return reference, window_shot


def click_test(assets, data):
    shots = click_and_replay("toggle", assets, data, CENTRE, 600, 590)
    if not shots:
        return
    _, _, pixels = compare(*shots, *CENTRE, 20, 20)
    if not near(pixels.get(CENTRE), ON):
        failures.append(f"the toggle did not switch on: centre pixel {pixels.get(CENTRE)}, wanted about {ON}")
    if not near(pixels.get((20, 20)), BACKDROP):
        failures.append(f"the backdrop is missing: pixel (20, 20) is {pixels.get((20, 20))}")


def context_loss_test(assets, data):
    before, after = os.path.join(work, "before.png"), os.path.join(work, "after.png")
    reference = os.path.join(work, "software-after.png")
    result = run_findiff(["--assets", assets, "--data-dir", data, "--frames", "40", "--lose-context-at", "20",
                          "--screenshot", f"{before}@19", "--screenshot", f"{after}@21"])
    output = result.stdout + result.stderr
    if result.returncode != 0:
        failures.append(f"findiff --lose-context-at exited with {result.returncode}:\n{output}")
        return
    if output.count("surface re-created") != 1:
        failures.append(f"the surface was not re-created exactly once:\n{output}")
    code, summary, pixels = compare(before, after, *CENTRE, 20, 20)
    if code != 0:
        failures.append(f"the frames before and after the context loss differ: {summary}")
    if not near(pixels.get(CENTRE), OFF) or not near(pixels.get((20, 20)), BACKDROP):
        failures.append(f"the pictures are not back after the context loss: {pixels}")
    headless = run_findiff(["--headless", "--assets", assets, "--data-dir", data, "--frames", "40",
                            "--screenshot", f"{reference}@21"])
    code, summary, _ = compare(reference, after)
    if headless.returncode != 0 or code != 0:
        failures.append(f"after the context loss the window differs from the software renderer: {summary}")


def no_display_test(assets, data):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    started = time.time() - 1
    result = run_findiff(["--assets", assets, "--data-dir", data, "--frames", "8"], env=env)
    output = result.stdout + result.stderr
    folder = None
    for line in output.splitlines():
        if "screenshots of what it shows go to " in line:
            folder = line.split("go to ", 1)[1].rstrip("/")
    if result.returncode != 0 or "running headless" not in output or folder is None:
        failures.append(f"without a display findiff should run headless and name its folder:\n{output}")
        return
    for frame in (1, 2, 4, 8):
        shot = os.path.join(folder, f"frame-{frame:05d}.png")
        if not os.path.isfile(shot) or os.path.getmtime(shot) < started:
            failures.append(f"without a display, {shot} was not written:\n{output}")
    for bad, text in ((["--headless", "--lose-context-at", "5"], "needs the window"),
                      (["--headless", "--log-state"], "needs the window"),
                      (["--lose-context-at", "0"], "--lose-context-at"), (["--lose-context-at", "soon"], "--lose-context-at")):
        result = run_findiff(bad + ["--assets", assets, "--data-dir", data], env=env)
        if result.returncode != 2 or text not in result.stderr:
            failures.append(f"{bad}: exit {result.returncode}, wanted 2 with {text!r}:\n{result.stderr}")


x_window.require_xdotool("window_program")
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
assets = os.path.join(work, "assets")
make_assets(assets)
click_test(assets, os.path.join(work, "data-click"))
context_loss_test(assets, os.path.join(work, "data-loss"))
no_display_test(assets, os.path.join(work, "data-headless"))
if built_assets and os.path.isfile(os.path.join(built_assets, "GameConfiguration.plist")):
    click_and_replay("game", built_assets, os.path.join(work, "data-game"), CENTRE, 300, 290)
else:
    print("window_program: the game's assets are not built; the game itself was not clicked")
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
