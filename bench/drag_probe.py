#!/usr/bin/env python3
# Drags with the X test extension and times each pointer move from the X
# event to the screen showing the moved picture: after each move it reads one
# pixel of the root window until it has the picture's colour.
#
#   drag_probe.py X Y DX DY STEPS PROBE-DX PROBE-DY R G B
#
# Presses the left button at (X, Y), moves once by (DX, DY) to start the drag,
# then STEPS times more, and after each waits for the pixel at the pointer +
# (PROBE-DX, PROBE-DY - DY) to come within 24 of R G B: the picture, which
# moves by the pointer's travel since the drag started, has reached it. Prints one time in milliseconds a line.
import ctypes
import sys
import time

x, y, dx, dy, steps, px, py, r, g, b = (int(v) for v in sys.argv[1:11])
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no X display")
root = x11.XDefaultRootWindow(display)


def pixel(at_x, at_y):
    image = x11.XGetImage(display, root, at_x, at_y, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
    value = x11.XGetPixel(image, 0, 0)
    x11.XDestroyImage(image)
    return (value >> 16) & 255, (value >> 8) & 255, value & 255


def near(c):
    return max(abs(c[0] - r), abs(c[1] - g), abs(c[2] - b)) <= 24


xtst.XTestFakeMotionEvent(display, -1, x, y, 0)
x11.XSync(display, 0)
time.sleep(0.3)
xtst.XTestFakeButtonEvent(display, 1, 1, 0)
x11.XSync(display, 0)
time.sleep(0.5)
# The first move starts the drag and moves nothing yet; it is not timed.
xtst.XTestFakeMotionEvent(display, -1, x + dx, y + dy, 0)
x11.XSync(display, 0)
time.sleep(0.5)
for k in range(1, steps + 1):
    nx, ny = x + (k + 1) * dx, y + (k + 1) * dy
    start = time.monotonic()
    xtst.XTestFakeMotionEvent(display, -1, nx, ny, 0)
    x11.XSync(display, 0)
    while not near(pixel(nx + px, ny + py - dy)):
        if time.monotonic() - start > 10:
            print("timeout", flush=True)
            break
    else:
        print(f"{(time.monotonic() - start) * 1000:.1f}", flush=True)
    time.sleep(0.05)
xtst.XTestFakeButtonEvent(display, 1, 0, 0)
x11.XSync(display, 0)
