#!/usr/bin/env python3
"""The real findiff program in a 4:3 window that a player resizes and makes
fullscreen in the middle of a level, on the X server of DISPLAY (run it
through with_xvfb.py --window-manager, on a screen that holds 2520 x 1080).

The game starts at 1024 x 768 and is played into Classic level 1 as a player
would: xdotool clicks through the title, the season, the mode, the stage and
the level grid, then finds a difference. The window is resized to 1136 x 640
and to 2520 x 1080, another difference is found at the new size, the level is
paused and F11 makes it fullscreen and back. After each settle the window's
picture, read from the X server, has no black bar on any side, the pictures
stand inside the window about its middle, and the level holds the same pair
and finds; its countdown ran on only by the time that passed (not at all
while paused). The program reports what it shows through --log-state.

  window_resize.py FINDIFF WORK_DIR ASSETS_DIR

The screenshots of each step are left in WORK_DIR to look at."""
import math
import os
import shutil
import subprocess
import sys
import threading
import time

import x_window

findiff, work, assets = sys.argv[1:4]
START = (1024, 768)
# Where a player clicks at 1024 x 768 (window pixels from the top left): the
# title's start button, the middle of a paged screen (its card), the mode
# menu's Classic button and the level grid's first level.
START_BUTTON, CARD, CLASSIC, LEVEL_1 = (512, 430), (512, 384), (225, 365), (160, 230)
MENUS = (("Cover", START_BUTTON), ("Seasons", CARD), ("ModeMenu", CLASSIC), ("Stages", CARD), ("LevelGrid", LEVEL_1))
SETTLE_SECONDS = 30  # generous: the machine may be loaded; every wait ends as soon as its condition holds


class Failure(Exception):
    pass


class Game:
    """findiff with --log-state, its state lines read as they come."""

    def __init__(self, data):
        self.process = subprocess.Popen(
            [findiff, "--assets", assets, "--data-dir", data, "--size", f"{START[0]}x{START[1]}", "--no-java",
             "--lang", "zh", "--seed", "7", "--log-state"],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.output = []
        self.state, self.since = {}, time.monotonic()
        self.changed = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            with self.changed:
                self.output.append(line)
                if line.startswith("findiff state: "):
                    self.state, self.since = parse_state(line[len("findiff state: "):]), time.monotonic()
                self.changed.notify_all()
        with self.changed:
            self.changed.notify_all()

    def wait(self, holds, what, timeout=SETTLE_SECONDS):
        """The first state (and when it came) for which `holds` is true."""
        deadline = time.monotonic() + timeout
        with self.changed:
            while not holds(self.state):
                left = deadline - time.monotonic()
                if left <= 0 or self.process.poll() is not None:
                    raise Failure(f"waited for {what}; the last state: {self.state or 'none'}" +
                                  ("" if self.process.poll() is None else f"; findiff ended ({self.process.returncode})"))
                self.changed.wait(min(left, 0.5))
            return dict(self.state), self.since

    def tail(self):
        with self.changed:
            return "".join(self.output[-40:])

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()  # SDL turns it into the window's quit: a clean end
            try:
                self.process.wait(30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        return self.process.returncode


def parse_state(text):
    """'screen Play window 1024x768 pair 1/3 ... pictures L,T,R,B L,T,R,B diff X,Y' as a dict."""
    words, state = text.split(), {}
    i = 0
    while i + 1 < len(words):
        key = words[i]
        takes = 2 if key == "pictures" else 1
        value = words[i + 1:i + 1 + takes]
        state[key] = value if takes > 1 else value[0]
        i += 1 + takes
    return state


def numbers(text):
    return tuple(int(v) for v in text.replace("x", ",").split(","))


def window_is(size):
    return lambda s: s.get("window") == f"{size[0]}x{size[1]}"


def black_bars(width, height, rgb):
    """The sides whose outermost line of pixels is (nearly all) black: a letterbox band."""
    def black(x, y):
        i = (y * width + x) * 3
        return max(rgb[i:i + 3]) <= 10
    lines = {"top": [(x, 0) for x in range(width)], "bottom": [(x, height - 1) for x in range(width)],
             "left": [(0, y) for y in range(height)], "right": [(width - 1, y) for y in range(height)]}
    return [side for side, pixels in lines.items() if sum(black(*p) for p in pixels) > 0.9 * len(pixels)]


def check_picture(wid, size, name):
    """The window's picture from the X server at `size`, with no black bar;
    waits for the frame at the new size to reach the screen."""
    deadline = time.monotonic() + SETTLE_SECONDS
    while True:
        shot = x_window.capture(wid)
        faults = []
        if shot is None:
            faults.append("the window could not be read from the X server")
        else:
            width, height, rgb = shot
            if (width, height) != size:
                faults.append(f"the window is {width}x{height}")
            else:
                faults += [f"a black bar at the {side}" for side in black_bars(width, height, rgb)]
        if not faults or time.monotonic() > deadline:
            break
        time.sleep(0.2)
    if shot:
        x_window.write_png(os.path.join(work, f"{name}.png"), *shot)
    if faults:
        raise Failure(f"{name}: " + "; ".join(faults))


def check_layout(state, size, name):
    """The pictures lie inside the window, of one size, about its middle."""
    left, right = (numbers(box) for box in state["pictures"])
    width, height = size
    for box in (left, right):
        if box[0] < 0 or box[1] < 0 or box[2] > width or box[3] > height:
            raise Failure(f"{name}: a picture {box} stands outside the {width}x{height} window")
    # Each edge is rounded to a whole pixel: one pixel apart at most.
    if abs(left[0] - (width - right[2])) > 1 or abs((left[2] - left[0]) - (right[2] - right[0])) > 1:
        raise Failure(f"{name}: the pictures {left} and {right} do not stand about the middle of {width}")


def check_level_kept(before, before_at, now, now_at, name, paused):
    for key in ("pair", "found", "paused"):
        if now[key] != before[key]:
            raise Failure(f"{name}: {key} was {before[key]}, now {now[key]}")
    spent = int(before["seconds"]) - int(now["seconds"])
    allowed = 0 if paused else math.ceil(now_at - before_at) + 1
    if spent < 0 or spent > allowed:
        raise Failure(f"{name}: the countdown went from {before['seconds']} to {now['seconds']} in "
                      f"{now_at - before_at:.1f} s" + (" while paused" if paused else ""))


def resize_step(game, wid, act, size, name, paused=False):
    """`act` changes the window's size to `size`; the level must come through it whole."""
    before, before_at = game.wait(lambda s: True, "a state")
    act()
    now, now_at = game.wait(window_is(size), f"the window at {size[0]}x{size[1]} ({name})")
    check_level_kept(before, before_at, now, now_at, name, paused)
    check_layout(now, size, name)
    check_picture(wid, size, name)
    return now


def click_until_left(game, wid, screen, point):
    """Clicks `point` until the screen is no longer `screen` (a menu may not take taps while it comes in)."""
    for attempt in range(3):
        if attempt:
            print(f"window_resize: {screen} is still there; clicking {point} again", flush=True)
        x_window.click(wid, point)
        try:
            return game.wait(lambda s: s.get("screen") != screen, f"a click at {point} to leave {screen}", 10)
        except Failure:
            continue
    raise Failure(f"clicks at {point} did not leave {screen}")


def find_difference(game, wid):
    before, _ = game.wait(lambda s: s.get("taps") == "yes" and "diff" in s, "a level that takes taps")
    x_window.click(wid, numbers(before["diff"]))
    found = int(before["found"].split("/")[0]) + 1
    return game.wait(lambda s: int(s.get("found", "0/0").split("/")[0]) >= found, f"find {found}")[0]


def play(game, wid):
    x_window.move(wid, 0, 0)  # a 2520 x 1080 window fits on the screen from there
    for screen, point in MENUS:
        game.wait(lambda s: s.get("screen") == screen, f"the {screen} screen")
        click_until_left(game, wid, screen, point)
    game.wait(lambda s: s.get("screen") == "Play", "the level")
    found = find_difference(game, wid)
    # The countdown has run, so that a resize that set it back would show.
    state, _ = game.wait(lambda s: int(s["seconds"]) < int(found["seconds"]), "the countdown running")
    check_layout(state, START, "play-1024x768")
    check_picture(wid, START, "play-1024x768")

    for size in ((1136, 640), (2520, 1080)):
        resize_step(game, wid, lambda: x_window.resize(wid, *size), size, f"play-{size[0]}x{size[1]}")
    find_difference(game, wid)  # taps land on the new layout

    paused, _ = game.wait(lambda s: "pause" in s, "the pause button")
    x_window.click(wid, numbers(paused["pause"]))
    game.wait(lambda s: s.get("paused") == "yes" and "continue" in s, "the pause screen")
    screen = x_window.screen_size()
    resize_step(game, wid, lambda: x_window.press_key(wid, "F11"), screen, "paused-fullscreen", paused=True)
    resize_step(game, wid, lambda: x_window.press_key(wid, "F11"), (2520, 1080), "paused-2520x1080", paused=True)
    resumed, _ = game.wait(lambda s: "continue" in s, "the continue button")
    x_window.click(wid, numbers(resumed["continue"]))
    game.wait(lambda s: s.get("paused") == "no" and s.get("taps") == "yes", "the level going on")


def main():
    x_window.require_xdotool("window_resize")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    screen = x_window.screen_size()
    if screen[0] < 2520 or screen[1] < 1080:
        print(f"window_resize: the X screen is {screen[0]}x{screen[1]}; it must hold 2520x1080")
        return 1
    started = time.monotonic()
    game = Game(os.path.join(work, "data"))
    failure = None
    try:
        wid = x_window.find(game.process, timeout=90)
        if wid is None:
            raise Failure("no findiff window appeared")
        play(game, wid)
    except Failure as caught:
        failure = str(caught)
    finally:
        code = game.stop()
    if failure is None and code != 0:
        failure = f"findiff exited with {code}"
    if failure:
        print(f"FAIL: {failure}\n--- findiff's last output:\n{game.tail()}")
        return 1
    print(f"window_resize: the level came through every resize and fullscreen whole in "
          f"{time.monotonic() - started:.1f} s; the window's pictures are in {work}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
