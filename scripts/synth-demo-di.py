#!/usr/bin/env python3
"""Synthesises a dry DI bass take for the demo render: plucked notes of a short riff
(a decaying string tone with a bright pick attack and a little finger noise), mono,
48 kHz, 24-bit WAV. Usage: scripts/synth-demo-di.py <output.wav> [seconds]"""
import math
import random
import struct
import sys
import wave

RATE = 48000
# (MIDI note, length in beats, velocity) of one bar; the riff repeats.
RIFF = [(28, 1.0, 0.9), (28, 0.5, 0.6), (31, 0.5, 0.8), (33, 1.0, 0.95), (35, 0.5, 0.7), (33, 0.5, 0.6),
        (31, 0.5, 0.85), (26, 0.5, 0.7), (28, 1.0, 1.0), (40, 0.5, 0.5), (38, 0.5, 0.65)]
TEMPO = 110.0


def pluck(note, seconds, velocity, rng):
    """One note: harmonics of a plucked string whose upper partials die first."""
    f0 = 440.0 * 2 ** ((note - 69) / 12.0)
    n = int(seconds * RATE)
    partials = [(k, velocity / k ** 1.1, 1.2 + 0.9 * k) for k in range(1, 16) if f0 * k < RATE / 2.5]
    phases = [rng.random() * 0.3 for _ in partials]
    out = []
    for i in range(n):
        t = i / RATE
        x = 0.0
        for (k, amplitude, decay), phase in zip(partials, phases):
            x += amplitude * math.exp(-decay * t) * math.sin(2 * math.pi * f0 * k * t + phase)
        attack = min(1.0, t / 0.002)
        release = min(1.0, (n - i) / (0.015 * RATE))
        noise = velocity * 0.15 * math.exp(-t / 0.004) * (rng.random() * 2 - 1)
        out.append((x * attack + noise) * release)
    return out


def main():
    path = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 8.0
    rng = random.Random(7)
    samples = []
    beat = 60.0 / TEMPO
    while len(samples) < seconds * RATE:
        for note, beats, velocity in RIFF:
            samples += pluck(note, beats * beat, velocity, rng)
    samples = samples[: int(seconds * RATE)]
    peak = max(abs(x) for x in samples) or 1.0
    scale = 0.5 / peak  # peaks at -6 dBFS, like a DI at a sensible gain
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(3)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<i", int(round(x * scale * 8388607)))[:3] for x in samples))


if __name__ == "__main__":
    main()
