#!/usr/bin/env python3
"""studio-demo's smoke and render modes, checked from outside as a user sees them,
the render also on a screen smaller than its window.

    studio_render_test.py --small-screen small-runner -- runner studio-demo.exe
"""
import json
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import png_read  # noqa: E402
import small_disk  # noqa: E402
import two_screens  # noqa: E402

PAGES = ["prism-material.png", "prism-controls.png", "prism-music.png", "prism-refraction.png"]
REPORT_KEYS = ["version", "renderer", "width", "height", "tint", "blur", "sigma",
               "refractionChangedPixels"]
failures = []


def expect(condition, message):
    if not condition:
        failures.append(message)


def run(command, *arguments, cwd=None):
    return two_screens.finish(two_screens.start(command, *arguments, cwd=cwd), 300)


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def check_smoke(command):
    code, out, err = run(command, "--smoke")
    expect(code == 0, f"--smoke exit code {code}")
    expect(re.fullmatch(r"PASS: native window/render loop, .+\n", out), f"--smoke printed {out!r}")
    expect(err == "", f"--smoke wrote to stderr: {err!r}")


def check_render_output(result, target, where):
    """The exit code, the PASS line, the report and the PNGs of one run;
    returns the report's text, or None."""
    code, out, err = result
    expect(code == 0 and err == "", f"{where}: --render exit code {code}, stderr {err!r}")
    match = re.fullmatch(r"PASS: 4 native PNG renders, refraction changed (\d+) pixels, .+\n", out)
    expect(match, f"{where}: --render printed {out!r}")
    if not match:
        return None
    report_path = os.path.join(target, "render-report.json")
    with open(report_path, "rb") as raw:
        text = raw.read().decode()
    expect(text.count("\n") == 1 and text.endswith("}\n"), f"{where}: report is not one line")
    report = json.loads(text)
    expect(list(report) == REPORT_KEYS, f"{where}: report keys {list(report)}")
    expect(report["version"] == "0.2.0", f"{where}: report version")
    expect((report["tint"], report["blur"], report["sigma"]) == (0, 0, 0),
           f"{where}: report zeros")
    expect(report["refractionChangedPixels"] == int(match.group(1)),
           f"{where}: report count differs")
    expect(report["refractionChangedPixels"] >= 10000, f"{where}: too few refracted pixels")
    for page in PAGES:
        data = open(os.path.join(target, page), "rb").read()
        size = png_read.dimensions(data)
        expect(size == (report["width"], report["height"]) == (1920, 1200),
               f"{where}: {page} is {size}")
        # Every pixel drawn: the frames are opaque from the background up.
        expect(size is None or png_read.fully_opaque(data),
               f"{where}: {page} has undrawn (not opaque) pixels")
    return text


def check_render(command, folder, small_screen):
    # Non-ASCII and two levels deep: both must be created, and named as given
    # to the last space and dot, which the usual folder creation drops.
    targets = (os.path.join(folder, "渲染结果", "第一次. "), os.path.join(folder, "小屏幕 "))
    outputs = two_screens.render_on_both(
        check_render_output, (command, small_screen),
        lambda target: ["--render", windows_path(target)], targets,
        300)
    for target in targets:
        cut = os.path.join(os.path.dirname(target), os.path.basename(target).rstrip(". "))
        expect(not os.path.exists(cut), f"a folder {cut!r} stands beside {target!r}")
    if not outputs:
        return
    large_report, small_report = outputs
    expect(small_report == large_report, f"the small screen's report differs: {small_report}")
    differing = two_screens.differing_images(*targets, PAGES)
    expect(not differing, f"images differ between the screens: {differing}")


def check_report_failure(command, folder):
    # A report that cannot be written is a failure, not a PASS.
    target = os.path.join(folder, "blocked")
    os.makedirs(os.path.join(target, "render-report.json"))
    code, out, err = run(command, "--render", windows_path(target))
    expect(code == 1, f"blocked report: exit code {code}")
    expect(out == "", f"blocked report printed {out!r}")
    expect(err.startswith("VeyraUI: ") and err.endswith("\n"), f"blocked report stderr {err!r}")


def check_failure_lines(command, folder):
    """A failed render names the file or folder and what stood in the way."""
    blocker = os.path.join(folder, "file")
    open(blocker, "w").close()
    target = os.path.join(blocker, "sub")
    code, out, err = run(command, "--render", windows_path(target))
    expected = (f"VeyraUI: Create folder: {re.escape(windows_path(target))}: "
                rf"a part of the path is a file: {re.escape(windows_path(blocker))} \(Win32=\d+\)\n")
    expect(code == 1 and out == "" and re.fullmatch(expected, err),
           f"folder under a file: exit code {code}, stdout {out!r}, stderr {err!r}")
    with small_disk.mounted(os.path.join(folder, "small"), "64k") as small:
        if small:
            code, out, err = run(command, "--render", windows_path(small))
            shot = re.escape(windows_path(os.path.join(small, "prism-material.png")))
            expected = (rf"VeyraUI: PNG (pixels|frame commit|commit): {shot}: "
                        r"disk full \(HRESULT=-\d+\)\n")
            expect(code == 1 and out == "" and re.fullmatch(expected, err),
                   f"full disk: exit code {code}, stdout {out!r}, stderr {err!r}")


def check_default_folder(command, folder):
    for given, arguments in (("without a folder", []), ("with an empty folder", [""])):
        here = os.path.join(folder, "default " + str(len(arguments)))
        os.makedirs(here)
        code, _, err = run(command, "--render", *arguments, cwd=here)
        expect(code == 0, f"--render {given}: exit code {code}, stderr {err!r}")
        expect(os.path.isfile(os.path.join(here, "renders", "render-report.json")),
               f"--render {given}: no report in the default folder")


def main():
    arguments = sys.argv[1:]
    small_runner = None
    if arguments[:1] == ["--small-screen"]:
        small_runner, arguments = arguments[1], arguments[2:]
    command = arguments[1:] if arguments[:1] == ["--"] else arguments
    command = [os.path.abspath(part) if os.path.exists(part) else part for part in command]
    folder = tempfile.mkdtemp(prefix="prism-studio-")
    try:
        check_smoke(command)
        check_render(command, folder, [small_runner, command[-1]])
        check_report_failure(command, folder)
        check_failure_lines(command, folder)
        check_default_folder(command, folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
