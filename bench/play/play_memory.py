#!/usr/bin/env python3
"""The peak memory (maximum resident set) of whole headless play runs of
findiff: each mode opened with --play and run for 20 s of game time on a
fresh data folder, once without and once with a screenshot drawn.

  play_memory.py FINDIFF

Prints the peak in MB for each run."""
import os
import subprocess
import sys
import tempfile

findiff = sys.argv[1]
frames = "1200"

with tempfile.TemporaryDirectory() as folder:
    for mode in ("classic", "mirror", "unless", "free", "vs"):
        for extra in ([], ["--screenshot", os.path.join(folder, f"{mode}.png@{frames}")]):
            # Each run is a child of its own shell, so that RUSAGE_CHILDREN reports this run alone.
            command = [findiff, "--headless", "--play", mode, "--frames", frames,
                       "--data-dir", os.path.join(folder, f"data-{mode}-{len(extra)}"), *extra]
            script = "import resource, subprocess, sys\n" \
                     "r = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)\n" \
                     "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss, r.returncode)"
            out = subprocess.run([sys.executable, "-c", script, *command], capture_output=True, text=True).stdout.split()
            peak_kb, code = int(out[0]), int(out[1])
            if code != 0:
                sys.exit(f"play_memory: findiff --play {mode} exited with {code}")
            print(f"{mode}{' with a screenshot' if extra else ''}: peak {peak_kb / 1024:.1f} MB")
