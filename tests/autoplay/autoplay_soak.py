#!/usr/bin/env python3
"""The soak: the bot's all-modes tour, 200 levels across every season and
mode, must end every level as the rules say; the engine objects other than
saved values must be as many when level 200 starts as when level 10 did.
Prints the resident memory at both (a measure, not a check).

usage: autoplay_soak.py FINDIFF"""
import json
import subprocess
import sys

result = subprocess.run([sys.argv[1], "--autoplay-fast", "--seed", "11", "--autoplay-measure"],
                        capture_output=True, text=True, timeout=3000)
lines = [json.loads(line) for line in result.stdout.splitlines() if line.strip()]
failures = []
if result.returncode != 0:
    failures.append(f"exit {result.returncode}:\n{result.stderr[-3000:]}")
levels = [line for line in lines if not line.get("summary")]
summary = lines[-1] if lines and lines[-1].get("summary") else {}
if len(levels) < 200:
    failures.append(f"{len(levels)} levels, wanted at least 200")
for level in levels:
    if not level["ok"]:
        failures.append(f"level {level['index']}: {level['problems']}")
covered = {(level["mode"], level["season"]) for level in levels}
for season in (1, 2, 3, 4):
    for mode in ("classic", "mirror", "unless", "free", "vs"):
        if (mode, season) not in covered:
            failures.append(f"no {mode} level in season {season}")
if summary.get("objectsAtLevel10") != summary.get("objectsAtLast"):
    failures.append(f"engine objects at level 10 and at the last level differ: {summary}")
print(f"soak: {len(levels)} levels in {summary.get('wallSeconds')} s ({summary.get('levelsPerSecond')} a second); "
      f"engine objects at level 10 {summary.get('objectsAtLevel10')}, at the last {summary.get('objectsAtLast')}; "
      f"resident memory {summary.get('residentKbAtLevel10')} KB at level 10, {summary.get('residentKbAtLast')} KB at the last")
for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
