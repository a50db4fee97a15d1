#!/usr/bin/env python3
"""Draws the style's built-in standard icons and cursor images from their vector sources
and writes them as zlib streams into library/styles/YStyleBuiltInTables.h and .cpp.

Usage: generate-style-icons.py [--output FOLDER] [--sheet FOLDER]
  --output FOLDER  writes the two files there instead of into library/styles/
  --sheet FOLDER   also writes PNG contact sheets of every icon and cursor (for review)
Needs nothing beyond the Python standard library.

Sources (library/styles/assets/StyleIcons.txt and StyleCursors.txt): '#' starts a comment.
"icon NAME" starts an icon, drawn in a 26 x 26 unit space (one unit is one pixel of the
26 x 26 icon and half a pixel of the 13 x 13 one). "cursor NAME X,Y [same K]" starts a
64 x 64 cursor image with its hot spot in pixels ("-" names an entry without a name;
"same K" repeats the image of the earlier cursor of kind K). Every further line is one shape, painted in order:

  line P P ... W [round|square] [arrow]
                                  stroke through the points, round joins, butt ends;
                                  "arrow" puts an arrowhead on the last point
  rect P1 P2 [R]                  filled box between two corners, corners of radius R
  frame P1 P2 W [R]               box outline of width W, inside the corners
  circle C R                      filled disc
  ring C R W                      circle stroke of width W centred on radius R
  ellipse C RX RY                 filled ellipse
  arc C R A0 A1 W [round] [arrow] stroke along the circle from angle A0 to A1 (degrees,
                                  0 to the right, counter-clockwise), butt ends; "arrow"
                                  puts an arrowhead on the A1 end
  poly P P P ...                  filled polygon (even-odd)

P and C are "x,y". A shape may be preceded by "-" (it erases instead of painting), by
"small" or "large" (icons: drawn only at that size) and, in cursors, by "white" (painted
white instead of black). Cursors are black shapes with a white outline ("outline W" in a
cursor sets its width in pixels, 1.5 by default).
"""
import math
import os
import re
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ICON_SOURCE = os.path.join(ROOT, "library", "styles", "assets", "StyleIcons.txt")
CURSOR_SOURCE = os.path.join(ROOT, "library", "styles", "assets", "StyleCursors.txt")
NAME_TABLES = os.path.join(ROOT, "library", "core", "YKeywordSets.cpp")

ICON_UNITS = 26
ICON_SIZES = {"small": 13, "large": 26}
CURSOR_SIZE = 64
# Sample points per axis and pixel at the rim of a shape; pixels far from every rim take
# the value of their centre.
ICON_SAMPLES = {"small": 8, "large": 6}
CURSOR_SAMPLES = 5
# Beyond this distance (source units) from a shape only "far outside" matters: more than the
# rim of a pixel plus a cursor's outline.
FAR = 5.0


class SourceError(Exception):
    pass


# --- Shapes as signed distances (negative inside) in source units ---

def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def stroke(points, width, cap):
    half = width / 2
    points = list(points)
    if cap == "square" and len(points) >= 2:
        for end, inner in ((0, 1), (len(points) - 1, len(points) - 2)):
            (ex, ey), (ix, iy) = points[end], points[inner]
            length = math.hypot(ex - ix, ey - iy) or 1.0
            points[end] = (ex + (ex - ix) / length * half, ey + (ey - iy) / length * half)
    segments = list(zip(points, points[1:])) or [(points[0], points[0])]
    last = len(segments) - 1

    def distance(x, y):
        best = math.inf
        for i, ((ax, ay), (bx, by)) in enumerate(segments):
            d = segment_distance(x, y, ax, ay, bx, by) - half
            if cap != "round":
                length = math.hypot(bx - ax, by - ay) or 1.0
                ux, uy = (bx - ax) / length, (by - ay) / length
                if i == 0:
                    d = max(d, -((x - ax) * ux + (y - ay) * uy))
                if i == last:
                    d = max(d, (x - bx) * ux + (y - by) * uy)
            best = min(best, d)
        return best
    return distance


def box(left, top, right, bottom, radius=0.0):
    cx, cy = (left + right) / 2, (top + bottom) / 2
    hx, hy = abs(right - left) / 2 - radius, abs(bottom - top) / 2 - radius

    def distance(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius
    return distance


def frame(left, top, right, bottom, width, radius=0.0):
    outer = box(left, top, right, bottom, radius)
    inner = box(left + width, top + width, right - width, bottom - width, max(radius - width, 0.0))
    return lambda x, y: max(outer(x, y), -inner(x, y))


def disc(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) - radius


def ring(cx, cy, radius, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - radius) - width / 2


def ellipse(cx, cy, rx, ry):
    scale = min(rx, ry)
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * scale


def arc(cx, cy, radius, start, end, width, cap):
    if end < start:
        start, end = end, start
    span = math.radians(end - start)
    first = math.radians(start)
    ends = [(cx + radius * math.cos(a), cy - radius * math.sin(a)) for a in (first, first + span)]
    half = width / 2

    def distance(x, y):
        angle = (math.atan2(cy - y, x - cx) - first) % (2 * math.pi)
        if angle <= span:
            return abs(math.hypot(x - cx, y - cy) - radius) - half
        if cap == "round":
            return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - half
        best = math.inf
        for (ex, ey), a in zip(ends, (first, first + span)):
            ux, uy = math.cos(a), -math.sin(a)
            best = min(best, segment_distance(x, y, ex - ux * half, ey - uy * half, ex + ux * half, ey + uy * half))
        return best
    return distance


def arrowhead(tip_x, tip_y, ux, uy, width):
    """A head pointing along (ux, uy) with its tip at the point, sized for the stroke."""
    length, half = 2.2 * width + 2.5, 1.7 * width + 2.0
    bx, by = tip_x - ux * length, tip_y - uy * length
    return polygon([(tip_x, tip_y), (bx - uy * half, by + ux * half), (bx + uy * half, by - ux * half)]), length


def with_arrow(body, head):
    return lambda x, y: min(body(x, y), head(x, y))


def polygon_inside(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i in range(len(points)):
            (xi, yi), (xj, yj) = points[i], points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def polygon(points):
    def distance(x, y):
        best = math.inf
        inside = False
        j = len(points) - 1
        for i in range(len(points)):
            (xi, yi), (xj, yj) = points[i], points[j]
            best = min(best, segment_distance(x, y, xi, yi, xj, yj))
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return -best if inside else best
    return distance


# --- Reading the sources ---

class Shape:
    """A shape's signed distance (bounded, for deciding which pixels it crosses) and its plain
    inside test (for the sample points of those pixels)."""

    def __init__(self, distance, inside):
        self.distance = distance
        self.inside = inside


def parse_shape(words, where):
    distance, points, reach = make_shape(words, where)
    inside = polygon_inside(points) if words[0] == "poly" else (lambda x, y: distance(x, y) <= 0)
    return Shape(bounded(distance, points, reach), inside)


def bounded(distance, points, reach):
    """The shape's distance, or near it only: farther than FAR from the box around the points
    grown by reach, the distance to that box stands in (never more than the true distance, and
    far enough outside for every use)."""
    left = min(x for x, _ in points) - reach
    right = max(x for x, _ in points) + reach
    top = min(y for _, y in points) - reach
    bottom = max(y for _, y in points) + reach

    def near_distance(x, y):
        outside = math.hypot(max(left - x, 0.0, x - right), max(top - y, 0.0, y - bottom))
        return outside if outside > FAR else distance(x, y)
    return near_distance


def make_shape(words, where):
    """The shape's distance function, points spanning it and how far it reaches past them."""
    kind, args = words[0], words[1:]
    points, numbers, flags = [], [], []
    for word in args:
        if "," in word:
            try:
                x, y = word.split(",")
                points.append((float(x), float(y)))
            except ValueError:
                raise SourceError(f"{where}: bad point {word!r}")
        elif re.fullmatch(r"-?[0-9.]+", word):
            try:
                numbers.append(float(word))
            except ValueError:
                raise SourceError(f"{where}: bad number {word!r}")
        else:
            flags.append(word)

    def need(point_count, number_counts):
        if (point_count is not None and len(points) != point_count) or len(numbers) not in number_counts:
            raise SourceError(f"{where}: wrong arguments for {kind}")
        if kind in ("ellipse", "arc") and min(numbers[:2] if kind == "ellipse" else numbers[:1]) <= 0:
            raise SourceError(f"{where}: the radii of {kind} must be above 0")

    arrow = "arrow" in flags
    flags = [f for f in flags if f != "arrow"]
    if kind == "line":
        if len(points) < 2 or len(numbers) != 1 or any(f not in ("round", "square") for f in flags):
            raise SourceError(f"{where}: line P P ... W [round|square] [arrow]")
        reach = numbers[0] * (2.7 if arrow else 1.0) + 2.5
        if not arrow:
            return stroke(points, numbers[0], flags[0] if flags else "butt"), points, reach
        (ax, ay), (bx, by) = points[-2], points[-1]
        length = math.hypot(bx - ax, by - ay) or 1.0
        ux, uy = (bx - ax) / length, (by - ay) / length
        head, head_length = arrowhead(bx, by, ux, uy, numbers[0])
        body = points[:-1] + [(bx - ux * head_length * 0.5, by - uy * head_length * 0.5)]
        return with_arrow(stroke(body, numbers[0], flags[0] if flags else "butt"), head), points, reach
    if arrow and kind != "arc":
        raise SourceError(f"{where}: only lines and arcs take an arrow")
    if flags and kind != "arc":
        raise SourceError(f"{where}: unknown words {flags}")
    if kind == "rect":
        need(2, (0, 1))
        (l, t), (r, b) = points
        return box(l, t, r, b, numbers[0] if numbers else 0.0), points, 0.0
    if kind == "frame":
        need(2, (1, 2))
        (l, t), (r, b) = points
        return frame(l, t, r, b, numbers[0], numbers[1] if len(numbers) > 1 else 0.0), points, 0.0
    if kind == "circle":
        need(1, (1,))
        return disc(points[0][0], points[0][1], numbers[0]), points, numbers[0]
    if kind == "ring":
        need(1, (2,))
        return ring(points[0][0], points[0][1], numbers[0], numbers[1]), points, numbers[0] + numbers[1]
    if kind == "ellipse":
        need(1, (2,))
        return ellipse(points[0][0], points[0][1], numbers[0], numbers[1]), points, max(numbers)
    if kind == "arc":
        need(1, (4,))
        if any(f != "round" for f in flags):
            raise SourceError(f"{where}: arc C R A0 A1 W [round] [arrow]")
        (cx, cy), (radius, start, end, width) = points[0], numbers
        cap = "round" if flags else "butt"
        reach = radius + width * 2.7 + 2.5
        if not arrow:
            return arc(cx, cy, radius, start, end, width, cap), points, reach
        a = math.radians(end)
        step = 1 if end >= start else -1
        head, head_length = arrowhead(cx + radius * math.cos(a), cy - radius * math.sin(a),
                                      -math.sin(a) * step, -math.cos(a) * step, width)
        shortened = end - step * math.degrees(head_length * 0.5 / radius)
        return with_arrow(arc(cx, cy, radius, start, shortened, width, cap), head), points, reach
    if kind == "poly":
        if len(points) < 3 or numbers:
            raise SourceError(f"{where}: poly P P P ...")
        return polygon(points), points, 0.0
    raise SourceError(f"{where}: unknown shape {kind!r}")


class Drawing:
    def __init__(self, name, where):
        self.name = name
        self.where = where
        self.shapes = []  # (distance, erases, white, sizes)
        self.hot_spot = (0, 0)
        self.same = None
        self.outline = 1.5


def read_source(path, header):
    drawings = []
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            where = f"{os.path.basename(path)}:{number}"
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if words[0] == header:
                if len(words) < 2:
                    raise SourceError(f"{where}: {header} NAME ...")
                drawing = Drawing(words[1], where)
                if header == "cursor":
                    if len(words) not in (3, 5) or (len(words) == 5 and words[3] != "same"):
                        raise SourceError(f"{where}: cursor NAME X,Y [same K]")
                    try:
                        drawing.hot_spot = tuple(int(v) for v in words[2].split(","))
                    except ValueError:
                        raise SourceError(f"{where}: bad hot spot {words[2]!r}")
                    if len(words) == 5:
                        if not words[4].isdigit() or int(words[4]) >= len(drawings) or drawings[int(words[4])].same is not None:
                            raise SourceError(f"{where}: same K names an earlier cursor with its own image")
                        drawing.same = int(words[4])
                elif len(words) != 2:
                    raise SourceError(f"{where}: icon NAME")
                drawings.append(drawing)
                continue
            if not drawings:
                raise SourceError(f"{where}: a shape before the first {header}")
            drawing = drawings[-1]
            if header == "cursor" and words[0] == "outline" and len(words) == 2:
                drawing.outline = float(words[1])
                continue
            erases = white = False
            sizes = set(ICON_SIZES)
            while words and words[0] in ("-", "small", "large", "white"):
                if words[0] == "-":
                    erases = True
                elif words[0] == "white":
                    if header != "cursor":
                        raise SourceError(f"{where}: only cursors have white shapes")
                    white = True
                else:
                    sizes = {words[0]}
                words = words[1:]
            if not words:
                raise SourceError(f"{where}: no shape")
            drawing.shapes.append((parse_shape(words, where), erases, white, sizes))
    return drawings


def core_names(table):
    with open(NAME_TABLES, encoding="utf-8") as source:
        match = re.search(r"constexpr const char\* " + table + r"\[\] = \{([^}]*)\};", source.read())
    if not match:
        raise SourceError(f"{NAME_TABLES}: no table {table}")
    return re.findall(r'"([^"]*)"', match.group(1))


def check_names(drawings, names, what):
    got = [d.name for d in drawings]
    if len(got) != len(names):
        raise SourceError(f"{len(got)} {what}s, expected {len(names)}")
    for drawing, name in zip(drawings, names):
        if drawing.name != (name or "-"):
            raise SourceError(f"{drawing.where}: {what} {drawing.name!r}, expected {name or '-'!r} here")


# --- Rasterising ---

def sample_points(samples):
    return [(i + 0.5) / samples for i in range(samples)]


def render_icon(drawing, size_name):
    size = ICON_SIZES[size_name]
    unit = ICON_UNITS / size  # source units per pixel
    shapes = [(shape, erases) for shape, erases, _, sizes in drawing.shapes if size_name in sizes]
    offsets = sample_points(ICON_SAMPLES[size_name])
    # A shape whose rim is farther than this from a pixel's centre covers all of the pixel
    # or none of it (half the pixel's diagonal, with a margin for inexact distances).
    rim = 0.75 * unit

    coverage = bytearray(size * size)
    for py in range(size):
        for px in range(size):
            # The shapes whose rim crosses the pixel, painted over what the others leave.
            covered = False
            crossing = []
            for shape, erases in shapes:
                d = shape.distance((px + 0.5) * unit, (py + 0.5) * unit)
                if d < -rim:
                    covered = not erases
                    crossing = []
                elif d <= rim:
                    crossing.append((shape.inside, erases))
            if not crossing:
                coverage[py * size + px] = 255 if covered else 0
                continue
            hits = 0
            for sy in offsets:
                for sx in offsets:
                    inside = covered
                    for shape_inside, erases in crossing:
                        if shape_inside((px + sx) * unit, (py + sy) * unit):
                            inside = not erases
                    hits += inside
            coverage[py * size + px] = round(255 * hits / len(offsets) ** 2)
    return coverage


def render_cursor(drawing):
    """Returns straight-alpha BGRA pixels, rows top to bottom."""
    shapes = [(shape, erases, white) for shape, erases, white, _ in drawing.shapes]
    offsets = sample_points(CURSOR_SAMPLES)
    outline = drawing.outline
    rim = 0.75

    def sample(x, y, shapes):
        """(silhouette distance, nearest rim of any shape, white) at the point."""
        d = math.inf
        nearest = math.inf
        colour_white = False
        for shape, erases, white in shapes:
            s = shape.distance(x, y)
            nearest = min(nearest, abs(s))
            if erases:
                d = max(d, -s)
            else:
                if s <= 0:
                    colour_white = white
                d = min(d, s)
        return d, nearest, colour_white

    def shade(d, white):
        """(alpha, grey) of one point: the shape's colour inside, white in the outline."""
        if d <= 0:
            return 1, 255 if white else 0
        if d <= outline:
            return 1, 255
        return 0, 0

    pixels = bytearray(CURSOR_SIZE * CURSOR_SIZE * 4)
    for py in range(CURSOR_SIZE):
        for px in range(CURSOR_SIZE):
            d, nearest, white = sample(px + 0.5, py + 0.5, shapes)
            if nearest > rim and abs(d - outline) > rim:
                alpha, grey = shade(d, white)
                alpha *= 255
            else:
                # Shapes painting far outside the pixel's outline zone change nothing in it.
                near = [entry for entry in shapes if entry[1] or entry[0].distance(px + 0.5, py + 0.5) <= outline + 2 * rim]
                covered = 0
                light = 0
                for sy in offsets:
                    for sx in offsets:
                        sd, _, sw = sample(px + sx, py + sy, near)
                        a, g = shade(sd, sw)
                        covered += a
                        light += g * a
                alpha = round(255 * covered / len(offsets) ** 2)
                grey = round(light / covered) if covered else 0
            i = (py * CURSOR_SIZE + px) * 4
            pixels[i:i + 4] = bytes((grey, grey, grey, alpha))
    return pixels


# --- Output formats ---

def mask_stream(size, coverage):
    return b"MASK" + struct.pack("<iiii", size, size, 0, 0) + bytes(coverage)


def tga_stream(pixels):
    # Uncompressed true-colour image, 32 bits per pixel, 8 alpha bits, origin top-left.
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, CURSOR_SIZE, CURSOR_SIZE, 32, 0x28)
    return header + bytes(pixels)


def png(width, height, rgba):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


class Sheet:
    def __init__(self, width, height, background):
        self.width, self.height = width, height
        self.rgba = bytearray(bytes(background) * (width * height))

    def put(self, x, y, r, g, b, a):
        if 0 <= x < self.width and 0 <= y < self.height and a:
            i = (y * self.width + x) * 4
            for k, c in enumerate((r, g, b)):
                self.rgba[i + k] = (c * a + self.rgba[i + k] * (255 - a)) // 255

    def mask(self, left, top, size, coverage, scale):
        for y in range(size * scale):
            for x in range(size * scale):
                self.put(left + x, top + y, 20, 20, 20, coverage[(y // scale) * size + x // scale])

    def image(self, left, top, pixels, scale):
        """A cursor image, each pixel a square of scale x scale."""
        for y in range(CURSOR_SIZE * scale):
            for x in range(CURSOR_SIZE * scale):
                i = ((y // scale) * CURSOR_SIZE + x // scale) * 4
                b, g, r, a = pixels[i:i + 4]
                self.put(left + x, top + y, r, g, b, a)


def write_sheets(folder, small, large, cursors, hot_spots):
    os.makedirs(folder, exist_ok=True)
    columns = 10
    rows = (len(small) + columns - 1) // columns
    for name, icons, size, scale in (("icons-small.png", small, 13, 4), ("icons-large.png", large, 26, 2),
                                     ("icons-small-1x.png", small, 13, 1), ("icons-large-1x.png", large, 26, 1)):
        cell = size * scale + 8
        sheet = Sheet(columns * cell + 4, rows * cell + 4, (225, 225, 225, 255))
        for i, coverage in enumerate(icons):
            sheet.mask(4 + (i % columns) * cell, 4 + (i // columns) * cell, size, coverage, scale)
        with open(os.path.join(folder, name), "wb") as out:
            out.write(png(sheet.width, sheet.height, sheet.rgba))
    scale = 2
    cell = CURSOR_SIZE * scale + 8
    sheet = Sheet(4 * cell + 8, 4 * cell + 8, (120, 140, 170, 255))
    for i, pixels in enumerate(cursors):
        left, top = 8 + (i % 4) * cell, 8 + (i // 4) * cell
        for y in range(CURSOR_SIZE * scale):
            sheet.put(left - 1, top + y, 90, 100, 120, 255)
        sheet.image(left, top, pixels, scale)
        for dy in range(scale):
            for dx in range(scale):
                sheet.put(left + hot_spots[i][0] * scale + dx, top + hot_spots[i][1] * scale + dy, 255, 0, 0, 255)
    with open(os.path.join(folder, "cursors.png"), "wb") as out:
        out.write(png(sheet.width, sheet.height, sheet.rgba))


# --- The C++ files ---

HEADER = """\
// The style's built-in standard icons and cursor images.
// Generated by scripts/generate-style-icons.py from library/styles/assets/StyleIcons.txt and
// StyleCursors.txt; edit those, not this file.
#pragma once

#include <cstdint>

// One standard icon: a zlib stream whose inflated content is a "MASK" coverage stream.
struct YBuiltInIcon
{
    int32_t ByteCount;
    const uint8_t* Bytes;
};

// One cursor image: its hot spot in image pixels and a zlib stream whose inflated content is
// an uncompressed 32-bit TGA image (type 2, origin top-left).
struct YBuiltInCursor
{
    int32_t HotSpotX;
    int32_t HotSpotY;
    int32_t ByteCount;
    const uint8_t* Bytes;
};

// Indexed by standard icon number: 13 x 13 and 26 x 26 masks.
extern const YBuiltInIcon SmallStyleIcons[138];
extern const YBuiltInIcon LargeStyleIcons[138];
// Indexed by cursor kind: 64 x 64 images.
extern const YBuiltInCursor StyleCursors[16];
"""


def cpp_array(name, data):
    lines = [f"const uint8_t {name}[{len(data)}] = {{"]
    for start in range(0, len(data), 32):
        lines.append(",".join(str(b) for b in data[start:start + 32]) + ",")
    lines.append("};")
    return "\n".join(lines)


def identifier(name):
    return "".join(part[:1].upper() + part[1:] for part in re.split(r"[^a-zA-Z0-9]+", name))


def source_text(icon_names, small, large, cursors):
    parts = ["// The style's built-in standard icons and cursor images as zlib streams.",
             "// Generated by scripts/generate-style-icons.py; edit the sources in library/styles/assets/.",
             '#include "styles/YStyleBuiltInTables.h"', "", "namespace", "{"]
    for prefix, streams in (("Small", small), ("Large", large)):
        for name, data in zip(icon_names, streams):
            parts.append(cpp_array(f"{prefix}{identifier(name)}", data))
    for i, (_, data, same) in enumerate(cursors):
        if same is None:
            parts.append(cpp_array(f"Cursor{i}", data))
    parts += ["} // namespace", ""]
    for prefix, streams in (("Small", small), ("Large", large)):
        parts.append(f"const YBuiltInIcon {prefix}StyleIcons[138] = {{")
        for name in icon_names:
            array = f"{prefix}{identifier(name)}"
            parts.append(f"    {{int32_t(sizeof {array}), {array}}},")
        parts += ["};", ""]
    parts.append("const YBuiltInCursor StyleCursors[16] = {")
    for i, ((x, y), _, same) in enumerate(cursors):
        array = f"Cursor{i if same is None else same}"
        parts.append(f"    {{{x}, {y}, int32_t(sizeof {array}), {array}}},")
    parts.append("};")
    return "\n".join(parts) + "\n"


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as old:
            if old.read() == text:
                return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def main():
    args = sys.argv[1:]
    output = os.path.join(ROOT, "library", "styles")
    sheet = None
    while args:
        if len(args) >= 2 and args[0] == "--output":
            output = args[1]
        elif len(args) >= 2 and args[0] == "--sheet":
            sheet = args[1]
        else:
            sys.exit(__doc__)
        args = args[2:]
    try:
        icons = read_source(ICON_SOURCE, "icon")
        check_names(icons, core_names("StandardIconNames"), "icon")
        cursors = read_source(CURSOR_SOURCE, "cursor")
        check_names(cursors, core_names("CursorShapeNames"), "cursor")
    except (SourceError, OSError) as error:
        sys.exit(f"generate-style-icons.py: {error}")

    small = [render_icon(icon, "small") for icon in icons]
    large = [render_icon(icon, "large") for icon in icons]
    cursor_pixels = []
    cursor_entries = []
    for i, cursor in enumerate(cursors):
        if cursor.same is not None:
            cursor_pixels.append(cursor_pixels[cursor.same])
            cursor_entries.append((cursor.hot_spot, None, cursor.same))
            continue
        pixels = render_cursor(cursor)
        cursor_pixels.append(pixels)
        cursor_entries.append((cursor.hot_spot, zlib.compress(tga_stream(pixels), 9), None))

    small_streams = [zlib.compress(mask_stream(13, c), 9) for c in small]
    large_streams = [zlib.compress(mask_stream(26, c), 9) for c in large]
    os.makedirs(output, exist_ok=True)
    write_if_changed(os.path.join(output, "YStyleBuiltInTables.h"), HEADER)
    write_if_changed(os.path.join(output, "YStyleBuiltInTables.cpp"),
                     source_text([i.name for i in icons], small_streams, large_streams, cursor_entries))
    if sheet:
        write_sheets(sheet, small, large, cursor_pixels, [c.hot_spot for c in cursors])


if __name__ == "__main__":
    main()
