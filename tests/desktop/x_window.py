"""The findiff window on the X server of DISPLAY, for the window tests that
drive the real program with real X events (xdotool): finding its window,
clicking in it, and skipping when xdotool is not installed.

  import x_window
  x_window.require_xdotool("my_test")          # exits 77 (skipped) without xdotool
  wid = x_window.find(process, timeout=90)     # None when no window appeared
  x_window.click(wid, (772, 512))              # window pixels from the top left
  x_window.press_key(wid, "Escape")
  wid in x_window.ids()                        # still open
"""
import shutil
import subprocess
import sys
import time

# findiff names its window in the game's language (the environment's locale may be English).
TITLE = "^(Find the differences|Seasons: Spot the Difference)$"
SKIP = 77


def require_xdotool(test_name):
    if shutil.which("xdotool") is None:
        print(f"{test_name}: xdotool is not installed; skipped")
        sys.exit(SKIP)


def ids(title=TITLE):
    """The ids of the visible windows titled `title`."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title], capture_output=True, text=True)
    return found.stdout.split() if found.returncode == 0 else []


def find(process, timeout, title=TITLE):
    """The id of the first visible window titled `title`, waiting up to
    `timeout` seconds while `process` runs; None when none appeared."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and process.poll() is None:
        found = ids(title)
        if found:
            return found[0]
        time.sleep(0.1)
    return None


def click(wid, point):
    subprocess.run(["xdotool", "mousemove", "--window", wid, str(point[0]), str(point[1]), "click", "1"],
                   check=False)


def press_key(wid, key):
    subprocess.run(["xdotool", "windowfocus", "--sync", wid], check=False)
    subprocess.run(["xdotool", "key", "--window", wid, key], check=False)
