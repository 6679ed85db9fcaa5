#!/usr/bin/env python3
"""Checks the include seams of the engine: the engine knows nothing of the game
or its hosts, the bottom modules (core/, base/) include only each other, and a
renderer draws a draw list without knowing the scene or the application.

Usage: engine_includes.py REPOSITORY_ROOT
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)

# (folder, what its files may not include, why)
SEAMS = [
    ("engine", ("Classes/", "addon/", "apps/", "jni/", "tools/", "tests/"),
     "the engine knows nothing of the game or its front ends"),
    ("engine/base", ("engine/actions/", "engine/app/", "engine/audio/", "engine/input/", "engine/jni/",
                     "engine/messagebox/", "engine/nodes/", "engine/plist/", "engine/render/", "engine/scene/",
                     "engine/storage/", "engine/ui/"),
     "base/ is below every module; a module above installs a hook instead"),
    ("engine/core", ("engine/actions/", "engine/app/", "engine/audio/", "engine/input/", "engine/jni/",
                     "engine/messagebox/", "engine/nodes/", "engine/plist/", "engine/render/", "engine/scene/",
                     "engine/storage/", "engine/ui/"),
     "core/ is below every module"),
    ("engine/render", ("engine/app/", "engine/scene/", "engine/nodes/", "engine/messagebox/"),
     "a renderer draws the draw list it is given; the front end tells the application"),
]


def offending_includes(root, folder, forbidden):
    for path in sorted((root / folder).rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if target.startswith(forbidden):
                yield path.relative_to(root), target


def main():
    root = pathlib.Path(sys.argv[1])
    failures = []
    for folder, forbidden, why in SEAMS:
        for path, target in offending_includes(root, folder, forbidden):
            failures.append(f"{path} includes {target}: {why}")
    for failure in failures:
        print(failure)
    if failures:
        return 1
    print(f"engine includes: {len(SEAMS)} seams hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
