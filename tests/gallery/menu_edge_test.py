#!/usr/bin/env python3
"""A context menu opened against the window's right edge shows whole: its
focus mark shows on both sides, none of it cut at the edge.

    menu_edge_test.py --state DIR -- runner component-gallery.exe
"""
import sys

import interactive_test as gallery
import xsession

# Right-clicked on the first page's card 49: the menu (240 wide) is pushed
# left to fit. Its mark reaches 4 px past it on each side, 248 px in all.
CLICK = (1190, 600)
MENU_ROWS = range(620, 661, 8)  # rows through the middle of the 80 px menu
WHOLE_WIDTH = 248
WINDOW_WIDTH = 1280


def drawn_span(before, after, y):
    """The first and last columns of row y that the menu changed strongly."""
    changed = [x for x in range(WINDOW_WIDTH - 320, WINDOW_WIDTH)
               if gallery.strongly_changed(before, after, (x, y, 1, 1)) > 0]
    return (changed[0], changed[-1]) if changed else None


def scenario(driver):
    # Taken with the pointer away, so that no hover look or tooltip of the
    # card counts as the menu.
    before = driver.capture()
    xsession.xdotool(driver.env, "mousemove", "--window", driver.window, *map(str, CLICK),
                     "click", "3")
    region = (WINDOW_WIDTH - 300, 590, 300, 100)
    if not driver.changes(before, region, 3000):
        return "a right-click near the window's right edge opened no menu"
    after = driver.capture()
    for y in MENU_ROWS:
        span = drawn_span(before, after, y)
        if span is None:
            return f"nothing of the menu shows in row {y}"
        left, right = span
        if right - left + 1 < WHOLE_WIDTH - 1:
            return (f"the menu and its mark span x {left} to {right} in row {y}: "
                    f"{right - left + 1} px, not {WHOLE_WIDTH}; the window cuts them")
    return None


def main():
    return gallery.drive(scenario, (700, 780))


if __name__ == "__main__":
    sys.exit(main())
