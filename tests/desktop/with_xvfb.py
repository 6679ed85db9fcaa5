#!/usr/bin/env python3
"""Runs a command on a private X server: starts Xvfb on a free display (Xvfb
picks it and reports it through -displayfd), runs the command with DISPLAY set
to it and no sound device, and stops the server afterwards.

  with_xvfb.py [--timeout SECONDS] -- COMMAND [ARGS...]

Exit code: the command's, 77 (skipped) when Xvfb is not installed, 1 when the
server does not come up or the command outlives the timeout."""
import os
import shutil
import signal
import subprocess
import sys
import time

SKIP = 77


def start_server():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    os.close(write_end)
    deadline = time.monotonic() + 15
    number = b""
    os.set_blocking(read_end, False)
    while time.monotonic() < deadline and server.poll() is None:
        try:
            chunk = os.read(read_end, 16)
        except BlockingIOError:
            chunk = None
        if chunk:
            number += chunk
            if number.endswith(b"\n"):
                break
        elif chunk == b"":
            break
        time.sleep(0.05)
    os.close(read_end)
    if not number.strip().isdigit():
        stop_server(server)
        return None, None
    return server, ":" + number.strip().decode()


def stop_server(server):
    if server.poll() is None:
        os.killpg(server.pid, signal.SIGTERM)
        try:
            server.wait(5)
        except subprocess.TimeoutExpired:
            os.killpg(server.pid, signal.SIGKILL)
            server.wait()


def main(argv):
    timeout = 300.0
    if argv[:1] == ["--timeout"]:
        timeout = float(argv[1])
        argv = argv[2:]
    if argv[:1] == ["--"]:
        argv = argv[1:]
    if not argv:
        print(__doc__)
        return 2
    if shutil.which("Xvfb") is None:
        print("with_xvfb: Xvfb is not installed; skipped")
        return SKIP
    server, display = start_server()
    if server is None:
        print("with_xvfb: Xvfb did not start")
        return 1
    try:
        env = dict(os.environ, DISPLAY=display)
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        env.pop("WAYLAND_DISPLAY", None)
        print(f"with_xvfb: X server on {display}", flush=True)
        try:
            return subprocess.run(argv, env=env, timeout=timeout).returncode
        except subprocess.TimeoutExpired:
            print(f"with_xvfb: {argv[0]} ran longer than {timeout:.0f} s and was stopped")
            return 1
    finally:
        stop_server(server)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
