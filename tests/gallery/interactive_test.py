#!/usr/bin/env python3
"""Drives the component gallery as a person would: real pointer and keyboard
input from the X server through xdotool, results read from the window's pixels.

    interactive_test.py --state DIR -- runner component-gallery.exe
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import xsession  # noqa: E402

TITLE = "VeyraUI Prism / 68 controls / 0.2.0"
# Regions of the 1280 x 800 window (x, y, w, h).
PAGE_TITLE = (266, 24, 400, 42)
NOTIFICATION = (904, 16, 360, 84)
FIRST_CONTROL = (272, 170, 380, 36)  # the control of a page's first card
PALETTE = (400, 300, 480, 200)
# The GridView card of the data page: the 折射 tile, a point low on the 玻璃
# tile, and where 玻璃 and 颜色 lie once a wheel notch scrolled the page by
# 38 pixels, putting 颜色 under that point.
DATA_PAGE = 6
REFRACTION_TILE = (951, 540)
LOW_ON_GLASS_TILE = (828, 540)
GLASS_SCROLLED, COLOUR_SCROLLED = (785, 470), (785, 540)


def sidebar_row(index):
    return 120, 116 + 5 + index * 42 + 21


def centre(region):
    x, y, w, h = region
    return x + w // 2, y + h // 2


class Driver:
    """Sends input and waits on what the window shows: every wait follows the
    frames the program draws, so the verdict holds at any frame rate."""

    def __init__(self, env, window):
        self.env, self.window = env, window

    def capture(self):
        """The window once it has drawn the input sent so far."""
        return xsession.capture(self.window, self.env)

    def click(self, point):
        x, y = point
        xsession.xdotool(self.env, "mousemove", "--window", self.window, str(x), str(y),
                         "click", "1")

    # Keys go to the focused window as real events: Wine ignores the modifier
    # state of synthetic (--window) ones. They come as fast as xdotool sends
    # them, several within one frame.
    def keys(self, *names):
        xsession.xdotool(self.env, "key", "--delay", "0", *names)

    def shows(self, test):
        """Waits until a capture passes the test."""
        def passes():
            now = self.capture()
            return now is not None and test(now)
        return xsession.wait_for(passes)

    def changes(self, before, region, least):
        """Waits until at least `least` pixels of region differ clearly from `before`."""
        return self.shows(lambda now: strongly_changed(before, now, region) >= least)

    def looks_like(self, earlier, region):
        """Waits until region looks as in `earlier` again: fewer than 20 pixels differ."""
        return self.shows(lambda now: strongly_changed(earlier, now, region) < 20)


def strongly_changed(before, after, region, delta=90):
    """Pixels of region whose colour moved by at least delta (sum over R, G, B):
    text and panels appearing, not the slow drift of the animated backdrop."""
    x, y, w, h = region
    count = 0
    for row in range(y, y + h):
        a = before[2][row][x * 3:(x + w) * 3]
        b = after[2][row][x * 3:(x + w) * 3]
        count += sum(1 for i in range(0, len(a), 3)
                     if abs(a[i] - b[i]) + abs(a[i + 1] - b[i + 1]) + abs(a[i + 2] - b[i + 2]) >= delta)
    return count


def scenario(driver):
    start = driver.capture()
    if start[:2] != (1280, 800):
        return f"the window opened at {start[0]} x {start[1]}, not its design size 1280 x 800"
    driver.click(sidebar_row(1))
    if not driver.changes(start, PAGE_TITLE, 150):
        return "the page title did not change after a click on a sidebar entry"
    inputs = driver.capture()
    driver.click(sidebar_row(2))
    if not driver.changes(inputs, PAGE_TITLE, 150):
        return "the page title did not change after a click on another entry"
    numbers = driver.capture()

    # Ctrl+K, then Down and Enter on the second command: "切换到 / 输入".
    driver.keys("ctrl+k")
    if not driver.changes(numbers, PALETTE, 2000):
        return "Ctrl+K did not open the command palette"
    driver.keys("Down", "Return")
    if not driver.looks_like(inputs, PAGE_TITLE):
        return "Enter on a palette command did not show the input page"

    # The first card of the input page is the TextField.
    driver.click(centre(FIRST_CONTROL))
    empty = driver.capture()
    xsession.xdotool(driver.env, "type", "--delay", "60", "prism lab")
    if not driver.changes(empty, FIRST_CONTROL, 100):
        return "typed text did not show in the text field"

    # The first card of the first page is the Button: a click posts a
    # notification, which lasts 2.5 s.
    driver.click(sidebar_row(0))
    if not driver.looks_like(start, PAGE_TITLE):
        return "a click on the first entry did not show the first page"
    basics = driver.capture()
    driver.click(centre(FIRST_CONTROL))
    if not driver.changes(basics, NOTIFICATION, 300):
        return "a click on the button card posted no notification"
    return wheel_then_click(driver)


def selected(image, point):
    """Whether the grid tile at point is drawn selected: far lighter than the
    other tiles, hovered or not."""
    x, y = point
    return sum(image[2][y][x * 3:x * 3 + 3]) > 380


def wheel_then_click(driver):
    """A wheel notch and a click sent at once: the click lands on what the
    scroll brought under the pointer."""
    before = driver.capture()
    driver.click(sidebar_row(DATA_PAGE))
    if not driver.changes(before, PAGE_TITLE, 150):
        return "the data page did not show"
    driver.click(REFRACTION_TILE)
    if not driver.shows(lambda now: selected(now, REFRACTION_TILE)):
        return "a click on the 折射 tile did not select it"
    xsession.xdotool(driver.env, "mousemove", "--window", driver.window,
                     *map(str, LOW_ON_GLASS_TILE))
    xsession.settle()
    xsession.xdotool(driver.env, "click", "5", "click", "1")
    if not driver.shows(lambda now: selected(now, COLOUR_SCROLLED) or
                         selected(now, GLASS_SCROLLED)):
        return "a wheel notch and a click selected no tile where the scroll put them"
    if not selected(driver.capture(), COLOUR_SCROLLED):
        return "a wheel notch, then a click selected the tile under the pointer before the scroll"
    return None


def drive(play, focus_point):
    """Runs the program of the command line, gives its window the focus with a
    click at focus_point, plays the scenario `play` and closes the window;
    returns the exit code of the test."""
    args = xsession.driven_arguments()
    command = args.command

    display, own_xvfb = xsession.display_for(args.state)
    env = dict(os.environ, DISPLAY=display)
    program = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               start_new_session=True)
    out = err = b""
    try:
        window = xsession.find_window(TITLE, env, program)
        driver = Driver(env, window)
        failure = None if xsession.wait_for(lambda: driver.capture() is not None) else "no window image"
        # The first click gives the window the input focus.
        driver.click(focus_point)
        failure = failure or play(driver)
        xsession.xdotool(env, "key", "--window", window, "alt+F4")
        out, err = program.communicate(timeout=30)
    finally:
        xsession.end_program(program, own_xvfb)
    failure = xsession.outcome(failure, program, out, err, r"VeyraUI 0\.2\.0 / .+\n")
    if failure:
        print(failure, file=sys.stderr)
        return 1
    return 0


def main():
    return drive(scenario, (700, 780))


if __name__ == "__main__":
    sys.exit(main())
