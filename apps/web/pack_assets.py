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
import os
import re
import subprocess
import sys

from PIL import Image

# (quality, chroma subsampling as Pillow numbers it: 2 is 4:2:0, 0 is 4:4:4), plainer to sharper.
# The last step keeps the scene's PNG files as they are.
JPEG_STEPS = [(85, 2), (92, 0), (98, 0), None]
SEASON_FOLDER = re.compile(r"^imageResource(\d*)/")
SEASON_FILE = re.compile(r"^resources(\d)\.plist$")
CHECK_PROBLEM = re.compile(r"^resources(\d)\.plist leftImage(\d+)_(\d+): ")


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


def web_files(assets, cache_dir, sharp):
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
            if package != "start" and path.endswith(".png"):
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


def pack(args, cache_dir, sharp):
    """Writes the packages and packages.json; returns the catalogue."""
    contents = {}
    for package, path, data in web_files(args.assets, cache_dir, sharp):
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
    while True:
        catalogue = pack(args, cache_dir, sharp)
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
    for package, entry in sorted(catalogue["packages"].items()):
        print(f"pack_assets: {package}: {len(entry['files'])} files, {entry['size'] / 1e6:.1f} MB")


if __name__ == "__main__":
    main()
