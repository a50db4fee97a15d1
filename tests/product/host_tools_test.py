#!/usr/bin/env python3
"""The host tools' command lines and screenshots as a user meets them: --help, values that
are missing or do not parse, a screenshot into a folder that does not exist or cannot be
written (a message and a non-zero exit, no folder created), and a --size larger than the
screen, which opens and is written whole.
Usage: host_tools_test.py <vst3host-show> <VARNO.vst3> <vst2host-show> <VARNO.so> <work folder>
(on an X display)"""
import os
import re
import shutil
import struct
import subprocess
import sys
import unittest

VST3HOST, BUNDLE, VST2HOST, LIBRARY, WORK = sys.argv[1:6]
TOOLS = [("vst3host-show", VST3HOST, BUNDLE), ("vst2host-show", VST2HOST, LIBRARY)]


def run(tool, plugin, *options):
    return subprocess.run([tool, plugin] + list(options), capture_output=True, text=True, timeout=240)


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    return struct.unpack(">II", header[16:24])


class HostTools(unittest.TestCase):
    def setUp(self):
        shutil.rmtree(WORK, ignore_errors=True)
        os.makedirs(WORK)

    def test_help_and_mistakes_on_the_command_line(self):
        for name, tool, plugin in TOOLS:
            cases = [(["--drag-knob", "abc"], '--drag-knob takes a whole number, not "abc"'),
                     (["--seconds", "1x"], '--seconds takes a number, not "1x"'),
                     (["--seconds"], "--seconds needs a number"),
                     (["--screenshot"], "--screenshot needs a file"),
                     (["--colour", "red"], "unknown option --colour")]
            for options, said in cases:
                with self.subTest(tool=name, options=options):
                    result = run(tool, plugin, *options)
                    self.assertEqual(result.returncode, 2, result.stdout)
                    self.assertIn(said, result.stderr)
                    self.assertIn("usage: " + name, result.stderr)
            result = run(tool, "--help")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("usage: " + name, result.stdout)

    # A missing folder stops the tool before the editor opens and is not created; a folder
    # the file cannot be made in (even by root) stops it after the picture, with the reason.
    def test_screenshots_go_where_asked_or_the_tool_says_why_not(self):
        for name, tool, plugin in TOOLS:
            with self.subTest(tool=name, folder="missing"):
                picture = os.path.join(WORK, "missing", "deeper", "editor.png")
                result = run(tool, plugin, "--screenshot", picture)
                self.assertEqual(result.returncode, 2, result.stdout)
                self.assertIn("cannot write the screenshot " + picture, result.stderr)
                self.assertIn("does not exist", result.stderr)
                self.assertFalse(os.path.exists(os.path.join(WORK, "missing")))
            with self.subTest(tool=name, folder="not writable"):
                picture = "/proc/varno-editor.png"
                result = run(tool, plugin, "--screenshot", picture)
                self.assertGreater(result.returncode, 0, result.stdout)
                self.assertIn("cannot write the screenshot " + picture, result.stderr)
                self.assertFalse(os.path.exists(picture))

    # Twice the first size is taller than the test display (1280 x 1024): the editor opens,
    # at that size or at the size it keeps to on the screen, which the tool then names and
    # follows; the picture is written at the editor's size.
    def test_a_size_larger_than_the_screen_opens(self):
        picture = os.path.join(WORK, "large.png")
        result = run(VST3HOST, BUNDLE, "--size", "200", "--screenshot", picture)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        first = re.search(r"^size (\d+)x(\d+)$", result.stdout, re.M)
        asked = (2 * int(first.group(1)), 2 * int(first.group(2)))
        self.assertGreater(asked[1], 1024)
        width, height = png_size(picture)
        self.assertIn("picture %dx%d, view %dx%d" % (width, height, width, height), result.stdout)
        if (width, height) != asked:
            self.assertIn("the editor took %dx%d of the %dx%d asked" % (width, height, asked[0], asked[1]),
                          result.stdout)
            self.assertLessEqual(height, 1024)

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
