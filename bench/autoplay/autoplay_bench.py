#!/usr/bin/env python3
"""Autoplay throughput: the bot plays every Classic level of every season
(360 levels, each of the 1,080 picture pairs once) headless without frame
pacing, on two cores, and the figures are printed: levels a second, frames a
second, the wall time of the whole tour, resident memory at level 10 and at
the end.

usage: bench/autoplay/autoplay_bench.py [FINDIFF] [--tour classic|all-modes]"""
import json
import shutil
import subprocess
import sys
import time

args = [a for a in sys.argv[1:] if not a.startswith("--")]
findiff = args[0] if args else "build/apps/findiff/findiff"
tour = sys.argv[sys.argv.index("--tour") + 1] if "--tour" in sys.argv else "classic"
command = [findiff, "--autoplay-fast", "--autoplay-tour", tour, "--autoplay-measure", "--seed", "1"]
if shutil.which("taskset"):
    command = ["taskset", "-c", "0,1", *command]
started = time.monotonic()
result = subprocess.run(command, capture_output=True, text=True)
wall = time.monotonic() - started
lines = [json.loads(line) for line in result.stdout.splitlines() if line.strip()]
summary = lines[-1] if lines and lines[-1].get("summary") else {}
levels = [line for line in lines if not line.get("summary")]
pairs = sum(level["pairsCleared"] for level in levels)
print(f"autoplay, tour {tour}: {summary.get('levels')} levels ({pairs} pairs cleared, {summary.get('frames')} frames) "
      f"in {wall:.2f} s wall ({summary.get('wallSeconds')} s in the run): {summary.get('levelsPerSecond')} levels/s, "
      f"{(summary.get('frames') or 0) / max(summary.get('wallSeconds') or 1e-9, 1e-9):.0f} frames/s; "
      f"resident {summary.get('residentKbAtLevel10')} KB at level 10, {summary.get('residentKbAtLast')} KB at the last; "
      f"exit {result.returncode}")
sys.exit(result.returncode)
