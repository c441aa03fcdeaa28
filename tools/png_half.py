#!/usr/bin/env python3
"""Writes a PNG at half its width and height (2 x 2 box filter, RGB).

    png_half.py in.png out.png
"""
import struct
import sys
import zlib

import png_read


def half(path_in, path_out):
    width, height, channels, pixels = png_read.read(path_in)
    stride = width * channels
    w, h = width // 2, height // 2
    rows = []
    for y in range(h):
        top, bottom = 2 * y * stride, (2 * y + 1) * stride
        line = bytearray(b"\0")
        for x in range(w):
            at = 2 * x * channels
            for c in range(3):
                total = (pixels[top + at + c] + pixels[top + at + channels + c] +
                         pixels[bottom + at + c] + pixels[bottom + at + channels + c])
                line.append((total + 2) // 4)
        rows.append(bytes(line))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path_out, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n")
        png.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)))
        png.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 9)))
        png.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    half(sys.argv[1], sys.argv[2])
