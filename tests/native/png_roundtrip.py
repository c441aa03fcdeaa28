#!/usr/bin/env python3
"""Decodes the PNG that the Windows test writes and compares every pixel.

    png_roundtrip.py -- runner native_png_test.exe

The decoder (tools/png_read.py: zlib and the five PNG row filters) is the
tests' own, so the check does not trust the encoder that wrote the file.
An earlier file of the same name, larger than the new one, is in place first:
the new image replaces it whole and nothing else is left in the folder.
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import png_read  # noqa: E402


def main():
    command = sys.argv[2:] if sys.argv[1:2] == ["--"] else sys.argv[1:]
    folder = tempfile.mkdtemp(prefix="prism-png-")
    try:
        with open(os.path.join(folder, "roundtrip.png"), "wb") as earlier:
            earlier.write(b"earlier" * 10000)
        env = dict(os.environ, VEYRA_PNG_DIR="Z:" + folder.replace("/", "\\"))
        run = subprocess.run(command + ["--gtest_filter=PngRoundTrip.*"], env=env, timeout=300)
        if run.returncode != 0:
            return run.returncode
        left = sorted(os.listdir(folder))
        if left != ["roundtrip.png", "roundtrip.rgba"]:
            print(f"the folder holds {left}", file=sys.stderr)
            return 1
        with open(os.path.join(folder, "roundtrip.rgba"), "rb") as raw:
            size = raw.readline().split()
            expected = (int(size[0]), int(size[1]), raw.read())
        with open(os.path.join(folder, "roundtrip.png"), "rb") as png:
            width, height, _, pixels = png_read.decode(png.read())
            decoded = (width, height, pixels)
        if decoded[:2] != expected[:2]:
            print(f"size {decoded[:2]}, expected {expected[:2]}", file=sys.stderr)
            return 1
        wrong = [i // 4 for i in range(0, len(expected[2]), 4)
                 if decoded[2][i:i + 4] != expected[2][i:i + 4]]
        if len(decoded[2]) != len(expected[2]) or wrong:
            print(f"{len(wrong)} pixels differ, first at index {wrong[:1]}", file=sys.stderr)
            return 1
        print(f"{expected[0]} x {expected[1]} pixels round-tripped")
        return 0
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
