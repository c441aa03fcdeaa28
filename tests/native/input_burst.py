#!/usr/bin/env python3
"""A burst of quick input queued behind the screen: clicks, drags, wheel runs
up and down, and chords, sent while the program (input_burst.cpp) does not
poll, must give exactly what slow input gives, and drain in few frames.

    input_burst.py --state DIR [--rounds N] -- runner input-burst.exe

The program holds its frames while the burst is sent, so the whole burst is
queued before its next poll whatever the frame rate: the outcomes and the
frames it takes are those of a program far behind its input.
"""
import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import slow_frames  # noqa: E402  (beside this file; its window has the same size)
import xsession  # noqa: E402

CLICK_A, CLICK_B = (80, 50), (220, 50)
DRAG_FROM, DRAG_VIA, DRAG_TO = (340, 60), (430, 120), (520, 180)
UP_FIRST, DOWN_ONLY = (80, 160), (220, 160)
KEYS = (150, 270)
END = (460, 270)
# Frames one round may take: a click each, three for the drag (press, moves,
# release), two for the wheel run that turns back, one for the other, one
# for the click on the key probe and one per chord.
FRAMES_PER_ROUND = 11


class Program(slow_frames.Program):
    """The running program, which takes HOLD and GO on its standard input."""

    def __init__(self, command, env):
        super().__init__(command, env, stdin=subprocess.PIPE)

    def send(self, line):
        self.process.stdin.write(line.encode() + b"\n")
        self.process.stdin.flush()


def one_round(program):
    """xdotool arguments of one round and the lines it must bring."""
    click = lambda point: program.at(point) + ["click", "1"]
    wheel = lambda button, turns: ["click", "--repeat", str(turns), "--delay", "0", button]
    arguments = (click(CLICK_A) + click(CLICK_B) +
                 program.at(DRAG_FROM) + ["mousedown", "1"] + program.at(DRAG_VIA) +
                 program.at(DRAG_TO) + ["mouseup", "1"] +
                 program.at(UP_FIRST) + wheel("4", 2) + wheel("5", 3) +
                 program.at(DOWN_ONLY) + wheel("5", 2) +
                 click(KEYS) + ["key", "--delay", "0", "ctrl+k", "ctrl+shift+z"])
    dx, dy = DRAG_TO[0] - DRAG_FROM[0], DRAG_TO[1] - DRAG_FROM[1]
    lines = ["CLICK a", "CLICK b", f"DRAG {dx} {dy}", "KEY ctrl+75", "KEY ctrl+shift+90"]
    return arguments, lines


def burst(program, rounds):
    """Sends the rounds and a click on "end" while the program holds; the
    fault, or None. Prints what the drain took."""
    start = len(program.lines)
    program.send("HOLD")
    if not xsession.wait_while_running(program.process, lambda: program.seen("HELD")):
        return "the program did not hold"
    arguments, lines = one_round(program)
    xsession.xdotool(program.env, *(arguments * rounds), *program.at(END), "click", "1")
    program.send("GO")
    drained = lambda: any(line.startswith("DRAINED ") for line in program.lines[start:])
    if not xsession.wait_while_running(program.process, drained, seconds=300):
        return f"the burst did not drain: {program.lines[start:][-5:]}"
    got = [line for line in program.lines[start:] if line != "HELD"]
    report = got.pop()
    print(f"{rounds} rounds of {len(lines) + 3} actions: {report}", flush=True)
    # Up first: the turns up stop at the top, then each round goes on by one.
    expected = (lines * rounds + ["CLICK end", f"WHEEL up-first {3 + (rounds - 1)}",
                                  f"WHEEL down-only {2 * rounds}"])
    if got != expected:
        wrong = next(i for i, (a, b) in enumerate(zip(got + [None] * len(expected), expected))
                     if a != b)
        return f"line {wrong}: got {got[wrong:wrong + 3]}, expected {expected[wrong:wrong + 3]}"
    frames = int(report.split()[1])
    most = FRAMES_PER_ROUND * rounds + 2
    if frames > most:
        return f"the burst took {frames} frames to drain, more than {most}"
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=4)
    args = xsession.driven_arguments(parser)
    display, own_xvfb = xsession.display_for(args.state)

    def steps(program):
        # The first click gives the window the input focus.
        xsession.xdotool(program.env, *program.at(END), "click", "1")
        xsession.wait_while_running(program.process, lambda: program.seen("DRAINED "))
        return burst(program, args.rounds)

    return slow_frames.drive(Program(args.command, dict(os.environ, DISPLAY=display)), own_xvfb,
                             steps)


if __name__ == "__main__":
    sys.exit(main())
