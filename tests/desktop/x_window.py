"""The findiff window on the X server of DISPLAY, for the window tests that
drive the real program with real X events (xdotool): finding its window,
clicking in it, resizing and moving it, reading its picture from the X server
(Xlib through ctypes), and skipping when xdotool is not installed.

  import x_window
  x_window.require_xdotool("my_test")          # exits 77 (skipped) without xdotool
  wid = x_window.find(process, timeout=90)     # None when no window appeared
  x_window.click(wid, (772, 512))              # window pixels from the top left
  x_window.press_key(wid, "Escape")
  wid in x_window.ids()                        # still open
  x_window.resize(wid, 1136, 640)              # as a player drags it
  x_window.move(wid, 0, 0)                     # a window partly off the screen cannot be read
  width, height, rgb = x_window.capture(wid)   # what the X server shows of it, from outside the program
  x_window.write_png("shot.png", width, height, rgb)
"""
import ctypes
import ctypes.util
import shutil
import struct
import subprocess
import sys
import time
import zlib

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


def resize(wid, width, height):
    subprocess.run(["xdotool", "windowsize", wid, str(width), str(height)], check=False)


def move(wid, x, y):
    subprocess.run(["xdotool", "windowmove", "--sync", wid, str(x), str(y)], check=False)


def screen_size():
    found = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True)
    width, height = found.stdout.split()
    return int(width), int(height)


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


class _Xlib:
    """The few Xlib calls a screenshot needs, through ctypes (libX11 is there wherever SDL runs on X)."""
    ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)

    def __init__(self):
        x = ctypes.CDLL(ctypes.util.find_library("X11"))
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XGetImage.restype = ctypes.POINTER(_XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + \
            [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XSetErrorHandler.argtypes = [self.ERROR_HANDLER]
        # A window partly off the screen cannot be read: an error to report, not a reason to exit.
        self.failed = False
        self._on_error = self.ERROR_HANDLER(self._error)
        x.XSetErrorHandler(self._on_error)
        self.x = x
        self.display = x.XOpenDisplay(None)

    def _error(self, display, event):
        self.failed = True
        return 0


_xlib = None
ZPIXMAP, ALL_PLANES, LSB_FIRST = 2, 0xFFFFFFFF, 0


def capture(wid):
    """The window's pixels as the X server shows them: (width, height, RGB
    bytes), or None when it cannot be read (off the screen, gone)."""
    global _xlib
    if _xlib is None:
        _xlib = _Xlib()
    x, display = _xlib.x, _xlib.display
    root, px, py = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
    width, height, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
    _xlib.failed = False
    x.XGetGeometry(display, int(wid), ctypes.byref(root), ctypes.byref(px), ctypes.byref(py), ctypes.byref(width),
                   ctypes.byref(height), ctypes.byref(border), ctypes.byref(depth))
    image = x.XGetImage(display, int(wid), 0, 0, width.value, height.value, ALL_PLANES, ZPIXMAP)
    x.XSync(display, 0)
    if _xlib.failed or not image:
        return None
    try:
        img = image.contents
        if img.bits_per_pixel != 32 or img.byte_order != LSB_FIRST:
            raise RuntimeError(f"capture: {img.bits_per_pixel}-bit pixels in byte order {img.byte_order}; "
                               "wanted 32-bit, least significant byte first")
        raw = ctypes.string_at(img.data, img.bytes_per_line * img.height)
        shifts = [mask.bit_length() - 8 for mask in (img.red_mask, img.green_mask, img.blue_mask)]
        rgb = bytearray(img.width * img.height * 3)
        for y in range(img.height):
            row = raw[y * img.bytes_per_line:y * img.bytes_per_line + img.width * 4]
            out = y * img.width * 3
            for channel, shift in enumerate(shifts):  # the channel's byte in a pixel: its mask's shift / 8
                rgb[out + channel:out + img.width * 3:3] = row[shift // 8::4]
        return img.width, img.height, bytes(rgb)
    finally:
        x.XFree(image.contents.data)
        x.XFree(image)


def write_png(path, width, height, rgb):
    rows = b"".join(b"\0" + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 1)) +
                chunk(b"IEND", b""))
