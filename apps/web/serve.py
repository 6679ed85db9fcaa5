#!/usr/bin/env python3
"""Serves the browser build's site folder on 127.0.0.1.

    serve.py SITE [--port N]     (0 picks a free port)

Prints "findiff: open http://127.0.0.1:PORT/" once it listens. Files are sent
gzip-compressed to browsers that accept it (a package's .gz made by the packer,
anything else of text or code compressed once and kept), with the unpacked
length in X-Uncompressed-Length for the page's progress bars. The packages'
names carry a hash of their contents, so they may be cached for good; every
other file is checked again on each load.
"""

import argparse
import gzip
import http.server
import os
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".json": "application/json",
    ".wasm": "application/wasm",
    ".pack": "application/octet-stream",
    ".png": "image/png",
}
COMPRESS_ON_THE_FLY = {".html", ".js", ".json", ".wasm"}


class SiteHandler(http.server.BaseHTTPRequestHandler):
    site = "."
    compressed = {}  # path -> (mtime, gzip bytes)
    lock = threading.Lock()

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

    def gzip_body(self, full):
        if os.path.isfile(full + ".gz"):
            return open(full + ".gz", "rb").read()
        if os.path.splitext(full)[1] not in COMPRESS_ON_THE_FLY:
            return None
        mtime = os.path.getmtime(full)
        with self.lock:
            cached = self.compressed.get(full)
            if not cached or cached[0] != mtime:
                cached = (mtime, gzip.compress(open(full, "rb").read(), 6, mtime=0))
                self.compressed[full] = cached
        return cached[1]

    def send_file(self, head_only):
        full = self.resolve()
        if not full:
            self.send_error(404)
            return
        body = open(full, "rb").read()
        size = len(body)
        packed = self.gzip_body(full) if "gzip" in self.headers.get("Accept-Encoding", "") else None
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(full)[1], "application/octet-stream"))
        self.send_header("X-Uncompressed-Length", str(size))
        immutable = full.endswith(".pack")
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if immutable else "no-cache")
        if packed is not None and len(packed) < size:
            body = packed
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if not head_only:
            try:
                self.wfile.write(body)
            except (BrokenPipeError, ConnectionResetError):
                pass


def main():
    parser = argparse.ArgumentParser(description="Serves the browser build on 127.0.0.1.")
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit(f"serve: {args.site} has no index.html (build the web front end first)")
    SiteHandler.site = args.site
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), SiteHandler)
    print(f"findiff: open http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
