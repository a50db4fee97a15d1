"""The "Mixing mode" row's pairs as scripts/mixing-pairs.sh leaves them in a results folder:
each pair's ratio of the render's time to bare FFTW's and the pair's floor, every side its
fastest run of the pair (load only ever adds time)."""
import glob
import json
import os
import re

PAIRS = 5  # as scripts/mixing-pairs.sh runs them


def _runs(folder, pattern):
    return sorted(glob.glob(os.path.join(folder, pattern)))


def bare(path):
    """Bare FFTW's seconds for a second of mixing mode's frames, and its frames a second."""
    runs = [b for b in json.load(open(path))["benchmarks"]
            if b.get("run_type") == "iteration" and b["run_name"] == "MixingFrames" and not b.get("error_occurred")]
    return (runs[0]["cpu_time"] * 1e-3, runs[0]["frames/s"]) if runs else (None, 0)


def render(path):
    """A render's time for its input's blocks (the latency tail not counted) per second of input."""
    text = open(path).read()
    took = re.search(r"input's blocks ([0-9.]+) s", text)
    shape = re.search(r": ([0-9.]+) s at ([0-9.]+) Hz, latency ([0-9]+) samples", text)
    return float(took.group(1)) / float(shape.group(1)) if took and shape else None


def _fastest(values):
    values = [v for v in values if v]
    return min(values) if values else None


def pair(folder, run):
    """The pair's fastest render and fastest bare FFTW time, and bare FFTW's frames a second."""
    bares = [bare(path) for path in _runs(folder, f"frames-{run}-*.json")]
    renders = [render(path) for path in _runs(folder, f"mixing-shipped-{run}-*.txt")]
    return _fastest(renders), _fastest(b for b, _ in bares), max((f for _, f in bares), default=0)


def pair_floor(folder, run):
    """The floor's pieces, each its fastest over the pair's rounds: the frame's transforms with
    estimated and with measured plans, the guitar slot's band step (its hop past those
    transforms) and bare FFTW's frame, in nanoseconds a frame."""
    times = {}
    for path in _runs(folder, f"floor-{run}-*.json"):
        for b in json.load(open(path))["benchmarks"]:
            if b.get("run_type") == "iteration" and not b.get("error_occurred"):
                times[b["run_name"]] = min(times.get(b["run_name"], b["cpu_time"]), b["cpu_time"])
    estimated, measured = (times.get(f"spectral/frame/8192/measured:{m}") for m in (0, 1))
    hop, bare_frame = times.get("spectral/hop/guitar/curves"), times.get("spectral/frame/bare/8192")
    if not (estimated and measured and hop and bare_frame) or hop <= estimated:
        return None
    return estimated, measured, hop - estimated, bare_frame
