#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora (tests/fuzz/corpus/TARGET) from real files.

usage: make_seeds.py ASSETS_DIR   (a built asset set, e.g. build/assets)

Seeds stay small (a few kilobytes each): a cut of each real file, never the whole
season files. Run again when the formats change; the results are checked in.
"""
import os
import plistlib
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CORPUS = os.path.join(ROOT, "tests", "fuzz", "corpus")
SCREEN_CLASSES = {"CoverLayer"}  # descriptions built as their own screen class


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    assets = sys.argv[1]
    configuration = plistlib.loads(read(os.path.join(ROOT, "assets", "GameConfiguration.plist")))
    for name, description in configuration.items():
        if not isinstance(description, dict):
            continue
        if name in SCREEN_CLASSES:
            description = dict(description, Instance=name)
        write("description", name + ".plist", plistlib.dumps(description))

    season = plistlib.loads(read(os.path.join(assets, "resources1.plist")))
    first = dict(list(season.items())[:3])
    write("season", "resources1_cut.plist", plistlib.dumps(first))
    write("plist", "season_cut.plist", plistlib.dumps(dict(list(season.items())[:1])))

    for name in ("sparks_embedded.plist", "ring_radius.plist", "sheet_format2.plist", "sheet_format3.plist"):
        write("plist", name, read(os.path.join(ROOT, "tests", "render", "data", name)))
    for name in ("star.plist",):
        write("plist", name, read(os.path.join(assets, name)))
    write("plist", "every_kind.plist",
          b'<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
          b'"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n<plist version="1.0"><dict>'
          b"<key>s</key><string>a &amp; b &#x4e2d;<![CDATA[<raw>]]></string><!-- note -->"
          b"<key>i</key><integer>-12</integer><key>r</key><real>1.5e3</real><key>t</key><true/>"
          b"<key>f</key><false/><key>d</key><date>2020-01-02T03:04:05Z</date><key>b</key><data>aGVsbG8=</data>"
          b"<key>a</key><array><dict/><array/><string/></array></dict></plist>\n")
    write("plist", "markup_corners.plist",
          b'<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE plist [ <!-- it\'s "quoted" --> <?pi ]?> ]>\n'
          b"<plist><!-->a--><array><!--->b--><string>x<!-->y-->z</string><date>2020-02-29T23:59:59Z</date>"
          b"<real>-inf</real><integer>0x1F</integer><data>QU<!---->JD\r\nQQ==</data><?x?></array></plist>\n")

    storage = {"coinNumber": 120, "UnlockRelax": True, "PageNo": 2, "classic_1_1_stars": 3,
               "name": "<player> & 中文", "SoundOn": False}
    write("storage", "UserDefault.xml", plistlib.dumps(storage))
    write("storage", "empty.xml", plistlib.dumps({}))

    write("script", "taps.script", b"# taps\n3 tap 100 100\n5 key back\n")
    write("script", "every_kind.script",
          b"# every kind\n1 down 10 20\n2 move 11.5 21\n3 up 12 22\n10 tap 568 320\n12 key menu\n\n40 key back\n")

    # Saves edited by hand, as the saves target reads them: "name=value" lines,
    # the mode and level to play, then keys of the save with their text.
    saves = {
        "classic_fresh": "mode=0\nseason=1\nstage=1\nlevel=1\n",
        "classic_rich": "mode=0\nlevel=7\ncoinNumber=2147483000\nmagnNum=2147483646\ntimeNum=2147483647\n"
                        "Skill4=10000\nSkill5=5\nSkill6=1000000\nfirstentergame=233\n",
        "mirror_negative": "mode=1\nseason=2\nstage=3\nlevel=30\ncoinNumber=-2992\nSkill1=-100\nSkill6=-1000\n"
                           "PASSED_LEVEL_MODE2_season4_GuanKa3=-5\nSTAR_season2_MODE5_Guanka1=2147483647\n"
                           "STAR_season2_MODE4_Guanka1=1\n",
        "unless_skills": "mode=2\nSkill3=50\nSkill2=1000\nSkill1=300000000\nfirstentergame=yes\nmagnNum=40\n",
        "free_text": "mode=3\ncoinNumber=lots\nmagnNum=-8\ntimeNum=\nSkill5=-7\n",
        "vs_extremes": "mode=4\nseason=4\ncoinNumber=2147483647\nSkill2=2147483647\nSkill3=-2147483648\n",
    }
    for name, text in saves.items():
        write("saves", name + ".txt", text.encode())


if __name__ == "__main__":
    main()
