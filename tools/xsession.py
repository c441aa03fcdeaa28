"""The display of the Wine test session, and X windows found on it, for the
tests that drive programs with real input (xdotool)."""
import argparse
import os
import re
import signal
import struct
import subprocess
import time


def driven_arguments(parser=None):
    """Parses a driven test's --state and the program's command line (after
    an optional "--"), beside any arguments the parser already has."""
    parser = parser or argparse.ArgumentParser()
    parser.add_argument("--state", required=True)
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    if args.command[:1] == ["--"]:
        args.command = args.command[1:]
    return args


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


def find_window(title, env, seconds=20):
    """The X window id of the newest window whose name is exactly title."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--name", "^" + title + "$"],
                               capture_output=True, text=True, env=env)
        ids = found.stdout.split()
        if ids:
            return ids[-1]
        time.sleep(0.05)
    raise RuntimeError(f"no window named {title!r}")


def xdotool(env, *arguments):
    # Without a window manager xdotool warns about the focus on every key; the
    # warning is noise, a failure is not.
    done = subprocess.run(["xdotool", *arguments], env=env, capture_output=True, text=True,
                          timeout=30)
    if done.returncode != 0:
        raise RuntimeError(f"xdotool {' '.join(arguments)}: {done.stderr.strip()}")


def window_name(window, env):
    return subprocess.run(["xdotool", "getwindowname", window], env=env, capture_output=True,
                          text=True, check=True).stdout.rstrip("\n")


def capture(window, env):
    """The window's pixels through xwd: (width, height, rows of RGB bytes), or
    None while the window cannot be read (not mapped yet)."""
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
    rows = []
    for y in range(height):
        line = data[at + y * bytes_per_line:at + y * bytes_per_line + width * 4]
        # 32-bit pixels 0x00RRGGBB in the image's byte order.
        if byte_order == 0:
            rgb = bytes(b for i in range(0, len(line), 4) for b in (line[i + 2], line[i + 1], line[i]))
        else:
            rgb = bytes(b for i in range(0, len(line), 4) for b in (line[i + 1], line[i + 2], line[i + 3]))
        rows.append(rgb)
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


def wait_for(condition, seconds=15):
    """Polls condition until it holds or the time is up; True when it held."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.1)
    return False


def settle():
    """A few frames at the swap's pace."""
    time.sleep(0.6)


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
