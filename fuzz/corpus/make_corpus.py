#!/usr/bin/env python3
"""Makes the committed seed pictures of the fuzz targets with ImageMagick,
and the inputs of the window targets (menu or project text, then pictures,
split by the separator of fuzz/sections.h). Run from anywhere; it rewrites
the folders beside it. The pictures are small photos and drawings of the
kinds a user brings: each decoder path gets one seed."""
import os
import shutil
import struct
import subprocess
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SEPARATOR = b"\0--file--\0"
# Same pixels every run: ImageMagick's built-in photo, and a drawing.
PHOTO = ["rose:", "-resize", "40x26!"]
DRAWING = ["-size", "32x24", "gradient:#2050c0-#f0e040", "-fill", "#c02020", "-draw", "circle 16,12 22,16"]
# No dates in the files, so that a rerun changes nothing.
QUIET = ["-define", "png:exclude-chunks=date,time,tEXt,zTXt", "+set", "date:create", "+set", "date:modify"]


def convert(out, *args):
    subprocess.run(["convert", *args, *QUIET, out], check=True)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def fresh(name):
    path = os.path.join(HERE, name)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def jpegs(d):
    convert(f"{d}/baseline.jpg", *PHOTO, "-quality", "80")
    convert(f"{d}/progressive.jpg", *PHOTO, "-interlace", "JPEG", "-quality", "70")
    convert(f"{d}/grey.jpg", *PHOTO, "-colorspace", "Gray", "-quality", "75")
    convert(f"{d}/cmyk.jpg", *PHOTO, "-colorspace", "CMYK", "-quality", "70")
    convert(f"{d}/subsampled-422.jpg", *DRAWING, "-sampling-factor", "2x1", "-quality", "85")
    convert(f"{d}/full-444.jpg", *DRAWING, "-sampling-factor", "1x1", "-quality", "95")
    convert(f"{d}/restarts.jpg", *PHOTO, "-define", "jpeg:restart-interval=1", "-quality", "60")
    convert(f"{d}/odd-size.jpg", *PHOTO, "-resize", "13x7!", "-quality", "90")
    convert(f"{d}/arithmetic.jpg", *DRAWING, "-define", "jpeg:arithmetic-coding=true")
    convert(f"{d}/optimized.jpg", *DRAWING, "-define", "jpeg:optimize-coding=true", "-quality", "50")


def without_chunks(png, names):
    out, at = bytearray(png[:8]), 8
    while at < len(png):
        length = struct.unpack_from(">I", png, at)[0]
        if png[at + 4:at + 8] not in names:
            out += png[at:at + 12 + length]
        at += 12 + length
    return bytes(out)


def pngs(d):
    convert(f"PNG24:{d}/rgb24.png", *PHOTO)
    convert(f"PNG32:{d}/rgba32.png", *DRAWING, "-alpha", "set", "-channel", "A", "-fx", "i/w", "+channel")
    convert(f"PNG8:{d}/palette.png", *PHOTO, "-colors", "40")
    convert(f"PNG8:{d}/palette-trns.png", *DRAWING, "-alpha", "set", "-channel", "A", "-fx", "i<8?0:1",
            "+channel", "-colors", "16")
    convert(f"{d}/palette-4bit.png", *DRAWING, "-colors", "12", "-define", "png:bit-depth=4",
            "-define", "png:color-type=3")
    convert(f"{d}/palette-1bit.png", *DRAWING, "-monochrome", "-define", "png:bit-depth=1",
            "-define", "png:color-type=3")
    convert(f"{d}/grey8.png", *PHOTO, "-colorspace", "Gray", "-define", "png:color-type=0",
            "-define", "png:bit-depth=8")
    convert(f"{d}/grey16.png", *PHOTO, "-colorspace", "Gray", "-depth", "16", "-define", "png:color-type=0")
    convert(f"{d}/grey2.png", *DRAWING, "-colorspace", "Gray", "-define", "png:color-type=0",
            "-define", "png:bit-depth=2")
    convert(f"{d}/grey-alpha.png", *DRAWING, "-colorspace", "Gray", "-alpha", "set", "-channel", "A",
            "-fx", "j/h", "+channel", "-define", "png:color-type=4")
    convert(f"PNG48:{d}/rgb48.png", *PHOTO, "-depth", "16")
    convert(f"PNG64:{d}/rgba64.png", *DRAWING, "-depth", "16", "-alpha", "set", "-channel", "A", "-fx",
            "0.5", "+channel")
    convert(f"PNG24:{d}/interlaced.png", *PHOTO, "-interlace", "PNG")
    convert(f"PNG8:{d}/interlaced-palette.png", *DRAWING, "-colors", "8", "-interlace", "PNG")
    convert(f"PNG24:{d}/trns-rgb.png", *DRAWING, "-transparent", "#c02020")
    convert(f"{d}/trns-grey.png", *DRAWING, "-colorspace", "Gray", "-depth", "8", "-fx", "i<8?0:u",
            "-transparent", "black", "-define", "png:bit-depth=8")
    write(f"{d}/no-gamma.png", without_chunks(read(f"{d}/trns-rgb.png"), {b"gAMA", b"cHRM", b"bKGD"}))
    # A gamma of 1.0 instead of ImageMagick's 1/2.2.
    data = bytearray(read(f"{d}/rgb24.png"))
    at = data.index(b"gAMA")
    struct.pack_into(">I", data, at + 4, 100000)
    struct.pack_into(">I", data, at + 8, zlib.crc32(bytes(data[at:at + 8])))
    write(f"{d}/gamma.png", bytes(data))


def bmps(d):
    convert(f"BMP3:{d}/bpp1.bmp", *DRAWING, "-monochrome", "-type", "Bilevel")
    convert(f"BMP3:{d}/bpp4.bmp", *DRAWING, "-colors", "16", "-type", "Palette", "-define", "bmp:format=bmp3",
            "-depth", "4")
    convert(f"BMP3:{d}/bpp8.bmp", *PHOTO, "-colors", "200", "-type", "Palette")
    convert(f"BMP3:{d}/bpp24.bmp", *PHOTO, "-type", "TrueColor")
    convert(f"BMP:{d}/bpp32-alpha.bmp", *DRAWING, "-alpha", "set", "-channel", "A", "-fx", "i/w", "+channel",
            "-type", "TrueColorAlpha")
    convert(f"BMP:{d}/bpp16.bmp", *DRAWING, "-define", "bmp:subtype=RGB565")
    convert(f"BMP:{d}/bpp16-555.bmp", *DRAWING, "-define", "bmp:subtype=RGB555")
    convert(f"BMP3:{d}/rle8.bmp", *DRAWING, "-colors", "30", "-type", "Palette", "-compress", "RLE")
    convert(f"BMP2:{d}/core.bmp", *DRAWING, "-colors", "16", "-type", "Palette")
    convert(f"BMP3:{d}/odd-width.bmp", *PHOTO, "-resize", "13x5!", "-type", "TrueColor")
    # A top-down picture: negative height in the header.
    data = bytearray(read(f"{d}/bpp24.bmp"))
    height = struct.unpack_from("<i", data, 22)[0]
    rows = read(f"{d}/bpp24.bmp")[struct.unpack_from("<I", data, 10)[0]:]
    width = struct.unpack_from("<i", data, 18)[0]
    stride = (width * 3 + 3) & ~3
    flipped = b"".join(rows[i * stride:(i + 1) * stride] for i in reversed(range(height)))
    struct.pack_into("<i", data, 22, -height)
    data[struct.unpack_from("<I", data, 10)[0]:] = flipped
    write(f"{d}/top-down.bmp", bytes(data))
    # RLE4 by hand: ImageMagick writes only RLE8. Two lines of 8 pixels.
    palette = b"".join(struct.pack("<BBBB", i * 16, 255 - i * 16, 128, 0) for i in range(16))
    pixels = bytes([8, 0x12, 4, 0x34, 4, 0x56, 0, 0, 0, 4, 0x78, 0x9A, 0, 0, 8, 0xBC, 0, 1])
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, 8, 3, 1, 4, 2, len(pixels), 2835, 2835, 16, 0)
    write(f"{d}/rle4.bmp", b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + palette + pixels)


def icon(entries):
    """An .ico of (width, height, bytes, bits) images."""
    head = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    table, body = b"", b""
    for w, h, data, bits in entries:
        table += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, bits, len(data), offset + len(body))
        body += data
    return head + table + body


def icons(d):
    convert(f"ICO:{d}/bmp-sizes.ico", *DRAWING, "-define", "icon:auto-resize=16,32")
    with tempfile.TemporaryDirectory() as t:
        convert(f"PNG32:{t}/p.png", *DRAWING, "-resize", "24x24!", "-alpha", "set")
        convert(f"ICO:{t}/b.ico", *DRAWING, "-resize", "16x16!", "-colors", "16", "-type", "Palette")
        png = read(f"{t}/p.png")
        small = read(f"{t}/b.ico")
        size, at = struct.unpack_from("<II", small, 6 + 8)
        dib = small[at:at + size]
    write(f"{d}/png-inside.ico", icon([(24, 24, png, 32)]))
    write(f"{d}/bmp-and-png.ico", icon([(16, 16, dib, 4), (24, 24, png, 32)]))
    # The same PNG, claiming the 256-pixel size (a zero in the table).
    write(f"{d}/claims-256.ico", icon([(256, 256, png, 32)]))
    convert(f"ICO:{d}/bpp8.ico", *PHOTO, "-resize", "32x32!", "-colors", "100", "-type", "Palette")
    convert(f"ICO:{d}/bpp1.ico", *DRAWING, "-resize", "16x16!", "-monochrome")


def exif_payload(jpeg):
    """The first APP1 segment's payload that starts with "Exif"."""
    at = 2
    while at + 4 <= len(jpeg) and jpeg[at] == 0xFF and jpeg[at + 1] != 0xDA:
        length = struct.unpack_from(">H", jpeg, at + 2)[0]
        if jpeg[at + 1] == 0xE1 and jpeg[at + 4:at + 10] == b"Exif\0\0":
            return jpeg[at + 4:at + 2 + length]
        at += 2 + length
    raise ValueError("no EXIF segment")


def exifs(d):
    """EXIF segments, each the payload of a JPEG's APP1 from "Exif" on. The
    folder also keeps two segments copied from photos saved by picture
    editors (big-endian, with an Exif sub-directory), which are not remade
    here; the rest exiftool writes onto the seed photo as cameras do."""
    os.makedirs(d, exist_ok=True)
    camera = ["-Make=Canon", "-Model=Canon EOS 5D", "-DateTimeOriginal=2024:06:01 12:00:00", "-ExposureTime=1/125",
              "-FNumber=5.6", "-ISO=200"]
    gps = ["-GPSLatitude=55.75", "-GPSLatitudeRef=N", "-GPSLongitude=37.62", "-GPSLongitudeRef=E"]
    made = {
        "camera-ii-6": ("II", 6, camera),
        "camera-mm-8": ("MM", 8, camera),
        "phone-ii-3-gps": ("II", 3, gps + ["-Make=Apple", "-Model=iPhone 12"]),
        "thumbnail-mm-5": ("MM", 5, ["-ThumbnailImage<=THUMB"]),
        "plain-ii-7": ("II", 7, []),
    }
    with tempfile.TemporaryDirectory() as t:
        convert(f"{t}/thumb.jpg", *PHOTO, "-resize", "16x10!", "-quality", "60")
        for name, (order, orientation, extra) in made.items():
            shutil.copy(os.path.join(HERE, "jpeg", "baseline.jpg"), f"{t}/{name}.jpg")
            extra = [e.replace("THUMB", f"{t}/thumb.jpg") for e in extra]
            subprocess.run(["exiftool", "-q", "-overwrite_original", "-n", f"-ExifByteOrder={order}",
                            f"-Orientation={orientation}", *extra, f"{t}/{name}.jpg"], check=True)
            write(f"{d}/{name}.exif", exif_payload(read(f"{t}/{name}.jpg")))


def record(left, top, active, inactive, exec_file, with_program=False, with_file=""):
    return [str(left), str(top), active, inactive, exec_file, "True" if with_program else "False", with_file]


def text(lines):
    return ("\r\n".join(lines) + "\r\n").encode("cp1251")


def window_inputs(d, folder, extension, pictures):
    a = pictures["png"]["rgba32.png"]
    b = pictures["bmp"]["bpp24.bmp"]
    bg = pictures["jpeg"]["baseline.jpg"]
    c = pictures["ico"]["bmp-and-png.ico"]
    names = {k: folder + k for k in ("a.png", "b.bmp", "bg.jpg", "c.ico")}

    def seed(name, header, records, tail=(), files=(a, b, bg, c)):
        lines = [header, "", ""]
        for r in records:
            lines += r
        lines += list(tail)
        write(f"{d}/{name}", SEPARATOR.join([text(lines), *files]))

    exit_ = "[exit]"
    film = (folder[:3] + "Films\\film.avi") if folder.startswith("C:") else "Data\\film.avi"
    bank = ["[Filebank]", film, "Диск 1"] if extension == "orvprj" else []
    seed("three-buttons", names["bg.jpg"],
         [record(10, 20, names["a.png"], names["b.bmp"], film),
          record(-5, 200, names["b.bmp"], names["c.ico"], film, True, names["c.ico"]),
          record(30, 40, names["c.ico"], names["a.png"], exit_)], bank)
    seed("size-line", "300 400", [record(0, 0, names["a.png"], names["a.png"], exit_)], bank)
    seed("damaged-picture", names["bg.jpg"],
         [record(5, 5, names["a.png"], names["b.bmp"], film), record(9, 9, names["b.bmp"], names["a.png"], exit_)],
         bank, files=(a[:60], b, bg[:100], c))
    seed("missing-picture", names["bg.jpg"], [record(1, 2, folder + "нет.png", names["a.png"], exit_)], bank)
    seed("shared-pictures", names["b.bmp"],
         [record(i * 7, i * 3, names["a.png"], names["a.png"], film) for i in range(8)], bank)
    seed("letters-for-numbers", names["bg.jpg"], [record("x", "1e3", names["a.png"], names["b.bmp"], "", "yes")],
         bank)


def main():
    pictures = {}
    folders = {"jpeg": jpegs, "png": pngs, "bmp": bmps}
    for name, make in folders.items():
        d = fresh(name)
        make(d)
    d = fresh("ico")
    icons(d)
    for name in ("jpeg", "png", "bmp", "ico"):
        d = os.path.join(HERE, name)
        pictures[name] = {f: read(os.path.join(d, f)) for f in sorted(os.listdir(d))}
    exifs(os.path.join(HERE, "exif"))
    window_inputs(fresh("player_menu"), "Data\\", "ini", pictures)
    window_inputs(fresh("editor_open"), "C:\\Pics\\", "orvprj", pictures)
    for name in sorted(os.listdir(HERE)):
        path = os.path.join(HERE, name)
        if os.path.isdir(path):
            sizes = [os.path.getsize(os.path.join(path, f)) for f in os.listdir(path)]
            print(f"{name}: {len(sizes)} files, largest {max(sizes)} bytes")


if __name__ == "__main__":
    main()
