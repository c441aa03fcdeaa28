#!/usr/bin/env python3
"""A project of its own that uses the toolkit the way the README shows: its
CMakeLists.txt and main.cpp and the commands that configure and build it are
taken from the README's "Using it from CMake", the toolkit is the project's
veyra-ui folder. The program is then run and its output checked.

    consumer_test.py --work DIR [--native] [--main FILE] [--png WxH]
                     --stdout REGEX -- runner...

--native builds with the host compiler (without the README's toolchain file)
and --main replaces the README's program, for a platform without the native
layer. --png checks the frame.png the program writes.
"""
import argparse
import os
import re
import shlex
import shutil
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.normpath(os.path.join(here, "..", ".."))
sys.path.insert(0, os.path.join(root, "tools"))
import png_read  # noqa: E402


def readme_blocks():
    """The indented code blocks of the README's "Using it from CMake"."""
    with open(os.path.join(root, "README.md"), encoding="utf-8") as readme:
        text = readme.read()
    section = text.split("## Using it from CMake\n", 1)[1].split("\n## ", 1)[0]
    blocks, current = [], None
    for line in section.split("\n"):
        if line.startswith("    ") or (line == "" and current is not None):
            current = (current or []) + [line[4:]]
            continue
        if current is not None:
            blocks.append("\n".join(current).strip("\n") + "\n")
            current = None
    if current is not None:
        blocks.append("\n".join(current).strip("\n") + "\n")
    return blocks


def block_starting(blocks, start):
    found = [b for b in blocks if b.startswith(start)]
    if len(found) != 1:
        raise SystemExit(f"the README shows {len(found)} blocks starting with {start!r}")
    return found[0]


def run(command, cwd):
    done = subprocess.run(command, cwd=cwd, capture_output=True, timeout=1200)
    if done.returncode != 0:
        raise SystemExit(f"{shlex.join(command)} failed with {done.returncode}:\n"
                         + done.stdout.decode(errors="replace")[-4000:]
                         + done.stderr.decode(errors="replace")[-4000:])


def write_project(project, blocks, main_file):
    os.makedirs(project, exist_ok=True)
    with open(os.path.join(project, "CMakeLists.txt"), "w", encoding="utf-8") as out:
        out.write(block_starting(blocks, "cmake_minimum_required"))
    if main_file:
        shutil.copyfile(main_file, os.path.join(project, "main.cpp"))
    else:
        with open(os.path.join(project, "main.cpp"), "w", encoding="utf-8") as out:
            out.write(block_starting(blocks, "#include"))
    link = os.path.join(project, "veyra-ui")
    if not os.path.islink(link):
        os.symlink(root, link)


def build(project, blocks, native):
    """The README's configure and build commands, run in the project."""
    for line in block_starting(blocks, "cmake ").splitlines():
        command = shlex.split(line)
        if native:
            command = [a for a in command if not a.startswith("-DCMAKE_TOOLCHAIN_FILE=")]
        run(command, project)


def button_shows(png_path, size):
    """frame.png has the window's size and shows the button's label: light
    pixels inside the button (100, 60, 120, 40), hardly any on the backdrop."""
    with open(png_path, "rb") as image:
        width, height, channels, pixels = png_read.decode(image.read())
    if f"{width}x{height}" != size:
        return f"frame.png is {width} x {height}, expected {size}"
    inside = outside = 0
    for y in range(height):
        for x in range(width):
            at = (y * width + x) * channels
            if min(pixels[at:at + 3]) > 150:
                if 100 <= x < 220 and 60 <= y < 100:
                    inside += 1
                else:
                    outside += 1
    if inside < 20 or outside * 10 > inside:
        return f"no button label in frame.png: {inside} light pixels inside, {outside} outside"
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--work", required=True)
    parser.add_argument("--native", action="store_true")
    parser.add_argument("--main")
    parser.add_argument("--png")
    parser.add_argument("--stdout", required=True)
    parser.add_argument("runner", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    runner = args.runner[1:] if args.runner[:1] == ["--"] else args.runner

    blocks = readme_blocks()
    project = os.path.join(args.work, "project")
    write_project(project, blocks, args.main)
    build(project, blocks, args.native)

    program = os.path.join(project, "build", "my_app" if args.native else "my_app.exe")
    run_dir = os.path.join(args.work, "run")
    shutil.rmtree(run_dir, ignore_errors=True)
    os.makedirs(run_dir)
    done = subprocess.run(runner + [program], cwd=run_dir, capture_output=True, timeout=300)
    out = done.stdout.decode(errors="replace").replace("\r\n", "\n")
    err = done.stderr.decode(errors="replace")
    failure = None
    if done.returncode != 0:
        failure = f"exit code {done.returncode}"
    elif not re.fullmatch(args.stdout, out) or err:
        failure = f"output {out!r}, errors {err!r}"
    elif args.png:
        failure = button_shows(os.path.join(run_dir, "frame.png"), args.png)
    if failure:
        print(failure, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
