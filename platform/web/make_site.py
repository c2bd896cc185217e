#!/usr/bin/env python3
"""Assembles the web site beside the linked game: the page, the app manifest, its icons (drawn
here, so no binary is kept in the tree) and the service worker, whose cache is named after a
hash of every file it serves, so a new build replaces the old one in every browser."""
import hashlib
import math
import os
import shutil
import struct
import sys
import zlib

PAGE_FILES = ["index.html", "manifest.webmanifest"]
GAME_FILES = ["breachpoint.js", "breachpoint.wasm", "breachpoint.data"]


def write_png(path, size, pixel):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def icon_pixel(size):
    """The game's mark: an amber sight ring with a cross on the dark ground of the menus."""
    ground, amber = (20, 24, 30), (240, 160, 32)
    c = (size - 1) / 2.0

    def coverage(d, half):  # anti-aliased band of half-width `half` around distance d = 0
        return max(0.0, min(1.0, half - abs(d) + 0.5))

    def pixel(x, y):
        dx, dy = (x - c) / size, (y - c) / size
        r = math.hypot(dx, dy)
        px = 1.0 / size
        ring = coverage((r - 0.30) / px, 0.035 / px)
        gap = abs(dx) > 0.08 or abs(dy) > 0.08
        cross = 0.0
        if r < 0.40 and gap:
            cross = max(coverage(dx / px, 0.018 / px), coverage(dy / px, 0.018 / px))
        dot = coverage((r - 0.0) / px, 0.03 / px)
        a = max(ring, cross, dot)
        return bytes(round(g + (m - g) * a) for g, m in zip(ground, amber)) + b"\xff"

    return pixel


def main():
    page, site = sys.argv[1], sys.argv[2]
    os.makedirs(site, exist_ok=True)
    for name in PAGE_FILES:
        shutil.copyfile(os.path.join(page, name), os.path.join(site, name))
    icons = []
    for size in (192, 512):
        name = f"icon-{size}.png"
        write_png(os.path.join(site, name), size, icon_pixel(size))
        icons.append(name)
    served = PAGE_FILES + icons + GAME_FILES
    digest = hashlib.sha256()
    for name in served:
        with open(os.path.join(site, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    with open(os.path.join(page, "sw.js")) as f:
        worker = f.read()
    worker = worker.replace("@CACHE_NAME@", "breachpoint-" + digest.hexdigest()[:16])
    worker = worker.replace("'@FILES@'", ", ".join(f"'{n}'" for n in ["./"] + served))
    with open(os.path.join(site, "sw.js"), "w") as f:
        f.write(worker)


if __name__ == "__main__":
    main()
