#!/usr/bin/env python3
"""Kills the user-storage writer at random moments and checks the file after each kill.

After every SIGKILL the backing file must parse (through plist-dump) and hold
at least the last counter the writer reported as flushed, with the keys
written alongside it consistent; no file may have been set aside as broken.

usage: kill_flush.py WRITER PLIST_DUMP WORK_DIR [RUNS]
"""
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import time

WRITER, DUMP, WORK = sys.argv[1:4]
RUNS = int(sys.argv[4]) if len(sys.argv) > 4 else 40


def read_store(path):
    result = subprocess.run([DUMP, path], capture_output=True, text=True)
    if result.returncode != 0:
        raise AssertionError(f"file does not parse: {result.stderr}")
    return json.loads(result.stdout)


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    path = os.path.join(WORK, "UserDefault.xml")
    rng = random.Random(7)
    reported = 0
    for run in range(RUNS):
        writer = subprocess.Popen([WRITER, path], stdout=subprocess.PIPE, text=True)
        time.sleep(rng.uniform(0.0, 0.15))
        writer.send_signal(signal.SIGKILL)
        output, _ = writer.communicate()
        lines = output.split()
        if lines:
            reported = int(lines[-1])
        if not os.path.exists(path):
            assert reported == 0, f"run {run}: flushed {reported} but there is no file"
            continue
        store = read_store(path)
        counter = int(store["counter"])
        assert counter >= reported, f"run {run}: file holds {counter}, writer reported {reported}"
        assert store["text"] == f"value <{counter}> & more", f"run {run}: text {store['text']!r} for {counter}"
        assert store["even"] == ("1" if counter % 2 == 0 else "0")
        assert int(store[f"key{counter % 50}"]) == counter
        reported = counter
    leftovers = [name for name in os.listdir(WORK) if ".broken-" in name]
    assert not leftovers, f"files set aside: {leftovers}"
    assert reported > 0, "the writer never got to flush"
    print(f"kill_flush: {RUNS} kills, last counter {reported}")


if __name__ == "__main__":
    main()
