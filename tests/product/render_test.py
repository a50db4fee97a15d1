#!/usr/bin/env python3
"""Renders short inputs through the VARNO bundle with the render tool and checks the
results: finite and not silent; "OUT" at -6 dB gives 6.02 dB less; more "intensity"
gives more harmonic distortion; mixing mode delays the output by the latency it adds.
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


def render(source, name, *settings):
    target = os.path.join(WORK, name)
    command = [RENDER, BUNDLE, source, target]
    for setting in settings:
        command += ["--set", setting]
    printout = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    latency = int(re.search(r"latency (\d+) samples", printout).group(1))
    return read_float_wav(target), latency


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

    def test_mixing_mode_delays_by_the_added_latency(self):
        mixing, latency = render(self.di, "mixing.wav", "Mode=Mixing mode (Adds latency)")
        added = latency - self.latency
        self.assertGreater(added, 0)
        window = range(RATE // 2, RATE // 2 + 4096)

        def correlation(lag):
            return sum(self.default[0][i] * mixing[0][i + lag] for i in window)

        best = max([0] + list(range(max(1, added - 16), added + 16)), key=correlation)
        self.assertEqual(best, added)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
