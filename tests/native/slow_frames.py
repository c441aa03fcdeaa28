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
CLIENT = (640, 300)
NAME_FIELD = (170, 38)
COPY_FIELD = (170, 88)
FIRST_ROW = (170, 140)
PROBE_FROM, PROBE_TO = (400, 60), (520, 180)
EMPTY_SPOT = (330, 285)


class Program:
    """The running program and the lines it reported so far."""

    def __init__(self, command, env):
        self.env = env
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE,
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

    def wait_line(self, line, seconds=20):
        return xsession.wait_for(lambda: line in self.lines[self.case_start:], seconds)

    def seen(self, prefix):
        return [line for line in self.lines[self.case_start:] if line.startswith(prefix)]

    def focused(self):
        changes = [line for line in self.lines if line.startswith("FOCUS ")]
        return changes[-1][len("FOCUS "):] if changes else ""

    def find_window(self, title):
        self.window = xsession.find_window(title, self.env)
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
    return xsession.wait_for(lambda: program.focused() == name, 20)


def typed_text_then_enter(program):
    program.start_case()
    if not focus(program, NAME_FIELD, "name"):
        return "a click on the name field did not focus it"
    program.burst("key", "--delay", "0", "a", "b", "c", "Return")
    if not program.wait_line("SUBMIT name abc"):
        return f"typed abc then Return submitted {program.seen('SUBMIT')}"
    return None


def copy_then_paste_elsewhere(program):
    program.start_case()
    if not focus(program, NAME_FIELD, "name"):
        return "a click on the name field did not focus it"
    program.burst("key", "--delay", "0", "ctrl+a", "ctrl+c", *program.at(COPY_FIELD), "click", "1",
                  "key", "--delay", "0", "ctrl+v", "Return")
    if not program.wait_line("SUBMIT copy abc"):
        return f"Ctrl+A, Ctrl+C, a click and Ctrl+V, Return gave {program.seen('SUBMIT')}"
    return None


def down_then_enter_in_a_list(program):
    program.start_case()
    if not focus(program, FIRST_ROW, "list"):
        return "a click on the first row did not focus the list"
    program.burst("key", "--delay", "0", "Down", "Return")
    if not program.wait_line("ACTIVATE 1"):
        return f"Down then Return in the list gave {program.seen('ACTIVATE')}"
    return None


def quick_palette_chord_then_second_command(program):
    program.start_case()
    program.burst("key", "--delay", "0", "ctrl+k")
    if not program.wait_line("PALETTE open", 10):
        return "a quick Ctrl+K did not open the palette"
    program.burst("key", "--delay", "0", "Down", "Return")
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


CASES = [typed_text_then_enter, copy_then_paste_elsewhere, down_then_enter_in_a_list,
         quick_palette_chord_then_second_command, drag]


def main():
    args = xsession.driven_arguments()
    command = args.command

    display, own_xvfb = xsession.display_for(args.state)
    env = dict(os.environ, DISPLAY=display)
    program = Program(command, env)
    failures = []
    err = b""
    try:
        if not xsession.wait_for(lambda: program.seen("WINDOW "), 30):
            failures.append("the window did not come up")
        else:
            program.find_window(program.seen("WINDOW ")[0][len("WINDOW "):])
            # The first click gives the window the input focus.
            program.click(EMPTY_SPOT)
            xsession.settle()
            for case in CASES:
                failure = case(program)
                print(f"{case.__name__}: {failure or 'ok'}", flush=True)
                if failure:
                    failures.append(f"{case.__name__}: {failure}")
        xsession.xdotool(env, "key", "alt+F4")
        program.process.wait(timeout=30)
        program.reader.join(10)
        err = program.process.stderr.read()
    finally:
        xsession.end_program(program.process, own_xvfb)
    out = "\n".join(program.lines).encode() + b"\n"
    failure = xsession.outcome("; ".join(failures) or None, program.process, out, err,
                               r"WINDOW .+\n(.+\n)*")
    if failure:
        print(failure, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
