#!/usr/bin/env python3
"""component-gallery's --render-all and --smoke modes and its failures, checked
from outside as a user sees them.

    render_all_test.py render|failures|smoke -- runner component-gallery.exe
"""
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import png_read  # noqa: E402

BANNER = r"VeyraUI 0.2.0 / .+\n"
SUMMARY = r"Gallery rendered 68 / 68; refraction changed (\d+) pixels\n"
OVERLAYS = ["overlay-ColorPicker.png", "overlay-DatePicker.png", "overlay-FilePicker.png",
            "overlay-DirectoryPicker.png", "overlay-Table.png", "overlay-CommandPalette.png"]
REPORT_KEYS = ["version", "width", "height", "galleryScreenshots", "overlayScreenshots",
               "controls", "renderedControlCount", "tint", "blur", "sigma",
               "refractionChangedPixels"]
failures = []


def expect(condition, message):
    if not condition:
        failures.append(message)


def run(command, *arguments, cwd=None):
    env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    done = subprocess.run(command + list(arguments), capture_output=True, timeout=400, cwd=cwd,
                          env=env)
    return (done.returncode, done.stdout.decode().replace("\r\n", "\n"),
            done.stderr.decode().replace("\r\n", "\n"))


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def decoded_size(path):
    """Width and height of a PNG whose pixel data inflates to exactly its rows."""
    width = height = None
    packed = b""
    for kind, body in png_read.chunks(open(path, "rb").read()):
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            packed += body
    if len(zlib.decompress(packed)) != height * (1 + width * 4):
        return None
    return width, height


def catalogue_names():
    source = os.path.join(os.path.dirname(__file__), "..", "..", "catalogue",
                          "control_catalogue.cpp")
    return re.findall(r'row<\w+>\(K::\w+, "(\w+)"', open(source, encoding="utf-8").read())


def check_files(target, report):
    names = set(os.listdir(target))
    pages = sorted(n for n in names if n.startswith("gallery-") and n.endswith(".png"))
    steps = {}
    for name in pages:
        page, step = map(int, re.fullmatch(r"gallery-(\d+)-(\d+)\.png", name).groups())
        steps.setdefault(page, []).append(step)
    expect(sorted(steps) == list(range(1, 11)), f"pages rendered: {sorted(steps)}")
    for page, shots in steps.items():
        expect(sorted(shots) == list(range(1, len(shots) + 1)), f"page {page} steps {shots}")
    expect(steps.get(10) == [1], "the material page has one shot")
    expect(report["galleryScreenshots"] == len(pages),
           f"report counts {report['galleryScreenshots']} page shots, {len(pages)} written")
    for name in pages + OVERLAYS + ["refraction-0.png", "refraction-30.png"]:
        if name not in names:
            failures.append(f"{name} missing")
            continue
        size = decoded_size(os.path.join(target, name))
        expect(size == (1920, 1200), f"{name} decodes as {size}")


def check_render(command, folder):
    # Non-ASCII and two levels deep: both must be created.
    target = os.path.join(folder, "画廊渲染", "第一次")
    code, out, err = run(command, "--render-all", windows_path(target))
    expect(code == 0, f"--render-all exit code {code}")
    expect(err == "", f"--render-all wrote to stderr: {err!r}")
    expect("NOT RENDERED:" not in err, "a control was not rendered")
    match = re.fullmatch(BANNER + SUMMARY, out)
    expect(match, f"--render-all printed {out!r}")
    if not match:
        return
    changed = int(match.group(1))
    expect(changed > 1000, f"refraction changed only {changed} pixels")
    with open(os.path.join(target, "gallery-report.json"), "rb") as raw:
        text = raw.read().decode()
    expect(not re.search(r"\s", text), "the report holds whitespace")
    expect(text.endswith("}"), "the report does not end with its brace")
    report = json.loads(text)
    expect(list(report) == REPORT_KEYS, f"report keys {list(report)}")
    expect(report["version"] == "0.2.0", "report version")
    expect((report["width"], report["height"]) == (1920, 1200), "report size")
    expect(report["overlayScreenshots"] == 6, "report overlay count")
    expect(report["controls"] == catalogue_names(), "report names differ from the catalogue")
    expect(len(report["controls"]) == 68 == report["renderedControlCount"], "report count")
    expect((report["tint"], report["blur"], report["sigma"]) == (0, 0, 0), "report zeros")
    expect(report["refractionChangedPixels"] == changed, "report and summary differ")
    check_files(target, report)


def check_failure(command, target, message):
    code, out, err = run(command, "--render-all", windows_path(target))
    expect(code == 1, f"{message}: exit code {code}")
    expect(re.fullmatch(BANNER, out), f"{message}: printed {out!r}")
    expect(err.endswith("\n") and err.count("\n") == 1 and not err.startswith("NOT"),
           f"{message}: stderr {err!r}")
    return err


def check_failures(command, folder):
    # The output folder's parent is a file.
    blocker = os.path.join(folder, "file")
    open(blocker, "w").close()
    check_failure(command, os.path.join(blocker, "renders"), "folder under a file")
    # A folder stands where the report should be written.
    target = os.path.join(folder, "blocked")
    os.makedirs(os.path.join(target, "gallery-report.json"))
    err = check_failure(command, target, "report blocked")
    expect(err == "Cannot open gallery-report.json\n", f"report blocked: stderr {err!r}")


def check_smoke(command, folder):
    code, out, err = run(command, "--smoke", windows_path(os.path.join(folder, "unused")))
    expect(code == 0, f"--smoke exit code {code}")
    expect(re.fullmatch(BANNER, out), f"--smoke printed {out!r}")
    expect(err == "", f"--smoke wrote to stderr: {err!r}")
    expect(not os.path.exists(os.path.join(folder, "unused")), "--smoke created its folder")


SCENARIOS = {"render": check_render, "failures": check_failures, "smoke": check_smoke}


def main():
    scenario = SCENARIOS[sys.argv[1]]
    command = sys.argv[3:] if sys.argv[2:3] == ["--"] else sys.argv[2:]
    command = [os.path.abspath(part) if os.path.exists(part) else part for part in command]
    folder = tempfile.mkdtemp(prefix="prism-gallery-")
    try:
        scenario(command, folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
