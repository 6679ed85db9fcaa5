#!/usr/bin/python3
"""Packs a built asset set for the browser.

    pack_assets.py ASSETS OUT [--unpacked DIR] [--texts DIR ...]

OUT/packages.json lists the packages and, for each, its file (named by a hash of
its contents, so a browser may cache it for good), its length and SHA-256 and
the files it holds as [path, offset, length]. Packages:

  title       what the title screen reads: the configuration, the text tables,
              its pictures (the Chinese ones), and the font cut to the
              characters the game can show
  title_CODE  language CODE's own copies of the title's pictures (lang/CODE/),
              fetched before the title when that language is chosen
  interface   every other screen's pictures, sheets and particles (fetched once
              the title is up; the screens after the title wait for it)
  interface_CODE  language CODE's own copies of the other screens' pictures
  sounds      the effects and the music (fetched once the title is up)
  season1…4   a season's season file (fetched when the season is chosen)
  seasonN-K   the pictures of level key K of season N: its base picture and its
              variants (fetched when the level, or for the modes that draw
              their pictures, the stage, is opened)

The font keeps the glyphs of every character in the text files under the
--texts folders (the code, the screen descriptions and the text tables), every
printable ASCII character, and the CJK and full-width punctuation.

The level pictures are opaque, so they become progressive JPEG at quality 85
with the colour at half resolution (about half their PNG size); the season
files name the .jpg files instead. With --check-with ASSETGEN the converted set
is checked with `assetgen --check DIR --lossy` (every difference still clear in
every vision it is checked for) and the pictures of any pair that fails are
made again sharper (full-resolution colour at quality 92, then 98, then the
PNG files kept as they are) until the set passes; the sharper pictures are remembered in OUT/.cache/sharp.json (a scene's pictures share one step).
Every package also gets a .gz beside it for servers that send it compressed.
--unpacked DIR writes the converted set out as a folder (the check needs it).

Needs Pillow (Debian's python3-pil). Work already done (the same source file,
the same quality) is kept in OUT/.cache and not done again.
"""

import argparse
import gzip
import hashlib
import io
import json
import logging
import os
import re
import subprocess
import sys

from fontTools import subset as font_subset
from PIL import Image

try:
    import brotli
except ImportError:  # Debian's python3-brotli; without it only .gz files are made
    brotli = None

# (quality, chroma subsampling as Pillow numbers it: 2 is 4:2:0, 0 is 4:4:4), plainer to sharper.
# The last step keeps the scene's PNG files as they are.
JPEG_STEPS = [(85, 2), (92, 0), (98, 0), None]
SEASON_FOLDER = re.compile(r"^imageResource(\d*)/(\d+)(?:_\d+)?\.png$")
SEASON_FILE = re.compile(r"^resources(\d)\.plist$")
FONT = "fonts/wqy-microhei.ttc"
# What the title screen reads: the rest of the interface comes after it is up.
TITLE_FILES = {
    "GameConfiguration.plist", "uisheet.plist", "uisheet.png", "coverbg.png", "covertitle.png",
    "btnStart.png", "btnStart_p.png", "btnShop.png", "btnShop_p.png", "btnSkill.png", "btnSkill_p.png",
    "btnExit.png", "btnExit_p.png", "musicOn.png", "musicOff.png", "soundOn.png", "soundOff.png", "language.png", FONT,
    # The page shows it over the game whenever the viewport stands upright, the loader too.
    "turnDevice.png",
}
# A language's own copy of a picture: lang/<code>/<name>.
LANGUAGE_COPY = re.compile(r"^lang/([^/]+)/(.*)$")
TEXT_SUFFIXES = {".cpp", ".h", ".js", ".html", ".plist", ".json", ".txt", ".tsv", ".csv", ".strings", ".py"}
# Printable ASCII, general punctuation, CJK symbols and punctuation, full-width forms.
ALWAYS_IN_FONT = [range(0x20, 0x7F), range(0x2010, 0x2027), range(0x3000, 0x3020), range(0xFF01, 0xFF5F)]
# Packages whose compressed copies save less than this are sent as they are.
WORTH_COMPRESSING = 0.95
CHECK_PROBLEM = re.compile(r"^resources(\d)\.plist leftImage(\d+)_(\d+): ")


def package_of(path):
    """The package a file of the asset set goes into, or None to leave it out."""
    if path.startswith(".assetgen/") or path.startswith("icons/"):
        return None  # the tool's own records; the page's icons (make_site.py)
    picture = SEASON_FOLDER.match(path)
    if picture:
        return "season" + (picture.group(1) or "1") + "-" + picture.group(2)
    season_file = SEASON_FILE.match(path)
    if season_file:
        return "season" + season_file.group(1)
    copy = LANGUAGE_COPY.match(path)
    if copy:
        return ("title_" if copy.group(2) in TITLE_FILES else "interface_") + copy.group(1)
    if path in TITLE_FILES or path.startswith("texts/"):
        return "title"  # the text tables too: every screen's words, the title's among them
    if path.startswith("sound/"):
        return "sounds"
    return "interface"


def characters_in(folders):
    """Every character of the text files under `folders`, with those always kept."""
    found = set()
    for chars in ALWAYS_IN_FONT:
        found.update(chr(c) for c in chars)
    for folder in folders:
        for root, dirs, files in os.walk(folder):
            dirs[:] = [d for d in dirs if not d.startswith(".")]
            for name in files:
                if os.path.splitext(name)[1] in TEXT_SUFFIXES:
                    with open(os.path.join(root, name), encoding="utf-8", errors="ignore") as f:
                        found.update(f.read())
    return {c for c in found if c >= " "}


def cut_font(source, characters, cache_dir):
    """The font with only the glyphs of `characters` (first face of a collection), cached by its inputs."""
    data = open(source, "rb").read()
    text = "".join(sorted(characters))
    key = hashlib.sha1(data + text.encode("utf-8") + b"font-subset-1").hexdigest()
    cached = os.path.join(cache_dir, key + ".ttf")
    if os.path.exists(cached):
        return open(cached, "rb").read()
    options = font_subset.Options()
    options.font_number = 0
    options.hinting = False
    options.notdef_outline = True
    options.layout_features = []
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops are not drawn anyway
    font = font_subset.load_font(source, options)
    subsetter = font_subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    out = io.BytesIO()
    font_subset.save_font(font, out, options)
    with open(cached + ".tmp", "wb") as f:
        f.write(out.getvalue())
    os.replace(cached + ".tmp", cached)
    return out.getvalue()


def to_jpeg(source, cache_dir, step):
    """JPEG bytes for one level picture, from the cache when the PNG is unchanged."""
    quality, subsampling = JPEG_STEPS[step]
    data = open(source, "rb").read()
    key = hashlib.sha1(data + f"jpeg-q{quality}-s{subsampling}-progressive".encode()).hexdigest()
    cached = os.path.join(cache_dir, key + ".jpg")
    if os.path.exists(cached):
        return open(cached, "rb").read()
    out = io.BytesIO()
    Image.open(io.BytesIO(data)).convert("RGB").save(
        out, "JPEG", quality=quality, optimize=True, progressive=True, subsampling=subsampling)
    jpeg = out.getvalue()
    with open(cached + ".tmp", "wb") as f:
        f.write(jpeg)
    os.replace(cached + ".tmp", cached)
    return jpeg


def web_files(assets, cache_dir, sharp, characters):
    """(package, path, bytes) for every file of the web asset set; `sharp` maps
    a scene (its base picture and changed ones) to its step in JPEG_STEPS (0
    when absent). A scene's pictures share one step: pictures encoded alike
    stay equal outside the changes."""
    for root, dirs, files in os.walk(assets):
        dirs.sort()
        for name in sorted(files):
            full = os.path.join(root, name)
            path = os.path.relpath(full, assets).replace(os.sep, "/")
            package = package_of(path)
            if package is None:
                continue
            if path == FONT and characters:
                yield package, path, cut_font(full, characters, cache_dir)
            elif package.startswith("season") and path.endswith(".png"):
                step = sharp.get(scene_of(path), 0)
                if JPEG_STEPS[step] is None:
                    yield package, path, open(full, "rb").read()
                else:
                    yield package, path[:-4] + ".jpg", to_jpeg(full, cache_dir, step)
            elif SEASON_FILE.match(path):
                text = open(full, encoding="utf-8").read()
                folder = "imageResource" + ("" if path == "resources1.plist" else path[9])
                def rename(found):
                    lossless = JPEG_STEPS[sharp.get(folder + "/" + found.group(1), 0)] is None
                    return found.group(0) if lossless else found.group(1) + (found.group(2) or "") + ".jpg</string>"
                text = re.sub(r"(?<=<string>)(\d+)(_\d+)?\.png</string>", rename, text)
                yield package, path, text.encode("utf-8")
            else:
                yield package, path, open(full, "rb").read()


def write_if_changed(path, data):
    if os.path.exists(path) and open(path, "rb").read() == data:
        return
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def write_compressed(target, blob):
    """Writes the .gz (and with brotli the .br) copy of a package when it is worth it; returns their names.
    Brotli is tried only where gzip gains (level pictures are JPEG already)."""
    made = []
    if not os.path.exists(target + ".gz"):
        packed = gzip.compress(blob, 9, mtime=0)
        if len(packed) > WORTH_COMPRESSING * len(blob):
            return made
        write_if_changed(target + ".gz", packed)
    made.append(os.path.basename(target) + ".gz")
    if brotli:
        if not os.path.exists(target + ".br"):
            write_if_changed(target + ".br", brotli.compress(blob, quality=11))
        made.append(os.path.basename(target) + ".br")
    return made


def pack(args, cache_dir, sharp, characters):
    """Writes the packages and packages.json; returns the catalogue."""
    contents = {}
    for package, path, data in web_files(args.assets, cache_dir, sharp, characters):
        contents.setdefault(package, []).append((path, data))
        if args.unpacked:
            target = os.path.join(args.unpacked, path)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            write_if_changed(target, data)

    catalogue = {"packages": {}}
    keep = {"packages.json", ".cache"}
    for package, files in sorted(contents.items()):
        blob = bytearray()
        listing = []
        for path, data in files:
            listing.append([path, len(blob), len(data)])
            blob += data
        digest = hashlib.sha256(blob).hexdigest()
        name = f"{package}.{digest[:16]}.pack"
        target = os.path.join(args.out, name)
        if not os.path.exists(target):
            write_if_changed(target, bytes(blob))
        keep.add(name)
        keep.update(write_compressed(target, bytes(blob)))
        catalogue["packages"][package] = {"file": name, "size": len(blob), "sha256": digest, "files": listing}
    for stale in set(os.listdir(args.out)) - keep:
        os.remove(os.path.join(args.out, stale))
    write_if_changed(os.path.join(args.out, "packages.json"), json.dumps(catalogue, indent=1).encode())
    return catalogue


def unfair_scenes(assetgen, folder):
    """Every scene ("imageResource2/17") with a pair the lossy check finds unfair."""
    result = subprocess.run([assetgen, "--check", folder, "--lossy"], capture_output=True, text=True)
    scenes = set()
    for line in result.stderr.splitlines():
        found = CHECK_PROBLEM.match(line)
        if found:
            season, key, _ = found.groups()
            scenes.add("imageResource" + ("" if season == "1" else season) + "/" + key)
    if result.returncode != 0 and not scenes:
        sys.exit("pack_assets: the check failed:\n" + result.stderr)
    return scenes


def scene_of(path):
    """"imageResource2/17" for imageResource2/17.png and imageResource2/17_3.jpg."""
    return re.sub(r"(_\d+)?\.(jpg|png)$", "", path)


def main():
    parser = argparse.ArgumentParser(description="Packs a built asset set for the browser.")
    parser.add_argument("assets")
    parser.add_argument("out")
    parser.add_argument("--unpacked", help="also write the converted asset set into this folder")
    parser.add_argument("--check-with", help="the assetgen program: pictures of unfair pairs are made sharper")
    parser.add_argument("--texts", nargs="*", default=[],
                        help="folders whose text files hold every text the game shows (the font keeps their characters)")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.assets, "GameConfiguration.plist")):
        sys.exit(f"pack_assets: {args.assets} is not a built asset set (no GameConfiguration.plist)")
    if args.check_with and not args.unpacked:
        sys.exit("pack_assets: --check-with needs --unpacked")

    cache_dir = os.path.join(args.out, ".cache")
    os.makedirs(cache_dir, exist_ok=True)
    sharp_file = os.path.join(cache_dir, "sharp.json")
    # What was made sharper holds for these steps only.
    remembered = json.load(open(sharp_file)) if os.path.exists(sharp_file) else {}
    sharp = remembered.get("scenes", {}) if remembered.get("steps") == repr(JPEG_STEPS) else {}
    characters = characters_in(args.texts) if args.texts else None
    while True:
        catalogue = pack(args, cache_dir, sharp, characters)
        if not args.check_with:
            break
        unfair = unfair_scenes(args.check_with, args.unpacked)
        sharper = [scene for scene in sorted(unfair) if sharp.get(scene, 0) + 1 < len(JPEG_STEPS)]
        if not sharper:
            if unfair:
                print(f"pack_assets: {len(unfair)} scenes stay unfair at the sharpest step", file=sys.stderr)
            break
        for scene in sharper:
            sharp[scene] = sharp.get(scene, 0) + 1
        print(f"pack_assets: {len(sharper)} scenes made sharper for fairness", file=sys.stderr)
        remembered = {"steps": repr(JPEG_STEPS), "scenes": sharp}
        write_if_changed(sharp_file, json.dumps(remembered, indent=1, sort_keys=True).encode())
    levels = [entry for package, entry in catalogue["packages"].items() if "-" in package]
    for package, entry in sorted(catalogue["packages"].items()):
        if "-" not in package:
            print(f"pack_assets: {package}: {len(entry['files'])} files, {entry['size'] / 1e6:.2f} MB")
    print(f"pack_assets: {len(levels)} level packages, {sum(e['size'] for e in levels) / 1e6:.1f} MB")


if __name__ == "__main__":
    main()
