#!/usr/bin/env python3
"""Runs the plan-measuring tool in a data folder of its own and checks what it leaves:
the wisdom file in the vendor's folder of the user's data, sizes measured once (a second
run takes them all from the file), no size begun after the time it is given, plans that
cannot be written reported with a non-zero exit, and numbers that do not parse refused.
Usage: plans_test.py <varno-plans> <work folder>"""
import os
import re
import shutil
import subprocess
import sys
import unittest

TOOL, WORK = sys.argv[1:3]


def run_tool(data_home, *options):
    environment = dict(os.environ, XDG_DATA_HOME=data_home)
    result = subprocess.run([TOOL] + list(options), env=environment, capture_output=True, text=True, timeout=240)
    if result.returncode != 0:
        raise AssertionError("varno-plans failed: " + result.stderr)
    match = re.search(r"(\d+) sizes measured in [0-9.]+ s into (\S+)", result.stdout)
    if not match:
        raise AssertionError("unexpected output: " + result.stdout)
    return int(match.group(1)), match.group(2)


class PlansTest(unittest.TestCase):
    def setUp(self):
        self.data_home = os.path.join(WORK, self.id().rsplit(".", 1)[-1])
        shutil.rmtree(self.data_home, ignore_errors=True)
        os.makedirs(self.data_home)
        self.wisdom = os.path.join(self.data_home, "Tollerwick", "FFTWisdom.txt")

    def test_sizes_are_measured_into_the_users_wisdom_file_once(self):
        # No limit on a plan nor on the run: a plan cut short, or a size not begun in the
        # default 30 seconds, on a loaded machine would be measured again.
        unlimited = ["--seconds", "100000", "--plan-seconds", "-1"]
        measured, path = run_tool(self.data_home, *unlimited)
        self.assertGreater(measured, 0)
        self.assertEqual(os.path.realpath(path), os.path.realpath(self.wisdom))
        with open(self.wisdom) as f:
            self.assertTrue(f.read().startswith("(fftw-3"))
        again, _ = run_tool(self.data_home, *unlimited)
        self.assertEqual(again, 0, "the sizes the file holds are measured again")

    def test_no_size_is_begun_after_the_time_given(self):
        measured, _ = run_tool(self.data_home, "--seconds", "0")
        self.assertEqual(measured, 0)
        self.assertFalse(os.path.exists(self.wisdom))


    # The data folder lies below a file: nothing can be written there, also by root.
    def test_plans_that_cannot_be_written_are_a_failure(self):
        blocker = os.path.join(self.data_home, "a-file")
        with open(blocker, "w") as f:
            f.write("not a folder")
        environment = dict(os.environ, XDG_DATA_HOME=os.path.join(blocker, "data"))
        # Short plans, begun whenever the set-up ends: some sizes are measured.
        result = subprocess.run([TOOL, "--seconds", "600", "--plan-seconds", "0.05"], env=environment,
                                capture_output=True, text=True, timeout=280)
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("could not be written into", result.stderr)
        self.assertNotIn("sizes measured in", result.stdout)

    def test_numbers_that_do_not_parse_are_refused(self):
        for options, said in [(["--seconds", "abc"], '--seconds takes a number, not "abc"'),
                              (["--plan-seconds"], "--plan-seconds needs a number"),
                              (["--fast"], "unknown option --fast")]:
            with self.subTest(options=options):
                result = subprocess.run([TOOL] + options, capture_output=True, text=True, timeout=60)
                self.assertEqual(result.returncode, 2)
                self.assertIn(said, result.stderr)
        result = subprocess.run([TOOL, "--help"], capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0)
        self.assertIn("usage: varno-plans", result.stdout)


if __name__ == "__main__":
    os.makedirs(WORK, exist_ok=True)
    unittest.main(argv=sys.argv[:1])
