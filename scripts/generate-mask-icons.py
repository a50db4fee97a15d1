#!/usr/bin/env python3
"""Turns icons drawn as text art into "MASK" coverage streams held in a C++ source file.

Usage: generate-mask-icons.py ART_FILE OUTPUT_CPP HEADER_INCLUDE

The art file holds icons, each a line "icon <name> <width> <height>" followed by <height>
rows of exactly <width> cells between two '|'; a cell is ' ' (coverage 0), '.' (64),
'+' (128), '*' (192) or '#' (255). Lines starting with '#' outside an icon and empty lines
are skipped. Each icon becomes `extern const uint8_t <name>[]` (declared in the header),
a stream of the magic "MASK", int32 little-endian width and height, two reserved int32 of
0, then the coverage bytes, rows top to bottom.
Needs nothing beyond the Python standard library.
"""
import struct
import sys

COVERAGE = {" ": 0, ".": 64, "+": 128, "*": 192, "#": 255}


def fail(path, number, message):
    sys.exit(f"{path}:{number}: {message}")


def read_icons(path):
    icons = []
    current = None
    number = 0
    with open(path, encoding="utf-8") as art:
        for number, line in enumerate(art, 1):
            line = line.rstrip("\n")
            if current is not None and len(current["rows"]) < current["height"]:
                if len(line) != current["width"] + 2 or line[0] != "|" or line[-1] != "|":
                    fail(path, number, f"a row of {current['name']} has {current['width']} cells between two '|'")
                cells = line[1:-1]
                if any(cell not in COVERAGE for cell in cells):
                    fail(path, number, "cells are ' ', '.', '+', '*' or '#'")
                current["rows"].append([COVERAGE[cell] for cell in cells])
                continue
            if not line.strip() or line.startswith("#"):
                continue
            words = line.split()
            if len(words) != 4 or words[0] != "icon" or not words[2].isdigit() or not words[3].isdigit():
                fail(path, number, "expected: icon <name> <width> <height>")
            current = {"name": words[1], "width": int(words[2]), "height": int(words[3]), "rows": []}
            if current["width"] < 1 or current["height"] < 1:
                fail(path, number, "an icon has at least one cell")
            icons.append(current)
    if current is not None and len(current["rows"]) < current["height"]:
        fail(path, number, f"{current['name']} has fewer than {current['height']} rows")
    return icons


def stream(icon):
    data = bytearray(b"MASK")
    data += struct.pack("<iiii", icon["width"], icon["height"], 0, 0)
    for row in icon["rows"]:
        data += bytes(row)
    return bytes(data)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    art_path, output_path, header = sys.argv[1:]
    lines = [
        f"// Made by scripts/generate-mask-icons.py from {art_path.split('/')[-1]}; do not edit.",
        f'#include "{header}"',
        "",
    ]
    for icon in read_icons(art_path):
        data = stream(icon)
        lines.append(f"const uint8_t {icon['name']}[{len(data)}] = {{")
        for start in range(0, len(data), 16):
            lines.append("    " + ", ".join(str(byte) for byte in data[start:start + 16]) + ",")
        lines.append("};")
    text = "\n".join(lines) + "\n"
    try:
        with open(output_path, encoding="utf-8") as old:
            if old.read() == text:
                return
    except OSError:
        pass
    with open(output_path, "w", encoding="utf-8") as out:
        out.write(text)


main()
