#!/usr/bin/env python3
"""Renders short inputs through the VARNO bundle with the render tool and checks the
results: finite and not silent; "OUT" at -6 dB gives 6.02 dB less; more "intensity"
gives more harmonic distortion; mixing mode delays the raw output by the latency it adds,
and the compensated output keeps every click at its place and the input's end; texts
that name no value of a parameter stop the tool; "Bypass" passes the input through; the
oversampling changes only itself; the latency tail's processing time is told apart; WAV
files cut short or streamed render the frames they hold with a warning, files without
frames or of more than two channels stop the tool, and the output keeps the input's
channel count; an output that cannot be written stops the tool before the render; the
command line's mistakes are named.
Usage: render_test.py <varno-render> <VARNO.vst3> <synth-demo-di.py> <work folder>"""
import math
import os
import re
import struct
import subprocess
import sys
import unittest
import wave

RENDER, BUNDLE, SYNTH, WORK = sys.argv[1:5]
RATE = 48000


def read_float_wav(path):
    """The channels of a 32-bit float WAV file as lists."""
    with open(path, "rb") as f:
        data = f.read()
    channels = struct.unpack_from("<H", data, 22)[0]
    at = 12
    while data[at:at + 4] != b"data":
        at += 8 + struct.unpack_from("<I", data, at + 4)[0]
    size = struct.unpack_from("<I", data, at + 4)[0]
    samples = struct.unpack_from("<%df" % (size // 4), data, at + 8)
    return [list(samples[c::channels]) for c in range(channels)]


def write_sine(path, frequency, seconds, amplitude):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        n = int(seconds * RATE)
        out.writeframes(b"".join(struct.pack("<h", int(32767 * amplitude * math.sin(2 * math.pi * frequency * i / RATE)))
                                 for i in range(n)))


def write_clicks(path, seconds, clicks, amplitude=0.5):
    """A mono file of silence with one-sample clicks at the given sample indices."""
    samples = [0] * int(seconds * RATE)
    for at in clicks:
        samples[at] = int(32767 * amplitude)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", x) for x in samples))


def wav_bytes(channels, frames, declared=None, bits=16):
    """A PCM WAV file of quiet noise-free ramps; declared overrides the data chunk's size."""
    width = bits // 8
    data = b"".join(struct.pack("<h", (i * 37 + c * 1000) % 2000 - 1000)
                    for i in range(frames) for c in range(channels))
    size = len(data) if declared is None else declared
    fmt = struct.pack("<HHIIHH", 1, channels, RATE, RATE * channels * width, channels * width, bits)
    riff = 0xFFFFFFFF if declared == 0xFFFFFFFF else 4 + 8 + len(fmt) + 8 + len(data)
    return b"RIFF" + struct.pack("<I", riff) + b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + \
        b"data" + struct.pack("<I", size) + data


def run_tool(source, name, *settings, options=()):
    command = [RENDER, BUNDLE, source, os.path.join(WORK, name)] + list(options)
    for setting in settings:
        command += ["--set", setting]
    return subprocess.run(command, capture_output=True, text=True)


def render_with(source, name, *settings, options=()):
    """The output's channels, the latency and the settings line the tool printed."""
    run = run_tool(source, name, *settings, options=options)
    if run.returncode != 0:
        raise AssertionError("varno-render failed: " + run.stderr)
    latency = int(re.search(r"latency (\d+) samples", run.stdout).group(1))
    settings_line = re.search(r"^settings: .*$|$", run.stdout, re.M).group(0)
    return read_float_wav(os.path.join(WORK, name)), latency, settings_line


def render(source, name, *settings, options=()):
    output, latency, _ = render_with(source, name, *settings, options=options)
    return output, latency


def peak_index(channel, start, end):
    return max(range(start, end), key=lambda i: abs(channel[i]))


def rms_db(channel, start):
    part = channel[start:]
    return 10 * math.log10(sum(x * x for x in part) / len(part))


def amplitude_at(channel, frequency, start):
    """The amplitude of one frequency over whole periods from start (a single DFT bin)."""
    period = RATE / frequency
    n = int(int((len(channel) - start) / period) * period)
    re_part = sum(channel[start + i] * math.cos(2 * math.pi * frequency * i / RATE) for i in range(n))
    im_part = sum(channel[start + i] * math.sin(2 * math.pi * frequency * i / RATE) for i in range(n))
    return 2 * math.hypot(re_part, im_part) / n


def thd(channel, frequency, start):
    fundamental = amplitude_at(channel, frequency, start)
    harmonics = math.sqrt(sum(amplitude_at(channel, frequency * k, start) ** 2 for k in range(2, 6)))
    return harmonics / fundamental


class VARNORender(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        os.makedirs(WORK, exist_ok=True)
        cls.di = os.path.join(WORK, "di.wav")
        subprocess.run([sys.executable, SYNTH, cls.di, "1.5"], check=True)
        cls.default, cls.latency = render(cls.di, "default.wav")

    def test_output_is_finite_and_not_silent(self):
        for channel in self.default:
            self.assertTrue(all(math.isfinite(x) for x in channel))
            self.assertGreater(max(abs(x) for x in channel), 0.01)

    def test_out_at_minus_6_db_gives_6_02_db_less(self):
        quieter, _ = render(self.di, "out-6.wav", "OUT=-6")
        start = RATE // 4  # after the parameter's smoothing
        difference = rms_db(self.default[0], start) - rms_db(quieter[0], start)
        self.assertAlmostEqual(difference, 6.02, delta=0.05)

    # A quiet DI level: at -6 dBFS the dynamics slot ahead of the saturator compresses
    # harder as "intensity" rises and drives the saturator less, so distortion is judged
    # where the dynamics stays near unity (about -26 dBFS).
    def test_more_intensity_gives_more_distortion(self):
        sine = os.path.join(WORK, "sine.wav")
        write_sine(sine, 110.0, 1.0, 0.05)
        dry, _ = render(sine, "sine-0.wav", "intensity=0%")
        wet, _ = render(sine, "sine-100.wav", "intensity=100%")
        start = RATE // 2
        self.assertGreater(thd(wet[0], 110.0, start), thd(dry[0], 110.0, start) * 1.2)

    def test_mixing_mode_delays_the_raw_output_by_the_added_latency(self):
        mixing, latency = render(self.di, "mixing.wav", "Mode=Mixing mode (Adds latency)", options=["--keep-latency"])
        added = latency - self.latency
        self.assertGreater(added, 0)
        window = range(RATE // 2, RATE // 2 + 4096)

        def correlation(lag):
            return sum(self.default[0][i] * mixing[0][i + lag] for i in window)

        best = max([0] + list(range(max(1, added - 16), added + 16)), key=correlation)
        self.assertEqual(best, added)


    # Each text names no value: the tool stops and names the values or the range.
    def test_texts_that_name_no_value_stop_the_tool(self):
        cases = [
            ("IN=abc", ["-24.00 dB", "+24.00 dB"]),
            ("IN=+40 dB", ["-24.00 dB", "+24.00 dB"]),
            ("IN=", ["-24.00 dB", "+24.00 dB"]),
            ("intensity=-5%", ["0.00%", "100.0%"]),
            ("Mode=1", ['"Recording mode"', '"Mixing mode (Adds latency)"']),
            ("Bypass=", ['"Off"', '"On"']),
            ("Bypass=yes", ['"Off"', '"On"']),
            ("Volume=3", ['"IN"', '"OUT"', '"Mode"']),
        ]
        for setting, named in cases:
            with self.subTest(setting=setting):
                run = run_tool(self.di, "junk.wav", setting)
                self.assertNotEqual(run.returncode, 0, run.stdout)
                for text in named:
                    self.assertIn(text, run.stderr)

    # Any form of a value inside the range or at its ends reads back as that value.
    def test_texts_of_values_read_back_as_those_values(self):
        cases = [
            ("IN=-3", "IN = -3.00 dB"),
            ("IN=-3.0 dB", "IN = -3.00 dB"),
            ("IN=+24 dB", "IN = +24.00 dB"),
            ("IN=-24", "IN = -24.00 dB"),
            ("intensity=0%", "intensity = 0.00%"),
            ("intensity=100%", "intensity = 100.0%"),
            ("mode=mixing mode (adds latency)", "Mode = Mixing mode (Adds latency)"),
            ("Instrument Selector=bass di repair", "Instrument Selector = Bass Di repair"),
        ]
        short = os.path.join(WORK, "short.wav")
        write_sine(short, 110.0, 0.1, 0.1)
        for setting, shown in cases:
            with self.subTest(setting=setting):
                _, _, settings_line = render_with(short, "valid.wav", setting)
                self.assertIn(shown, settings_line)

    def test_bypass_on_passes_the_input_through(self):
        clicks = os.path.join(WORK, "bypass-clicks.wav")
        clicks_at = [RATE // 10, RATE // 3]
        write_clicks(clicks, 0.5, clicks_at, 0.5)
        dry = [0.0] * (RATE // 2)
        for at in clicks_at:
            dry[at] = 0.5
        processed, _ = render(clicks, "processed.wav")
        bypassed, _, settings_line = render_with(clicks, "bypassed.wav", "Bypass=On")
        self.assertGreater(max(abs(a - b) for a, b in zip(processed[0], dry)), 0.01)
        for channel in bypassed:
            self.assertLess(max(abs(a - b) for a, b in zip(channel, dry)), 1e-4)
        self.assertIn("Bypass = On", settings_line)

    # The oversampling is a key of the state: choosing it leaves every parameter as it was
    # (a state holding that key alone would return the others to their defaults).
    def test_oversampling_changes_only_that_key(self):
        mixing = "Mode=Mixing mode (Adds latency)"
        once, _, once_settings = render_with(self.di, "os-1.wav", mixing)
        twice, _, twice_settings = render_with(self.di, "os-2.wav", mixing, options=["--oversampling", "2"])
        self.assertTrue(once_settings.endswith("oversampling 1x"), once_settings)
        self.assertEqual(twice_settings, once_settings[:-2] + "2x")
        self.assertGreater(max(abs(a - b) for a, b in zip(once[0], twice[0])), 1e-3)
        again, _, again_settings = render_with(self.di, "os-1-again.wav", options=["--oversampling", "1"])
        self.assertEqual(again, self.default)
        run = run_tool(self.di, "os-3.wav", options=["--oversampling", "3"])
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("1, 2, 4 or 8", run.stderr)

    # Compensated as a host's export does: every click comes out where it went in, in any
    # mode, and a click in the input's last 0.35 s comes out too; the raw output keeps the
    # latency and loses that click.
    def test_the_latency_is_compensated_unless_kept(self):
        seconds = 1.0
        clicks_at = [RATE // 4, int((seconds - 0.1) * RATE)]
        clicks = os.path.join(WORK, "clicks.wav")
        write_clicks(clicks, seconds, clicks_at)
        length = int(seconds * RATE)
        middle = RATE // 2
        mixing = "Mode=Mixing mode (Adds latency)"
        latencies = {}
        for name, settings, options in [("recording", [], []), ("mixing", [mixing], []),
                                        ("mixing at 4x", [mixing], ["--oversampling", "4"])]:
            output, latencies[name] = render(clicks, "clicks-out.wav", *settings, options=options)
            with self.subTest(mode=name, latency=latencies[name]):
                for channel in output:
                    self.assertEqual(len(channel), length)
                    self.assertEqual(peak_index(channel, 0, middle), clicks_at[0])
                    self.assertEqual(peak_index(channel, middle, length), clicks_at[1])
                    self.assertGreater(abs(channel[clicks_at[1]]), 0.1)
        self.assertGreater(latencies["mixing"], latencies["recording"])
        raw, latency = render(clicks, "clicks-raw.wav", mixing, options=["--keep-latency"])
        self.assertGreater(clicks_at[1] + latency, length)
        for channel in raw:
            self.assertEqual(len(channel), length)
            self.assertEqual(peak_index(channel, 0, length), clicks_at[0] + latency)
            self.assertLess(max(abs(x) for x in channel[:clicks_at[0] + latency - 64]), 1e-3)

    # The processing time is told for the whole render and for the input's blocks alone: the
    # latency tail carried out after the input is the difference, and none is played when the
    # latency is kept.
    def test_the_latency_tail_is_timed_apart(self):
        mixing = "Mode=Mixing mode (Adds latency)"
        for name, options, tail_played in [("compensated", [], True), ("kept", ["--keep-latency"], False)]:
            run = run_tool(self.di, "timed.wav", mixing, options=options)
            with self.subTest(latency=name):
                self.assertEqual(run.returncode, 0, run.stderr)
                total = float(re.search(r"^time ([0-9.]+) s, real-time factor", run.stdout, re.M).group(1))
                found = re.search(r"^input's blocks ([0-9.]+) s, real-time factor ([0-9.]+)x; latency tail ([0-9.]+) s$",
                                  run.stdout, re.M)
                self.assertIsNotNone(found, run.stdout)
                blocks, factor, tail = (float(x) for x in found.groups())
                self.assertAlmostEqual(blocks + tail, total, delta=0.0015)
                # Both printed rounded: the blocks' time to 0.5 ms, the factor to 0.05.
                self.assertGreaterEqual(factor, 1.5 / (blocks + 0.0005) - 0.05)
                if blocks > 0.0005:
                    self.assertLessEqual(factor, 1.5 / (blocks - 0.0005) + 0.05)
                if tail_played:
                    self.assertGreater(tail, 0.0)
                else:
                    self.assertEqual(tail, 0.0)


class VARNORenderFiles(unittest.TestCase):
    """What the tool makes of the files and command lines a user gives it."""

    def write(self, name, data):
        path = os.path.join(WORK, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    # Cut short mid-file (also mid-frame) or streamed: the whole frames there are, with a
    # warning that names the file; the output has the input's channels and length.
    def test_cut_and_streamed_files_render_the_frames_they_hold(self):
        cases = [("cut.wav", 2, wav_bytes(2, 3000, declared=48000 * 4)[:-3], 2999),
                 ("streamed.wav", 1, wav_bytes(1, 2400, declared=0xFFFFFFFF), 2400),
                 ("whole-stereo.wav", 2, wav_bytes(2, 2000), 2000)]
        for name, channels, data, frames in cases:
            with self.subTest(file=name):
                source = self.write(name, data)
                run = run_tool(source, "out-" + name)
                self.assertEqual(run.returncode, 0, run.stderr)
                if name.startswith("whole"):
                    self.assertNotIn("warning", run.stderr)
                else:
                    self.assertIn("warning: " + source, run.stderr)
                    self.assertIn("%d whole frames" % frames, run.stderr)
                output = read_float_wav(os.path.join(WORK, "out-" + name))
                self.assertEqual(len(output), channels)
                for channel in output:
                    self.assertEqual(len(channel), frames)

    # No frame, or more channels than VARNO takes: the tool stops before any render and
    # names the file and the reason.
    def test_files_without_frames_or_of_more_channels_stop_the_tool(self):
        cases = [("empty.wav", wav_bytes(1, 0), "Empty audio file"),
                 ("four.wav", wav_bytes(4, 100), "has 4 channels: VARNO takes 1 or 2")]
        for name, data, reason in cases:
            with self.subTest(file=name):
                source = self.write(name, data)
                run = run_tool(source, "junk.wav")
                self.assertNotEqual(run.returncode, 0, run.stdout)
                self.assertIn(source, run.stderr)
                self.assertIn(reason, run.stderr)
                self.assertNotIn("settings:", run.stdout)

    # An output path that cannot be written stops the tool before the render, with the reason.
    def test_an_output_that_cannot_be_written_stops_the_tool_first(self):
        source = self.write("short.wav", wav_bytes(1, 480))
        missing = os.path.join(WORK, "no-such-folder", "out.wav")
        run = subprocess.run([RENDER, BUNDLE, source, missing], capture_output=True, text=True)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("cannot write " + missing + ": No such file or directory", run.stderr)
        self.assertNotIn("settings:", run.stdout)
        self.assertFalse(os.path.exists(os.path.dirname(missing)))

    def test_command_line_mistakes_are_named(self):
        source = self.write("short.wav", wav_bytes(1, 480))
        out = os.path.join(WORK, "junk.wav")
        cases = [([source, out, "--state"], "--state needs a file"),
                 ([source, out, "--oversampling"], "--oversampling needs a factor"),
                 ([source, out, "--set"], '--set needs "Title=Value text"'),
                 ([source, out, "--gain", "3"], "unknown option --gain"),
                 ([source], "an input and an output file are needed")]
        for arguments, said in cases:
            with self.subTest(arguments=arguments[2:]):
                run = subprocess.run([RENDER, BUNDLE] + arguments, capture_output=True, text=True)
                self.assertEqual(run.returncode, 2)
                self.assertIn(said, run.stderr)
                self.assertIn("usage: varno-render", run.stderr)
        run = subprocess.run([RENDER, "--help"], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("usage: varno-render", run.stdout)
        self.assertIn("--state FILE", run.stdout)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
