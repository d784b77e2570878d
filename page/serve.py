#!/usr/bin/env python3
"""Serves the page's folder on localhost: serve.py FOLDER [PORT].

Only the files in the folder are served, never a listing of it; a browser
that takes gzip gets the page's files compressed. PORT 0 takes any free
port. The address is printed once the server listens, so that a script can
wait for it."""
import functools
import gzip
import http.server
import os
import sys
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".ttf": "font/ttf", ".webmanifest": "application/manifest+json",
                      ".svg": "image/svg+xml"}
    compressed = {}  # (path, mtime, size): gzip of the file
    lock = threading.Lock()

    def list_directory(self, path):
        self.send_error(404, "No such file")
        return None

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            index = os.path.join(path, "index.html")
            if not self.path.split("?")[0].endswith("/") or not os.path.isfile(index):
                self.send_error(404, "No such file")
                return None
            path = index
        if not os.path.isfile(path) or \
                "gzip" not in self.headers.get("Accept-Encoding", ""):
            return super().send_head()
        data = self.gzipped(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return _Bytes(data)

    def gzipped(self, path):
        st = os.stat(path)
        key = (path, st.st_mtime_ns, st.st_size)
        with self.lock:
            if key not in self.compressed:
                with open(path, "rb") as f:
                    self.compressed[key] = gzip.compress(f.read(), compresslevel=9, mtime=0)
            return self.compressed[key]

    def end_headers(self):
        # A rebuilt page must never be mixed with a cached part of the old one.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


class _Bytes:
    """What send_head returns: something copyfile can read, and close."""

    def __init__(self, data):
        self.data = data

    def read(self, size=-1):
        data, self.data = (self.data, b"") if size < 0 else (self.data[:size], self.data[size:])
        return data

    def close(self):
        pass


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: serve.py FOLDER [PORT]")
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8000
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"KALIDOR is served at http://127.0.0.1:{server.server_address[1]}/ "
              "(Ctrl-C stops it)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
