#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the seed metafiles for fuzz_wmf into the directory given (default: fuzz/corpus/wmf).

Each seed is laid out from the format's description by the small writer below, so that the
fuzzer starts from every kind of record the player knows and from the headers it accepts.
"""
import math
import os
import struct
import sys


def words(*values):
    return b"".join(struct.pack("<H", v & 0xFFFF) for v in values)


def colour(r, g, b):
    return struct.pack("<BBBB", r, g, b, 0)


class Writer:
    def __init__(self):
        self.placeable = b""
        self.records = []

    def place(self, left, top, right, bottom, per_inch):
        head = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, left, top, right, bottom, per_inch, 0)
        checksum = 0
        for (word,) in struct.iter_unpack("<H", head):
            checksum ^= word
        self.placeable = head + struct.pack("<H", checksum)
        return self

    def add(self, function, params=b""):
        if len(params) % 2:
            params += b"\0"
        self.records.append(struct.pack("<IH", 3 + len(params) // 2, function) + params)
        return self

    def data(self, end=True):
        records = b"".join(self.records) + (struct.pack("<IH", 3, 0) if end else b"")
        header = struct.pack("<HHHIHIH", 1, 9, 0x0300, 9 + len(records) // 2, 16, 0, 0)
        return self.placeable + header + records


def window(w, x, y, ext_x, ext_y):
    return w.add(0x020B, words(y, x)).add(0x020C, words(ext_y, ext_x))


def pen(w, style, width, rgb):
    return w.add(0x02FA, words(style, width, 0) + colour(*rgb))


def brush(w, style, rgb, hatch=0):
    return w.add(0x02FC, words(style) + colour(*rgb) + words(hatch))


def font(w, height, face, escapement=0):
    params = words(height, 0, escapement, 0, 700) + bytes([1, 1, 0, 0, 0, 0, 0, 0])
    return w.add(0x02FB, params + face.ljust(32, b"\0")[:32])


def dib(pixels, bit_count):
    """A bottom-up DIB of rows of (r, g, b); up to 8 bits its colours make the table."""
    height, width = len(pixels), len(pixels[0])
    table = []
    if bit_count <= 8:
        for row in pixels:
            for p in row:
                if p not in table:
                    table.append(p)
    head = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bit_count, 0, 0, 0, 0, len(table), 0)
    head += b"".join(bytes([b, g, r, 0]) for (r, g, b) in table)
    stride = (width * bit_count + 31) // 32 * 4
    rows = b""
    for row in reversed(pixels):
        line = bytearray(stride)
        for x, p in enumerate(row):
            if bit_count <= 8:
                per_byte = 8 // bit_count
                shift = 8 - bit_count * (x % per_byte + 1)
                line[x // per_byte] |= table.index(p) << shift
            else:
                step = bit_count // 8
                line[x * step:x * step + 3] = bytes([p[2], p[1], p[0]])
        rows += bytes(line)
    return head + rows


def box(function, left, top, right, bottom, *extra):
    return function, words(*extra, bottom, right, top, left)


def points(pts):
    return words(len(pts), *[c for p in pts for c in p])


def star():
    return [(50 + round(45 * math.cos(-math.pi / 2 + i * 4 * math.pi / 5)),
             50 + round(45 * math.sin(-math.pi / 2 + i * 4 * math.pi / 5))) for i in range(5)]


def shapes():
    w = Writer().place(0, 0, 1000, 1000, 1440)
    window(w, 0, 0, 1000, 1000)
    pen(w, 0x2201, 30, (200, 0, 0))
    brush(w, 2, (0, 0, 200), 4)
    w.add(0x012D, words(0)).add(0x012D, words(1))
    w.add(0x0102, words(2)).add(0x0201, colour(255, 255, 0))
    w.add(*box(0x041B, 50, 50, 300, 300))
    w.add(*box(0x0418, 350, 50, 600, 300))
    w.add(*box(0x061C, 650, 50, 950, 300, 100, 100))
    w.add(0x001E)
    brush(w, 0, (0, 160, 0))
    w.add(0x012D, words(2))
    w.add(0x0106, words(2)).add(0x0324, points([(x * 3, y * 3 + 300) for x, y in star()]))
    w.add(0x0127, words(0xFFFF))
    w.add(0x0538, words(2, 4, 4) + words(*[c for p in [(400, 400), (700, 400), (700, 700),
                                                       (400, 700), (500, 500), (600, 500),
                                                       (600, 600), (500, 600)] for c in p]))
    w.add(0x0325, points([(0, 999), (500, 800), (999, 999)]))
    w.add(0x0214, words(990, 10)).add(0x0213, words(990, 990))
    w.add(0x0817, words(800, 900, 900, 800, 950, 950, 750, 750))
    w.add(0x081A, words(750, 850, 850, 950, 950, 950, 750, 750))
    w.add(0x0830, words(950, 850, 850, 750, 950, 950, 750, 750))
    w.add(0x01F0, words(0)).add(0x01F0, words(1))
    pen(w, 5, 0, (0, 0, 0))
    return w.data()


def text():
    w = Writer()
    window(w, 0, 0, 200, 100)
    font(w, -20, b"Liberation Sans")
    w.add(0x012D, words(0)).add(0x0209, colour(255, 0, 0)).add(0x0102, words(1))
    w.add(0x0521, words(4) + b"Time" + words(10, 10))
    w.add(0x012E, words(24 | 1)).add(0x0214, words(60, 10))
    w.add(0x0A32, words(60, 10, 5, 6, 5, 40, 190, 70) + b"Clock\0" + words(12, 12, 12, 12, 12))
    font(w, 16, b"Liberation Serif", 900)
    w.add(0x012D, words(1)).add(0x0521, words(3) + b"abc\0" + words(90, 150))
    return w.data()


def bitmaps():
    quarters = [[(255, 0, 0), (0, 160, 0)], [(0, 0, 255), (0, 0, 0)]]
    stripes = [[(255, 255, 255) if (x + y) % 2 else (0, 0, 255) for x in range(8)]
               for y in range(2)]
    w = Writer().place(0, 0, 100, 100, 96)
    w.add(0x0F43, struct.pack("<IH", 0x00CC0020, 0) + words(2, 2, 0, 0, 40, 40, 0, 0)
          + dib(quarters, 4))
    w.add(0x0B41, struct.pack("<I", 0x00CC0020) + words(2, 2, 0, 0, -40, 40, 50, 0)
          + dib(quarters, 8))
    w.add(0x0940, struct.pack("<I", 0x00CC0020) + words(0, 0, 2, 2, 0, 50) + dib(quarters, 24))
    w.add(0x0940, struct.pack("<I", 0x00CC0020) + words(0, 0, 2, 8, 60, 50) + dib(stripes, 1))
    w.add(0x0F43, struct.pack("<IH", 0x00CC0020, 0) + words(2, 2, 0, 0, 30, 30, 60, 60)
          + dib(quarters, 32))
    w.add(0x0142, words(5, 0) + dib(stripes, 1))
    w.add(0x012D, words(0)).add(*box(0x041B, 70, 0, 100, 30))
    return w.data()


def plain():
    w = Writer()
    window(w, 0, 0, 64, 48)
    brush(w, 0, (10, 20, 30))
    w.add(0x012D, words(0)).add(*box(0x041B, 4, 4, 60, 44))
    return w.data()


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__),
                                                              "corpus", "wmf")
    os.makedirs(out, exist_ok=True)
    for name, data in [("shapes-placeable.wmf", shapes()), ("text.wmf", text()),
                       ("bitmaps.wmf", bitmaps()), ("plain-no-placeable.wmf", plain())]:
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
