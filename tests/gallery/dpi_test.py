#!/usr/bin/env python3
"""The component gallery on a display at 144 DPI (150 %): the window opens at
its design size times 1.5 and draws the design at that scale, and a click and
a drag land where the controls are drawn.

    dpi_test.py --state DIR -- runner-at-144-dpi component-gallery.exe
"""
import sys

import interactive_test as lab
import xsession

SCALE = 1.5
# The gallery's design is 1280 x 800; the display of the test is larger than
# that at 150 % with its frame, so the window is not made smaller.
CLIENT = (1920, 1200)


def scaled(point):
    return tuple(round(value * SCALE) for value in point)


def drag(driver, start, end):
    """Press at start, move to end in a later frame, release there."""
    window = driver.window
    xsession.xdotool(driver.env, "mousemove", "--window", window, *map(str, start), "mousedown", "1")
    xsession.settle()
    for step in (0.5, 1.0):
        point = [round(a + (b - a) * step) for a, b in zip(start, end)]
        xsession.xdotool(driver.env, "mousemove", "--window", window, *map(str, point))
        xsession.settle()
    xsession.xdotool(driver.env, "mouseup", "1")


def scenario(driver):
    start = driver.capture()
    if start[:2] != CLIENT:
        return f"the client area is {start[0]} x {start[1]}, not {CLIENT[0]} x {CLIENT[1]}"
    title = scaled(lab.PAGE_TITLE)
    driver.click(scaled(lab.sidebar_row(2)))
    if not driver.changes(start, title, 300):
        return "the page title did not change after a click on a sidebar entry"

    # The first card of the numbers page is the Slider: dragged from near its
    # start to near its end.
    numbers = driver.capture()
    x, y, w, h = lab.FIRST_CONTROL
    control = scaled(lab.FIRST_CONTROL)
    drag(driver, scaled((x + w * 0.1, y + h / 2)), scaled((x + w * 0.9, y + h / 2)))
    if not driver.changes(numbers, control, 200):
        return "a drag along the slider did not move it"
    return None


if __name__ == "__main__":
    sys.exit(lab.drive(scenario, scaled((700, 780))))
