#!/usr/bin/python3
"""Packs a built asset set for the browser.

    pack_assets.py ASSETS OUT [--unpacked DIR]

OUT/packages.json lists the packages and, for each, its file (named by a hash of
its contents, so a browser may cache it for good) and the files it holds as
[path, offset, length]. Packages:

  start     everything the title screen and the menus need: interface pictures,
            sheets, particles, sounds, the font, the configuration
  season1…4 one season's level pictures and its season file, fetched when the
            player chooses that season

The level pictures are opaque, so they become progressive JPEG at quality 88
(about half their PNG size); the season files name the .jpg files instead.
Every package also gets a .gz beside it for servers that send it compressed.
With --unpacked the converted asset set is written out as a folder too, so
that `assetgen --check DIR --lossy` can check the pictures' fairness.

Needs Pillow (Debian's python3-pil). Work already done (the same source file,
the same quality) is kept in OUT/.cache and not done again.
"""

import argparse
import gzip
import hashlib
import io
import json
import os
import re
import sys

from PIL import Image

JPEG_QUALITY = 88
CACHE_VERSION = f"jpeg-q{JPEG_QUALITY}-progressive-420"
SEASON_FOLDER = re.compile(r"^imageResource(\d*)/")
SEASON_FILE = re.compile(r"^resources(\d)\.plist$")


def package_of(path):
    """The package a file of the asset set goes into, or None to leave it out."""
    if path.startswith(".assetgen/"):
        return None
    folder = SEASON_FOLDER.match(path)
    if folder:
        return "season" + (folder.group(1) or "1")
    season_file = SEASON_FILE.match(path)
    if season_file:
        return "season" + season_file.group(1)
    return "start"


def to_jpeg(source, cache_dir):
    """JPEG bytes for one level picture, from the cache when the PNG is unchanged."""
    data = open(source, "rb").read()
    key = hashlib.sha1(data + CACHE_VERSION.encode()).hexdigest()
    cached = os.path.join(cache_dir, key + ".jpg")
    if os.path.exists(cached):
        return open(cached, "rb").read()
    out = io.BytesIO()
    Image.open(io.BytesIO(data)).convert("RGB").save(
        out, "JPEG", quality=JPEG_QUALITY, optimize=True, progressive=True, subsampling=2)
    jpeg = out.getvalue()
    with open(cached + ".tmp", "wb") as f:
        f.write(jpeg)
    os.replace(cached + ".tmp", cached)
    return jpeg


def web_files(assets, cache_dir):
    """(package, path, bytes) for every file of the web asset set."""
    for root, dirs, files in os.walk(assets):
        dirs.sort()
        for name in sorted(files):
            full = os.path.join(root, name)
            path = os.path.relpath(full, assets).replace(os.sep, "/")
            package = package_of(path)
            if package is None:
                continue
            if package != "start" and path.endswith(".png"):
                yield package, path[:-4] + ".jpg", to_jpeg(full, cache_dir)
            elif SEASON_FILE.match(path):
                text = open(full, encoding="utf-8").read()
                yield package, path, re.sub(r"\.png</string>", ".jpg</string>", text).encode("utf-8")
            else:
                yield package, path, open(full, "rb").read()


def write_if_changed(path, data):
    if os.path.exists(path) and open(path, "rb").read() == data:
        return
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def main():
    parser = argparse.ArgumentParser(description="Packs a built asset set for the browser.")
    parser.add_argument("assets")
    parser.add_argument("out")
    parser.add_argument("--unpacked", help="also write the converted asset set into this folder")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.assets, "GameConfiguration.plist")):
        sys.exit(f"pack_assets: {args.assets} is not a built asset set (no GameConfiguration.plist)")

    cache_dir = os.path.join(args.out, ".cache")
    os.makedirs(cache_dir, exist_ok=True)
    contents = {}
    for package, path, data in web_files(args.assets, cache_dir):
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
        name = f"{package}.{hashlib.sha1(blob).hexdigest()[:12]}.pack"
        target = os.path.join(args.out, name)
        if not os.path.exists(target):
            write_if_changed(target, bytes(blob))
        if not os.path.exists(target + ".gz"):
            write_if_changed(target + ".gz", gzip.compress(bytes(blob), 9, mtime=0))
        keep.update({name, name + ".gz"})
        catalogue["packages"][package] = {"file": name, "size": len(blob), "files": listing}
    for stale in set(os.listdir(args.out)) - keep:
        os.remove(os.path.join(args.out, stale))
    write_if_changed(os.path.join(args.out, "packages.json"), json.dumps(catalogue, indent=1).encode())
    for package, entry in sorted(catalogue["packages"].items()):
        print(f"pack_assets: {package}: {len(entry['files'])} files, {entry['size'] / 1e6:.1f} MB")


if __name__ == "__main__":
    main()
