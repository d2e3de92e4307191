#!/usr/bin/env python3
"""A web server on loopback for the HTTP tests: the built site, plus
addresses that misbehave. Writes its port to PORTFILE once it listens.

    site_server.py ROOT PORTFILE
"""
import functools
import http.server
import os
import socketserver
import sys
import time


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, status, body=b"", headers=()):
        self.send_response(status)
        for k, v in headers:
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path.split("?")[0]
        if path == "/hang":
            time.sleep(30)
        elif path == "/garbage":
            self.answer(200, b"\x89<html>{not json \x00\xff}}}")
        elif path == "/raw-garbage":
            self.wfile.write(b"\x16\x03\x01 this is not HTTP at all\r\n\r\n")
        elif path == "/endless":
            self.send_response(200)
            self.end_headers()
            chunk = b"x" * 65536
            try:
                while True:
                    self.wfile.write(chunk)
            except OSError:
                pass
        elif path == "/corrupt.png":
            self.answer(200, b"\x89PNG\r\n\x1a\n" + b"\x00\x00\x00\rIHDR" + os.urandom(4000), [("Content-Type", "image/png")])
        elif path.startswith("/redirect/"):
            target = {"http-remote": "http://example.com/more-apps/appinfo.txt",
                      "file": "file:///etc/passwd",
                      "ftp": "ftp://127.0.0.1/appinfo.txt",
                      "icon": "/more-apps/tavoandmip-icon.png",
                      "loop": "/redirect/loop"}[path[len("/redirect/"):]]
            self.answer(302, headers=[("Location", target)])
        else:
            super().do_GET()


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    root, portfile = sys.argv[1], sys.argv[2]
    server = Server(("127.0.0.1", 0), functools.partial(Handler, directory=root))
    with open(portfile + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(portfile + ".tmp", portfile)
    server.serve_forever()


if __name__ == "__main__":
    main()
