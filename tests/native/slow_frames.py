#!/usr/bin/env python3
"""Input typed faster than frames: real X input at zero delay against a scene
whose frames take 300 ms (slow_frames.cpp) must give what slow typing gives.

    slow_frames.py --state DIR -- runner slow-frames.exe

Each case waits for the program's own report lines; all cases run, and every
one that failed is named.
"""
import os
import subprocess
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import xsession  # noqa: E402

# Points of the 640 x 300 client area, as placed by slow_frames.cpp.
CLIENT = (640, 440)
NAME_FIELD = (170, 38)
COPY_FIELD = (170, 88)
FIRST_ROW = (170, 140)
PROBE_FROM, PROBE_TO = (400, 60), (520, 180)
FRESH_FIELD = (90, 288)
LATE_FIELD = (245, 288)
PICKER = (170, 338)
TABLE_FIRST_ROW = (480, 377)
EMPTY_SPOT = (330, 432)


class Program:
    """The running program and the lines it reported so far."""

    def __init__(self, command, env, stdin=None):
        self.env = env
        self.process = subprocess.Popen(command, env=env, stdin=stdin, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, start_new_session=True)
        self.lines = []
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.window = None
        self.case_start = 0

    def _read(self):
        for raw in self.process.stdout:
            self.lines.append(raw.decode().rstrip("\r\n"))

    def start_case(self):
        """Later waits and reports look only at the lines from here on."""
        self.case_start = len(self.lines)

    def wait_line(self, line):
        return xsession.wait_for(lambda: line in self.lines[self.case_start:])

    def seen(self, prefix):
        return [line for line in self.lines[self.case_start:] if line.startswith(prefix)]

    def focused(self):
        changes = [line for line in self.lines if line.startswith("FOCUS ")]
        return changes[-1][len("FOCUS "):] if changes else ""

    def find_window(self, title):
        self.window = xsession.find_window(title, self.env, self.process)
        # The X window holds the frame Wine draws around the client area.
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.window],
                                  env=self.env, capture_output=True, text=True, check=True)
        size = dict(line.split("=") for line in geometry.stdout.split())
        border = (int(size["WIDTH"]) - CLIENT[0]) // 2
        self.origin = border, int(size["HEIGHT"]) - CLIENT[1] - border

    def at(self, point):
        """xdotool arguments that move the pointer to a client point."""
        return ["mousemove", "--window", self.window, str(self.origin[0] + point[0]),
                str(self.origin[1] + point[1])]

    def click(self, point):
        xsession.xdotool(self.env, *self.at(point), "click", "1")

    def burst(self, *arguments):
        """One xdotool run: its events reach the program with no pause."""
        xsession.xdotool(self.env, *arguments)


def focus(program, point, name):
    program.click(point)
    return xsession.wait_for(lambda: program.focused() == name)


def burst_after_focus(program, point, name, burst, expected, what):
    """Focuses a widget with a click, then sends one burst and waits for the
    line it must bring."""
    program.start_case()
    if not focus(program, point, name):
        return f"a click did not focus {name}"
    program.burst(*burst)
    if not program.wait_line(expected):
        return f"{what} gave {program.seen(expected.split()[0])}"
    return None


def keys(*names):
    return ["key", "--delay", "0", *names]


def typed_text_then_enter(program):
    return burst_after_focus(program, NAME_FIELD, "name", keys("a", "b", "c", "Return"),
                             "SUBMIT name abc", "typed abc then Return")


def copy_then_paste_elsewhere(program):
    return burst_after_focus(
        program, NAME_FIELD, "name",
        keys("ctrl+a", "ctrl+c") + program.at(COPY_FIELD) + ["click", "1"] +
        keys("ctrl+v", "Return"),
        "SUBMIT copy abc", "Ctrl+A, Ctrl+C, a click and Ctrl+V, Return")


def down_then_enter_in_a_list(program):
    return burst_after_focus(program, FIRST_ROW, "list", keys("Down", "Return"), "ACTIVATE 1",
                             "Down then Return in the list")


def quick_palette_chord_then_second_command(program):
    program.start_case()
    program.burst(*keys("ctrl+k"))
    if not program.wait_line("PALETTE open"):
        return "a quick Ctrl+K did not open the palette"
    program.burst(*keys("Down", "Return"))
    if not program.wait_line("COMMAND beta"):
        return f"Down then Return in the palette gave {program.seen('COMMAND')}"
    return None


def drag(program):
    program.start_case()
    (ax, ay), (bx, by) = PROBE_FROM, PROBE_TO
    program.burst(*program.at(PROBE_FROM), "mousedown", "1", *program.at(PROBE_TO), "mouseup", "1")
    expected = f"DRAG {bx - ax} {by - ay}"
    if not program.wait_line(expected):
        return f"press, move and release gave {program.seen('DRAG')}, not {expected!r}"
    return None


def click_then_typing_at_once(program):
    program.start_case()
    # Typed while no text field has the focus, "xx" types nothing anywhere.
    program.burst(*program.at(EMPTY_SPOT), "click", "1", *keys("x", "x"),
                  *program.at(FRESH_FIELD), "click", "1", *keys("a", "b", "Return"))
    if not program.wait_line("SUBMIT fresh ab"):
        return f"a click on a field, then ab and Return gave {program.seen('SUBMIT')}"
    return None


def click_then_slow_typing(program):
    # The focus line comes right after a frame: the click and the first key
    # then fall into the same wait for the next one, with text entry off.
    return burst_after_focus(
        program, FIRST_ROW, "list",
        program.at(LATE_FIELD) + ["click", "1", "sleep", "0.1", "key", "--delay", "150", "c", "d",
                                  "Return"],
        "SUBMIT late cd", "a click, then cd 150 ms apart and Return")


def tab_into_a_field_then_typing(program):
    return burst_after_focus(program, LATE_FIELD, "late", keys("Tab", "e", "f", "Return"),
                             "SUBMIT tabbed ef", "Tab, then ef and Return")


def picker_then_typing_into_its_path_field(program):
    program.start_case()
    program.burst(*program.at(PICKER), "click", "1", *keys("q", "q"))
    # The listing may land before or after the typing, and must not wipe it.
    typed = lambda: "qq" in (program.seen("TEXT ") or [""])[-1]
    failure = None
    if not xsession.wait_for(typed):
        failure = f"a click on the picker, then qq left the path field {program.seen('TEXT ')}"
    program.burst(*keys("Escape"))
    if not xsession.wait_for(lambda: program.focused() == "picker"):
        failure = failure or "Escape did not close the file browser"
    if not failure and not typed():
        failure = f"the listing replaced the typed qq: {program.seen('TEXT ')}"
    return failure


def table_editor_then_typing(program):
    return burst_after_focus(program, TABLE_FIRST_ROW, "table", keys("Return", "g", "h", "Return"),
                             "CELL gh", "Return, then gh and Return in the cell editor")


def palette_chord_then_typed_query(program):
    program.start_case()
    program.burst(*keys("ctrl+k", "t", "i", "n", "t", "Return"))
    if not program.wait_line("COMMAND tint"):
        return f"Ctrl+K, then tint and Return gave {program.seen('COMMAND')}"
    return None


# The typed query stays in the palette, so the palette's typing comes last.
CASES = [typed_text_then_enter, copy_then_paste_elsewhere, down_then_enter_in_a_list,
         quick_palette_chord_then_second_command, drag, click_then_typing_at_once,
         click_then_slow_typing, tab_into_a_field_then_typing,
         picker_then_typing_into_its_path_field, table_editor_then_typing,
         palette_chord_then_typed_query]


def drive(program, own_xvfb, steps):
    """Waits for the program's window, runs steps(program) (a fault or None),
    closes the window with Alt+F4 and judges the run: the test's exit code."""
    failure = None
    err = b""
    try:
        if not xsession.wait_while_running(program.process, lambda: program.seen("WINDOW ")):
            failure = "the window did not come up"
        else:
            program.find_window(program.seen("WINDOW ")[0][len("WINDOW "):])
            failure = steps(program)
        xsession.xdotool(program.env, "key", "alt+F4")
        program.process.wait(timeout=30)
        program.reader.join(10)
        err = program.process.stderr.read()
    finally:
        xsession.end_program(program.process, own_xvfb)
    out = "\n".join(program.lines).encode() + b"\n"
    failure = xsession.outcome(failure, program.process, out, err, r"WINDOW .+\n(.+\n)*")
    if failure:
        print(failure, file=sys.stderr)
        return 1
    return 0


def run_cases(program):
    # The first click gives the window the input focus.
    program.click(EMPTY_SPOT)
    xsession.settle()
    failures = []
    for case in CASES:
        failure = case(program)
        print(f"{case.__name__}: {failure or 'ok'}", flush=True)
        if failure:
            failures.append(f"{case.__name__}: {failure}")
    return "; ".join(failures) or None


def main():
    args = xsession.driven_arguments()
    display, own_xvfb = xsession.display_for(args.state)
    return drive(Program(args.command, dict(os.environ, DISPLAY=display)), own_xvfb, run_cases)


if __name__ == "__main__":
    sys.exit(main())
