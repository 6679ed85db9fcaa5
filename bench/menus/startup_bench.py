#!/usr/bin/env python3
"""Times whole findiff processes, headless, from start to the title screen's
first frame: the program starts, the game launches on its configured first
scene, one frame is stepped and recorded, the program ends. Each run starts on
a fresh data folder (a first launch); `--rendered` also draws that frame with
the software renderer and writes it as a PNG.

  startup_bench.py FINDIFF [--runs N]

Prints the median and the fastest and slowest run in milliseconds."""
import os
import statistics
import subprocess
import sys
import tempfile
import time

findiff = sys.argv[1]
runs = int(sys.argv[sys.argv.index("--runs") + 1]) if "--runs" in sys.argv else 30


def timed(extra, folder, index):
    data = os.path.join(folder, f"data-{index}")
    started = time.perf_counter()
    result = subprocess.run([findiff, "--headless", "--frames", "1", "--data-dir", data, *extra],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    elapsed = (time.perf_counter() - started) * 1000
    if result.returncode != 0:
        sys.exit(f"startup_bench: findiff exited with {result.returncode}")
    return elapsed


with tempfile.TemporaryDirectory() as folder:
    for name, extra in (("first frame recorded", []),
                        ("first frame rendered and written", ["--screenshot", os.path.join(folder, "title.png@1")])):
        timed(extra, folder, "warm-up")  # the program and the assets in the page cache
        times = [timed(extra, folder, f"{name[:5]}{i}") for i in range(runs)]
        print(f"{name}: median {statistics.median(times):.1f} ms, fastest {min(times):.1f}, slowest {max(times):.1f}"
              f" ({runs} runs)")
