#!/usr/bin/env python3
"""Reads the end-to-end tests' screenshots.

  screen.py pixel SHOT X Y
      prints the colour at (X, Y) as "R G B"
  screen.py compare SHOT LEFT TOP EXPECTED [--tol N] [--diff FILE]
                    [--region NAME=X,Y,W,H ...]
      compares the part of SHOT whose top-left corner is (LEFT, TOP) with
      the picture EXPECTED, channel by channel within N levels (JPEG pictures
      come back a few levels off). On a mismatch it names the regions that
      hold wrong pixels, with the worst pixel of each, writes a picture of the
      wrong pixels to FILE and exits 1.

  screen.py compose DISC LOGO OUT [--lit RECORD]
      composes the menu that DISC/Orvella.ini describes as the player must
      show it (every button unlit, or RECORD lit) with the logo LOGO, into
      the picture OUT; prints its width and height

Pictures are read through ImageMagick's `convert` as PPM.
"""
import os
import argparse
import subprocess
import sys


class Picture:
    def __init__(self, path):
        data = subprocess.run(["convert", path, "-alpha", "off", "-depth", "8", "ppm:-"],
                              check=True, capture_output=True).stdout
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos)
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            sys.exit(f"screen.py: {path}: not an 8-bit picture")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[pos + 1:]

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])


def pixel(args):
    shot = Picture(args.shot)
    print(*shot.at(args.x, args.y))


def compare(args):
    shot = Picture(args.shot)
    expected = Picture(args.expected)
    regions = []
    for item in args.region:
        name, _, rect = item.rpartition("=")
        x, y, w, h = (int(v) for v in rect.split(","))
        regions.append((name, x, y, w, h))
    regions.append(("elsewhere", 0, 0, expected.width, expected.height))

    if (args.left < 0 or args.top < 0 or args.left + expected.width > shot.width
            or args.top + expected.height > shot.height):
        print(f"the expected {expected.width}x{expected.height} picture at "
              f"({args.left},{args.top}) lies outside the {shot.width}x{shot.height} screen")
        sys.exit(1)

    worst = {}   # region name -> (count, worst difference, x, y, seen, wanted)
    wrong = []
    for y in range(expected.height):
        for x in range(expected.width):
            want = expected.at(x, y)
            got = shot.at(args.left + x, args.top + y)
            diff = max(abs(a - b) for a, b in zip(want, got))
            if diff <= args.tol:
                continue
            wrong.append((x, y))
            name = next(r[0] for r in regions
                        if r[1] <= x < r[1] + r[3] and r[2] <= y < r[2] + r[4])
            count, top = worst.get(name, (0, None))
            if top is None or diff > top[0]:
                top = (diff, x, y, got, want)
            worst[name] = (count + 1, top)
    if not wrong:
        return
    for name, (count, (diff, x, y, got, want)) in worst.items():
        print(f"{name}: {count} pixels off by more than {args.tol}; worst at ({x},{y}) "
              f"of the window: screen {got}, expected {want}")
    if args.diff:
        # White where the screen is right, red where it is wrong.
        out = bytearray(b"\xff" * (expected.width * expected.height * 3))
        for x, y in wrong:
            i = (y * expected.width + x) * 3
            out[i:i + 3] = b"\xff\x00\x00"
        header = f"P6 {expected.width} {expected.height} 255\n".encode()
        subprocess.run(["convert", "ppm:-", args.diff], input=header + bytes(out), check=True)
    sys.exit(1)


def compose(args):
    with open(os.path.join(args.disc, "Orvella.ini"), "rb") as f:
        lines = f.read().decode("cp1251").replace("\r\n", "\n").split("\n")
    def local(path):
        return os.path.join(args.disc, *path.split("\\"))
    command = ["convert", local(lines[0])]
    records = lines[3:]
    for r in range(len(records) // 7):
        left, top, active, inactive = records[7 * r:7 * r + 4]
        picture = local(active if r == args.lit else inactive)
        if picture.lower().endswith(".bmp"):
            # The bottom-left pixel's colour is see-through.
            key = subprocess.run(["convert", picture, "-format", "%[pixel:p{0,h-1}]", "info:"],
                                 check=True, capture_output=True, text=True).stdout
            command += ["(", picture, "-transparent", key, ")"]
        else:
            command += [picture]
        command += ["-geometry", f"{int(left):+d}{int(top):+d}", "-composite"]
    size = subprocess.run(["identify", "-format", "%w %h", local(lines[0])],
                          check=True, capture_output=True, text=True).stdout.split()
    command += [args.logo, "-gravity", "NorthEast", "-geometry", "+0+0", "-composite", args.out]
    subprocess.run(command, check=True)
    print(*size)


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("pixel")
    p.add_argument("shot")
    p.add_argument("x", type=int)
    p.add_argument("y", type=int)
    p.set_defaults(run=pixel)
    c = sub.add_parser("compare")
    c.add_argument("shot")
    c.add_argument("left", type=int)
    c.add_argument("top", type=int)
    c.add_argument("expected")
    c.add_argument("--tol", type=int, default=10)
    c.add_argument("--diff")
    c.add_argument("--region", action="append", default=[])
    c.set_defaults(run=compare)
    m = sub.add_parser("compose")
    m.add_argument("disc")
    m.add_argument("logo")
    m.add_argument("out")
    m.add_argument("--lit", type=int, default=-1)
    m.set_defaults(run=compose)
    args = parser.parse_args()
    args.run(args)


if __name__ == "__main__":
    main()
