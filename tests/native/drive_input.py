#!/usr/bin/env python3
"""Drives a Windows test program with real X input.

    drive_input.py --state DIR -- runner program.exe [arguments...]

The program prints "WINDOW <title>" once its window is up and then
"XDOTOOL <arguments>" for each input it wants; %W in the arguments stands for
its window. The driver runs xdotool on the test session's display (read from
DIR/session, the Wine fixture's record), or on an Xvfb of its own that it
stops at the end. Exit code: the program's, or 1 when xdotool failed.
"""
import os
import shlex
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import xsession  # noqa: E402


def drive(program, env):
    window = None
    for raw in program.stdout:
        line = raw.rstrip("\r\n")
        print(line, flush=True)
        if line.startswith("WINDOW "):
            window = xsession.find_window(line[len("WINDOW "):], env)
        elif line.startswith("XDOTOOL "):
            arguments = [window if word == "%W" else word
                         for word in shlex.split(line[len("XDOTOOL "):])]
            done = subprocess.run(["xdotool"] + arguments, env=env)
            if done.returncode != 0:
                raise RuntimeError(f"xdotool {arguments} failed")


def main():
    args = xsession.driven_arguments()
    command = args.command

    env = dict(os.environ, VEYRA_XDOTOOL="1")
    display = xsession.session_display(args.state) or env.get("DISPLAY")
    xvfb = None
    if not display:
        display, xvfb = xsession.start_xvfb()
    env["DISPLAY"] = display
    program = subprocess.Popen(command, stdout=subprocess.PIPE, text=True,
                               encoding="utf-8", errors="replace", env=env)
    try:
        drive(program, env)
        return program.wait(timeout=120)
    except (RuntimeError, subprocess.TimeoutExpired) as error:
        print(f"drive_input: {error}", file=sys.stderr)
        program.kill()
        program.wait()
        return 1
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
