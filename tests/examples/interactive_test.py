#!/usr/bin/env python3
"""Drives hello and studio-demo as a person would: real pointer and keyboard
input from the X server through xdotool, results read from the window.

    interactive_test.py --state DIR hello|studio -- runner program.exe
"""
import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import xsession  # noqa: E402


def changes_within(env, window, before, region, at_least):
    """Waits until region differs from `before` in at least that many pixels:
    a loaded machine may take longer than a few frames to show the result."""
    def enough():
        now = xsession.capture(window, env)
        return now is not None and xsession.changed_pixels(before, now, region) >= at_least
    return xsession.wait_for(enough)


def drawn(env, window):
    """True once the window shows a frame: a blank window has one colour."""
    image = xsession.capture(window, env)
    if image is None:
        return False
    rows = image[2]
    return len(set(rows[0][i:i + 3] for i in range(0, len(rows[0]), 3))) > 1 or rows[0] != rows[-1]


def hello(env, window):
    def title_becomes(text):
        return xsession.wait_for(lambda: xsession.window_name(window, env) == text)

    xsession.xdotool(env, "mousemove", "--window", window, "270", "120", "click", "1")
    xsession.settle()
    xsession.xdotool(env, "key", "ctrl+a")
    xsession.xdotool(env, "type", "--delay", "60", "hello prism")
    xsession.settle()
    xsession.xdotool(env, "mousemove", "--window", window, "156", "246", "click", "1")
    if not title_becomes("hello prism"):
        return f"title is {xsession.window_name(window, env)!r} after the click"
    # An emptied field gives an empty title.
    xsession.xdotool(env, "mousemove", "--window", window, "270", "120", "click", "1")
    xsession.settle()
    xsession.xdotool(env, "key", "ctrl+a", "BackSpace")
    xsession.settle()
    xsession.xdotool(env, "mousemove", "--window", window, "156", "246", "click", "1")
    if not title_becomes(""):
        return f"title is {xsession.window_name(window, env)!r} after clearing the field"
    return None


def studio(env, window):
    first = xsession.capture(window, env)
    page = (36, 182, 684, 542)
    xsession.xdotool(env, "mousemove", "--window", window, "376", "141", "click", "1")
    if not changes_within(env, window, first, page, 20000):
        return "the controls tab did not change the page"
    xsession.settle()
    controls = xsession.capture(window, env)
    # Drag the volume knob from 68 % to the left; the label and the progress bar follow.
    xsession.xdotool(env, "mousemove", "--window", window, "537", "399", "mousedown", "1")
    xsession.settle()
    xsession.xdotool(env, "mousemove", "--window", window, "420", "399")
    xsession.settle()
    xsession.xdotool(env, "mousemove", "--window", window, "300", "399", "mouseup", "1")
    label, progress = (60, 390, 180, 24), (274, 622, 396, 8)
    if not changes_within(env, window, controls, label, 20):
        return "the volume label did not change with the drag"
    if not changes_within(env, window, controls, progress, 500):
        return "the progress bar did not follow the slider"
    return None


SCENARIOS = {
    "hello": (hello, "Hello VeyraUI Prism", r""),
    "studio": (studio, "VeyraUI Prism 0.2.0", r"PASS: native window/render loop, .+\n"),
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario", choices=SCENARIOS)
    args = xsession.driven_arguments(parser)
    command = args.command
    scenario, title, expected_output = SCENARIOS[args.scenario]

    display, own_xvfb = xsession.display_for(args.state)
    env = dict(os.environ, DISPLAY=display)
    # Its own session, so that the whole process group (the runner and the Wine
    # program below it) can be stopped when the test fails.
    program = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               start_new_session=True)
    try:
        window = xsession.find_window(title, env)
        failure = None if xsession.wait_for(lambda: drawn(env, window)) else "nothing was drawn"
        xsession.settle()
        failure = failure or scenario(env, window)
        xsession.xdotool(env, "key", "alt+F4")
        out, err = program.communicate(timeout=30)
    finally:
        xsession.end_program(program, own_xvfb)
    failure = xsession.outcome(failure, program, out, err, expected_output)
    if failure:
        print(failure, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
