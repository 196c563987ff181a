#!/usr/bin/env python3
"""Runs one acceptance script headless against a loopback HTTP server that serves the remote ad
settings of one case: the game gets --remote http://127.0.0.1:PORT/CASE, and the server answers
/CASE/Oyunlar.xml from CASE.xml beside the script ("{base}" in it becomes the server's address),
serves /CASE/icon.png, or misbehaves for the cases "hang" (never answers), "reset" (resets the
connection), "huge" (a 10 MB body), "trickle" (level1.xml at one byte a second), "icon_text" (an
icon that is not an image) and "icon_huge" (an icon of 20000 x 20000).

usage: RunRemoteScript.py EXE SCRIPT WORK CASE
"""
import http.server
import os
import shutil
import socket
import socketserver
import struct
import subprocess
import sys
import threading
import time
import zlib

HERE = os.path.dirname(os.path.abspath(sys.argv[2])) if len(sys.argv) > 2 else "."


def png(width, height, rows=None):
    """A plain orange PNG (of only its first rows when rows is given)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    pixels = b"".join(b"\x00" + b"\xff\x80\x20" * width for _ in range(height if rows is None else rows))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(pixels)) + chunk(b"IEND", b""))


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send_body(self, body, kind="application/xml"):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        case = self.path.strip("/").split("/")[0]
        if self.path.endswith("/icon.png"):
            if case == "icon_text":
                return self.send_body(b"this is not a picture", "image/png")
            if case == "icon_huge":
                # A whole header of 20000 x 20000; the pixels never come.
                return self.send_body(png(20000, 20000, rows=1), "image/png")
            return self.send_body(png(64, 64), "image/png")
        if case == "trickle":
            with open(os.path.join(HERE, "level1.xml"), "rb") as f:
                body = f.read()
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            try:
                for k in range(len(body)):
                    self.wfile.write(body[k:k + 1])
                    self.wfile.flush()
                    time.sleep(1)
            except OSError:
                pass
            return
        if case == "hang":
            time.sleep(30)
            return
        if case == "reset":
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.connection.close()
            return
        if case == "huge":
            self.send_response(200)
            self.end_headers()
            block = b"<Oyunlar>" + b" " * (1024 * 1024 - 9)
            try:
                for _ in range(10):
                    self.wfile.write(block)
            except OSError:
                pass
            return
        path = os.path.join(HERE, case + ".xml")
        if not self.path.endswith("/Oyunlar.xml") or not os.path.exists(path):
            self.send_error(404)
            return
        base = "http://127.0.0.1:%d" % self.server.server_address[1]
        with open(path, "rb") as f:
            self.send_body(f.read().replace(b"{base}", base.encode()))


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    exe, script, work, case = sys.argv[1:5]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    server = Server(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    remote = "http://127.0.0.1:%d/%s" % (server.server_address[1], case)
    rc = subprocess.call([exe, "--headless", "--seed", "1", "--language", "en", "--data-dir",
                          os.path.join(work, "data"), "--remote", remote, "--script", script], cwd=work)
    server.shutdown()
    if rc != 0:
        print("%s (%s): exit status %d" % (script, case, rc), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
