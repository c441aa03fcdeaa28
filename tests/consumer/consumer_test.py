#!/usr/bin/env python3
"""A project of its own that uses the toolkit the way the README shows: its
CMakeLists.txt, its programs and the commands that configure and build it are
taken from the README's "Using it from CMake", the toolkit is the project's
veyra-ui folder. The programs are then run and their output checked.

    consumer_test.py --work DIR --version X.Y.Z [--native] [--main FILE]
                     [--png WxH] [--state WINE_STATE] --stdout REGEX -- runner...

--native builds with the host compiler (without the README's toolchain file)
and --main replaces the README's program, for a platform without the native
layer. --png checks the frame.png the program writes. Without --native the
test also builds a program that includes <windows.h> before and after the
toolkit's headers, and drives the README's interactive program with a real
click at DPI scale 1 and 1.5 (--state names the Wine session's folder).
It also builds the README's immediate-mode program as a project of its own
and types into it; --helper (desktop-helper.exe) puts a long paste on the
clipboard.
"""
import argparse
import glob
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
import xsession  # noqa: E402

# The README's button, in layout units, and the window of its interactive program.
BUTTON = (100, 60, 120, 40)
LOOP_TITLE = "my_app"


def readme_blocks(title="Using it from CMake"):
    """The indented code blocks of a section of the README."""
    with open(os.path.join(root, "README.md"), encoding="utf-8") as readme:
        text = readme.read()
    section = text.split(f"## {title}\n", 1)[1].split("\n## ", 1)[0]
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


def block_with(blocks, start, holding=""):
    found = [b for b in blocks if b.startswith(start) and holding in b]
    if len(found) != 1:
        raise SystemExit(f"the README shows {len(found)} blocks starting with {start!r}"
                         f" and holding {holding!r}")
    return found[0]


def one_frame_program(blocks):
    return block_with(blocks, "#include", "save_png")


def interactive_program(blocks):
    return block_with(blocks, "#include", "while (window.poll())")


def run(command, cwd, env=None):
    """Runs a command that must succeed; returns its standard output."""
    done = subprocess.run(command, cwd=cwd, env=env, capture_output=True, timeout=1200)
    if done.returncode != 0:
        raise SystemExit(f"{shlex.join(command)} failed with {done.returncode}:\n"
                         + done.stdout.decode(errors="replace")[-4000:]
                         + done.stderr.decode(errors="replace")[-4000:])
    return done.stdout.decode(errors="replace")


def public_headers():
    """The toolkit's headers a program may include; *_impl.hpp are internal."""
    headers = []
    for folder in ("core", "widgets", "catalogue", "native"):
        for path in sorted(glob.glob(os.path.join(root, folder, "*.hpp"))):
            if not path.endswith("_impl.hpp"):
                headers.append(f"{folder}/{os.path.basename(path)}")
    return headers


def write_file(path, text):
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def write_project(project, blocks, main_file, windows):
    """The README's CMakeLists.txt and program; the test adds the version
    line and, for Windows, the program of both include orders."""
    os.makedirs(project, exist_ok=True)
    cmake = block_with(blocks, "cmake_minimum_required")
    cmake += '\n# Not the README\'s:\nmessage(STATUS "VeyraUI_VERSION: ${VeyraUI_VERSION}")\n'
    if windows:
        cmake += ("add_executable(windows_names windows_first.cpp windows_last.cpp)\n"
                  "target_link_libraries(windows_names PRIVATE veyra::ui)\n")
        write_file(os.path.join(project, "all_headers.hpp"),
                   "#pragma once\n" + "".join(f'#include "{h}"\n' for h in public_headers()))
        for name in ("windows_first.cpp", "windows_last.cpp"):
            shutil.copyfile(os.path.join(here, name), os.path.join(project, name))
    write_file(os.path.join(project, "CMakeLists.txt"), cmake)
    if main_file:
        shutil.copyfile(main_file, os.path.join(project, "main.cpp"))
    else:
        write_file(os.path.join(project, "main.cpp"), one_frame_program(blocks))
    link = os.path.join(project, "veyra-ui")
    if not os.path.islink(link):
        os.symlink(root, link)


def build(project, blocks, native, configure=True):
    """The README's configure and build commands, run in the project (only
    the build ones without configure); returns their output."""
    output = ""
    for line in block_with(blocks, "cmake ").splitlines():
        command = shlex.split(line)
        if not configure and "--build" not in command:
            continue
        if native:
            command = [a for a in command if not a.startswith("-DCMAKE_TOOLCHAIN_FILE=")]
        output += run(command, project)
    return output


def toolkit_extras(project):
    """What the plain build made in the toolkit's folder beyond the libraries
    the program links: every program and every other library."""
    extras = []
    for folder, _, files in os.walk(os.path.join(project, "build", "veyra-ui")):
        if "CMakeFiles" in folder:
            continue
        for name in files:
            path = os.path.join(folder, name)
            library = name.endswith(".a") or name.endswith(".lib")
            if library and not name.startswith("libveyra_"):
                extras.append(name)
            elif not library and (name.endswith(".exe") or os.access(path, os.X_OK)):
                extras.append(name)
    return sorted(extras)


def button_shows(png_path, size):
    """frame.png has the window's size and shows the button's label: light
    pixels inside the button (100, 60, 120, 40), hardly any on the backdrop."""
    with open(png_path, "rb") as image:
        width, height, channels, pixels = png_read.decode(image.read())
    if f"{width}x{height}" != size:
        return f"frame.png is {width} x {height}, expected {size}"
    inside = outside = 0
    x, y, w, h = BUTTON
    for row in range(height):
        for column in range(width):
            at = (row * width + column) * channels
            if min(pixels[at:at + 3]) > 150:
                if x <= column < x + w and y <= row < y + h:
                    inside += 1
                else:
                    outside += 1
    if inside < 20 or outside * 10 > inside:
        return f"no button label in frame.png: {inside} light pixels inside, {outside} outside"
    return None


def run_program(runner, program, run_dir, expected):
    shutil.rmtree(run_dir, ignore_errors=True)
    os.makedirs(run_dir)
    done = subprocess.run(runner + [program], cwd=run_dir, capture_output=True, timeout=300)
    out = done.stdout.decode(errors="replace").replace("\r\n", "\n")
    err = done.stderr.decode(errors="replace")
    if done.returncode != 0:
        return f"{os.path.basename(program)}: exit code {done.returncode}, errors {err!r}"
    if not re.fullmatch(expected, out) or err:
        return f"{os.path.basename(program)}: output {out!r}, errors {err!r}"
    return None


def label_centre(image):
    """The centre of the light pixels (the button's label) in a capture, or None."""
    width, height, rows = image
    xs, ys = [], []
    for y in range(height):
        row = rows[y]
        for x in range(width):
            if min(row[x * 3:x * 3 + 3]) > 150:
                xs.append(x)
                ys.append(y)
    if len(xs) < 20:
        return None
    return (min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2


def click_the_button(command, run_dir, env, scale):
    """Runs the README's interactive program, clicks the button where it is
    drawn and expects the program to end through the button. The label must
    be drawn at the button's layout centre times the scale."""
    x, y, w, h = BUTTON
    expected = (round((x + w / 2) * scale), round((y + h / 2) * scale))
    program = subprocess.Popen(command, cwd=run_dir, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, start_new_session=True)
    failure, out, err = None, b"", b""
    try:
        window = xsession.find_window(LOOP_TITLE, env, program)
        centre = None

        def drawn():
            nonlocal centre
            image = xsession.capture(window, env)
            centre = label_centre(image) if image else None
            return centre is not None
        if not xsession.wait_for(drawn, least_seconds=60):
            failure = "the button's label was not drawn"
        else:
            xsession.settle()
            drawn()
            if abs(centre[0] - expected[0]) > 12 or abs(centre[1] - expected[1]) > 12:
                failure = f"the label is drawn around {centre}, the button's centre is {expected}"
        if failure is None:
            xsession.xdotool(env, "mousemove", "--window", window, str(centre[0]),
                             str(centre[1]), "click", "1")
            try:
                out, err = program.communicate(timeout=60)
            except subprocess.TimeoutExpired:
                failure = f"a click at {centre} did not reach the button"
    finally:
        xsession.end_program(program, None)
    if failure is not None:
        return f"DPI scale {scale}: {failure}"
    failure = xsession.outcome(None, program, out, err, r"pressed\n")
    return f"DPI scale {scale}: {failure}" if failure else None


def scaled_runner(work, env):
    """tools/wine-run.sh with a prefix of the test's own at 144 dots per inch
    (DPI scale 1.5): the shared prefix stays at the default."""
    state = os.path.join(work, "wine-dpi144")
    own = dict(env, VEYRA_WINE_STATE=state)
    runner = [os.path.join(root, "tools", "wine-run.sh")]
    run(runner + ["reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                  "/t", "REG_DWORD", "/d", "144", "/f"], work, own)
    return runner, own


def interactive(work, project, blocks, runner, state):
    """The README's interactive program at DPI scale 1 (the shared prefix)
    and 1.5 (a prefix of the test's own)."""
    write_file(os.path.join(project, "main.cpp"), interactive_program(blocks))
    build(project, blocks, False, configure=False)
    program = os.path.join(project, "build", "my_app.exe")
    run_dir = os.path.join(work, "run-interactive")
    os.makedirs(run_dir, exist_ok=True)
    own_xvfb = None
    display = xsession.session_display(state) if state else None
    if display is None:
        display, own_xvfb = xsession.start_xvfb()
    env = dict(os.environ, DISPLAY=display)
    try:
        failure = click_the_button(runner + [program], run_dir, env, 1)
        if failure is None:
            scaled, scaled_env = scaled_runner(work, env)
            failure = click_the_button(scaled + [program], run_dir, scaled_env, 1.5)
    finally:
        if own_xvfb:
            own_xvfb.terminate()
    return failure


# The README's immediate-mode program: its window, its text field and button
# in layout units, and a paste past the field's 64 KiB.
UI_SECTION = "An immediate-mode program"
UI_TITLE = "my_ui_app"
UI_FIELD = (20, 20, 280, 36)
UI_BUTTON = (20, 72, 120, 36)
LONG_PASTE = 70000


def centre_of(box, scale):
    x, y, w, h = box
    return str(round((x + w / 2) * scale)), str(round((y + h / 2) * scale))


def shows_a_frame(image):
    """True once a capture holds more than the one colour of a blank window."""
    if image is None:
        return False
    rows = image[2]
    seen = {row[x:x + 3] for row in (rows[0], rows[len(rows) // 2])
            for x in range(0, len(row), 3)}
    return len(seen) > 1


def type_a_name(command, run_dir, env, scale, paste):
    """Runs the immediate-mode program, clicks its field, types (and with
    paste, pastes past the field's limit and types on), clicks 确定 and
    expects the typed name printed and the program ended through the button."""
    program = subprocess.Popen(command, cwd=run_dir, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, start_new_session=True)
    failure, out, err = None, b"", b""
    try:
        window = xsession.find_window(UI_TITLE, env, program)
        if not xsession.wait_for(lambda: shows_a_frame(xsession.capture(window, env)),
                                 least_seconds=60):
            failure = "nothing was drawn"
        if failure is None:
            xsession.xdotool(env, "mousemove", "--window", window, *centre_of(UI_FIELD, scale),
                             "click", "1")
            xsession.settle()
            # To the window itself: another test's window may hold the focus.
            xsession.xdotool(env, "type", "--window", window, "--delay", "60", "typed")
            if paste:
                paste()
                xsession.xdotool(env, "key", "--window", window, "ctrl+v")
                xsession.xdotool(env, "type", "--window", window, "--delay", "60", "z")
            xsession.settle()
            xsession.xdotool(env, "mousemove", "--window", window, *centre_of(UI_BUTTON, scale),
                             "click", "1")
            try:
                out, err = program.communicate(timeout=60)
            except subprocess.TimeoutExpired:
                failure = "a click on 确定 did not end it"
    finally:
        xsession.end_program(program, None)
    expected = "name: typedz\n" if paste else "name: typed\n"
    failure = failure or xsession.outcome(None, program, out, err, re.escape(expected))
    return f"immediate mode at DPI scale {scale}: {failure}" if failure else None


def immediate_mode(work, blocks, runner, state, helper):
    """The README's immediate-mode project, built with the README's commands:
    it builds no library beyond the two it links, and typing reaches its
    field at DPI scale 1 (with a paste past the limit) and 1.5."""
    ui_blocks = readme_blocks(UI_SECTION)
    project = os.path.join(work, "ui-project")
    os.makedirs(project, exist_ok=True)
    write_file(os.path.join(project, "CMakeLists.txt"),
               block_with(ui_blocks, "cmake_minimum_required"))
    write_file(os.path.join(project, "main.cpp"), block_with(ui_blocks, "#include", "ui.begin"))
    link = os.path.join(project, "veyra-ui")
    if not os.path.islink(link):
        os.symlink(root, link)
    build(project, blocks, False)
    built = set()
    for _, _, files in os.walk(os.path.join(project, "build", "veyra-ui")):
        built.update(name for name in files if name.startswith("libveyra_"))
    extras = sorted(built - {"libveyra_core.a", "libveyra_native.a"}) + toolkit_extras(project)
    if extras:
        return f"the immediate-mode build also made the toolkit's {', '.join(extras)}"
    program = os.path.join(project, "build", "my_ui_app.exe")
    run_dir = os.path.join(work, "run-immediate")
    os.makedirs(run_dir, exist_ok=True)
    display, own_xvfb = xsession.display_for(state)
    env = dict(os.environ, DISPLAY=display)

    def paste():
        run(runner + [helper, "clipboard", "x", str(LONG_PASTE)], run_dir, env)
    try:
        failure = type_a_name(runner + [program], run_dir, env, 1, paste)
        if failure is None:
            scaled, scaled_env = scaled_runner(work, env)
            failure = type_a_name(scaled + [program], run_dir, scaled_env, 1.5, None)
    finally:
        if own_xvfb:
            own_xvfb.terminate()
    return failure


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--work", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--native", action="store_true")
    parser.add_argument("--main")
    parser.add_argument("--png")
    parser.add_argument("--state")
    parser.add_argument("--helper")
    parser.add_argument("--stdout", required=True)
    parser.add_argument("runner", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    runner = args.runner[1:] if args.runner[:1] == ["--"] else args.runner

    blocks = readme_blocks()
    project = os.path.join(args.work, "project")
    write_project(project, blocks, args.main, not args.native)
    configured = build(project, blocks, args.native)
    failure = None
    if f"VeyraUI_VERSION: {args.version}\n" not in configured:
        failure = f"the project does not see VeyraUI_VERSION {args.version}"
    extras = toolkit_extras(project)
    if failure is None and extras:
        failure = f"the plain build also made the toolkit's {', '.join(extras)}"

    suffix = "" if args.native else ".exe"
    program = os.path.join(project, "build", "my_app" + suffix)
    run_dir = os.path.join(args.work, "run")
    failure = failure or run_program(runner, program, run_dir, args.stdout)
    if failure is None and args.png:
        failure = button_shows(os.path.join(run_dir, "frame.png"), args.png)
    if failure is None and not args.native:
        names = os.path.join(project, "build", "windows_names.exe")
        failure = run_program(runner, names, run_dir, r"MessageBox in both include orders\n")
        failure = failure or interactive(args.work, project, blocks, runner, args.state)
        failure = failure or immediate_mode(args.work, blocks, runner, args.state, args.helper)
    if failure:
        print(failure, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
