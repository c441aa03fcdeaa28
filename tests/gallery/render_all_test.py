#!/usr/bin/env python3
"""component-gallery's --render-all and --smoke modes and its failures, checked
from outside as a user sees them.

    render_all_test.py render --small-screen small-runner -- runner component-gallery.exe
    render_all_test.py failures|smoke -- runner component-gallery.exe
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
    return two_screens.finish(two_screens.start(command, *arguments, cwd=cwd), 400)


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def catalogue_names():
    source = os.path.join(os.path.dirname(__file__), "..", "..", "catalogue",
                          "control_catalogue.cpp")
    return re.findall(r'row<\w+>\(K::\w+, "(\w+)"', open(source, encoding="utf-8").read())


def check_files(target, report, where):
    names = set(os.listdir(target))
    pages = sorted(n for n in names if n.startswith("gallery-") and n.endswith(".png"))
    steps = {}
    for name in pages:
        page, step = map(int, re.fullmatch(r"gallery-(\d+)-(\d+)\.png", name).groups())
        steps.setdefault(page, []).append(step)
    expect(sorted(steps) == list(range(1, 11)), f"{where}: pages rendered: {sorted(steps)}")
    for page, shots in steps.items():
        expect(sorted(shots) == list(range(1, len(shots) + 1)),
               f"{where}: page {page} steps {shots}")
    expect(steps.get(10) == [1], f"{where}: the material page has one shot")
    expect(report["galleryScreenshots"] == len(pages),
           f"{where}: report counts {report['galleryScreenshots']} page shots, "
           f"{len(pages)} written")
    shots = pages + OVERLAYS + ["refraction-0.png", "refraction-30.png"]
    for name in shots:
        if name not in names:
            failures.append(f"{where}: {name} missing")
            continue
        data = open(os.path.join(target, name), "rb").read()
        size = png_read.dimensions(data)
        expect(size == (1920, 1200), f"{where}: {name} decodes as {size}")
        # Every pixel drawn: the frames are opaque from the background up.
        expect(size is None or png_read.fully_opaque(data),
               f"{where}: {name} has undrawn (not opaque) pixels")
    return shots


def check_render_output(result, target, where):
    """The exit code, the console lines, the report and the files of one
    run; returns the report's text and the shots' names, or None."""
    code, out, err = result
    expect(code == 0, f"{where}: --render-all exit code {code}")
    expect(err == "", f"{where}: --render-all wrote to stderr: {err!r}")
    expect("NOT RENDERED:" not in err, f"{where}: a control was not rendered")
    match = re.fullmatch(BANNER + SUMMARY, out)
    expect(match, f"{where}: --render-all printed {out!r}")
    if not match:
        return None
    changed = int(match.group(1))
    expect(changed > 1000, f"refraction changed only {changed} pixels")
    with open(os.path.join(target, "gallery-report.json"), "rb") as raw:
        text = raw.read().decode()
    expect(not re.search(r"\s", text), f"{where}: the report holds whitespace")
    expect(text.endswith("}"), f"{where}: the report does not end with its brace")
    report = json.loads(text)
    expect(list(report) == REPORT_KEYS, f"{where}: report keys {list(report)}")
    expect(report["version"] == "0.2.0", f"{where}: report version")
    expect((report["width"], report["height"]) == (1920, 1200), f"{where}: report size")
    expect(report["overlayScreenshots"] == 6, f"{where}: report overlay count")
    expect(report["controls"] == catalogue_names(),
           f"{where}: report names differ from the catalogue")
    expect(len(report["controls"]) == 68 == report["renderedControlCount"],
           f"{where}: report count")
    expect((report["tint"], report["blur"], report["sigma"]) == (0, 0, 0),
           f"{where}: report zeros")
    expect(report["refractionChangedPixels"] == changed, f"{where}: report and summary differ")
    return text, check_files(target, report, where)


def luminance(pixels, width, channels, x, y):
    at = (y * width + x) * channels
    return sum(pixels[at:at + 3]) / 3


def check_drop_glyph_centred(target):
    """The ComboSelect of card 13 on page 4: the ink of its drop glyph is
    centred on the field's height within a pixel."""
    width, _, channels, pixels = png_read.read(os.path.join(target, "gallery-4-1.png"))
    shade = lambda x, y: luminance(pixels, width, channels, x, y)  # noqa: E731
    rows = range(235, 335)
    # The field's edges are drawn across its width: a column between its text and its glyph.
    edge_column = 935
    edges = [y for y in rows if abs(shade(edge_column, y) - shade(edge_column, y - 1)) > 4]
    ink = [y for y in rows if any(shade(x, y) - shade(edge_column, y) > 40 for x in range(945, 990))]
    expect(len(edges) >= 2 and ink, f"gallery-4-1.png: field edges {edges}, glyph rows {ink}")
    if len(edges) < 2 or not ink:
        return
    field_middle = (edges[0] + edges[-1] - 1) / 2  # the bottom edge is found one row below it
    glyph_middle = (ink[0] + ink[-1]) / 2
    expect(abs(glyph_middle - field_middle) <= 1,
           f"gallery-4-1.png: the drop glyph spans rows {ink[0]}-{ink[-1]}, "
           f"the field {edges[0]}-{edges[-1] - 1}")


def check_render(command, folder, small_screen):
    # Non-ASCII and two levels deep: both must be created, and named as given
    # to the last space and dot, which the usual folder creation drops.
    targets = (os.path.join(folder, "画廊渲染", "第一次. "), os.path.join(folder, "小屏幕 "))
    outputs = two_screens.render_on_both(
        check_render_output, (command, small_screen),
        lambda target: ["--render-all", windows_path(target)], targets,
        400)
    for target in targets:
        cut = os.path.join(os.path.dirname(target), os.path.basename(target).rstrip(". "))
        expect(not os.path.exists(cut), f"a folder {cut!r} stands beside {target!r}")
    if not outputs:
        return
    (large_report, shots), (small_report, _) = outputs
    check_drop_glyph_centred(targets[0])
    expect(small_report == large_report, f"the small screen's report differs: {small_report}")
    differing = two_screens.differing_images(*targets, shots)
    expect(not differing, f"images differ between the screens: {differing}")


def check_failure(command, target, message):
    code, out, err = run(command, "--render-all", windows_path(target))
    expect(code == 1, f"{message}: exit code {code}")
    expect(re.fullmatch(BANNER, out), f"{message}: printed {out!r}")
    expect(err.endswith("\n") and err.count("\n") == 1 and not err.startswith("NOT"),
           f"{message}: stderr {err!r}")
    return err


def check_failures(command, folder):
    # The output folder's parent is a file: the line names the folder and the file.
    blocker = os.path.join(folder, "file")
    open(blocker, "w").close()
    target = windows_path(os.path.join(blocker, "renders"))
    err = check_failure(command, os.path.join(blocker, "renders"), "folder under a file")
    expected = (f"Create folder: {re.escape(target)}: a part of the path is a file: "
                rf"{re.escape(windows_path(blocker))} \(Win32=\d+\)\n")
    expect(re.fullmatch(expected, err), f"folder under a file: stderr {err!r}")
    # A disk too small for the first screenshot: the line names it and the cause.
    with small_disk.mounted(os.path.join(folder, "small"), "64k") as small:
        if small:
            err = check_failure(command, small, "full disk")
            shot = re.escape(windows_path(os.path.join(small, "gallery-1-1.png")))
            expected = rf"PNG (pixels|frame commit|commit): {shot}: disk full \(HRESULT=-\d+\)\n"
            expect(re.fullmatch(expected, err), f"full disk: stderr {err!r}")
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
    arguments = sys.argv[2:]
    small_runner = None
    if arguments[:1] == ["--small-screen"]:
        small_runner, arguments = arguments[1], arguments[2:]
    command = arguments[1:] if arguments[:1] == ["--"] else arguments
    command = [os.path.abspath(part) if os.path.exists(part) else part for part in command]
    folder = tempfile.mkdtemp(prefix="prism-gallery-")
    try:
        if small_runner:
            scenario(command, folder, [small_runner, command[-1]])
        else:
            scenario(command, folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
