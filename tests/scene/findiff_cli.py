#!/usr/bin/env python3
"""Runs findiff with good and bad command lines and checks exit codes and messages."""
import os
import subprocess
import sys
import tempfile

program = sys.argv[1]
failures = []


def run(args, expected_code, expected_text=None):
    result = subprocess.run([program, *args], capture_output=True, text=True, timeout=60)
    output = result.stdout + result.stderr
    if result.returncode != expected_code:
        failures.append(f"{args}: exit {result.returncode}, wanted {expected_code}\n{output}")
    elif expected_text and expected_text not in output:
        failures.append(f"{args}: output lacks {expected_text!r}\n{output}")


with tempfile.TemporaryDirectory() as folder:
    data = os.path.join(folder, "data")
    script = os.path.join(folder, "input.script")
    with open(script, "w") as f:
        f.write("# taps\n3 tap 100 100\n5 key back\n")
    broken = os.path.join(folder, "broken.script")
    with open(broken, "w") as f:
        f.write("1 tap 1 1\n2 tap 1\n")

    # The smallest asset set the game starts from: a configuration without screens.
    assets = os.path.join(folder, "assets")
    os.mkdir(assets)
    with open(os.path.join(assets, "GameConfiguration.plist"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict/></plist>\n')

    run(["--help"], 0, "--screenshot FILE@FRAME")
    run(["--headless", "--frames", "12", "--assets", assets, "--data-dir", data, "--script", script,
         "--size", "1024x768"], 0, "for 12 frames headless at 1024x768")
    if not os.path.isdir(data):
        failures.append("--data-dir did not make the data folder")
    if "DISPLAY" not in os.environ and "WAYLAND_DISPLAY" not in os.environ:
        run(["--frames", "3", "--assets", assets, "--data-dir", data], 0, "running headless")
    for bad in (["--size", "1024"], ["--size", "0x5"], ["--frames", "many"], ["--frames"], ["--bogus"],
                ["--screenshot", "shot.png"], ["--screenshot", "shot.png@0"],
                ["--frames", "10", "--screenshot", "late.png@11"], ["--assets", os.path.join(folder, "none")]):
        run(bad + ["--data-dir", data], 2)
    for size in ("21845x65537", "99999x99999", "3000000000x1", "16385x16"):
        run(["--headless", "--size", size, "--screenshot", "shot.png@1", "--data-dir", data], 2,
            f'--size allows at most 16384 pixels a side, not "{size}"')
    edge = os.path.join(folder, "edge.png")
    run(["--headless", "--frames", "1", "--assets", assets, "--data-dir", data, "--size", "16384x2",
         "--screenshot", edge + "@1"], 0, "1 screenshots")
    if not os.path.isfile(edge):
        failures.append("a 16384x2 screenshot was not written")
    run(["--headless", "--frames", "3", "--assets", assets, "--data-dir", data, "--screenshot", "/dev/full@2"], 1,
        "cannot write /dev/full: No space left on device")
    run(["--headless", "--frames", "3", "--data-dir", data, "--script", broken], 2, "broken.script:2:")
    run(["--headless", "--frames", "3", "--data-dir", data, "--script", os.path.join(folder, "missing")], 2,
        "cannot be read")
    run(["--headless", "--frames", "3", "--data-dir", data, "--script", folder], 2, "is a folder, not a script")

    # Opening a level directly: the ranges are named, and a good request runs on the built assets.
    run(["--help"], 0, "--play MODE[:SEASON[:STAGE[:LEVEL]]]")
    run(["--help"], 0, "--lang zh|en")
    for language in ("zh", "en"):
        run(["--headless", "--frames", "3", "--assets", assets, "--data-dir", data, "--lang", language], 0,
            "for 3 frames headless")
    for bad, message in ((["--play", "chess"], "classic, mirror, unless, free or vs, or 1 to 5"),
                         (["--play", "classic:5"], "the season must be 1 to 4"),
                         (["--play", "mirror:1:0"], "the stage must be 1 to 3"),
                         (["--play", "classic:2:3:31"], "the level must be 1 to 30"),
                         (["--play", "vs:1:1:1:1"], "MODE[:SEASON[:STAGE[:LEVEL]]]"),
                         (["--play"], "--play needs a value"),
                         (["--seed", "-3"], "--seed wants a whole number"),
                         (["--lang", "fr"], '--lang wants zh or en, not "fr"'),
                         (["--lang"], "--lang needs a value")):
        run(["--headless", "--data-dir", data] + bad, 2, message)
    for request in ("classic:2:3:7", "mirror:1", "5", "vs"):
        run(["--headless", "--frames", "130", "--seed", "7", "--play", request, "--data-dir", data], 0,
            "ran the play scene for 130 frames")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
