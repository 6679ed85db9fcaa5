#!/usr/bin/python3
"""Puts the browser build's site together around the linked code and the packages.

    make_site.py SITE --source DIR --assets DIR

SITE holds findiff.js and findiff.wasm (the link's output) and packages/ (the
packer's). This copies the code under names carrying a hash of its contents
(findiff.<hash>.js, findiff.<hash>.wasm: cached for good, like the packages)
and writes, from the page's sources in --source:

  index.html            the page with its script (findiff-web.js) inside and what
                        it starts from written in: the code's and the first
                        packages' names, lengths and SHA-256, so every download
                        can start at once
  sw.js                 the service worker (it names this build, so a new build
                        replaces it)
  manifest.webmanifest  the web app manifest, with the icons the asset tool made
  loader.jpg            the title's background, small, behind the loader

and a .gz and .br copy of each text file for servers that send them
compressed. Needs Pillow (Debian's python3-pil); brotli is used when present.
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

from pack_assets import write_if_changed

try:
    import brotli
except ImportError:
    brotli = None

CODE = ("findiff.js", "findiff.wasm")
# The packages the page fetches before the title (title) or right after it,
# and each language's copies of their pictures (title_en, interface_en).
FIRST_PACKAGES = ("title", "interface", "sounds")
LANGUAGE_PACKAGE = re.compile(r"^(title|interface)_[a-z]+$")
ICON_SIZES = (192, 512)
LOADER_HEIGHT = 360


def write_compressed(path, data):
    write_if_changed(path + ".gz", gzip.compress(data, 9, mtime=0))
    if brotli:
        write_if_changed(path + ".br", brotli.compress(data, quality=11))


def entry_of(name, data):
    return {"file": name, "size": len(data), "sha256": hashlib.sha256(data).hexdigest()}


def publish_code(site):
    """Copies the code to hashed names (dropping older copies); returns their entries."""
    entries = {}
    keep = set()
    for name in CODE:
        data = open(os.path.join(site, name), "rb").read()
        stem, suffix = os.path.splitext(name)
        hashed = f"{stem}.{hashlib.sha256(data).hexdigest()[:16]}{suffix}"
        target = os.path.join(site, hashed)
        if not os.path.exists(target):
            write_if_changed(target, data)
            write_compressed(target, data)
        keep.update({hashed, hashed + ".gz", hashed + ".br"})
        entries[suffix[1:]] = entry_of(hashed, data)
    for old in os.listdir(site):
        if old.startswith("findiff.") and old.count(".") >= 2 and old not in keep and not old.startswith("findiff-"):
            os.remove(os.path.join(site, old))
    return entries


def make_loader_picture(assets, site):
    source = os.path.join(assets, "coverbg.png")
    picture = Image.open(source).convert("RGB")
    width = round(picture.width * LOADER_HEIGHT / picture.height)
    out = io.BytesIO()
    picture.resize((width, LOADER_HEIGHT), Image.LANCZOS).save(out, "JPEG", quality=72, optimize=True, progressive=True)
    write_if_changed(os.path.join(site, "loader.jpg"), out.getvalue())


def copy_icons(assets, site):
    """The asset tool's icons (icons/icon-<size>.png) beside the page; returns the manifest's list."""
    icons = []
    for size in ICON_SIZES:
        source = os.path.join(assets, "icons", f"icon-{size}.png")
        if not os.path.exists(source):
            sys.exit(f"make_site: {source} is missing (the asset tool makes it)")
        name = f"icon-{size}.png"
        write_if_changed(os.path.join(site, name), open(source, "rb").read())
        icons.append({"src": name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"})
    return icons


def write_text(site, name, text):
    data = text.encode("utf-8")
    write_if_changed(os.path.join(site, name), data)
    write_compressed(os.path.join(site, name), data)
    return data


def main():
    parser = argparse.ArgumentParser(description="Puts the browser build's site together.")
    parser.add_argument("site")
    parser.add_argument("--source", required=True, help="apps/web: the page's sources")
    parser.add_argument("--assets", required=True, help="the native build's asset set (the loader's picture, the icons)")
    args = parser.parse_args()
    site, source = args.site, args.source
    catalogue_path = os.path.join(site, "packages", "packages.json")
    if not os.path.exists(catalogue_path):
        sys.exit(f"make_site: {catalogue_path} is missing (the packer makes it)")
    catalogue_data = open(catalogue_path, "rb").read()
    catalogue = json.loads(catalogue_data)
    write_compressed(catalogue_path, catalogue_data)

    boot = {"code": publish_code(site), "catalogue": entry_of("packages/packages.json", catalogue_data), "packages": {}}
    for name in list(FIRST_PACKAGES) + sorted(n for n in catalogue["packages"] if LANGUAGE_PACKAGE.match(n)):
        entry = catalogue["packages"][name]
        boot["packages"][name] = {key: entry[key] for key in ("file", "size", "sha256", "files")}
    make_loader_picture(args.assets, site)
    icons = copy_icons(args.assets, site)

    # The page's script goes inside the page: one request fewer before the downloads start.
    page = open(os.path.join(source, "index.html"), encoding="utf-8").read()
    script = open(os.path.join(source, "findiff-web.js"), encoding="utf-8").read()
    if "</script" in script:
        sys.exit("make_site: findiff-web.js holds </script and cannot go inside the page")
    page = page.replace("/*BOOT*/null", json.dumps(boot, separators=(",", ":")))
    page = page.replace('<script src="findiff-web.js"></script>', "<script>\n" + script + "</script>")
    shell = {"index.html": write_text(site, "index.html", page)}
    manifest = json.load(open(os.path.join(source, "manifest.webmanifest"), encoding="utf-8"))
    manifest["icons"] = icons
    shell["manifest.webmanifest"] = write_text(site, "manifest.webmanifest", json.dumps(manifest, ensure_ascii=False, indent=1))
    for name in ["loader.jpg"] + [icon["src"] for icon in icons]:
        shell[name] = open(os.path.join(site, name), "rb").read()
    shell["packages/packages.json"] = catalogue_data
    # The worker's text changes with every file it keeps, so a new build installs a new worker.
    version = hashlib.sha256(b"".join(hashlib.sha256(shell[n]).digest() for n in sorted(shell))).hexdigest()[:16]
    worker = open(os.path.join(source, "sw.js"), encoding="utf-8").read().replace("'BUILD'", repr(version))
    write_text(site, "sw.js", worker)
    for stale in ("findiff.js.gz", "findiff.wasm.gz", "findiff-web.js", "findiff-web.js.gz", "findiff-web.js.br"):
        if os.path.exists(os.path.join(site, stale)):
            os.remove(os.path.join(site, stale))
    print(f"make_site: {site}: build {version}, code {boot['code']['wasm']['file']}")


if __name__ == "__main__":
    main()
