#!/usr/bin/env python3
"""Serves the browser build's site folder on 127.0.0.1, as a static host would.

    serve.py SITE [--port N]     (0 picks a free port)

Prints "findiff: open http://127.0.0.1:PORT/" once it listens. Files are sent
compressed to browsers that accept it: the build's .br copy (brotli), else its
.gz copy, else text and code compressed once here and kept. The files whose
names carry a hash of their contents (the code and the packages) may be cached
for good (immutable); every other file is checked again on each load (ETag and
Last-Modified, answered 304 when unchanged).
"""

import argparse
import email.utils
import gzip
import hashlib
import http.server
import os
import re
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".pack": "application/octet-stream",
    ".png": "image/png",
    ".jpg": "image/jpeg",
}
COMPRESS_ON_THE_FLY = {".html", ".js", ".json", ".wasm", ".webmanifest"}
HASHED = re.compile(r"\.[0-9a-f]{16}\.(js|wasm|pack)$")


class SiteHandler(http.server.BaseHTTPRequestHandler):
    site = "."
    compressed = {}  # path -> (mtime, gzip bytes)
    lock = threading.Lock()
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        pass  # quiet: the page's own console says what happens

    def do_GET(self):
        self.send_file(head_only=False)

    def do_HEAD(self):
        self.send_file(head_only=True)

    def resolve(self):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if path.endswith("/"):
            path += "index.html"
        parts = [p for p in path.split("/") if p]
        if any(p in ("..", ".") or p.startswith(".") for p in parts):
            return None
        # No part may be "..", so the path stays under the site (the release site
        # reaches the packages through a link of the build's own making).
        full = os.path.join(self.site, *parts)
        if not os.path.isfile(full):
            return None
        return full

    def encoded_body(self, full):
        """(encoding, bytes) of the best compressed copy the browser accepts, or (None, None)."""
        accepted = {part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")}
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            if encoding in accepted and os.path.isfile(full + suffix):
                return encoding, open(full + suffix, "rb").read()
        if "gzip" not in accepted or os.path.splitext(full)[1] not in COMPRESS_ON_THE_FLY:
            return None, None
        mtime = os.path.getmtime(full)
        with self.lock:
            cached = self.compressed.get(full)
            if not cached or cached[0] != mtime:
                cached = (mtime, gzip.compress(open(full, "rb").read(), 6, mtime=0))
                self.compressed[full] = cached
        return "gzip", cached[1]

    def send_file(self, head_only):
        full = self.resolve()
        if not full:
            self.send_error(404)
            return
        stat = os.stat(full)
        tag = '"' + hashlib.sha1(f"{stat.st_mtime_ns}-{stat.st_size}".encode()).hexdigest()[:16] + '"'
        immutable = HASHED.search(full) is not None
        headers = {
            "Cache-Control": "public, max-age=31536000, immutable" if immutable else "no-cache",
            "ETag": tag,
            "Last-Modified": email.utils.formatdate(stat.st_mtime, usegmt=True),
            "Vary": "Accept-Encoding",
        }
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            for name, value in headers.items():
                self.send_header(name, value)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        body = open(full, "rb").read()
        encoding, packed = self.encoded_body(full)
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(full)[1], "application/octet-stream"))
        for name, value in headers.items():
            self.send_header(name, value)
        if packed is not None and len(packed) < len(body):
            body = packed
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if not head_only:
            try:
                self.wfile.write(body)
            except (BrokenPipeError, ConnectionResetError):
                pass


class SiteServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            super().handle_error(request, client_address)  # a browser that went away is no error


def main():
    parser = argparse.ArgumentParser(description="Serves the browser build on 127.0.0.1.")
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit(f"serve: {args.site} has no index.html (build the web front end first)")
    SiteHandler.site = args.site
    server = SiteServer(("127.0.0.1", args.port), SiteHandler)
    print(f"findiff: open http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
