"""The frames a window has drawn, as the X server sees them: every buffer swap
damages the window, and the DAMAGE extension reports it. Driven tests wait on
frames rather than seconds, so that their verdicts hold at any frame rate."""
import ctypes
import select
import time

_REPORT_NON_EMPTY = 3  # one event per swap once the damage is subtracted
# XDamageNotifyEvent as longs: type, serial, send_event, display, drawable,
# damage, level and more, the server's time in ms, ...
_EVENT_LONGS = 24
_DAMAGE_SLOT = 5
_TIME_SLOT = 7
_MEASURED = 10  # frames the frame time is measured over


# Xlib's default handler ends the process on any error; a window that closes
# while watched turns the next subtraction into one (BadDamage).
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_ignore_errors = _ERROR_HANDLER(lambda display, error: 0)


def _libraries():
    try:
        x11 = ctypes.CDLL("libX11.so.6")
        damage = ctypes.CDLL("libXdamage.so.1")
    except OSError as error:
        raise RuntimeError(f"driven tests need libX11 and libXdamage: {error}") from None
    x11.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
    x11.XSetErrorHandler.restype = ctypes.c_void_p
    x11.XSetErrorHandler(_ignore_errors)
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                             ctypes.POINTER(ctypes.c_int)]
    damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
    damage.XDamageCreate.restype = ctypes.c_ulong
    damage.XDamageSubtract.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                       ctypes.c_ulong]
    return x11, damage


class Frames:
    """Counts the frames a window draws from the moment it is made.

    A wait gives up after its frames went by, when the program (a Popen, if
    given) has ended, or when it draws nothing at all for `stall` seconds."""

    def __init__(self, display, window, program=None, stall=90):
        self._x11, self._damage = _libraries()
        self._display = self._x11.XOpenDisplay(display.encode())
        if not self._display:
            raise RuntimeError(f"cannot open display {display}")
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not self._damage.XDamageQueryExtension(self._display, ctypes.byref(event_base),
                                                  ctypes.byref(error_base)):
            raise RuntimeError(f"display {display} has no DAMAGE extension")
        self._notify = event_base.value
        self._damage.XDamageCreate(self._display, int(window), _REPORT_NON_EMPTY)
        self._x11.XFlush(self._display)
        self._event = (ctypes.c_long * _EVENT_LONGS)()
        self.program = program
        self.stall = stall
        self.count = 0
        self._recent = []  # the server's times of the last frames, in seconds

    def close(self):
        if self._display:
            self._x11.XCloseDisplay(self._display)
            self._display = None

    def _take_events(self):
        while self._x11.XPending(self._display):
            self._x11.XNextEvent(self._display, self._event)
            if ctypes.c_int.from_buffer(self._event).value == self._notify:
                self._damage.XDamageSubtract(self._display, self._event[_DAMAGE_SLOT], 0, 0)
                self.count += 1
                # The server's time: frames queued behind a slow capture keep theirs.
                drawn = self._event[_TIME_SLOT] / 1000
                self._recent = self._recent[-(_MEASURED - 1):] + [drawn]
        self._x11.XFlush(self._display)

    def drawn(self):
        """The frames drawn so far."""
        self._take_events()
        return self.count

    def frame_time(self):
        """Seconds per frame over the last frames, or None before two."""
        if len(self._recent) < 2:
            return None
        return (self._recent[-1] - self._recent[0]) / (len(self._recent) - 1)

    def _running(self):
        return self.program is None or self.program.poll() is None

    def _pump(self, seconds):
        """Takes the frames that come within `seconds`."""
        select.select([self._x11.XConnectionNumber(self._display)], [], [], seconds)
        self._take_events()

    def _frames_within(self, frames, seconds):
        """Waits until `frames` more frames came; False when the program ended
        or they did not come within `seconds`."""
        target = self.count + frames
        deadline = time.monotonic() + seconds
        while self.count < target:
            left = deadline - time.monotonic()
            if left <= 0 or not self._running():
                return False
            self._pump(min(left, 0.5))
        return True

    def wait(self, frames):
        """Lets the program draw that many more frames; False when it stops,
        or (a program that drew before) after four times the frames' time at
        its measured pace: a minimised window draws nothing."""
        pace = self.frame_time()
        return self._frames_within(frames, self.stall if pace is None else
                                   max(4 * frames * pace, 0.5))

    def wait_for(self, condition, frames, least_seconds):
        """Checks condition now and again after each new frame (once for frames
        that came while it was checked), until it holds or both `frames` frames
        and `least_seconds` went by; True when it held. Two checks in a row
        always see different frames. A program that ended, or drew nothing for
        `stall` seconds, ends the wait."""
        limit = self.count + frames
        earliest_end = time.monotonic() + least_seconds
        while True:
            checked = self.count
            if condition():
                return True
            self._take_events()
            if self.count >= limit and time.monotonic() >= earliest_end:
                return False
            if self.count == checked and not self._frames_within(1, self.stall):
                return condition()
