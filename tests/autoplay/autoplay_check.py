#!/usr/bin/env python3
"""findiff --autoplay as a tester uses it: a seeded run is the same run twice
(reports, screenshots and the recorded input byte for byte), the record
replays the run exactly, a run from --play keeps to its mode, a broken pair is
reported with exit 1, and bad options exit 2.

usage: autoplay_check.py FINDIFF ASSETS"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

program, assets = sys.argv[1], sys.argv[2]
failures = []


def run(args, timeout=600):
    return subprocess.run([program, *args], capture_output=True, text=True, timeout=timeout)


def levels_of(result, what):
    lines = [json.loads(line) for line in result.stdout.splitlines() if line.strip()]
    if not lines or not lines[-1].get("summary"):
        failures.append(f"{what}: no summary line:\n{result.stdout}\n{result.stderr[-2000:]}")
        return [], {}
    return lines[:-1], lines[-1]


def read(path):
    with open(path, "rb") as f:
        return f.read()


with tempfile.TemporaryDirectory() as work:
    # The same seed twice: the same report, screenshots and input.
    runs = []
    for n in (1, 2):
        shots = [os.path.join(work, f"run{n}-{frame}.png") for frame in (900, 6000)]
        record = os.path.join(work, f"run{n}.script")
        result = run(["--autoplay-fast", "--seed", "7", "--autoplay-levels", "12", "--record", record,
                      "--screenshot", f"{shots[0]}@900", "--screenshot", f"{shots[1]}@6000"])
        if result.returncode != 0:
            failures.append(f"seed 7, run {n}: exit {result.returncode}:\n{result.stdout}\n{result.stderr[-2000:]}")
        runs.append((result.stdout, [read(s) for s in shots], read(record)))
    levels, summary = levels_of(result, "seed 7")
    if runs[0] != runs[1]:
        failures.append("two runs with --seed 7 differ (report, screenshots or recorded input)")
    if len(levels) != 12 or not all(level["ok"] for level in levels) or not summary.get("ok"):
        failures.append(f"seed 7: wanted 12 levels ending as the rules say:\n{result.stdout}")
    if levels and [(l["mode"], l["level"]) for l in levels[:3]] != [("classic", 1), ("classic", 2), ("classic", 3)]:
        failures.append(f"the tour starts with Classic levels 1, 2, 3 of season 1:\n{result.stdout}")
    for level in levels:
        if level["result"] == "ClassicClear" and (level["pairsCleared"] != 3 or level["finds"] < 15):
            failures.append(f"a cleared Classic level has 3 pairs and 15 finds: {level}")

    # The record, played back with the seed on a fresh save, is the same run.
    replay_data = os.path.join(work, "replay-data")
    os.mkdir(replay_data)
    replay_shot = os.path.join(work, "replay-6000.png")
    replay = run(["--headless", "--seed", "7", "--data-dir", replay_data, "--script", os.path.join(work, "run1.script"),
                  "--frames", str(summary.get("frames", 6000)), "--screenshot", f"{replay_shot}@6000"])
    if replay.returncode != 0 or read(replay_shot) != runs[0][1][1]:
        failures.append(f"the recorded input, replayed, does not show the same frame 6000:\n{replay.stderr[-2000:]}")

    # From --play: the mode and season asked for, and its result screens.
    result = run(["--autoplay-fast", "--seed", "3", "--play", "vs:2", "--autoplay-levels", "2"])
    levels, summary = levels_of(result, "--play vs:2")
    if result.returncode != 0 or [(l["mode"], l["season"], l["result"]) for l in levels] != [("vs", 2, "VsTimeOut")] * 2:
        failures.append(f"--play vs:2: wanted two Vs matches of season 2:\n{result.stdout}\n{result.stderr[-2000:]}")

    # A pair that shows fewer differences than the rules say is reported, exit 1.
    broken = os.path.join(work, "assets")
    os.mkdir(broken)
    for name in os.listdir(assets):
        if name != "resources1.plist":
            os.symlink(os.path.join(assets, name), os.path.join(broken, name))
    with open(os.path.join(assets, "resources1.plist")) as f:
        season = f.read()
    for n in (1, 2, 3, 4):  # leftImage1_* lose four differences each: a pair can show only four
        season = season.replace(f"<key>different{n}</key>", f"<key>unused{n}</key>")
    with open(os.path.join(broken, "resources1.plist"), "w") as f:
        f.write(season)
    result = run(["--autoplay-fast", "--seed", "1", "--assets", broken, "--play", "classic:1:1:1", "--autoplay-levels", "1"])
    levels, summary = levels_of(result, "broken pairs")
    if result.returncode != 1 or not levels or levels[0]["ok"] or "differences, not 5" not in " ".join(levels[0]["problems"]):
        failures.append(f"broken pairs: wanted exit 1 and the pair reported:\n{result.stdout}\n{result.stderr[-1500:]}")

    for bad in (["--autoplay", "--autoplay-wrong", "2"], ["--autoplay", "--autoplay-tour", "nowhere"],
                ["--autoplay", "--autoplay-levels", "-1"], ["--seed", "seven"], ["--autoplay-pairs"]):
        result = run(bad)
        if result.returncode != 2 or "usage:" not in result.stderr:
            failures.append(f"{bad}: exit {result.returncode}, wanted 2 with the usage:\n{result.stderr[-500:]}")

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
