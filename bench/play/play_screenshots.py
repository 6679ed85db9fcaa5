#!/usr/bin/env python3
"""Screenshots of every mode mid-play taken by findiff itself: for each script
the play scenario tests wrote (build/tests/play/scripts/MODE-WxH.txt: two finds
and a wrong tap on the first pair that `--seed 7` lays out), runs

  findiff --headless --seed 7 --play MODE:2:1:4 --size WxH --script FILE
          --frames 150 --screenshot OUT/MODE-WxH.png@150

  play_screenshots.py FINDIFF SCRIPT_FOLDER OUT_FOLDER"""
import os
import subprocess
import sys
import tempfile

findiff, scripts, out = sys.argv[1:4]
os.makedirs(out, exist_ok=True)
with tempfile.TemporaryDirectory() as data:
    for name in sorted(os.listdir(scripts)):
        if not name.endswith(".txt"):
            continue
        mode, size = name[:-4].split("-")
        shot = os.path.join(out, f"{mode}-{size}.png")
        command = [findiff, "--headless", "--seed", "7", "--play", f"{mode}:2:1:4", "--size", size,
                   "--script", os.path.join(scripts, name), "--frames", "150", "--screenshot", f"{shot}@150",
                   "--data-dir", os.path.join(data, name)]
        result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if result.returncode != 0:
            sys.exit(f"play_screenshots: {' '.join(command)} exited with {result.returncode}")
        print(shot)
