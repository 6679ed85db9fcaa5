#!/usr/bin/env python3
"""Checks the engine's property-list reader and writer against Python's plistlib.

For generated files (plistlib.dumps of random nested values) and hand-written
tricky files, `plist-dump FILE` must print what plistlib reads, in the
canonical form: keys in file order, every scalar a string (integers and reals
as written, true "1", false "0", dates as written, data as its bytes with
invalid UTF-8 as surrogate escapes). `plist-dump --plist FILE` (our writer)
must give a file plistlib reads as the same value. Malformed files must fail
with exit status 1 and "file:line:column: message".

usage: plist_compare.py PLIST_DUMP WORK_DIR [SEED]
"""
import datetime
import json
import math
import os
import plistlib
import random
import re
import subprocess
import sys

DUMP = sys.argv[1]
WORK = sys.argv[2]
SEED = int(sys.argv[3]) if len(sys.argv) > 3 else 20261223
ERROR_LINE = re.compile(r"^(.+):(\d+):(\d+): \S")
failures = []


def run(*args):
    return subprocess.run([DUMP, *args], capture_output=True)


def canonical(value, exact):
    """plistlib's value in plist-dump's form. `exact`: numbers are compared as text."""
    if isinstance(value, dict):
        return ("dict", [(k, canonical(v, exact)) for k, v in value.items()])
    if isinstance(value, list):
        return [canonical(v, exact) for v in value]
    if isinstance(value, bool):
        return "1" if value else "0"
    if isinstance(value, int):
        return str(value) if exact else ("int", value)
    if isinstance(value, float):
        return repr(value) if exact else ("float", value)
    if isinstance(value, datetime.datetime):
        return value.isoformat(timespec="seconds") + "Z"
    if isinstance(value, bytes):
        return value.decode("utf-8", "surrogateescape")
    return value


def ours(text):
    return json.loads(text, object_pairs_hook=lambda pairs: ("dict", pairs))


def same(expected, actual):
    """Structural comparison; numbers given as ("int"|"float", v) compare by value."""
    if isinstance(expected, tuple) and expected[0] == "dict":
        return (isinstance(actual, tuple) and actual[0] == "dict" and len(expected[1]) == len(actual[1])
                and all(ek == ak and same(ev, av) for (ek, ev), (ak, av) in zip(expected[1], actual[1])))
    if isinstance(expected, tuple):
        kind, number = expected
        if not isinstance(actual, str):
            return False
        try:
            if kind == "int":
                text = actual.lower()
                sign = -1 if text.startswith("-") else 1
                text = text.lstrip("+-")
                return sign * (int(text, 16) if text.startswith("0x") else int(text)) == number
            got = float(actual)
            return got == number or (math.isnan(got) and math.isnan(number))
        except ValueError:
            return False
    if isinstance(expected, list):
        return isinstance(actual, list) and len(expected) == len(actual) and all(map(same, expected, actual))
    return expected == actual


# --- generated values

CHARACTERS = ("abcxyz ABC 0129 <>&\"' \t\n\r ;#%/\\ " "éßøЖж中文字日本語한국어" "\u00a0\u2028\u200b\ufeff" "😀𝄞\U0010fffd")


def random_text(rng, allow_empty=True):
    size = rng.choice([0, 1, 3, 8, 20]) if allow_empty else rng.choice([1, 3, 8])
    return "".join(rng.choice(CHARACTERS) for _ in range(size))


def random_scalar(rng):
    kind = rng.randrange(9)
    if kind == 0:
        return rng.choice([0, 1, -1, 2**63 - 1, -(2**63), 2**64 - 1, rng.randrange(-10**12, 10**12)])
    if kind == 1:
        return rng.choice([0.0, -0.0, 0.1, 1e300, -2.5e-308, 5e-324, math.inf, -math.inf, rng.uniform(-1e6, 1e6)])
    if kind == 2:
        return rng.random() < 0.5
    if kind == 3:
        return datetime.datetime(rng.randrange(1900, 2100), rng.randrange(1, 13), rng.randrange(1, 29),
                                 rng.randrange(24), rng.randrange(60), rng.randrange(60))
    if kind == 4:
        return bytes(rng.randrange(256) for _ in range(rng.choice([0, 1, 2, 3, 4, 40, 100])))
    if kind == 5:
        return random_text(rng).encode("utf-8")
    return random_text(rng)


def random_value(rng, depth):
    roll = rng.random()
    if depth < 4 and roll < 0.2:
        return {random_text(rng): random_value(rng, depth + 1) for _ in range(rng.choice([0, 1, 3, 6]))}
    if depth < 4 and roll < 0.35:
        return [random_value(rng, depth + 1) for _ in range(rng.choice([0, 1, 3, 6]))]
    return random_scalar(rng)


def check_file(name, data, exact):
    path = os.path.join(WORK, name)
    with open(path, "wb") as f:
        f.write(data)
    expected = canonical(plistlib.loads(data), exact)
    result = run(path)
    if result.returncode != 0:
        failures.append(f"{name}: plist-dump failed: {result.stderr.decode(errors='replace')}")
        return
    if not same(expected, ours(result.stdout)):
        failures.append(f"{name}: reader differs from plistlib\n  expected {expected!r}\n  got      {ours(result.stdout)!r}")
        return
    rewritten = run("--plist", path)
    if rewritten.returncode != 0:
        failures.append(f"{name}: writing back failed: {rewritten.stderr.decode(errors='replace')}")
        return
    again = canonical(plistlib.loads(rewritten.stdout), False)
    if not same(again, ours(result.stdout)) or not same(canonical(plistlib.loads(data), False), ours(run(path).stdout)):
        failures.append(f"{name}: our writer's file reads differently in plistlib\n{rewritten.stdout.decode(errors='replace')}")


# --- hand-written files

HEADER = b'<?xml version="1.0" encoding="UTF-8"?>\n'
DOCTYPE = b'<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'


def wrap(body, header=HEADER + DOCTYPE):
    return header + b'<plist version="1.0">' + body + b"</plist>\n"


TRICKY = {
    "comments": wrap(b"<!-- a -->\n<dict><!-- b --><key>k<!-- in a key --></key><!--c--><string>v<!-- x -->w</string></dict><!-- end -->")
    + b"<!-- after -->\n",
    "cdata": wrap(b"<dict><key>c</key><string>a<![CDATA[<not> &amp; markup]]>b</string>"
                  b"<key>d</key><string><![CDATA[]]></string></dict>"),
    "doctype_subset": HEADER + b'<!DOCTYPE plist [ <!ELEMENT plist ANY> <!ATTLIST plist version CDATA "1.0"> ]>\n'
    + b'<plist version="1.0"><array><string>x</string></array></plist>',
    "no_declaration": b"<plist><dict><key>a</key><integer>5</integer></dict></plist>",
    "entities": wrap(b"<dict><key>&lt;k&gt;</key><string>&amp;&lt;&gt;&quot;&apos;</string></dict>"),
    "numeric_refs": wrap(b"<array><string>&#65;&#x42;&#x10FFFF;&#169;&#x4e2d;&#128512;&#9;&#13;&#10;</string></array>"),
    "whitespace": wrap(b"\n\t <dict >\n <key\t>a</key >\n\n<integer>\n 42 \n</integer>\t<key>b</key> <real> -1.5e3 </real>"
                       b"<key>c</key><true\n/><key>d</key><false></false><key>e</key><string>  keep  \n</string>"
                       b"<key>f</key><date>2001-01-01T00:00:00Z</date><key>g</key><data>\n  AAEC\n  /w==\n</data></dict > "),
    "empty_forms": wrap(b"<dict><key>s</key><string/><key>d</key><dict/><key>a</key><array/><key/><string></string>"
                        b"<key>e</key><data></data><key>f</key><dict></dict></dict>"),
    "duplicate_keys": wrap(b"<dict><key>a</key><string>1</string><key>b</key><string>2</string><key>a</key><string>3</string></dict>"),
    "crlf": wrap(b"<array>\r\n<string>line1\r\nline2\rline3</string>\r\n</array>\r\n"),
    "single_quotes": b"<?xml version='1.0' encoding='UTF-8'?><plist version='1.0'><string>q</string></plist>",
    "hex_integer": wrap(b"<array><integer>0x1F</integer><integer>-12</integer><integer>+7</integer><integer>007</integer></array>"),
    "bom": b"\xef\xbb\xbf" + wrap(b"<string>bom</string>"),
    "processing_instruction": wrap(b"<?app data?><array><?more?><string>x</string></array>"),
    "scalar_root": wrap(b"<integer>12</integer>"),
    "short_comments": wrap(b"<!-->a--><array><!--->b--><string>x<!-->y-->z</string><string>x<!--->y-->z<!---->w</string>"
                           b"<!---->\n</array>"),
    "doctype_subset_comment": HEADER + b"<!DOCTYPE plist [ <!-- it's a \"subset\" --> <?pi ']'?> ]>\n"
    + b'<plist version="1.0"><string>x</string></plist>',
    "lowercase_encoding": b'<?xml version="1.0" encoding="utf-8"?>' + wrap(b"<string>\xc3\xa9</string>", b""),
    "edge_dates": wrap(b"<array><date>2020-02-29T23:59:59Z</date><date>0001-01-01T00:00:00Z</date>"
                       b"<date>9999-12-31T23:59:59Z</date></array>"),
    "special_reals": wrap(b"<array><real>nan</real><real>-inf</real><real>+1.5</real><real>1e400</real></array>"),
}

# Each malformed document and the (line, column) of the fault, or None to check only the form of the error.
MALFORMED = {
    "unclosed_dict": (b"<plist>\n<dict>\n<key>a</key><string>b</string>\n", None),
    "mismatched": (b"<plist>\n<array>\n<string>x</dict>\n</array></plist>", (3, 10)),
    "text_outside": (b"<plist><dict>stray<key>a</key><string>b</string></dict></plist>", (1, 14)),
    "key_without_value": (b"<plist><dict>\n  <key>a</key>\n</dict></plist>", (3, 1)),
    "two_keys": (b"<plist><dict><key>a</key><key>b</key><string/></dict></plist>", (1, 26)),
    "value_without_key": (b"<plist><dict><string>b</string></dict></plist>", (1, 14)),
    "bad_base64": (b"<plist><data>AB$C</data></plist>", (1, 16)),
    "bad_padding": (b"<plist><data>ABC</data></plist>", None),
    "digits_after_padding": (b"<plist><data>QQ==QUJD</data></plist>", (1, 18)),
    "base64_group_cut": (b"<plist><data>\n  QUJ\n</data></plist>", (3, 1)),
    "unknown_element": (b"<plist><dict><key>a</key><foo/></dict></plist>", (1, 26)),
    "trailing_garbage": (b"<plist><string>a</string></plist>\nxyz", (2, 1)),
    "two_roots": (b"<plist><string>a</string><string>b</string></plist>", None),
    "truncated": (b"<plist><dict><key>a</key><string>abc", None),
    "empty": (b"", (1, 1)),
    "unknown_entity": (b"<plist><string>&nbsp;</string></plist>", (1, 16)),
    "bare_ampersand": (b"<plist><string>a & b</string></plist>", None),
    "surrogate_reference": (b"<plist><string>&#xD800;</string></plist>", (1, 16)),
    "huge_reference": (b"<plist><string>&#x110000;</string></plist>", None),
    "nul_reference": (b"<plist><string>&#0;</string></plist>", None),
    "bad_integer": (b"<plist><integer>12a</integer></plist>", None),
    "bad_real": (b"<plist><real>1.2.3</real></plist>", None),
    "true_with_text": (b"<plist><true>yes</true></plist>", None),
    "element_in_string": (b"<plist><string>a<b/></string></plist>", (1, 17)),
    "unclosed_comment": (b"<plist><!-- never ends", None),
    "unclosed_cdata": (b"<plist><string><![CDATA[abc</string></plist>", None),
    "control_character": (b"<plist><string>a\x01b</string></plist>", (1, 17)),
    "deep_nesting": (b"<plist>" + b"<array>" * 100000, None),
    "comment_opened_by_short_close": (b"<plist><array><!--><string>x</string></array></plist>", None),
    "empty_instruction": (b"<plist><?><string>x</string></plist>", None),
    "missing_plist_close": (b"<plist>\n<string>a</string>\n", (3, 1)),
    "binary": (b"bplist00\xd1\x01\x02\x51\x61", (1, 1)),
    "utf16_bom": ('<?xml version="1.0" encoding="UTF-16"?><plist><string>a</string></plist>'.encode("utf-16"), (1, 1)),
    # plistlib transcodes other declared encodings; the engine refuses them.
    "latin1_declared": (b'<?xml version="1.0" encoding="ISO-8859-1"?><plist><string>\xe9</string></plist>', (1, 31)),
    "unknown_encoding": (b'<?xml version="1.0" encoding="foo"?><plist><string>a</string></plist>', (1, 31)),
    "garbage_date": (b"<plist><date>garbage</date></plist>", (1, 14)),
    "empty_date": (b"<plist><date></date></plist>", (1, 14)),
    "month_13": (b"<plist><date>2020-13-01T00:00:00Z</date></plist>", (1, 14)),
    "february_30": (b"<plist><date>2020-02-30T00:00:00Z</date></plist>", (1, 14)),
    "date_without_zone": (b"<plist><date>2020-01-01T00:00:00</date></plist>", (1, 14)),
    "hour_24": (b"<plist><date>2020-01-01T24:00:00Z</date></plist>", (1, 14)),
    "nan_payload": (b"<plist><real>nan(1)</real></plist>", (1, 14)),
    "signed_hex": (b"<plist><integer>-0x10</integer></plist>", (1, 17)),
    "multiline_column": ("<plist>\n<dict>\n  <key>中文</key><strin>x</strin>\n</dict></plist>".encode(), (3, 16)),
}


def check_malformed(name, data, position):
    path = os.path.join(WORK, name + ".plist")
    with open(path, "wb") as f:
        f.write(data)
    result = run(path)
    text = result.stderr.decode(errors="replace").strip()
    match = ERROR_LINE.match(text)
    if result.returncode != 1 or result.stdout or not match:
        failures.append(f"{name}: expected exit 1 and file:line:column, got {result.returncode}: {text!r}")
    elif position and (int(match.group(2)), int(match.group(3))) != position:
        failures.append(f"{name}: error at {match.group(2)}:{match.group(3)}, expected {position}: {text}")


def check_written_text_is_xml():
    """Raw text the reader lets through that XML cannot carry (U+FFFE, U+FFFF, bytes that are not UTF-8)
    must be written as U+FFFD, so plistlib reads what our writer writes."""
    path = os.path.join(WORK, "raw_text.plist")
    with open(path, "wb") as f:
        f.write(wrap(b"<dict><key>k\xef\xbf\xbe</key><string>a\xef\xbf\xbfb\xffc\xe4\xb8</string></dict>"))
    rewritten = run("--plist", path)
    try:
        value = plistlib.loads(rewritten.stdout)
    except Exception as error:  # noqa: BLE001 - any refusal is the fault
        failures.append(f"raw_text: plistlib refuses our writer's file ({error}):\n{rewritten.stdout.decode(errors='replace')}")
        return
    if value != {"k\ufffd": "a\ufffdb\ufffdc\ufffd\ufffd"}:
        failures.append(f"raw_text: our writer's file reads as {value!r}")


def check_truncations(rng, data, name):
    """Every cut before the end of the root element must fail cleanly."""
    end = data.rindex(b"</plist>") + len(b"</plist>")
    for cut in sorted(rng.sample(range(end), min(end, 25))):
        check_malformed(f"{name}_cut{cut}", data[:cut], None)


def main():
    os.makedirs(WORK, exist_ok=True)
    rng = random.Random(SEED)
    for i in range(200):
        root = {random_text(rng): random_value(rng, 1) for _ in range(rng.choice([0, 1, 4, 10]))} if i % 5 else random_value(rng, 0)
        check_file(f"generated{i}.plist", plistlib.dumps(root, sort_keys=bool(i % 2)), exact=True)
    for name, data in TRICKY.items():
        check_file(f"tricky_{name}.plist", data, exact=False)
    for name, (data, position) in MALFORMED.items():
        check_malformed(name, data, position)
    check_written_text_is_xml()
    for i in range(4):
        check_truncations(rng, plistlib.dumps({random_text(rng, False): random_value(rng, 1) for _ in range(6)}), f"truncated{i}")
    for failure in failures:
        print("FAIL", failure)
    print(f"plist_compare: seed {SEED}, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
