#!/usr/bin/env python3
"""studio-demo's smoke and render modes, checked from outside as a user sees them.

    studio_render_test.py -- runner studio-demo.exe
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import png_read  # noqa: E402

PAGES = ["prism-material.png", "prism-controls.png", "prism-music.png", "prism-refraction.png"]
REPORT_KEYS = ["version", "renderer", "width", "height", "tint", "blur", "sigma",
               "refractionChangedPixels"]
failures = []


def expect(condition, message):
    if not condition:
        failures.append(message)


def run(command, *arguments, cwd=None):
    # A UTF-8 locale lets Wine pass the non-ASCII folder name on unchanged.
    env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    done = subprocess.run(command + list(arguments), capture_output=True, timeout=300, cwd=cwd,
                          env=env)
    return done.returncode, done.stdout.decode().replace("\r\n", "\n"), done.stderr.decode()


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def check_smoke(command):
    code, out, err = run(command, "--smoke")
    expect(code == 0, f"--smoke exit code {code}")
    expect(re.fullmatch(r"PASS: native window/render loop, .+\n", out), f"--smoke printed {out!r}")
    expect(err == "", f"--smoke wrote to stderr: {err!r}")


def check_render(command, folder):
    # Non-ASCII and two levels deep: both must be created.
    target = os.path.join(folder, "渲染结果", "第一次")
    code, out, err = run(command, "--render", windows_path(target))
    expect(code == 0 and err == "", f"--render exit code {code}, stderr {err!r}")
    match = re.fullmatch(r"PASS: 4 native PNG renders, refraction changed (\d+) pixels, .+\n", out)
    expect(match, f"--render printed {out!r}")
    if not match:
        return
    report_path = os.path.join(target, "render-report.json")
    with open(report_path, "rb") as raw:
        text = raw.read().decode()
    expect(text.count("\n") == 1 and text.endswith("}\n"), "report is not one line")
    report = json.loads(text)
    expect(list(report) == REPORT_KEYS, f"report keys {list(report)}")
    expect(report["version"] == "0.2.0", "report version")
    expect((report["tint"], report["blur"], report["sigma"]) == (0, 0, 0), "report zeros")
    expect(report["refractionChangedPixels"] == int(match.group(1)), "report count differs")
    expect(report["refractionChangedPixels"] >= 10000, "too few refracted pixels")
    for page in PAGES:
        width, height, _, _ = png_read.read(os.path.join(target, page))
        expect((width, height) == (report["width"], report["height"]) == (1920, 1200),
               f"{page} is {width} x {height}")


def check_report_failure(command, folder):
    # A report that cannot be written is a failure, not a PASS.
    target = os.path.join(folder, "blocked")
    os.makedirs(os.path.join(target, "render-report.json"))
    code, out, err = run(command, "--render", windows_path(target))
    expect(code == 1, f"blocked report: exit code {code}")
    expect(out == "", f"blocked report printed {out!r}")
    expect(err.startswith("VeyraUI: ") and err.endswith("\n"), f"blocked report stderr {err!r}")


def check_default_folder(command, folder):
    code, _, _ = run(command, "--render", cwd=folder)
    expect(code == 0, f"--render without a folder: exit code {code}")
    expect(os.path.isfile(os.path.join(folder, "renders", "render-report.json")),
           "no report in the default folder")


def main():
    command = sys.argv[2:] if sys.argv[1:2] == ["--"] else sys.argv[1:]
    command = [os.path.abspath(part) if os.path.exists(part) else part for part in command]
    folder = tempfile.mkdtemp(prefix="prism-studio-")
    try:
        check_smoke(command)
        check_render(command, folder)
        check_report_failure(command, folder)
        check_default_folder(command, folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
