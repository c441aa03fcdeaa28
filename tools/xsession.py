"""The display of the Wine test session, and X windows found on it, for the
tests that drive programs with real input (xdotool)."""
import argparse
import os
import re
import signal
import struct
import subprocess
import time

import xframes


def driven_arguments(parser=None):
    """Parses a driven test's --state and the program's command line (after
    an optional "--"), beside any arguments the parser already has."""
    parser = parser or argparse.ArgumentParser()
    parser.add_argument("--state", required=True)
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    if args.command[:1] == ["--"]:
        args.command = args.command[1:]
    end_cleanly_when_terminated()
    return args


def end_cleanly_when_terminated():
    """Turns SIGTERM and SIGHUP into an exit that runs the test's cleanup: the
    program runs in a session of its own, and a test ended without it would
    leave the program and its window behind."""
    def leave(number, frame):
        raise SystemExit(128 + number)
    for number in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, leave)


def session_display(state):
    """The display recorded by tools/wine-session.sh, or None."""
    try:
        with open(os.path.join(state, "session")) as record:
            return record.read().split()[0]
    except (OSError, IndexError):
        return None


def start_xvfb():
    """An Xvfb of one's own: returns (display, process); terminate it at the end."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                             "2560x1600x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        return ":" + numbers.readline().strip(), xvfb


def display_for(state):
    """The session's display, else an Xvfb of one's own: returns (display, own
    Xvfb process or None); pass the process to end_program."""
    display = session_display(state)
    if display is not None:
        return display, None
    return start_xvfb()


# The window being driven, found last by find_window; its frames pace the
# waits, and a capture after input waits for the frames that take it.
_driven = {}


def driven_frames():
    """The frames of the driven window (xframes.Frames)."""
    if "frames" not in _driven:
        if "window" not in _driven:
            raise RuntimeError("waits on frames need the window: find_window first")
        _driven["frames"] = xframes.Frames(_driven["env"]["DISPLAY"], _driven["window"],
                                           _driven["program"])
    return _driven["frames"]


def _started_by(window, program, env):
    """Whether the window belongs to the program's process group: a window of
    the same name that an earlier run left behind is not the program's."""
    found = subprocess.run(["xdotool", "getwindowpid", window], capture_output=True, text=True,
                           env=env)
    try:
        return os.getpgid(int(found.stdout)) == program.pid
    except (ValueError, ProcessLookupError):
        return False


def wait_while_running(program, condition, seconds=120):
    """Polls condition while the program runs, for what comes before its
    window draws frames: a loaded machine may take long to start a program,
    and one that ended brings nothing more. True when the condition held."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and (program is None or program.poll() is None):
        if condition():
            return True
        time.sleep(0.05)
    return condition()


def _ending(program):
    """How a program that ended did so, with its errors when they were piped."""
    if program is None or program.poll() is None:
        return ""
    errors = ""
    if program.stderr:
        # Without waiting: a Wine service the program started may hold the pipe open.
        os.set_blocking(program.stderr.fileno(), False)
        errors = (program.stderr.read() or b"").decode(errors="replace").strip()
    said = f", saying {errors[-400:]!r}" if errors else ""
    return f" (the program ended with exit code {program.returncode}{said})"


def find_window(title, env, program=None):
    """The X window id of the newest window whose name is exactly title; with
    program (started in a session of its own), the newest of its windows.
    Later waits follow the frames that window draws."""
    ids = []

    def shown():
        found = subprocess.run(["xdotool", "search", "--name", "^" + title + "$"],
                               capture_output=True, text=True, env=env)
        ids[:] = [window for window in found.stdout.split()
                  if program is None or _started_by(window, program, env)]
        return bool(ids)

    if not wait_while_running(program, shown):
        raise RuntimeError(f"no window named {title!r}{_ending(program)}")
    if "frames" in _driven:
        _driven["frames"].close()
    _driven.clear()
    _driven.update(window=ids[-1], env=env, program=program)
    return ids[-1]


def xdotool(env, *arguments):
    # Without a window manager xdotool warns about the focus on every key; the
    # warning is noise, a failure is not.
    done = subprocess.run(["xdotool", *arguments], env=env, capture_output=True, text=True,
                          timeout=30)
    if done.returncode != 0:
        raise RuntimeError(f"xdotool {' '.join(arguments)}: {done.stderr.strip()}")
    if "window" in _driven:
        _driven["input_frame"] = driven_frames().drawn()


# Frames from the input until a capture shows it: the one being drawn, the
# one that moves the pointer, and the one that takes the click.
_FRAMES_TO_SHOW_INPUT = 3


def window_name(window, env):
    return subprocess.run(["xdotool", "getwindowname", window], env=env, capture_output=True,
                          text=True, check=True).stdout.rstrip("\n")


def capture(window, env):
    """The window's pixels through xwd: (width, height, rows of RGB bytes), or
    None while the window cannot be read (not mapped yet). A capture of the
    driven window shows the input sent to it so far: input that came faster
    than frames is spread over more, which the caller's own waits cover."""
    if window == _driven.get("window") and "input_frame" in _driven:
        frames = driven_frames()
        frames.wait(max(_driven.pop("input_frame") + _FRAMES_TO_SHOW_INPUT - frames.drawn(), 0))
    done = subprocess.run(["xwd", "-silent", "-id", window], env=env, capture_output=True,
                          timeout=30)
    if done.returncode != 0:
        return None
    data = done.stdout
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    colours = fields[19]
    if bits_per_pixel != 32:
        raise ValueError(f"xwd gave {bits_per_pixel} bits per pixel")
    at = header_size + colours * 12
    # 32-bit pixels 0x00RRGGBB in the image's byte order: the offsets of R, G
    # and B within each pixel. Slices keep the copy in C: a loop per pixel
    # takes seconds on a loaded machine, longer than a notification lasts.
    offsets = (2, 1, 0) if byte_order == 0 else (1, 2, 3)
    rows = []
    for y in range(height):
        line = data[at + y * bytes_per_line:at + y * bytes_per_line + width * 4]
        rgb = bytearray(width * 3)
        for channel, offset in enumerate(offsets):
            rgb[channel::3] = line[offset::4]
        rows.append(bytes(rgb))
    return width, height, rows


def changed_pixels(before, after, region):
    """How many pixels of region (x, y, w, h) differ between two captures."""
    x, y, w, h = region
    count = 0
    for row in range(y, y + h):
        a = before[2][row][x * 3:(x + w) * 3]
        b = after[2][row][x * 3:(x + w) * 3]
        count += sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])
    return count


def wait_for(condition, frames=30, least_seconds=15):
    """Polls condition until it holds or both `frames` frames of the driven
    window and `least_seconds` went by; True when it held. The frames stretch
    the wait on a slow machine; the time covers what a fast program waits on
    besides its frames (input on its way, the clipboard, another program)."""
    return driven_frames().wait_for(condition, frames, least_seconds)


def settle(frames=3):
    """Lets the driven window draw a few frames."""
    driven_frames().wait(frames)


def end_program(program, own_xvfb):
    """Kills a driven program that is still running, and the display it had
    of its own."""
    if program.poll() is None:
        os.killpg(program.pid, signal.SIGKILL)
        program.wait()
    if own_xvfb:
        own_xvfb.terminate()


def outcome(failure, program, out, err, expected_output):
    """The first fault of a driven run: the scenario's, the exit code, or the
    console output (stdout must match expected_output, stderr stay empty)."""
    out, err = out.decode().replace("\r\n", "\n"), err.decode()
    if failure is None and program.returncode != 0:
        failure = f"exit code {program.returncode}"
    if failure is None and (not re.fullmatch(expected_output, out) or err):
        failure = f"output {out!r}, errors {err!r}"
    return failure
