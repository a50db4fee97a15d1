#!/usr/bin/env python3
"""Draws the nine built-in 32 x 32 file and folder icons and writes them as YIMG images
(type 0: zlib-compressed BGRA pixels with straight alpha) into
library/data/YFileIconImages.cpp. The order of the images is the order of YFileIcon.

Usage: generate-file-icons.py [--preview FOLDER]   (--preview also writes PNG files)
Needs nothing beyond the Python standard library.
"""
import math
import os
import struct
import sys
import zlib

SIZE = 32
SAMPLES = 4  # per axis and pixel, for smooth edges

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTPUT = os.path.join(ROOT, "library", "data", "YFileIconImages.cpp")


def hex_colour(text, alpha=255):
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


WHITE = hex_colour("FFFFFF")


class Canvas:
    def __init__(self):
        # Straight-alpha red, green, blue, alpha per pixel, each 0..1.
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(SIZE * SIZE)]

    def paint(self, inside, colour):
        """Composites the colour over every pixel, weighted by the share of the pixel's
        sample points for which inside(x, y) holds."""
        r, g, b, a = (c / 255.0 for c in colour)
        step = 1.0 / SAMPLES
        for py in range(SIZE):
            for px in range(SIZE):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if inside(px + (sx + 0.5) * step, py + (sy + 0.5) * step):
                            hits += 1
                if hits == 0:
                    continue
                src = a * hits / (SAMPLES * SAMPLES)
                dst = self.pixels[py * SIZE + px]
                out = src + dst[3] * (1.0 - src)
                for i, c in enumerate((r, g, b)):
                    dst[i] = (c * src + dst[i] * dst[3] * (1.0 - src)) / out
                dst[3] = out

    def bgra_bytes(self):
        data = bytearray()
        for r, g, b, a in self.pixels:
            data += bytes(round(v * 255) for v in (b, g, r, a))
        return bytes(data)

    def rgba_bytes(self):
        data = bytearray()
        for r, g, b, a in self.pixels:
            data += bytes(round(v * 255) for v in (r, g, b, a))
        return bytes(data)


# --- Shapes: each returns a test of a point (x, y) in pixel units, y downwards ---

def disc(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def rect(left, top, right, bottom):
    return lambda x, y: left <= x <= right and top <= y <= bottom


def rounded_rect(left, top, right, bottom, radius):
    def inside(x, y):
        if not (left <= x <= right and top <= y <= bottom):
            return False
        nx = min(max(x, left + radius), right - radius)
        ny = min(max(y, top + radius), bottom - radius)
        return (x - nx) ** 2 + (y - ny) ** 2 <= radius * radius
    return inside


def polygon(*points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def line(x0, y0, x1, y1, width):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2
    return inside


def text_lines(canvas, left, right, rows, colour, width=1.4):
    for y in rows:
        canvas.paint(line(left, y, right, y, width), colour)


# --- The icons ---

def user_icon(c):
    green = hex_colour("3C9A4A")
    c.paint(disc(16, 16, 15), green)
    c.paint(polygon((7, 16.5), (16, 7.5), (25, 16.5)), WHITE)
    c.paint(rect(10, 15, 22, 24.5), WHITE)
    c.paint(rect(14.2, 18.5, 17.8, 24.5), green)


def documents_icon(c):
    red = hex_colour("9B2335")
    c.paint(disc(16, 16, 15), red)
    c.paint(rounded_rect(9.5, 6.5, 22.5, 25.5, 1.2), WHITE)
    text_lines(c, 12, 20, (11.5, 14.5, 17.5, 20.5), red, 1.2)


def downloads_icon(c):
    teal = hex_colour("1F8A8A")
    c.paint(disc(16, 16, 15), teal)
    c.paint(rect(14.4, 6.5, 17.6, 14.5), WHITE)
    c.paint(polygon((10, 13.5), (22, 13.5), (16, 20)), WHITE)
    c.paint(rect(8, 22, 24, 24.5), WHITE)
    c.paint(rect(8, 17.5, 10.5, 24.5), WHITE)
    c.paint(rect(21.5, 17.5, 24, 24.5), WHITE)


def desktop_icon(c):
    brown = hex_colour("8B5A2B")
    c.paint(disc(16, 16, 15), brown)
    c.paint(rounded_rect(6.5, 8, 25.5, 21, 1.2), WHITE)
    c.paint(rect(8.8, 10.2, 23.2, 18.8), hex_colour("C9A47E"))
    c.paint(rect(14.5, 21, 17.5, 23.5), WHITE)
    c.paint(rounded_rect(11, 23.2, 21, 25.2, 0.8), WHITE)


def folder_icon(c):
    c.paint(polygon((2.5, 7), (11.5, 7), (14, 9.5), (27.5, 9.5), (27.5, 26), (2.5, 26)), hex_colour("D99A1E"))
    c.paint(rect(5, 11.5, 25, 20), hex_colour("FFFFFF", 230))
    c.paint(polygon((7, 14), (30.5, 14), (26.5, 26.5), (2.5, 26.5)), hex_colour("FFC83D"))


def audio_icon(c):
    c.paint(rounded_rect(2, 2, 30, 30, 6), hex_colour("F08A24"))
    c.paint(ellipse(12.5, 22.5, 4, 3), WHITE)
    c.paint(rect(15, 7.5, 17, 22.5), WHITE)
    c.paint(polygon((15, 7.5), (23.5, 10), (23.5, 14), (17, 11.8)), WHITE)


def image_icon(c):
    c.paint(rounded_rect(2, 2, 30, 30, 6), hex_colour("7CC4EE"))
    dark = hex_colour("2F3A45")
    c.paint(rounded_rect(11, 8.5, 18, 12.5, 1), dark)
    c.paint(rounded_rect(6, 11, 26, 24.5, 2.2), dark)
    c.paint(disc(16, 17.8, 5), WHITE)
    c.paint(disc(16, 17.8, 3.1), dark)
    c.paint(disc(22.6, 13.6, 1), hex_colour("FFD54A"))


def text_icon(c):
    c.paint(rounded_rect(2, 2, 30, 30, 6), hex_colour("F2C230"))
    c.paint(rounded_rect(9, 6, 23, 26, 1.2), WHITE)
    text_lines(c, 11.5, 20.5, (10.5, 13.5, 16.5, 19.5, 22.5), hex_colour("C08F10"), 1.2)


def file_icon(c):
    grey = hex_colour("8C8C8C")
    c.paint(polygon((6.5, 2.5), (20, 2.5), (25.5, 8), (25.5, 29.5), (6.5, 29.5)), grey)
    c.paint(polygon((7.7, 3.7), (19.5, 3.7), (24.3, 8.5), (24.3, 28.3), (7.7, 28.3)), WHITE)
    c.paint(polygon((19.5, 3.2), (19.5, 8.5), (24.8, 8.5)), hex_colour("C8C8C8"))
    text_lines(c, 10.5, 21.5, (13.5, 16.5, 19.5, 22.5, 25.5), hex_colour("B4B4B4"), 1.2)


# The order of YFileIcon.
ICONS = [
    ("User", user_icon),
    ("Documents", documents_icon),
    ("Downloads", downloads_icon),
    ("Desktop", desktop_icon),
    ("Folder", folder_icon),
    ("Audio", audio_icon),
    ("Image", image_icon),
    ("Text", text_icon),
    ("File", file_icon),
]


def yimg(canvas):
    body = zlib.compress(canvas.bgra_bytes(), 9)
    header = struct.pack("<4s8i", b"YIMG", SIZE, SIZE, 0, 0, len(body), 0, -1, -1)
    return header + body


def png(canvas):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = canvas.rgba_bytes()
    rows = b"".join(b"\0" + raw[y * SIZE * 4:(y + 1) * SIZE * 4] for y in range(SIZE))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def cpp_array(name, data):
    lines = []
    for i in range(0, len(data), 16):
        lines.append("    " + ", ".join("0x%02X" % b for b in data[i:i + 16]) + ",")
    return "const uint8_t %s[] = {\n%s\n};\n" % (name, "\n".join(lines))


def main():
    preview = None
    if len(sys.argv) == 3 and sys.argv[1] == "--preview":
        preview = sys.argv[2]
        os.makedirs(preview, exist_ok=True)
    arrays = []
    entries = []
    for name, draw in ICONS:
        canvas = Canvas()
        draw(canvas)
        arrays.append(cpp_array("FileIcon" + name, yimg(canvas)))
        entries.append("    {FileIcon%s, int32_t(sizeof FileIcon%s)}," % (name, name))
        if preview:
            with open(os.path.join(preview, name.lower() + ".png"), "wb") as file:
                file.write(png(canvas))
    text = ("// The built-in 32 x 32 file and folder icons as YIMG images.\n"
            "// Generated by scripts/generate-file-icons.py; edit the script, not this file.\n"
            "#include \"data/YFileIconImages.h\"\n\n"
            "namespace\n{\n" + "\n".join(arrays) + "} // namespace\n\n"
            "const YEmbeddedImage FileIconImages[int32_t(YFileIcon::Count)] = {\n" + "\n".join(entries) + "\n};\n")
    with open(OUTPUT, "w") as file:
        file.write(text)


if __name__ == "__main__":
    main()
