#!/usr/bin/env python3
"""Presses keys into the X display through the XTEST extension and times
each press against the first changed frame that the frame counter records.
The press is timed right after the X server has taken it (XSync), which a
separate xdotool process, tens of milliseconds in starting, cannot tell.

    keylatency.py <frame record file> <presses>

Prints one latency in microseconds per press."""
import ctypes
import struct
import sys
import time

FIRST_CHANGE = 16  # byte offset of the first changed frame's time

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]


def first_change(path):
    with open(path, "rb") as f:
        f.seek(FIRST_CHANGE)
        return struct.unpack("<q", f.read(8))[0]


def clear_first_change(path):
    with open(path, "r+b") as f:
        f.seek(FIRST_CHANGE)
        f.write(bytes(8))


def key(display, code, down):
    xtst.XTestFakeKeyEvent(display, code, 1 if down else 0, 0)
    x11.XSync(display, 0)


def main():
    record, presses = sys.argv[1], int(sys.argv[2])
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("keylatency: cannot open the display")
    codes = [x11.XKeysymToKeycode(display, x11.XStringToKeysym(name)) for name in (b"Down", b"Up")]
    for i in range(presses):
        code = codes[i % 2]
        clear_first_change(record)
        time.sleep(0.3)
        if first_change(record) != 0:
            sys.exit("keylatency: the idle menu is not a still picture")
        key(display, code, True)
        pressed = time.time_ns()
        time.sleep(0.05)
        key(display, code, False)
        deadline = time.monotonic() + 2
        while first_change(record) == 0 and time.monotonic() < deadline:
            time.sleep(0.001)
        shown = first_change(record)
        if shown == 0:
            sys.exit("keylatency: press %d changed nothing on screen" % (i + 1))
        print((shown - pressed) // 1000, flush=True)
        time.sleep(0.3)


if __name__ == "__main__":
    main()
