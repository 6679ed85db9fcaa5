#!/usr/bin/env python3
"""Runs a command on a private X server: starts Xvfb on a free display (Xvfb
picks it and reports it through -displayfd), runs the command with DISPLAY set
to it and no sound device, and stops the server afterwards.

  with_xvfb.py [--timeout SECONDS] [--screen WxH] [--window-manager] -- COMMAND [ARGS...]

--screen sets the server's screen size (default 1280x800). --window-manager
runs a small window manager (evilwm, borderless) on it first, for tests that
need what only a window manager does: fullscreen, which an X client asks of
the window manager and which a bare server never grants.

Exit code: the command's, 77 (skipped) when Xvfb or the window manager is not
installed, 1 when the server or the window manager does not come up or the
command outlives the timeout."""
import os
import shutil
import signal
import subprocess
import sys
import time

SKIP = 77


def start_server(screen):
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{screen}x24", "-nolisten", "tcp"],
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
        stop_process(server)
        return None, None
    return server, ":" + number.strip().decode()


def start_window_manager(env):
    """evilwm on the display of `env`, once it announces itself on the root
    window (_NET_SUPPORTING_WM_CHECK); None when it does not come up."""
    manager = subprocess.Popen(["evilwm", "-fn", "fixed", "-bw", "0"], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline and manager.poll() is None:
        check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env, capture_output=True, text=True)
        if "window id" in check.stdout:
            return manager
        time.sleep(0.05)
    stop_process(manager)
    return None


def stop_process(process):
    """Stops a process started in a session of its own, with what it started."""
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()


def main(argv):
    timeout = 300.0
    screen = "1280x800"
    window_manager = False
    while argv[:1] in (["--timeout"], ["--screen"], ["--window-manager"]):
        if argv[0] == "--window-manager":
            window_manager = True
            argv = argv[1:]
            continue
        if argv[0] == "--timeout":
            timeout = float(argv[1])
        else:
            screen = argv[1]
        argv = argv[2:]
    if argv[:1] == ["--"]:
        argv = argv[1:]
    if not argv:
        print(__doc__)
        return 2
    if shutil.which("Xvfb") is None:
        print("with_xvfb: Xvfb is not installed; skipped")
        return SKIP
    if window_manager and (shutil.which("evilwm") is None or shutil.which("xprop") is None):
        print("with_xvfb: evilwm (or xprop) is not installed; skipped")
        return SKIP
    server, display = start_server(screen)
    if server is None:
        print("with_xvfb: Xvfb did not start")
        return 1
    manager = None
    try:
        env = dict(os.environ, DISPLAY=display)
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        env.pop("WAYLAND_DISPLAY", None)
        print(f"with_xvfb: X server on {display}", flush=True)
        if window_manager:
            manager = start_window_manager(env)
            if manager is None:
                print("with_xvfb: the window manager did not start")
                return 1
        try:
            return subprocess.run(argv, env=env, timeout=timeout).returncode
        except subprocess.TimeoutExpired:
            print(f"with_xvfb: {argv[0]} ran longer than {timeout:.0f} s and was stopped")
            return 1
    finally:
        if manager is not None:
            stop_process(manager)
        stop_process(server)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
