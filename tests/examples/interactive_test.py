#!/usr/bin/env python3
"""Drives hello and studio-demo as a person would: real pointer and keyboard
input from the X server through xdotool, results read from the window. The
helper program puts text on the clipboard and minimises the window, which the
X server alone cannot do for a Wine program.

    interactive_test.py --state DIR --helper desktop-helper.exe hello|studio -- runner program.exe
"""
import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import xsession  # noqa: E402


def changes_within(env, window, before, region, at_least):
    """Waits until region differs from `before` in at least that many pixels:
    a loaded machine may take longer than a few frames to show the result."""
    def enough():
        now = xsession.capture(window, env)
        return now is not None and xsession.changed_pixels(before, now, region) >= at_least
    return xsession.wait_for(enough)


def steady_capture(env, window, region):
    """A capture whose region two captures in a row agree on: one taken while
    a frame is being shown may hold parts of two frames. None if none settles."""
    found = []

    def settled():
        now = xsession.capture(window, env)
        previous = found[-1] if found else None
        found.append(now)
        return (now is not None and previous is not None and
                xsession.changed_pixels(previous, now, region) == 0)
    return found[-1] if xsession.wait_for(settled) else None


def drawn(env, window):
    """True once the window shows a frame: a blank window has one colour."""
    image = xsession.capture(window, env)
    if image is None:
        return False
    rows = image[2]
    return len(set(rows[0][i:i + 3] for i in range(0, len(rows[0]), 3))) > 1 or rows[0] != rows[-1]


class Driven:
    """The running program, its window and the helper run the same way."""

    def __init__(self, env, window, program, helper_command):
        self.env, self.window, self.program = env, window, program
        self.helper_command = helper_command

    def helper(self, *arguments):
        done = subprocess.run(self.helper_command + list(arguments), env=self.env,
                              capture_output=True, text=True, timeout=60)
        if done.returncode != 0:
            raise RuntimeError(f"desktop-helper {' '.join(arguments)}: {done.stderr.strip()}")

    def click(self, x, y):
        xsession.xdotool(self.env, "mousemove", "--window", self.window, str(x), str(y),
                         "click", "1")

    def type(self, text):
        xsession.xdotool(self.env, "type", "--delay", "60", text)

    def paste(self, text, count=1):
        self.helper("clipboard", text, str(count))
        xsession.xdotool(self.env, "key", "ctrl+v")

    def ended(self):
        if self.program.poll() is None:
            return None
        return f"the program ended with exit code {self.program.returncode}"

    def title(self):
        """The window's title, or None once the window is gone."""
        try:
            return xsession.window_name(self.window, self.env)
        except subprocess.CalledProcessError:
            return None


# More than the text fields' 64 KiB, pasted at once.
LONG_PASTE = 70000


def session_cpu_seconds(session):
    """CPU time used so far by the processes of a session (the runner and the
    Wine program below it), from /proc."""
    ticks = 0
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as record:
                stat = record.read()
        except OSError:
            continue
        fields = stat[stat.rindex(")") + 2:].split()  # from field 3, the state
        if int(fields[3]) == session:
            ticks += int(fields[11]) + int(fields[12])  # utime, stime
    return ticks / os.sysconf("SC_CLK_TCK")


# hello's text field and button, in client pixels.
HELLO_FIELD = (270, 120)
HELLO_BUTTON = (156, 246)


def title_fault(run, text, after):
    """None once the window's title reads text, else what went wrong."""
    xsession.wait_for(lambda: run.ended() is not None or run.title() == text)
    title = run.title()
    if title == text:
        return None
    return run.ended() or f"title is {title!r:.60} {after}"


def hello(run):
    run.click(*HELLO_FIELD)
    xsession.settle()
    xsession.xdotool(run.env, "key", "ctrl+a")
    run.type("hello prism")
    xsession.settle()
    run.click(*HELLO_BUTTON)
    fault = title_fault(run, "hello prism", "after the click")
    # An emptied field gives an empty title.
    if not fault:
        run.click(*HELLO_FIELD)
        xsession.settle()
        xsession.xdotool(run.env, "key", "ctrl+a", "BackSpace")
        xsession.settle()
        run.click(*HELLO_BUTTON)
        fault = title_fault(run, "", "after clearing the field")
    return fault or hello_long_paste(run) or hello_minimised(run)


def hello_long_paste(run):
    """A paste past the limit leaves the field as it was; typing and a paste
    that fits still reach it. The button shows the field's text as the title."""
    run.click(*HELLO_FIELD)
    run.type("kept")
    run.paste("x", LONG_PASTE)
    run.type("z")
    xsession.settle()
    run.click(*HELLO_BUTTON)
    fault = title_fault(run, "keptz", f"after a paste of {LONG_PASTE} bytes")
    if not fault:
        run.click(*HELLO_FIELD)
        run.paste("pasted")
        xsession.settle()
        run.click(*HELLO_BUTTON)
        fault = title_fault(run, "keptzpasted", "after a paste that fits")
    return fault


def hello_minimised(run):
    """Minimised, the program waits instead of polling at full speed; restored,
    it draws and takes input again."""
    title = run.title()
    run.helper("show", title, "minimize")
    xsession.settle()  # the loop sees the minimised window before the measure starts
    session = os.getsid(run.program.pid)
    spent = session_cpu_seconds(session)
    started = time.monotonic()
    time.sleep(4)
    share = (session_cpu_seconds(session) - spent) / (time.monotonic() - started)
    run.helper("show", title, "restore")
    if share > 0.1:
        return f"minimised, the program used {share:.0%} of a core"
    if not xsession.wait_for(lambda: drawn(run.env, run.window)):
        return run.ended() or "nothing was drawn after the restore"
    run.click(*HELLO_FIELD)
    run.type("again")
    xsession.settle()
    run.click(*HELLO_BUTTON)
    return title_fault(run, title + "again", "after the restore")


def studio(run):
    env, window = run.env, run.window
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
    return (studio_long_paste(run) or studio_checkbox_shows(run) or
            studio_keys_follow_the_click(run) or studio_click_before_a_resize(run) or
            music_keys_follow_the_click(run))


# studio-demo's controls, in client pixels (the window has the design size).
NAME_FIELD = (164, 233, 420, 38)
NAME_POINT = (374, 252)
EMPTY_PANEL = (400, 700)
SYNC_ROW = (120, 353)
SYNC_BOX = (60, 343, 20, 20)
THEME_TOGGLE = (1139, 139)
MUSIC_TAB = (603, 141)
SEARCH_FIELD = (60, 241, 618, 36)
SEARCH_POINT = (369, 259)
FIRST_TRACK = (369, 318)


def looks_as(run, image, region):
    """Waits until region shows exactly what it shows in image."""
    def same():
        now = xsession.capture(run.window, run.env)
        return now is not None and xsession.changed_pixels(image, now, region) == 0
    return xsession.wait_for(same)


def click_then_keys(run, point, *keys):
    """A click and keys in one xdotool run: they reach the program faster than
    its frames, as a quick user's do."""
    xsession.xdotool(run.env, "mousemove", "--window", run.window, str(point[0]), str(point[1]),
                     "click", "1", "key", "--delay", "0", *keys)


def edge_contrast(image, box):
    """How far the box's left edge stands out from the panel just left of it:
    the largest sum of R, G and B differences along that edge."""
    x, y, w, h = box
    rows = image[2]

    def pixel(px, py):
        return rows[py][px * 3:px * 3 + 3]
    panel = pixel(x - 6, y + h // 2)
    return max(sum(abs(a - b) for a, b in zip(pixel(ex, y + h // 2 + dy), panel))
               for ex in range(x - 1, x + 3) for dy in (-1, 0, 1))


def studio_checkbox_shows(run):
    """The unchecked 跨设备同步 box stands out from the glass panel under
    both skins, as the radio ring beside it does."""
    env, window = run.env, run.window
    run.click(*EMPTY_PANEL)
    for skin in ("dark", "light"):
        if skin == "light":
            before = xsession.capture(window, env)
            run.click(*THEME_TOGGLE)
            if not changes_within(env, window, before, (36, 182, 684, 542), 20000):
                return "the theme toggle did not change the page"
        shown = steady_capture(env, window, SYNC_BOX)
        if shown is None:
            return f"the checkbox did not settle under the {skin} skin"
        contrast = edge_contrast(shown, SYNC_BOX)
        if contrast < 150:
            return f"the unchecked box's edge differs from the {skin} panel by only {contrast}"
    before = xsession.capture(window, env)
    run.click(*THEME_TOGGLE)
    if not changes_within(env, window, before, (36, 182, 684, 542), 20000):
        return "the theme toggle did not bring the dark skin back"
    return None


def studio_click_before_a_resize(run):
    """A click that reaches the window with a new size, before the frame that
    takes it, acts where it was made: on the name field, not on the sync
    checkbox that the same client point shows in the design scaled to 900 x 600."""
    env, window = run.env, run.window
    run.click(*EMPTY_PANEL)
    point = (200, 256)  # the name field at 1280 x 800, the sync row at 900 x 600
    unfocused = unfocused_under(run, point, NAME_FIELD)
    sync_before = steady_capture(env, window, SYNC_BOX)
    if unfocused is None or sync_before is None:
        return "the controls page did not settle before the resize"
    title = run.title()
    run.helper("resize", title, "900", "600", *map(str, point))
    xsession.settle()
    run.helper("resize", title, "1280", "800")
    hover(run, point)
    if not changes_within(env, window, unfocused, NAME_FIELD, 5):
        return run.ended() or "a click made before the resize gave the name field no caret"
    if not looks_as(run, sync_before, SYNC_BOX):
        return "a click made before the resize acted on the sync checkbox"
    run.click(*EMPTY_PANEL)
    return None


def hover(run, point):
    xsession.xdotool(run.env, "mousemove", "--window", run.window, str(point[0]), str(point[1]))


def unfocused_under(run, point, region):
    """The region with the pointer resting at point: the glass follows the
    pointer, so a later capture compares only with the pointer there too."""
    hover(run, point)
    return steady_capture(run.env, run.window, region)


def studio_keys_follow_the_click(run):
    """Keys typed at once after a click go where the click put the focus: a
    click away from the focused name field takes them out of it, a click on it
    keeps them in it."""
    env, window = run.env, run.window
    run.click(*EMPTY_PANEL)
    sync_unchecked = steady_capture(env, window, SYNC_BOX)
    if sync_unchecked is None:
        return "the controls page did not settle"
    away = [("a click on empty panel space", EMPTY_PANEL, "z"),
            ("a click on empty panel space", EMPTY_PANEL, "BackSpace"),
            ("a click on the sync checkbox", SYNC_ROW, "k")]
    for what, point, key in away:
        unfocused = unfocused_under(run, point, NAME_FIELD)
        run.click(*NAME_POINT)
        if unfocused is None or not changes_within(env, window, unfocused, NAME_FIELD, 5):
            return "no caret in the name field after the click"
        click_then_keys(run, point, key)
        if not looks_as(run, unfocused, NAME_FIELD):
            return run.ended() or f"{what}, then {key} at once changed the name field"
    if not changes_within(env, window, sync_unchecked, SYNC_BOX, 20):
        return "the click on the sync checkbox did not check it"
    run.click(*SYNC_ROW)
    hover(run, EMPTY_PANEL)
    if not looks_as(run, sync_unchecked, SYNC_BOX):
        return "a second click did not uncheck the sync checkbox"

    unfocused = unfocused_under(run, NAME_POINT, NAME_FIELD)
    run.click(*NAME_POINT)
    if unfocused is None or not changes_within(env, window, unfocused, NAME_FIELD, 5):
        return "no caret in the name field after the click"
    focused = steady_capture(env, window, NAME_FIELD)
    run.click(*EMPTY_PANEL)
    hover(run, NAME_POINT)
    if focused is None or not looks_as(run, unfocused, NAME_FIELD):
        return "the name field did not settle"

    def typed_into_it():
        now = xsession.capture(window, env)
        return (now is not None and xsession.changed_pixels(focused, now, NAME_FIELD) > 0 and
                xsession.changed_pixels(unfocused, now, NAME_FIELD) > 0)
    click_then_keys(run, NAME_POINT, "z")
    if not xsession.wait_for(typed_into_it):
        return run.ended() or "a click on the name field, then z at once did not type the z"
    xsession.xdotool(env, "key", "BackSpace")
    if not looks_as(run, focused, NAME_FIELD):
        return "the z typed after the click on the name field was not the one erased"
    return None


def music_keys_follow_the_click(run):
    """With the search field focused, a click on a track and a key at once
    leave the search as it was."""
    env, window = run.env, run.window
    before = xsession.capture(window, env)
    run.click(*MUSIC_TAB)
    if not changes_within(env, window, before, (36, 182, 684, 542), 20000):
        return "the music tab did not change the page"
    # The click on the track selects it, which the glass field shows too.
    run.click(*FIRST_TRACK)
    unfocused = steady_capture(env, window, SEARCH_FIELD)
    run.click(*SEARCH_POINT)
    if unfocused is None or not changes_within(env, window, unfocused, SEARCH_FIELD, 5):
        return "no caret in the search field after the click"
    click_then_keys(run, FIRST_TRACK, "e")
    if not looks_as(run, unfocused, SEARCH_FIELD):
        return run.ended() or "a click on a track, then e at once changed the search"
    return None


def studio_long_paste(run):
    """The name field refuses a paste past its limit and stays as it was: after
    the paste, a typed letter and its erasure, the field looks exactly as
    before. A paste that fits shows, and erased it leaves the field as before."""
    env, window = run.env, run.window
    field = NAME_FIELD
    unfocused = xsession.capture(window, env)
    run.click(*NAME_POINT)
    if not changes_within(env, window, unfocused, field, 5):
        return "no caret in the name field after the click"
    focused = steady_capture(env, window, field)
    if focused is None:
        return "the name field did not settle after the click"

    def field_is(image):
        return looks_as(run, image, field)

    run.paste("x", LONG_PASTE)
    run.type("z")
    if not changes_within(env, window, focused, field, 5):
        return run.ended() or "the name field did not take typing after the long paste"
    xsession.xdotool(env, "key", "BackSpace")
    if not field_is(focused):
        return run.ended() or "the name field changed with the long paste"
    run.paste("pasted")
    if not changes_within(env, window, focused, field, 20):
        return "the name field did not take a paste that fits"
    xsession.xdotool(env, "key", *["BackSpace"] * len("pasted"))
    if not field_is(focused):
        return "the name field did not erase the paste that fits"
    return None


SCENARIOS = {
    "hello": (hello, "Hello VeyraUI Prism", r""),
    "studio": (studio, "VeyraUI Prism 0.2.0", r"PASS: native window/render loop, .+\n"),
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--helper", required=True)
    parser.add_argument("scenario", choices=SCENARIOS)
    args = xsession.driven_arguments(parser)
    command = args.command
    helper_command = command[:-1] + [args.helper]  # the same runner
    scenario, title, expected_output = SCENARIOS[args.scenario]

    display, own_xvfb = xsession.display_for(args.state)
    env = dict(os.environ, DISPLAY=display)
    # Its own session, so that the whole process group (the runner and the Wine
    # program below it) can be stopped when the test fails.
    program = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               start_new_session=True)
    try:
        window = xsession.find_window(title, env, program)
        failure = None if xsession.wait_for(lambda: drawn(env, window)) else "nothing was drawn"
        xsession.settle()
        failure = failure or scenario(Driven(env, window, program, helper_command))
        xsession.xdotool(env, "key", "alt+F4")
        out, err = program.communicate(timeout=30)
    finally:
        xsession.end_program(program, own_xvfb)
    failure = xsession.outcome(failure, program, out, err, expected_output)
    if failure:
        print(failure, file=sys.stderr)
        if err:
            print("the program's errors: " + err.decode(errors="replace"), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
