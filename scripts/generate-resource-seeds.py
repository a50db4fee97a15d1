#!/usr/bin/env python3
"""Writes small seed files for the resource library fuzz targets into fuzz/corpus/."""
import bz2
import hashlib
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fuzz", "corpus")


def write(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def resource_library(items, compress_index):
    """Header, index (XML, zlib-compressed when asked) and data block."""
    data = b""
    elements = ""
    for name, content, compressed in items:
        stored = zlib.compress(content, 9) if compressed else content
        flag = ' compressed="1"' if compressed else ""
        elements += f'<resource id="{name}" offset="{len(data)}" size="{len(stored)}"{flag}/>'
        data += stored
    index = f"<resources><resources>{elements}</resources></resources>".encode()
    if compress_index:
        index = zlib.compress(index, 9)
    return struct.pack("<iii", 0, len(index), len(data)) + index + data


def large_library(files, flags):
    """Resources, then the definition (XML, compressed when flag 2 is set) and the trailer."""
    def pack(content):
        if not flags & 1:
            return content
        return bz2.compress(content, 9) if flags & 4 else zlib.compress(content, 9)

    body = b""
    elements = ""
    for path, content in files:
        stored = pack(content)
        elements += f'<file path="{path}" filestart="{len(body)}" filesize="{len(content)}"/>'
        body += stored
    definition = f"<PresetBackup>{elements}<dir path=\"Folder\"/></PresetBackup>".encode()
    digest = hashlib.md5(definition).digest()
    stored_definition = definition
    if flags & 2:
        stored_definition = bz2.compress(definition, 9) if flags & 4 else zlib.compress(definition, 9)
    return body + stored_definition + digest + struct.pack("<QI", len(stored_definition), flags)


style = b"<ystyle><resources/></ystyle>"
write("resource_library", "plain", resource_library([("ystyle", style, False), ("empty", b"", False)], False))
write("resource_library", "compressed", resource_library([("ystyle", style * 4, True), ("knob", b"\x89PNG" + bytes(40), True)], True))
write("resource_library", "no_items", resource_library([], False))

presets = [("Bass\\Warm.presets", b"<Presets><Preset name=\"Warm\"/></Presets>"), ("top.presets", b"top")]
write("large_resource_library", "stored", large_library(presets, 0))
write("large_resource_library", "zlib", large_library(presets, 3))
write("large_resource_library", "bzip2", large_library(presets, 7))
