#!/usr/bin/env python3
"""The driven tests' waits follow the frames a program draws, not seconds:
checked against the slow-frames program, whose frames take 300 ms or more.

    frames_test.py --state DIR -- runner slow-frames.exe
"""
import os
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import xsession  # noqa: E402

FRAME_SECONDS = 0.3
NAME_FIELD = (170, 38)  # client point of slow_frames.cpp's first field


def frames_are_counted(frames, run):
    started = time.monotonic()
    if not frames.wait(5):
        return "five frames did not come"
    took = time.monotonic() - started
    # The first may be under way already.
    if took < 4 * FRAME_SECONDS:
        return f"five frames took {took:.2f} s"
    if frames.frame_time() < FRAME_SECONDS:
        return f"measured {frames.frame_time():.3f} s per frame"
    return None


def a_wait_checks_once_per_frame(frames, run):
    checks = []

    def never():
        checks.append(frames.count)
        return False
    started = frames.drawn()
    held = frames.wait_for(never, 5, 0)
    drawn = frames.drawn() - started
    if held or drawn < 5:
        return f"a wait for what never holds ended after {drawn} frames"
    if len(checks) != len(set(checks)) or len(checks) > drawn + 1:
        return f"{len(checks)} checks over {drawn} frames: {checks}"
    return None


def a_capture_shows_the_input_sent(frames, run):
    # The program reports the focus after drawing the frame that took the click.
    x, y = run.origin
    xsession.xdotool(run.env, "mousemove", "--window", run.window, str(x + NAME_FIELD[0]),
                     str(y + NAME_FIELD[1]), "click", "1")
    if xsession.capture(run.window, run.env) is None:
        return "no capture"
    if "FOCUS name" not in run.lines:
        return f"the capture came before the click's frame: {run.lines}"
    return None


def an_ended_program_ends_the_wait(frames, run):
    xsession.xdotool(run.env, "key", "--window", run.window, "alt+F4")
    started = time.monotonic()
    if frames.wait(1000):
        return "frames went on after the window closed"
    if time.monotonic() - started > frames.stall / 2:
        return f"the wait took {time.monotonic() - started:.1f} s to see the program end"
    return None


CASES = [frames_are_counted, a_wait_checks_once_per_frame, a_capture_shows_the_input_sent,
         an_ended_program_ends_the_wait]


class Run:
    """The program, its window and the lines it printed."""

    def __init__(self, command, env):
        self.env = env
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, start_new_session=True)
        self.lines = []
        threading.Thread(target=self._read, daemon=True).start()
        if not xsession.wait_while_running(self.process, lambda: self.lines):
            raise RuntimeError("the program printed no window line")
        self.window = xsession.find_window(self.lines[0][len("WINDOW "):], env, self.process)
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.window],
                                  env=env, capture_output=True, text=True, check=True)
        size = dict(line.split("=") for line in geometry.stdout.split())
        # The X window holds the frame Wine draws around the 640 x 440 client area.
        border = (int(size["WIDTH"]) - 640) // 2
        self.origin = border, int(size["HEIGHT"]) - 440 - border

    def _read(self):
        for raw in self.process.stdout:
            self.lines.append(raw.decode().rstrip("\r\n"))


def main():
    args = xsession.driven_arguments()
    display, own_xvfb = xsession.display_for(args.state)
    run = Run(args.command, dict(os.environ, DISPLAY=display))
    failures = []
    try:
        frames = xsession.driven_frames()
        for case in CASES:
            failure = case(frames, run)
            if failure:
                failures.append(f"{case.__name__}: {failure}")
    finally:
        xsession.end_program(run.process, own_xvfb)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
