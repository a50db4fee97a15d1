#!/usr/bin/env python3
"""Builds the framework's default style from its readable sources.

Reads library/styles/assets/DefaultStyle.xml (the "ystyle" document) and
library/styles/assets/DefaultStyleImages.txt (the drawing recipes of its images),
draws every image, packs document and images into one resource library stream and
writes it, zlib-compressed at level 9, as library/styles/YBuiltInStyleData.cpp.

    generate-style-library.py [--out FOLDER] [--png FOLDER]

--out writes the C++ file into another folder (the tests compare a fresh one with the
committed file); --png also writes every image as a PNG there, for review.

Recipe file: one command per line; a line starting with '#' is a comment. Numbers may be small
expressions of +, -, *, /, parentheses, pi, sin, cos, sqrt and, in film strips, the
frame's value v (0 to 1). Colours are #RRGGBB or #RRGGBBAA.

    image NAME W H [frames N] [oversampling K]
                                a new TGA image of W x H pixels; with frames, a film strip
                                of N frames of W x H stacked from top to bottom, every
                                command below drawn once per frame; with oversampling, the
                                image is drawn K times larger (the commands keep their
                                sizes), for zoomed styles; its uses in the document must
                                say Oversampling="K" and give corners in its own pixels
    mask NAME W H               a new 8-bit alpha mask ("MASK" stream); drawn colours give
                                their alpha as coverage
    rect X Y W H R PAINT...     rounded rectangle (corner radius R)
    circle CX CY R PAINT...     disc
    ring CX CY R W COLOUR       circle outline of width W centred on radius R
    arc CX CY R W A0 A1 COLOUR  part of a ring from angle A0 to A1 (degrees, 0 at the top,
                                clockwise), round ends
    line X0 Y0 X1 Y1 W COLOUR   a stroke with round ends
    pointer CX CY R0 R1 W COLOUR
                                a knob's pointer line for the frame's value: from radius R0
                                to R1 at the angle of a knob whose dead zone is the bottom
                                quarter (value 0 lower left, 0.5 top, 1 lower right)
    poly X0 Y0 X1 Y1 ... COLOUR filled polygon
    copy NAME                   starts from a copy of an earlier image of the same size
    tone N                      the image follows main colour N of the document: it is
                                stored as grey values around 128 (each pixel's brightest
                                channel minus that of MainColorN, plus 128), which the style
                                turns back into the main colour's hue with its element's
                                changecolortomainN="255" colorizationalgorithm="Linear
                                brightness"; drawn in the default colours, it looks the same

PAINT is any of: fill COLOUR, vgrad TOP BOTTOM, hgrad LEFT RIGHT, border COLOUR W
(the border lies inside the shape's edge).
"""
import ast
import math
import os
import re
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(ROOT, "library", "styles", "assets")
OUTPUT_NAME = "YBuiltInStyleData.cpp"

# --- numbers ------------------------------------------------------------------------

FUNCTIONS = {"sin": math.sin, "cos": math.cos, "sqrt": math.sqrt}


def evaluate(text, v):
    """A number from a small arithmetic expression (no names but pi, v and FUNCTIONS)."""
    def walk(node):
        if isinstance(node, ast.Expression):
            return walk(node.body)
        if isinstance(node, ast.Constant) and isinstance(node.value, (int, float)):
            return float(node.value)
        if isinstance(node, ast.Name) and node.id in ("pi", "v"):
            return math.pi if node.id == "pi" else v
        if isinstance(node, ast.UnaryOp) and isinstance(node.op, (ast.USub, ast.UAdd)):
            value = walk(node.operand)
            return -value if isinstance(node.op, ast.USub) else value
        if isinstance(node, ast.BinOp) and isinstance(node.op, (ast.Add, ast.Sub, ast.Mult, ast.Div)):
            a, b = walk(node.left), walk(node.right)
            return {ast.Add: a + b, ast.Sub: a - b, ast.Mult: a * b, ast.Div: a / b if b else 0.0}[type(node.op)]
        if isinstance(node, ast.Call) and isinstance(node.func, ast.Name) and node.func.id in FUNCTIONS:
            return FUNCTIONS[node.func.id](*[walk(a) for a in node.args])
        raise ValueError(f"not a number: {text}")
    return walk(ast.parse(text, mode="eval"))


def colour(text):
    match = re.fullmatch(r"#([0-9a-fA-F]{6})([0-9a-fA-F]{2})?", text)
    if not match:
        raise ValueError(f"not a colour: {text}")
    rgb = int(match.group(1), 16)
    alpha = int(match.group(2), 16) if match.group(2) else 255
    return ((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255, alpha)


# --- shapes as signed distances (negative inside), painted with one pixel of soft edge --

def rounded_rect_distance(x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    cx, cy = x + w / 2, y + h / 2
    def distance(px, py):
        qx = abs(px - cx) - (w / 2 - r)
        qy = abs(py - cy) - (h / 2 - r)
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r
    return distance, (x, y, x + w, y + h)


def circle_distance(cx, cy, r):
    return (lambda px, py: math.hypot(px - cx, py - cy) - r), (cx - r, cy - r, cx + r, cy + r)


def segment_distance(x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    length = dx * dx + dy * dy
    def distance(px, py):
        t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length))
        return math.hypot(px - x0 - t * dx, py - y0 - t * dy) - width / 2
    pad = width / 2
    return distance, (min(x0, x1) - pad, min(y0, y1) - pad, max(x0, x1) + pad, max(y0, y1) + pad)


def angle_point(cx, cy, r, degrees):
    a = math.radians(degrees)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def arc_distance(cx, cy, r, width, a0, a1):
    start, end = min(a0, a1), max(a0, a1)
    ends = [angle_point(cx, cy, r, start), angle_point(cx, cy, r, end)]
    def distance(px, py):
        angle = math.degrees(math.atan2(px - cx, cy - py)) % 360.0
        inside = any(start <= angle + turn <= end for turn in (-360.0, 0.0, 360.0))
        if inside:
            return abs(math.hypot(px - cx, py - cy) - r) - width / 2
        return min(math.hypot(px - ex, py - ey) for ex, ey in ends) - width / 2
    pad = r + width
    return distance, (cx - pad, cy - pad, cx + pad, cy + pad)


def polygon_distance(points):
    def distance(px, py):
        inside = False
        best = float("inf")
        count = len(points)
        for i in range(count):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % count]
            if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
                inside = not inside
            ex, ey = bx - ax, by - ay
            length = ex * ex + ey * ey
            t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * ex + (py - ay) * ey) / length))
            best = min(best, math.hypot(px - ax - t * ex, py - ay - t * ey))
        return -best if inside else best
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return distance, (min(xs), min(ys), max(xs), max(ys))


def coverage(d):
    return max(0.0, min(1.0, 0.5 - d))


# --- canvases ---------------------------------------------------------------------------

class Canvas:
    """Straight-alpha RGBA pixels as floats 0..1, composited source over."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def blend(self, x, y, rgba, amount):
        a = rgba[3] * amount
        if a <= 0.0:
            return
        p = self.pixels[y * self.width + x]
        out = a + p[3] * (1.0 - a)
        for i in range(3):
            p[i] = (rgba[i] * a + p[i] * p[3] * (1.0 - a)) / out
        p[3] = out

    def paint(self, shape, paint):
        distance, (x0, y0, x1, y1) = shape
        left, top = max(0, int(math.floor(x0)) - 1), max(0, int(math.floor(y0)) - 1)
        right, bottom = min(self.width, int(math.ceil(x1)) + 1), min(self.height, int(math.ceil(y1)) + 1)
        for y in range(top, bottom):
            for x in range(left, right):
                d = distance(x + 0.5, y + 0.5)
                if d >= 0.5:
                    continue
                inner = coverage(d)
                fill = paint.get("fill")
                if fill and inner > 0.0:
                    self.blend(x, y, fill(x + 0.5, y + 0.5, x0, y0, x1, y1), inner)
                border = paint.get("border")
                if border and inner > 0.0:
                    rgba, width = border
                    self.blend(x, y, rgba, inner * coverage(-d - width))

    def toned(self, value):
        """Grey around 128 instead of the brightness of the main colour of that value."""
        toned = Canvas(self.width, self.height)
        for source, target in zip(self.pixels, toned.pixels):
            grey = max(0.0, min(1.0, max(source[:3]) - value / 255.0 + 128 / 255.0))
            target[:] = [grey, grey, grey, source[3]]
        return toned

    def tga(self):
        header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, self.width, self.height, 32, 0x28)
        body = bytearray()
        for r, g, b, a in self.bytes_rgba():
            body += bytes((b, g, r, a))
        return header + bytes(body)

    def mask(self):
        body = bytes(a for _, _, _, a in self.bytes_rgba())
        return b"MASK" + struct.pack("<iiii", self.width, self.height, 0, 0) + body

    def bytes_rgba(self):
        for p in self.pixels:
            yield tuple(int(round(max(0.0, min(1.0, c)) * 255)) for c in p)

    def png(self):
        rows = bytearray()
        values = list(self.bytes_rgba())
        for y in range(self.height):
            rows.append(0)
            for r, g, b, a in values[y * self.width:(y + 1) * self.width]:
                rows += bytes((r, g, b, a))
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def solid(rgba):
    c = [x / 255.0 for x in rgba]
    return lambda px, py, x0, y0, x1, y1: c


def gradient(first, second, vertical):
    a = [x / 255.0 for x in first]
    b = [x / 255.0 for x in second]
    def at(px, py, x0, y0, x1, y1):
        t = (py - y0) / (y1 - y0) if vertical else (px - x0) / (x1 - x0)
        t = max(0.0, min(1.0, t))
        return [a[i] + (b[i] - a[i]) * t for i in range(4)]
    return at


# --- recipes ----------------------------------------------------------------------------

def parse_paint(words, scale):
    paint = {}
    i = 0
    while i < len(words):
        word = words[i]
        if word == "fill":
            paint["fill"] = solid(colour(words[i + 1]))
            i += 2
        elif word in ("vgrad", "hgrad"):
            paint["fill"] = gradient(colour(words[i + 1]), colour(words[i + 2]), word == "vgrad")
            i += 3
        elif word == "border":
            paint["border"] = ([c / 255.0 for c in colour(words[i + 1])], float(words[i + 2]) * scale)
            i += 3
        else:
            raise ValueError(f"unknown paint: {word}")
    return paint


def draw(canvas, words, v, scale):
    """One command; every length times the scale (angles stay)."""
    command, args = words[0], words[1:]
    def numbers(count):
        return [evaluate(a, v) * scale for a in args[:count]]
    if command == "rect":
        x, y, w, h, r = numbers(5)
        canvas.paint(rounded_rect_distance(x, y, w, h, r), parse_paint(args[5:], scale))
    elif command == "circle":
        cx, cy, r = numbers(3)
        canvas.paint(circle_distance(cx, cy, r), parse_paint(args[3:], scale))
    elif command == "ring":
        cx, cy, r, w = numbers(4)
        canvas.paint(arc_distance(cx, cy, r, w, 0.0, 360.0), {"fill": solid(colour(args[4]))})
    elif command == "arc":
        cx, cy, r, w = numbers(4)
        a0, a1 = (evaluate(a, v) for a in args[4:6])
        canvas.paint(arc_distance(cx, cy, r, w, a0, a1), {"fill": solid(colour(args[6]))})
    elif command == "line":
        x0, y0, x1, y1, w = numbers(5)
        canvas.paint(segment_distance(x0, y0, x1, y1, w), {"fill": solid(colour(args[5]))})
    elif command == "pointer":
        cx, cy, r0, r1, w = numbers(5)
        degrees = -135.0 + 270.0 * v
        (x0, y0), (x1, y1) = angle_point(cx, cy, r0, degrees), angle_point(cx, cy, r1, degrees)
        canvas.paint(segment_distance(x0, y0, x1, y1, w), {"fill": solid(colour(args[5]))})
    elif command == "poly":
        values = [evaluate(a, v) * scale for a in args[:-1]]
        points = list(zip(values[0::2], values[1::2]))
        canvas.paint(polygon_distance(points), {"fill": solid(colour(args[-1]))})
    else:
        raise ValueError(f"unknown command: {command}")


class Picture:
    def __init__(self, name, kind, width, height, options):
        self.name, self.kind = name, kind
        self.frames = options.get("frames", 1)
        self.oversampling = options.get("oversampling", 1)
        # The bitmap's own size.
        self.width, self.height = width * self.oversampling, height * self.oversampling
        self.commands = []
        self.base = None
        self.tone = None


def read_recipes(path):
    pictures = []
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            try:
                if words[0] in ("image", "mask"):
                    options = {key: int(value) for key, value in zip(words[4::2], words[5::2])}
                    if set(options) - {"frames", "oversampling"}:
                        raise ValueError("unknown image options: " + " ".join(words[4:]))
                    pictures.append(Picture(words[1], words[0], int(words[2]), int(words[3]), options))
                elif words[0] == "copy":
                    pictures[-1].base = words[1]
                elif words[0] == "tone":
                    pictures[-1].tone = int(words[1])
                else:
                    pictures[-1].commands.append(words)
            except (IndexError, ValueError) as error:
                raise SystemExit(f"{path}:{number}: {error}")
    return pictures


def render(picture, done):
    canvas = Canvas(picture.width, picture.height * picture.frames)
    if picture.base:
        canvas.pixels = [list(p) for p in done[picture.base].pixels]
    for frame in range(picture.frames):
        v = frame / (picture.frames - 1) if picture.frames > 1 else 0.0
        frame_canvas = canvas if picture.frames == 1 else Canvas(picture.width, picture.height)
        for words in picture.commands:
            draw(frame_canvas, words, v, picture.oversampling)
        if frame_canvas is not canvas:
            start = frame * picture.width * picture.height
            canvas.pixels[start:start + len(frame_canvas.pixels)] = frame_canvas.pixels
    return canvas


# --- the library --------------------------------------------------------------------------

def image_names(document):
    """Every resource name the document refers to: image ids and controlcheckbox icons."""
    names = set()
    for element in document.iter("image"):
        if "id" in element.attrib:
            names.add(element.attrib["id"])
    check = document.find("controlcheckbox")
    if check is not None:
        names.update(check.attrib[key] for key in ("iconon", "iconoff", "icongrayed"))
    return names


def check_tones(document, pictures):
    """Every use of a toned image lies under changecolortomainN="255" of its main colour,
    and no untoned image does, so that every image shows in the colours it was drawn in."""
    tones = {p.name: p.tone for p in pictures}
    parents = {child: parent for parent in document.iter() for child in parent}
    for image in document.iter("image"):
        name = image.attrib.get("id")
        if name is None:
            continue
        node, used = image, None
        while node is not None and used is None:
            used = next((k for k in range(5) if node.attrib.get(f"changecolortomain{k}") == "255"), None)
            node = parents.get(node)
        if used != tones.get(name):
            raise SystemExit(f"image {name}: tone {tones.get(name)} in the recipes, main colour {used} in the document")


def check_oversampling(document, pictures):
    """Every use of an image says its own Oversampling (the key is not inherited)."""
    factors = {p.name: p.oversampling for p in pictures}
    for image in document.iter("image"):
        name = image.attrib.get("id")
        if name is not None and int(image.attrib.get("Oversampling", "1")) != factors.get(name, 1):
            raise SystemExit(f"image {name}: oversampling {factors.get(name, 1)} in the recipes, "
                             f"{image.attrib.get('Oversampling', '1')} in the document")


def build_library(document, items):
    """The resource library stream: header, the document as index (plain XML) and data."""
    resources = ET.SubElement(document, "resources")
    data = b""
    for name, content in items:
        ET.SubElement(resources, "resource", {"id": name, "offset": str(len(data)), "size": str(len(content))})
        data += content
    for element in document.iter():
        element.text = element.text.strip() or None if element.text else None
        element.tail = None
    index = ET.tostring(document, encoding="utf-8", short_empty_elements=True)
    return struct.pack("<iii", 0, len(index), len(data)) + index + data


def cpp_source(blob, inflated_size):
    lines = ["// Generated by scripts/generate-style-library.py from library/styles/assets/; do not edit.",
             "// The default style: a zlib stream of a resource library whose tree is the \"ystyle\"",
             f"// document and whose items are its images ({inflated_size} bytes inflated).",
             '#include "styles/YBuiltInStyleData.h"', "",
             "const uint8_t BuiltInStyleBytes[] = {"]
    for start in range(0, len(blob), 20):
        lines.append("    " + " ".join(f"0x{b:02x}," for b in blob[start:start + 20]))
    lines += ["};", "", "const int32_t BuiltInStyleByteCount = int32_t(sizeof(BuiltInStyleBytes));", ""]
    return "\n".join(lines)


def main(arguments):
    out_folder = os.path.join(ROOT, "library", "styles")
    png_folder = None
    i = 0
    while i < len(arguments):
        if arguments[i] in ("--out", "--png") and i + 1 < len(arguments):
            if arguments[i] == "--out":
                out_folder = arguments[i + 1]
            else:
                png_folder = arguments[i + 1]
            i += 2
        else:
            raise SystemExit(__doc__)

    document = ET.parse(os.path.join(ASSETS, "DefaultStyle.xml")).getroot()
    pictures = read_recipes(os.path.join(ASSETS, "DefaultStyleImages.txt"))
    missing = sorted(image_names(document) - {p.name for p in pictures})
    if missing:
        raise SystemExit("images without a recipe: " + ", ".join(missing))

    check_tones(document, pictures)
    check_oversampling(document, pictures)
    done = {}
    items = []
    for picture in pictures:
        canvas = render(picture, done)
        done[picture.name] = canvas
        stored = canvas
        if picture.tone is not None:
            stored = canvas.toned(max(colour("#" + document.attrib[f"MainColor{picture.tone}"][:6])[:3]))
        items.append((picture.name, stored.mask() if picture.kind == "mask" else stored.tga()))
        if png_folder:
            os.makedirs(png_folder, exist_ok=True)
            with open(os.path.join(png_folder, picture.name + ".png"), "wb") as f:
                f.write(canvas.png())

    library = build_library(document, items)
    blob = zlib.compress(library, 9)
    os.makedirs(out_folder, exist_ok=True)
    with open(os.path.join(out_folder, OUTPUT_NAME), "w", encoding="utf-8", newline="\n") as f:
        f.write(cpp_source(blob, len(library)))
    print(f"{len(items)} images, library {len(library)} bytes, compressed {len(blob)} bytes")


if __name__ == "__main__":
    main(sys.argv[1:])
