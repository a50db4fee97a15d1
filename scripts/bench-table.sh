#!/usr/bin/env bash
# Builds the signal-processing benchmarks in a Release (-O2) tree of their own and prints
# the tables: the vector functions and the busiest SIMD kernel of each family (each SIMD
# body, the dispatched call, a scalar loop and the same loop vectorised at -O3), the packed
# real FFT against bare FFTW, the segment evaluators and the biquad cascades.
# Every benchmark runs pinned to one core (BENCH_CORE, by default the last one), in a tree of
# its own (build-bench-table: the rasteriser table's build-bench may differ in flags), and
# each benchmark process with a data folder of its own, empty, so that no row picks up FFT
# wisdom another row (or the user's sessions) left: rows give the same figures alone and in
# the table. Each row with a target is judged (scripts/bench_verdicts.py) and the table ends
# with the rows met and missed, each missed row with why.
# Benchmarks are not tests: CI only builds them.
#   BENCH_CORE=N scripts/bench-table.sh [extra Google Benchmark flags]
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=build-bench-table
CORE=${BENCH_CORE:-$(($(nproc) - 1))}
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
export BENCH_VERDICTS="$results/verdicts.tsv" BENCH_L2_BYTES
export PYTHONPATH="$PWD/scripts${PYTHONPATH:+:$PYTHONPATH}"
BENCH_L2_BYTES=$(numfmt --from=iec "$(cat "/sys/devices/system/cpu/cpu$CORE/cache/index2/size" 2>/dev/null || echo 256K)")
# Runs a benchmark process on the core with a fresh data folder (FFT wisdom, plans).
pinned() { XDG_DATA_HOME=$(mktemp -d "$results/data.XXXXXX") taskset -c "$CORE" "$@"; }
# The same in a data folder the caller names, shared by the processes given it.
pinned_in() { local folder=$1; shift; XDG_DATA_HOME=$folder taskset -c "$CORE" "$@"; }
echo "Every benchmark below ran on core $CORE alone."
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DYLIB_TESTS=OFF -DYLIB_BENCH=ON >/dev/null
cmake --build "$BUILD" -j"${BENCH_JOBS:-4}" --target bench_YVectorBench bench_YKernelBench bench_YRealFFTBench \
  bench_YSegmentBiquadBench >/dev/null

flags=(--benchmark_format=json --benchmark_min_time=0.1 --benchmark_repetitions=7
  --benchmark_enable_random_interleaving=true "$@")
pinned "$BUILD/bench/bench_YVectorBench" "${flags[@]}" >"$results/vector.json" 2>/dev/null
pinned "$BUILD/bench/bench_YKernelBench" "${flags[@]}" >"$results/kernels.json" 2>/dev/null
# The measured plans leave their wisdom in the process (bare FFTW's estimated plans of the
# same size would then take it up): they run in a process of their own.
pinned "$BUILD/bench/bench_YRealFFTBench" "${flags[@]}" --benchmark_filter=-PermPlanned >"$results/fft.json" 2>/dev/null
pinned "$BUILD/bench/bench_YRealFFTBench" "${flags[@]}" --benchmark_filter=PermPlanned >"$results/fft-planned.json" \
  2>/dev/null
pinned "$BUILD/bench/bench_YSegmentBiquadBench" "${flags[@]}" >"$results/segments.json" 2>/dev/null

python3 - "$results/vector.json" "$results/fft.json" "$results/kernels.json" "$results/segments.json" \
  "$results/fft-planned.json" <<'PY'
import json, os, sys
from bench_verdicts import judge

# The fastest of the repetitions: other load on the machine only ever adds time.
def fastest(path):
    data = json.load(open(path))
    times = {}
    for b in data["benchmarks"]:
        if b.get("run_type") == "iteration" and not b.get("error_occurred"):
            name = b["run_name"]
            times[name] = min(times.get(name, b["cpu_time"]), b["cpu_time"])
    return data["context"], times

context, vector = fastest(sys.argv[1])
# The memory-bound forms timed in turn on one set of arrays (Bandwidth/function/n): each
# form's fastest sample over the repetitions, ns per call.
paired = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "iteration" and b["run_name"].startswith("Bandwidth/") and not b.get("error_occurred"):
        _, function, n = b["run_name"].split("/")
        for form in ("O3", "sse2", "avx2", "avx512", "dispatched"):
            if form in b:
                key = f"{function}/{form}/{n}"
                paired[key] = min(paired.get(key, b[form]), b[form])
_, fft = fastest(sys.argv[2])
_, segments = fastest(sys.argv[4])
levels = {"2": "SSE2", "7": "AVX", "8": "AVX2+FMA", "9": "AVX-512 (F, BW, DQ, VL)"}
level = context.get("simd_level", "?")
print(f"Machine: {context['num_cpus']} cores, processor level {level} "
      f"({levels.get(level, 'SSE2 bodies')}); times are the fastest of 7 runs in ns per call; "
      "arrays 32-byte aligned.\n")

_, kernels = fastest(sys.argv[3])
variants = ["scalar", "O3", "sse2", "avx2", "avx512", "dispatched"]

# One row per function and size; returns the slowest dispatched call relative to the -O3
# loop where the arrays stay in the core's L2 cache, and the same where they take it whole and
# both forms stream from memory (streams: the arrays of n floats each call reads or writes, a
# read-modify-write counting twice and an array of doubles as two).
l2 = int(os.environ.get("BENCH_L2_BYTES", "262144"))
# Where paired holds a function's forms timed side by side, its memory-bound ratio and
# bandwidths come from those.
def table(title, times, functions, streams=None, paired=None):
    print(f"| {title} | n | scalar | -O3 loop | SSE2 | AVX2 | AVX-512 | dispatched | dispatched vs -O3 |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|")
    worst, worst_bound = None, None
    for f in functions:
        for n in ["64", "1024", "65536"]:
            row = [times.get(f"{f}/{v}/{n}") for v in variants]
            cells = [f"{t:.1f}" if t is not None else "n/a" for t in row]
            ratio = row[1] / row[5] if row[1] and row[5] else None
            moved = streams[f] * int(n) * 4 if streams else 0
            bound = moved >= l2
            shown = f"{ratio:.2f}x" if ratio else "n/a"
            side = (paired or {}).get(f"{f}/O3/{n}"), (paired or {}).get(f"{f}/dispatched/{n}")
            if bound and side[0] and side[1]:
                ratio = side[0] / side[1]
                shown = f"{ratio:.2f}x ({moved / side[1]:.1f} / {moved / side[0]:.1f} GB/s side by side, memory-bound)"
            elif ratio is not None and bound:
                shown += f" ({moved / row[5]:.1f} / {moved / row[1]:.1f} GB/s, memory-bound)"
            if ratio is not None and bound:
                worst_bound = (ratio, f, n) if worst_bound is None or ratio < worst_bound[0] else worst_bound
            elif ratio is not None:
                worst = (ratio, f, n) if worst is None or ratio < worst[0] else worst
            print(f"| {f} | {n} | " + " | ".join(cells) + f" | {shown} |")
    return worst, worst_bound

streams = {"Add": 3, "Multiply": 3, "AddProduct": 4, "MultiplyByConstant": 2, "ThresholdBelow": 2, "Clamp": 2,
           "SumAccurate": 1, "DotProduct": 2, "Max": 1, "MaxAbs": 1}
worst, bound = table("function", vector, list(streams), streams, paired)
print(f"\nSlowest dispatched call relative to the -O3 loop where the arrays fit the {l2 >> 10} KB L2 cache: "
      f"{worst[0]:.2f}x as fast ({worst[1]} at {worst[2]}; target: at least 1.00x): "
      + judge("vector functions, dispatched call over the -O3 loop, arrays in the L2 cache", worst[0], ">=", 1.0))
if bound:
    # Beyond the L2 cache both forms wait on the same memory: the row compares the bandwidth
    # each reaches (bytes the call reads and writes a nanosecond), equal within 5%, with the
    # forms timed in turn on the same arrays. Where the SSE2 body streams as fast as the -O3
    # loop (both 16-byte accesses) and only the AVX2 body falls behind, the gap is the
    # bandwidth this processor gives 32-byte loads on that working set (which is why the
    # two-source element-wise bodies load their packs in 16-byte halves there).
    function, size = bound[1], bound[2]
    sse2, avx2, loop = (paired.get(f"{function}/{v}/{size}") for v in ("sse2", "avx2", "O3"))
    moved = streams[function] * int(size) * 4
    why = (f"floor: the processor's bandwidth for 32-byte loads on that working set, side by side on the same "
           f"arrays: the same body in SSE2 reaches {moved / sse2:.1f} GB/s, the -O3 loop {moved / loop:.1f}, "
           f"the AVX2 body {moved / avx2:.1f}"
           if sse2 and avx2 and loop and sse2 <= loop * 1.02 and avx2 > sse2 else "")
    print(f"Where they do not (memory-bound), the dispatched call's bandwidth over the -O3 loop's, side by side: "
          f"{bound[0]:.3f}x ({function} at {size}; target: at least 0.95x, the same bandwidth within 5%): "
          + judge("vector functions, dispatched call's bandwidth over the -O3 loop's where both are memory-bound",
                  bound[0], ">=", 0.95, why=why, shown=f"{bound[0]:.3f}x"))
print()

streams = {"AddScaled": 3, "SumChannelPowersScaled": 3, "GatherStrided": 3, "PanStereo": 5, "CombineMultiply": 3,
           "ScaleThenOffsetDouble": 4, "InterpolateAtIndexRamp": 2, "ApplySpectralTilt": 3}
worst, bound = table("kernel (family)", kernels, list(streams), streams)
print(f"\nSlowest dispatched kernel relative to the -O3 loop where the arrays fit the L2 cache: {worst[0]:.2f}x as fast "
      f"({worst[1]} at {worst[2]}; target: at least 1.00x): "
      + judge("SIMD kernels, dispatched call over the -O3 loop, arrays in the L2 cache", worst[0], ">=", 1.0))
if bound:
    # Where the SSE2 body streams as fast as the -O3 loop (both 16-byte accesses) and only
    # the wider body the process dispatches to falls behind, the gap is the bandwidth this
    # processor gives 32-byte accesses on that working set, which the same body's SSE2 form shows.
    kernel, size = bound[1], bound[2]
    sse2, avx2, loop = (kernels.get(f"{kernel}/{v}/{size}") for v in ("sse2", "avx2", "O3"))
    moved = streams[kernel] * int(size) * 4
    why = (f"floor: the processor's bandwidth for 32-byte accesses on that working set: the same body in SSE2 "
           f"reaches {moved / sse2:.1f} GB/s, the -O3 loop {moved / loop:.1f}, the AVX2 body {moved / avx2:.1f}"
           if sse2 and avx2 and loop and sse2 <= loop * 1.02 and avx2 > sse2 else "")
    print(f"Where they do not (memory-bound), the dispatched kernel's bandwidth over the -O3 loop's: {bound[0]:.2f}x "
          f"({kernel} at {size}; target: at least 0.95x): "
          + judge("SIMD kernels, dispatched call's bandwidth over the -O3 loop's where both are memory-bound",
                  bound[0], ">=", 0.95, why=why))
tilt = [kernels.get(f"ApplySpectralTilt/sse2/{n}", 0) / kernels[f"ApplySpectralTilt/avx2/{n}"]
        for n in ["64", "1024", "65536"] if kernels.get(f"ApplySpectralTilt/avx2/{n}")]
if tilt:
    print(f"ApplySpectralTilt, AVX2 body against the SSE2 body: {min(tilt):.1f}x to {max(tilt):.1f}x as fast "
          "(stretch: at least 4x).\n")

print("| FFT points | FFTW forward | Perm forward | cost | out of place | cost | FFTW inverse "
      "| Perm inverse (divided by N) | cost | out of place | cost | FFTW inverse from a copy | in place over that |")
print("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
worst, worst_in_place = 0.0, 0.0
for n in [256, 512, 1024, 2048, 4096, 8192, 16384]:
    cells = []
    for kind in ["Forward", "Inverse"]:
        bare, ours, direct = fft[f"Fftw{kind}/{n}"], fft[f"Perm{kind}/{n}"], fft[f"Perm{kind}OutOfPlace/{n}"]
        cost, direct_cost = (ours / bare - 1) * 100, (direct / bare - 1) * 100
        worst_in_place, worst = max(worst_in_place, cost), max(worst, direct_cost)
        cells += [f"{bare:.0f}", f"{ours:.0f}", f"{cost:+.1f}%", f"{direct:.0f}", f"{direct_cost:+.1f}%"]
    copied = fft[f"FftwInverseFromCopy/{n}"]
    cells += [f"{copied:.0f}", f"{(fft[f'PermInverse/{n}'] / copied - 1) * 100:+.1f}%"]
    print(f"| {n} | " + " | ".join(cells) + " |")
# Where a transform's arrays fall in memory moves its time by more than the wrapper adds, so
# the judged cost is paired: both forms timed in turn on the same arrays (each form's fastest
# sample over the repetitions).
paired = {}
for b in json.load(open(sys.argv[2]))["benchmarks"]:
    if b.get("run_type") == "iteration" and b["run_name"].startswith("PairedOutOfPlace<"):
        for form in ("fftw", "perm"):
            key = (b["run_name"], form)
            paired[key] = min(paired.get(key, b[form]), b[form])
costs = {(kind, n): (paired[(f"PairedOutOfPlace<{flag}>/{n}", "perm")] / paired[(f"PairedOutOfPlace<{flag}>/{n}", "fftw")]
                     - 1) * 100 for kind, flag in (("forward", "false"), ("inverse", "true"))
         for n in (256, 512, 1024, 2048, 4096, 8192, 16384)}
(worst_kind, worst_n), paired_worst = max(costs.items(), key=lambda item: item[1])
print(f"\nLargest cost of the Perm wrapper over bare FFTW, out of place (as the STFTs run it), both timed in turn "
      f"on the same arrays: {paired_worst:+.1f}% ({worst_kind}, {worst_n} points; target: at most +10%): "
      + judge("Perm FFT wrapper over bare FFTW, out of place", paired_worst, "<=", 10, unit="%",
              shown=f"{paired_worst:+.1f}%")
      + f". Apart, as the table above times them: out of place {worst:+.1f}%, in place {worst_in_place:+.1f}%: "
      "each form on arrays of its own, where placement alone moves bare FFTW by up to half. The inverse "
      "destroys its input; \"from a copy\" is bare FFTW that first rewrites it, the one copy the in-place "
      "Perm layout needs as well.")
_, planned = fastest(sys.argv[5])
print("\n| Perm wrapper, ns per call (a process of its own) | forward, estimated | forward, measured "
      "| inverse, estimated | inverse, measured |")
print("|---:|---:|---:|---:|---:|")
for n in (8192, 65536):
    cells = [planned.get(f"PermPlanned<{kind}>/n:{n}/measured:{m}") for kind in ("false", "true") for m in (0, 1)]
    print(f"| {n} | " + " | ".join(f"{t:.0f}" if t else "n/a" for t in cells) + " |")

print("\n| segment evaluator (float) | n | scalar | -O3 loop | SSE2 | AVX2 | AVX-512 | dispatched | dispatched vs -O3 "
      "| AVX2 vs SSE2 |")
print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
worst = None
for f in ["Quadratic", "RootQuadratic", "Cubic", "Quartic", "PowerCurve", "Stairs", "Pulses", "Saw", "Triangles",
          "Sines", "LinearRamp"]:
    for n in ["64", "1024", "65536"]:
        row = [segments.get(f"{f}/{v}/{n}") for v in variants]
        cells = [f"{t:.1f}" if t is not None else "n/a" for t in row]
        ratio = row[1] / row[5] if row[1] and row[5] else None
        if ratio is not None:
            worst = ratio if worst is None else min(worst, ratio)
        wide = f"{row[2] / row[3]:.2f}x" if row[2] and row[3] else "n/a"
        print(f"| {f} | {n} | " + " | ".join(cells) + f" | {ratio:.2f}x | {wide} |")
print(f"\nSlowest dispatched evaluator relative to the -O3 loop: {worst:.2f}x as fast (target: at least 1.00x; "
      "stretch: PowerCurve and Sines at AVX2 4x their SSE2 bodies): "
      + judge("segment evaluators, dispatched call over the -O3 loop", worst, ">=", 1.0) + "\n")

print("| biquad cascade, 1024 samples | scalar | -O3 loop | SSE2 | AVX2 | AVX-512 | dispatched | dispatched vs scalar "
      "| AVX2 vs scalar |")
print("|---|---:|---:|---:|---:|---:|---:|---:|---:|")
slowest = None
for name, sections in [("Biquad1", 1), ("Biquad4", 4), ("Biquad10Paired", 10)]:
    row = [segments.get(f"{name}/{v}/1024") for v in variants]
    if row[0] and row[5]:
        slowest = row[0] / row[5] if slowest is None else min(slowest, row[0] / row[5])
    rates = [1024 * sections / t * 1e3 if t else None for t in row]
    cells = [f"{r:.0f}" if r is not None else "n/a" for r in rates]
    ratio = f"{row[0] / row[5]:.2f}x" if row[0] and row[5] else "n/a"
    wide = f"{row[0] / row[3]:.2f}x" if row[0] and row[3] else "n/a"
    print(f"| {name} | " + " | ".join(cells) + f" | {ratio} | {wide} |")
print("\nBiquad figures are million samples per second per section; \"scalar\" is the plain double direct-form loop "
      "(target: never slower; stretch: AVX2 1.5x for one section, 2x paired): "
      + judge("biquad cascades, dispatched over the plain double loop (slowest)", slowest, ">=", 1.0))
PY

# ---- Waveshaper kernels: a table of their own (bench_YWaveshaperBench) ----
cmake --build "$BUILD" -j"${BENCH_JOBS:-4}" --target bench_YWaveshaperBench >/dev/null
pinned "$BUILD/bench/bench_YWaveshaperBench" "${flags[@]}" >"$results/waveshaper.json" 2>/dev/null
python3 - "$results/waveshaper.json" <<'PY'
import json, sys
from bench_verdicts import judge

data = json.load(open(sys.argv[1]))
times = {}
for b in data["benchmarks"]:
    if b.get("run_type") == "iteration" and not b.get("error_occurred"):
        name = b["run_name"]
        times[name] = min(times.get(name, b["cpu_time"]), b["cpu_time"])

print("\nWaveshaper kernels with the even-harmonics term (Mix 0.8, k 0.3; threshold 0.3 in the "
      "threshold forms), ns per call, fastest of 7 runs:\n")
variants = ["scalar", "O3", "sse2", "avx2", "avx512", "dispatched"]
print("| kernel | n | scalar | -O3 loop | SSE2 | AVX2 | AVX-512 | dispatched | dispatched vs -O3 | AVX2 vs SSE2 |")
print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
groups = ["Soft1", "Soft2", "Soft3", "Soft4", "Clip1", "Clip2", "Clip3"]
worst = None
stretch = {}
for g in groups:
    for form in ["", "Threshold"]:
        kernel = g + form
        for n in ["64", "1024", "65536"]:
            row = [times.get(f"{kernel}/{v}/{n}") for v in variants]
            cells = [f"{t:.1f}" if t is not None else "n/a" for t in row]
            ratio = row[1] / row[5] if row[1] and row[5] else None
            wide = row[2] / row[3] if row[2] and row[3] else None
            if ratio is not None:
                worst = (ratio, kernel, n) if worst is None or ratio < worst[0] else worst
            stretch[(kernel, n)] = (ratio, wide)
            print(f"| {kernel} | {n} | " + " | ".join(cells) + " | "
                  + (f"{ratio:.2f}x" if ratio else "n/a") + " | " + (f"{wide:.2f}x" if wide else "n/a") + " |")
if worst:
    print(f"\nSlowest dispatched kernel relative to the -O3 loop: {worst[0]:.2f}x as fast ({worst[1]} at {worst[2]}; "
          "target: at least 1.00x): " + judge("waveshaper kernels, dispatched over the -O3 loop", worst[0], ">=", 1.0))
for kernel in ["Soft1", "Clip1", "Clip3", "Soft1Threshold", "Clip1Threshold", "Clip3Threshold"]:
    wide = [stretch[(kernel, n)][1] for n in ["64", "1024", "65536"] if stretch[(kernel, n)][1]]
    if wide:
        print(f"{kernel}: AVX2 copy {min(wide):.2f}x to {max(wide):.2f}x as fast as the SSE2 copy (stretch: at least 4x).")
ratios = [stretch[("Soft4Threshold", n)][0] for n in ["64", "1024", "65536"] if stretch[("Soft4Threshold", n)][0]]
if ratios:
    print(f"Soft4Threshold dispatched: {min(ratios):.2f}x to {max(ratios):.2f}x as fast as the -O3 loop (stretch: at least 2x).")
PY
# ---- end of the waveshaper kernels ----

# ---- Waveform kernels: a table of their own (bench_YWaveformBench) ----
cmake --build "$BUILD" -j3 --target bench_YWaveformBench >/dev/null
pinned "$BUILD/bench/bench_YWaveformBench" "${flags[@]}" >"$results/waveform.json" 2>/dev/null
python3 - "$results/waveform.json" <<'PY'
import json, sys
from bench_verdicts import judge

data = json.load(open(sys.argv[1]))
times = {}
for b in data["benchmarks"]:
    if b.get("run_type") == "iteration" and not b.get("error_occurred"):
        name = b["run_name"]
        times[name] = min(times.get(name, b["cpu_time"]), b["cpu_time"])

print("\nWaveform kernels (linear reads in the warps, one parameter per sample), ns per call, fastest of 7 runs:\n")
variants = ["scalar", "O3", "sse2", "avx2", "avx512", "dispatched"]
print("| kernel | n | scalar | -O3 loop | SSE2 | AVX2 | AVX-512 | dispatched | dispatched vs -O3 | AVX2 vs SSE2 |")
print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
kernels = ["ReadLinear", "ReadCubic", "OscillatorCubic", "FillPhaseRamp",
           "Warp2", "Warp6", "Warp7", "Warp19", "Warp24", "Warp29"]
misses = []
wide = {}
for kernel in kernels:
    for n in ["256", "1024", "8192"]:
        row = [times.get(f"{kernel}/{v}/{n}") for v in variants]
        cells = [f"{t:.0f}" if t is not None else "n/a" for t in row]
        ratio = row[1] / row[5] if row[1] and row[5] else None
        speedup = row[2] / row[3] if row[2] and row[3] else None
        if ratio is not None and ratio < 1.0:
            misses.append(f"{kernel} at {n} ({ratio:.2f}x)")
        wide.setdefault(kernel, []).append(speedup)
        print(f"| {kernel} | {n} | " + " | ".join(cells) + " | "
              + (f"{ratio:.2f}x" if ratio else "n/a") + " | " + (f"{speedup:.2f}x" if speedup else "n/a") + " |")
print("\nDispatched slower than the -O3 loop (target: none): " + (", ".join(misses) if misses else "none") + ": "
      + judge("waveform kernels, dispatched slower than the -O3 loop", len(misses), "<=", 0, unit=" kernels",
              shown=", ".join(misses) or "none"))
for kernel in ["Warp2", "Warp6", "Warp7"]:
    values = [v for v in wide[kernel] if v]
    if values:
        print(f"{kernel}: AVX2 body {min(values):.2f}x to {max(values):.2f}x as fast as the SSE2 body (stretch: at least 4x).")
PY
# ---- end of the waveform kernels ----

# ---- Dynamics building blocks: a table of their own (bench_YDynamicsBench) ----
cmake --build "$BUILD" -j"${BENCH_JOBS:-4}" --target bench_YDynamicsBench >/dev/null
for level in sse2 avx2; do
  YLIB_SIMD_LEVEL=$level pinned "$BUILD/bench/bench_YDynamicsBench" "${flags[@]}" >"$results/dynamics-$level.json" 2>/dev/null
done
python3 - "$results/dynamics-sse2.json" "$results/dynamics-avx2.json" <<'PY'
import json, sys
from bench_verdicts import judge

def fastest(path):
    times = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("run_type") == "iteration" and not b.get("error_occurred"):
            times[b["run_name"]] = min(times.get(b["run_name"], b["cpu_time"]), b["cpu_time"])
    return times

levels = {"SSE2": fastest(sys.argv[1]), "AVX2": fastest(sys.argv[2])}
print("\nDynamics building blocks, ns per sample (stereo frames for the engine), fastest of 7 runs, "
      "beside a plain double-precision loop of the same law:\n")
print("| block | n | plain | SSE2 | AVX2 | AVX2 vs plain |")
print("|---|---:|---:|---:|---:|---:|")
rows = [("Detector/Peak", 1024), ("Detector/Exponential", 1024), ("Detector/TrueRMS", 1024),
        ("Detector/PeakLog", 1024), ("DelayLine", 1024), ("MovingSum", 1024), ("WaveShaper", 1024),
        ("WaveShaperAA", 1024), ("EngineLinked", 64), ("EngineLinked", 1024), ("EngineUnlinked", 64),
        ("EngineUnlinked", 1024)]
for name, n in rows:
    plain = levels["AVX2"].get(f"{name}/plain/{n}")
    cells = [levels[l].get(f"{name}/lib/{n}") for l in ("SSE2", "AVX2")]
    fmt = lambda t: f"{t / n:.2f}" if t else "n/a"
    ratio = f"{plain / cells[1]:.2f}x" if plain and cells[1] else "n/a"
    print(f"| {name} | {n} | {fmt(plain)} | {fmt(cells[0])} | {fmt(cells[1])} | {ratio} |")
for name in ("EngineLinked", "EngineUnlinked"):
    t = levels["AVX2"].get(f"{name}/lib/1024")
    if t:
        print(f"{name} real-time factor at 48 kHz (AVX2, 1024-sample blocks): {1024 / 48000 * 1e9 / t:.0f}x")
PY
# ---- end of the dynamics building blocks ----

# ---- Host adapters: a 512-sample block through the VST 2 effect record against the same
# plug-in's ProcessAudio (bench_YVST2ProcessBench) ----
# The copies linked in other layouts (bench/CMakeLists.txt) for the judged rows below.
layouts=$(seq 1 11)
cmake --build "$BUILD" -j3 --target bench_YVST2ProcessBench $(printf 'bench_YVST2ProcessBench_layout%s ' $layouts) \
  >/dev/null
# Its rows are ratios of blocks a few percent apart, each the fastest of its runs: as the
# VST 3 rows, more runs than the table's other rows keep them steady on a busy machine.
pinned "$BUILD/bench/bench_YVST2ProcessBench" "${flags[@]}" --benchmark_repetitions=15 >"$results/vst2.json" 2>/dev/null
for layout in $layouts; do
  pinned "$BUILD/bench/bench_YVST2ProcessBench_layout$layout" "${flags[@]}" --benchmark_filter='^Paired' \
    >"$results/vst2-layout$layout.json" 2>/dev/null
done
python3 - "$results/vst2.json" <<'PY'
import json, sys
from bench_verdicts import judge

data = json.load(open(sys.argv[1]))
times = {}
for b in data["benchmarks"]:
    if b.get("run_type") == "iteration" and not b.get("error_occurred"):
        name = b["run_name"]
        times[name] = min(times.get(name, b["cpu_time"]), b["cpu_time"])

# The adapter, its floors and the plain call timed in turn on one adapter (PairedVST2Process):
# each form's fastest sample. Each form's own benchmark compares runs made at other times.
paired = {}
for b in data["benchmarks"]:
    if b.get("run_type") == "iteration" and b["run_name"].startswith("PairedVST2Process/"):
        for form in ("adapter", "floor", "queued", "plain"):
            key = (b["run_name"].split("/")[1], form)
            paired[key] = min(paired.get(key, b[form]), b[form])

print("\nVST 2 block (gain plug-in, 512 samples), ns per block, fastest samples of the forms timed in turn on one "
      "adapter (15 runs):\n")
print("| note events | processReplacing | ProcessAudio | adapter's cost | floor of any adapter | the floor with the "
      "queue | bundle's library |")
print("|---:|---:|---:|---:|---:|---:|---:|")
for events in ["0", "2"]:
    adapter, plain, floor, queued = (paired.get((events, form)) for form in ("adapter", "plain", "floor", "queued"))
    bundle = times.get(f"BundleProcess/{events}")
    cost, floor_cost, queued_cost = (f"{(t / plain - 1) * 100:+.1f}%" if t and plain else "n/a"
                                     for t in (adapter, floor, queued))
    print(f"| {events} | {adapter:.0f} | {plain:.0f} | {cost} | {floor_cost} | {queued_cost} | "
          + (f"{bundle:.0f}" if bundle else "n/a") + " |")
print("\nTarget: processReplacing at most 5% above ProcessAudio. The floor: the host asked for its process level "
      "and its time information (the block's offline state and transport), the host's events read and handed to "
      "the plug-in's own entry for host MIDI, then ProcessAudio; with the queue: the events carried from the host's "
      "call to the block in a queue that any thread may fill, as hosts may call effProcessEvents off the block's "
      "thread.")
PY
# ---- end of the host adapters ----
# ---- FFT block convolver: a table of its own (bench_YConvolverBench) ----
cmake --build "$BUILD" -j3 --target bench_YConvolverBench >/dev/null
pinned "$BUILD/bench/bench_YConvolverBench" "${flags[@]}" >"$results/convolver.json" 2>/dev/null
python3 - "$results/convolver.json" <<'PY'
import json, sys
from bench_verdicts import judge

times = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "iteration" and not b.get("error_occurred"):
        times[b["run_name"]] = min(times.get(b["run_name"], b["cpu_time"]), b["cpu_time"])

print("\nFFT block convolver (YFIRKernel::Convolve, one channel), ns per sample, fastest of 7 runs, beside a bare "
      "FFTW overlap-add of the same FFT length and delay and a direct convolution loop built at -O3:\n")
print("| taps | host block | Convolve | bare overlap-add | Convolve vs bare | direct -O3 | Convolve speed-up over direct |")
print("|---:|---:|---:|---:|---:|---:|---:|")
worst = 0.0
for taps in (1025, 2049):
    for block in (64, 512):
        key = f"taps:{taps}/block:{block}"
        ours, bare, direct = (times.get(f"{name}/{key}") for name in ("Convolve", "FftwOverlapAdd", "DirectO3"))
        if not (ours and bare and direct):
            continue
        worst = max(worst, ours / bare)
        print(f"| {taps} | {block} | {ours / block:.2f} | {bare / block:.2f} | {ours / bare:.2f}x | "
              f"{direct / block:.2f} | {direct / ours:.1f}x |")
print(f"\nLargest cost over the bare overlap-add: {worst:.2f}x (target: at most 1.25x): "
      + judge("FFT block convolver over a bare overlap-add", worst, "<=", 1.25))
PY
# ---- end of the FFT block convolver ----
# ---- STFT frames and the side chain: a table of their own (bench_YSpectralBench, bench_YSideChainBench) ----
cmake --build "$BUILD" -j"${BENCH_JOBS:-4}" --target bench_YSpectralBench bench_YSideChainBench >/dev/null
pinned "$BUILD/bench/bench_YSpectralBench" "${flags[@]}" >"$results/spectral.json" 2>/dev/null
pinned "$BUILD/bench/bench_YSideChainBench" "${flags[@]}" >"$results/sidechain.json" 2>/dev/null
python3 - "$results/spectral.json" "$results/sidechain.json" <<'PY'
import json, sys
from bench_verdicts import judge

def fastest(path):
    times = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("run_type") == "iteration" and not b.get("error_occurred"):
            times[b["run_name"]] = min(times.get(b["run_name"], b["cpu_time"]), b["cpu_time"])
    return times

spectral, side = fastest(sys.argv[1]), fastest(sys.argv[2])
print("\nOne STFT frame of one channel with a copying frame callback against bare FFTW r2c + c2r of N, "
      "ns per frame, fastest of 7 runs:\n")
print("| N | FFTW r2c + c2r | STFT frame, overlap 0.5 | ratio | STFT frame, overlap 0.875 | ratio |")
print("|---:|---:|---:|---:|---:|---:|")
worst = 0.0
for n in [256, 512, 1024, 2048, 4096, 8192]:
    bare = spectral.get(f"FftwRoundTrip/{n}")
    cells = []
    for name in ("StftFrameHalf", "StftFrameSevenEighths"):
        t = spectral.get(f"{name}/{n}")
        ratio = t / bare if t and bare else None
        worst = max(worst, ratio or 0.0)
        cells += [f"{t:.0f}" if t else "n/a", f"{ratio:.2f}x" if ratio else "n/a"]
    print(f"| {n} | {bare:.0f} | " + " | ".join(cells) + " |")
print(f"\nLargest STFT frame cost relative to bare FFTW: {worst:.2f}x (target: at most 1.5x; stretch: 1.25x): "
      + judge("STFT frame over bare FFTW r2c + c2r", worst, "<=", 1.5) + "\n")

print("| side chain, ns per sample | n | plain double loop | library | library vs plain |")
print("|---|---:|---:|---:|---:|")
slowest = None
for name in ("SideChain", "Equalizer"):
    for n in (64, 1024):
        plain, lib = side.get(f"{name}Plain/{n}"), side.get(f"{name}Library/{n}")
        if plain and lib:
            slowest = plain / lib if slowest is None else min(slowest, plain / lib)
        ratio = f"{plain / lib:.2f}x" if plain and lib else "n/a"
        print(f"| {name} | {n} | {plain / n:.2f} | {lib / n:.2f} | {ratio} |")
print("\nSideChain: every stage on (pre-filters, limits, six-band equaliser with cuts, three-phase, gain); "
      "Equalizer: six bands, both cuts at 36 dB per octave (target: never slower than the plain loop): "
      + judge("side chain and equaliser, plain loop over the library (slowest)", slowest, ">=", 1.0))
PY
# ---- end of the STFT frames and the side chain ----
# ---- Oversampling resampler: a table of its own (bench_YOversamplerBench) ----
cmake --build "$BUILD" -j"${BENCH_JOBS:-3}" --target bench_YOversamplerBench >/dev/null
pinned "$BUILD/bench/bench_YOversamplerBench" "${flags[@]}" >"$results/oversampler.json" 2>/dev/null
python3 - "$results/oversampler.json" <<'PY'
import json, sys
from bench_verdicts import judge

times = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "iteration" and not b.get("error_occurred"):
        times[b["run_name"]] = min(times.get(b["run_name"], b["cpu_time"]), b["cpu_time"])

block_seconds = 512 / 44100
print("\nOversampling resampler, up- plus down-sampling of a stereo pair in 512-sample blocks at 44.1 kHz, "
      "us per block, fastest of 7 runs:\n")
# "HQ transforms": the FFTW transforms HQ runs, bare, with the same plans; HQ less them is the
# resampler's own work (spectrum products, the blocks' copies, overlap-add, the cleared down
# buffer, and the benchmark's copy of the up buffer into the down buffer).
print("| factor | HQ | HQ transforms, bare FFTW | HQ beside its transforms | polyphase FIR, same taps, -O3 "
      "| HQ vs polyphase | normal quality | HQ real-time multiple |")
print("|---:|---:|---:|---:|---:|---:|---:|---:|")
worst = None
for factor in [2, 4, 8]:
    hq, transforms, poly, normal = (times.get(n) for n in (f"Resampler/HQ/{factor}", f"Transforms/{factor}",
                                                            f"Polyphase/{factor}", f"Resampler/Normal/{factor}"))
    ratio = poly / hq if hq and poly else None
    if ratio is not None:
        worst = ratio if worst is None else min(worst, ratio)
    fmt = lambda t: f"{t / 1e3:.1f}" if t else "n/a"
    multiple = f"{block_seconds * 1e9 / hq:.0f}x" if hq else "n/a"
    print(f"| {factor} | {fmt(hq)} | {fmt(transforms)} | {fmt(hq - transforms if hq and transforms else None)} | "
          f"{fmt(poly)} | " + (f"{ratio:.2f}x" if ratio else "n/a") + f" | {fmt(normal)} | {multiple} |")
if worst is not None:
    print(f"\nSlowest HQ resampler relative to the polyphase FIR: {worst:.2f}x as fast (target: at least 1.00x): "
          + judge("HQ oversampling resampler over a polyphase FIR", worst, ">=", 1.0))
PY
# ---- end of the oversampling resampler ----
# ---- Preset folder file: cached against full load (bench_YPresetManagerBench) ----
cmake --build "$BUILD" -j"${BENCH_JOBS:-4}" --target bench_YPresetManagerBench >/dev/null
pinned "$BUILD/bench/bench_YPresetManagerBench" "${flags[@]}" >"$results/presets.json" 2>/dev/null
python3 - "$results/presets.json" <<'PY'
import json, sys
from bench_verdicts import judge

times = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "iteration" and not b.get("error_occurred"):
        times[b["run_name"]] = min(times.get(b["run_name"], b["cpu_time"]), b["cpu_time"])
cached, full = times.get("PresetLoadCached"), times.get("PresetLoadFull")
if cached and full:
    print("\n| preset folder file, 1,000 presets | cached LoadXML | full load | cached vs full |")
    print("|---|---:|---:|---:|")
    print(f"| ns per call | {cached:.0f} | {full:.0f} | {full / cached:.0f}x |")
    print(f"\nCached LoadXML {full / cached:.0f}x as fast as a full load (target: at least 100x): "
          + judge("preset folder file, cached LoadXML over a full load", full / cached, ">=", 100))
PY
# ---- end of the preset folder file ----
# ---- Module host: VARNO's six modules and six empty ones through the graph (bench_YModularGraphBench) ----
cmake --build "$BUILD" -j3 --target bench_YModularGraphBench >/dev/null
pinned "$BUILD/bench/bench_YModularGraphBench" "${flags[@]}" >"$results/modular.json" 2>/dev/null
python3 - "$results/modular.json" <<'PY'
import json, sys
from bench_verdicts import judge

times = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "iteration" and not b.get("error_occurred"):
        times[b["run_name"]] = min(times.get(b["run_name"], b["cpu_time"]), b["cpu_time"])

for label, graph_name, loop_name in (("VARNO's six modules", "GraphOfSixModules", "SixModulesInALoop"),
                                     ("six empty modules", "GraphOfSixEmptyModules", "SixEmptyModulesInALoop")):
    print(f"\nModule host, {label} on routing bus 0, stereo at 48 kHz, ns per block, fastest of 7 runs:\n")
    print("| n | graph | modules in a plain loop | graph overhead | graph real-time factor |")
    print("|---:|---:|---:|---:|---:|")
    for n in (64, 512):
        graph, loop = times.get(f"{graph_name}/{n}"), times.get(f"{loop_name}/{n}")
        if graph and loop:
            print(f"| {n} | {graph:.0f} | {loop:.0f} | {(graph / loop - 1) * 100:+.1f}% | {n / 48000 * 1e9 / graph:.0f}x |")
bare = times.get("GraphWithoutSlotMeters/512")
if bare:
    print(f"\nVARNO's six modules without slot meters, 512 samples: {bare:.0f} ns.")
empty = times.get("GraphOfSixEmptyModules/512")
print("\nTargets (six empty modules): overhead at most +10% at 512 samples (judged with the adapters below); "
      "the graph at least 3000x real time: "
      + judge("module graph of six empty modules, real-time factor at 512 samples",
              512 / 48000 * 1e9 / empty if empty else None, ">=", 3000, shown=f"{512 / 48000 * 1e9 / empty:.0f}x"
              if empty else None))
PY
# ---- end of the module host ----

# ---- Spectrum analyser: a table of its own (bench_YAnalyzerBench) ----
cmake --build "$BUILD" -j"${BENCH_JOBS:-3}" --target bench_YAnalyzerBench >/dev/null
pinned "$BUILD/bench/bench_YAnalyzerBench" "${flags[@]}" >"$results/analyser.json" 2>/dev/null
python3 - "$results/analyser.json" <<'PY'
import json, sys
from bench_verdicts import judge

data = json.load(open(sys.argv[1]))
times = {}
for b in data["benchmarks"]:
    if b.get("run_type") == "iteration" and not b.get("error_occurred"):
        name = b["run_name"]
        times[name] = min(times.get(name, b["cpu_time"]), b["cpu_time"])

reference = times["ReferenceFrame"]
print("\nSpectrum analyser, stereo at 48 kHz, N 4096, overlap 0.75, four accumulators; PushAudio of one hop "
      "(1024 samples) against the bare work of its frames (window, FFTW r2c, -O3 magnitudes), fastest of 7 runs:\n")
print("| levels | PushAudio ns | frames per hop | bare frames ns | cost | display refresh ns (RefreshCurves, 4 slots) |")
print("|---:|---:|---:|---:|---:|---:|")
worst = 0.0
for levels, frames in [(1, 1.0), (5, 1.9375)]:
    push = times[f"PushAudio/{levels}"]
    bare = reference * frames
    print(f"| {levels} | {push:.0f} | {frames} | {bare:.0f} | {push / bare:.2f}x | {times[f'DisplayRefresh/{levels}']:.0f} |")
    worst = max(worst, push / bare)
print("\nTarget: PushAudio at most 1.5x the bare frames: "
      + judge("spectrum analyser PushAudio over its bare frames (one and five levels)", worst, "<=", 1.5))
PY
# ---- end of the spectrum analyser ----
# ---- Effect modules: each module's block beside its bare core (bench_YEffectModuleBench) ----
cmake --build "$BUILD" -j"${BENCH_JOBS:-3}" --target bench_YEffectModuleBench >/dev/null
pinned "$BUILD/bench/bench_YEffectModuleBench" "${flags[@]}" >"$results/modules.json" 2>/dev/null
python3 - "$results/modules.json" <<'PY'
import json, sys
from bench_verdicts import judge

times, realtime, measured = {}, {}, {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "iteration" and not b.get("error_occurred"):
        name = b["run_name"]
        if b["cpu_time"] <= times.get(name, b["cpu_time"]):
            times[name], realtime[name] = b["cpu_time"], b.get("realtime")
        measured[name] = b.get("measured")

print("\nEffect modules, a stereo block of 512 samples at 48 kHz, us per block, fastest of 7 runs, beside the "
      "core called bare (-O3 gain-pan loop, waveshaper, dynamics engine):\n")
print("| module | module block | core bare | overhead | real-time 1x | real-time 8x |")
print("|---|---:|---:|---:|---:|---:|")
for name in ("volpan", "saturator", "dynamics", "chain"):
    block, core = times.get(f"{name}/module/1"), times.get(f"{name}/core/1")
    fmt = lambda t: f"{t / 1e3:.2f}" if t else "n/a"
    rt = lambda key: f"{realtime[key]:.0f}x" if realtime.get(key) else "n/a"
    cost = f"{(block / core - 1) * 100:+.0f}%" if block and core else "n/a"
    print(f"| {name} | {fmt(block)} | {fmt(core)} | {cost} | {rt(f'{name}/module/1')} | {rt(f'{name}/module/8')} |")
# The floor of the chain at 8x: its four modules' processing at the processing rate and
# its four HQ resamplers' transforms (bare FFTW with the plans the chain takes: the
# benchmark says whether they were measured).
processing, transforms = realtime.get("chain/processing/8"), realtime.get("chain/transforms/8")
plans = "measured" if measured.get("chain/transforms/8") else "estimated"
floor8 = 1 / (1 / processing + 1 / transforms) if processing and transforms else None
floor8_note = (f"floor {floor8:.1f}x: the four modules' processing at 8x the rate {processing:.0f}x real time, and "
               f"their four HQ resamplers' transforms, bare FFTW with {plans} plans, {transforms:.0f}x"
               if floor8 else "")
print("\nTargets: module overhead over its core at most 10% (+20% for volpan and saturator, judged with the adapters "
      "below); the chain at least 300x real time at 1x and 40x at 8x" + (f" (the 8x chain's {floor8_note})." if floor8
                                                                        else "."))
block, core = times.get("dynamics/module/1"), times.get("dynamics/core/1")
judge("dynamics module over its core", (block / core - 1) * 100 if block and core else None, "<=", 10, unit="%")
for factor, target in (("1", 300), ("8", 40)):
    why = ""
    if factor == "8" and floor8:
        chain8 = realtime.get("chain/module/8")
        # The chain's time a block beyond its floor, when the floor lies above the target.
        # A block: 512 samples at 48 kHz, 10.67 ms of audio.
        rest = (f"; the chain's {(1 / chain8 - 1 / floor8) * 512 / 48000 * 1e6:.0f} us a block beyond it are the "
                "block path and the HQ resamplers' work beside their transforms (spectrum products, the blocks' "
                "copies into the transforms, the overlap-add, the cleared down buffers)" if chain8 else "")
        why = floor8_note if floor8 < target else f"work left (the {floor8_note} lies above the target{rest})"
    judge(f"effect chain (module), real-time factor at {factor}x", realtime.get(f"chain/module/{factor}"), ">=", target,
          why=why)
PY
# ---- end of the effect modules ----
# ---- Graphics images: readers, whole-bitmap operations, waveform, spectrogram (bench_YImageBench) ----
cmake --build "$BUILD" -j"${BENCH_JOBS:-3}" --target bench_YImageBench >/dev/null
pinned "$BUILD/bench/bench_YImageBench" "${flags[@]}" >"$results/images.json" 2>/dev/null
python3 - "$results/images.json" <<'PY'
import json, sys
from bench_verdicts import judge

times = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "iteration" and not b.get("error_occurred"):
        name = b["run_name"]
        value = b["real_time"] if name.startswith("Spectrogram") else b["cpu_time"]
        times[name] = min(times.get(name, value), value)

print("\nGraphics images, 1024 x 1024 pictures, fastest of the runs (us; spectrogram ms):\n")
print("| operation | ours | anchor | ours vs anchor | target |")
print("|---|---:|---:|---:|---|")
rows = [("ReadPNG", "BarePNG", "bare libpng", "at most 1.1x"),
        ("ReadJPEG", "BareJPEG", "bare libjpeg-turbo", "at most 1.1x"),
        ("ReadYIMG", "BareYIMG", "bare zlib, YIMG type 0", "at most 1.1x"),
        ("Halve", "HalveReference", "-O3 loop", "never slower"),
        ("Colorize", "ColorizeReference", "-O3 loop", "never slower"),
        ("Bleed", "BleedReference", "-O3 loop", "never slower"),
        ("Waveform", "WaveformReference", "-O3 min/max, 10 M frames", "at most 1.2x"),
        ("Spectrogram/1/real_time", "SpectrogramReference/real_time", "bare FFTW, 1,000 blocks", "at most 4x")]
limits = {"at most 1.1x": 1.1, "never slower": 1.0, "at most 1.2x": 1.2, "at most 4x": 4.0}
for ours, anchor, label, target in rows:
    a, b = times.get(ours), times.get(anchor)
    if a and b:
        verdict = judge(f"graphics image {ours.split('/')[0]} over {label}", a / b, "<=", limits[target])
        print(f"| {ours.split('/')[0]} ({label}) | {a:.0f} | {b:.0f} | {a / b:.2f}x | {target}: {verdict} |")
one = times.get("Spectrogram/1/real_time")
if one:
    print("\n| spectrogram tasks | ms | speed-up |")
    print("|---:|---:|---:|")
    for n in (1, 2, 4, 8):
        t = times.get(f"Spectrogram/{n}/real_time")
        if t:
            print(f"| {n} | {t:.1f} | {one / t:.2f}x |")
PY
# ---- end of the graphics images ----
# ---- perfdsp: the signal-processing rows of the performance issue (detectors, spectral hop, analyser levels,
# random modulators, VARNO "Mixing mode") ----
cmake --build "$BUILD" -j"${BENCH_JOBS:-4}" --target bench_YDynamicsBench bench_YSpectralDynamicsBench \
  bench_YAnalyzerBench bench_YModulatorBench VARNO_vst3 varno-render >/dev/null
for name in Dynamics SpectralDynamics Analyzer Modulator; do
  # The spectral frame with measured plans leaves their wisdom in the process: it runs apart.
  apart=()
  [ "$name" = SpectralDynamics ] && apart=(--benchmark_filter=-measured:1)
  pinned "$BUILD/bench/bench_Y${name}Bench" "${flags[@]}" "${apart[@]}" >"$results/perfdsp-$name.json" 2>/dev/null
done
pinned "$BUILD/bench/bench_YSpectralDynamicsBench" "${flags[@]}" --benchmark_filter=measured:1 \
  >"$results/perfdsp-SpectralFrameMeasured.json" 2>/dev/null
mixing=n/a
if python3 scripts/synth-demo-di.py "$results/di.wav" 8 >/dev/null 2>&1; then
  mixing=$(pinned "$BUILD/tools/varno-render" "$BUILD/VARNO.vst3" "$results/di.wav" "$results/mixing.wav" \
    --set "Mode=Mixing mode (Adds latency)" 2>/dev/null | sed -n "s/^input's blocks.*real-time factor \([0-9.]*\)x.*/\1/p")
fi
python3 - "$results" "${mixing:-n/a}" <<'PY'
import json, os, sys
from bench_verdicts import judge

def fastest(name):
    times = {}
    for b in json.load(open(os.path.join(sys.argv[1], f"perfdsp-{name}.json")))["benchmarks"]:
        if b.get("run_type") == "iteration" and not b.get("error_occurred"):
            times[b["run_name"]] = min(times.get(b["run_name"], b["cpu_time"]), b["cpu_time"])
    return times

dyn, spectral, ana, mod = (fastest(n) for n in ("Dynamics", "SpectralDynamics", "Analyzer", "Modulator"))
ratio = lambda a, b: a / b if a and b else None
rows = []
for label, name in [("peak linear", "Peak"), ("exponential", "Exponential"), ("true RMS", "TrueRMS")]:
    rows.append((f"level detector, {label}: plain loop over library", 
                 ratio(dyn.get(f"Detector/{name}/plain/1024"), dyn.get(f"Detector/{name}/lib/1024")), ">=", 1.0))
rows.append(("moving sum: plain loop over library",
             ratio(dyn.get("MovingSum/plain/1024"), dyn.get("MovingSum/lib/1024")), ">=", 1.0))
# The hop's work past its transforms is the 1,024 bands' step (band map, two smoothers,
# detectors, transfer curve), the same at any N: at N = 512 it sets the hop's floor.
hop_floor = {}
if all(spectral.get(k) for k in ("spectral/hop/0", "spectral/fft/512", "spectral/hop/4", "spectral/fft/8192")):
    bands = {q: spectral[f"spectral/hop/{q}"] - spectral[f"spectral/fft/{n}"] for q, n in ((0, 512), (4, 8192))}
    fft512 = spectral["spectral/fft/512"]
    hop_floor["spectral dynamics hop over its FFT pair, N=512"] = (
        f"floor: the 1,024 bands' step a hop, {bands[0] / 1e3:.1f} us past the FFT pair at N=512 "
        f"({bands[4] / 1e3:.1f} us at N=8192), over that pair's {fft512 / 1e3:.2f} us; "
        "only a cheaper band step moves it")
rows.append(("spectral dynamics hop over its FFT pair, N=512",
             ratio(spectral.get("spectral/hop/0"), spectral.get("spectral/fft/512")), "<=", 2.0))
rows.append(("spectral dynamics hop over its FFT pair, N=8192",
             ratio(spectral.get("spectral/hop/4"), spectral.get("spectral/fft/8192")), "<=", 1.5))
# Five levels analyse 1 + 1/2 + 1/4 + 1/8 + 1/16 frames a hop where one level analyses one
# (each frame's work the same: a mono hop of one level, without the stereo mix), and each
# level but the last filters its frame's fresh samples through the half-band sections
# (1 + 1/2 + 1/4 + 1/8 steps a hop): together the floor of the five levels over one.
if all(ana.get(k) for k in ("PushAudio/1", "PushAudio/5", "PushAudioMono/1", "HalfBandStep")):
    one, frame, step = ana["PushAudio/1"], ana["PushAudioMono/1"], ana["HalfBandStep"]
    floor = one + (1.9375 - 1) * frame + 1.875 * step
    hop_floor["analyser PushAudio, five levels over one"] = (
        ("floor" if floor / one > 1.5 else "work left") + f": five levels analyse 1.9375 frames a hop where one "
        f"analyses 1 (a frame {frame / 1e3:.2f} us) and filter 1,920 samples through the four half-band sections "
        f"(1.875 steps of {step / 1e3:.2f} us); over one level's hop of {one / 1e3:.2f} us that is {floor / one:.2f}x, "
        f"and the five levels' hop took {ana['PushAudio/5'] / 1e3:.2f} us against that floor's {floor / 1e3:.2f} us")
rows.append(("analyser PushAudio, five levels over one",
             ratio(ana.get("PushAudio/5"), ana.get("PushAudio/1")), "<=", 1.5))
for n in (1, 8, 32):
    rows.append((f"random modulators over the shape modulator, N={n}, 256-sample slices",
                 ratio(mod.get(f"random/{n}/256"), mod.get(f"shape/{n}/256")), "<=", 1.5))
mixing = sys.argv[2]
print("\nThe signal-processing rows of the performance issue, fastest of the repetitions (ratios within one run):\n")
print("| row | now | target | |")
print("|---|---:|---:|---|")
for label, value, sense, target in rows:
    print(f"| {label} | " + (f"{value:.2f}x" if value else "n/a") + f" | {sense} {target:.1f}x | "
          + judge(label, value, sense, target, why=hop_floor.get(label, "")) + " |")
mixing = float(mixing) if mixing not in ("", "n/a") else None
print(f"| VARNO \"Mixing mode\" at 1x, 48 kHz stereo, real-time factor of the input (varno-render) | "
      + (f"{mixing:.1f}x" if mixing else "n/a") + " | >= 20x | "
      + judge("VARNO \"Mixing mode\" at 1x, real-time factor (varno-render)", mixing, ">=", 20) + " |")
PY
# ---- end of perfdsp ----
# ---- perfhost: adapters, module host and effect modules against the issue's targets ----
cmake --build "$BUILD" -j"${BENCH_JOBS:-4}" --target bench_YVST3ProcessBench \
  $(printf 'bench_YVST3ProcessBench_layout%s ' $layouts) >/dev/null
# Its rows are ratios of blocks a few percent apart, each the fastest of its runs: more runs
# than the table's other rows keep them steady on a busy machine.
pinned "$BUILD/bench/bench_YVST3ProcessBench" "${flags[@]}" --benchmark_repetitions=15 >"$results/vst3.json" 2>/dev/null
for layout in $layouts; do
  pinned "$BUILD/bench/bench_YVST3ProcessBench_layout$layout" "${flags[@]}" --benchmark_filter='^Paired' \
    >"$results/vst3-layout$layout.json" 2>/dev/null
done
python3 - "$results/vst3.json" "$results/vst2.json" "$results/modular.json" "$results/modules.json" "$results" <<'PY'
import glob, json, os, sys
from bench_verdicts import judge

def fastest(path):
    times = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("run_type") == "iteration" and not b.get("error_occurred"):
            times[b["run_name"]] = min(times.get(b["run_name"], b["cpu_time"]), b["cpu_time"])
    return times

# The adapter rows take the paired benchmarks (Paired*): the adapter's block, its floors and the
# plain call timed in turn on one plug-in, each form's fastest sample; each form's own benchmark
# compares runs made at other times, which the machine's load moves by more than the adapter adds.
# The judged module graph rows alike: the graph and the plain loop in turn on one host.
def paired(path):
    best = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("run_type") == "iteration" and b["run_name"].startswith("Paired") and not b.get("error_occurred"):
            for form in ("adapter", "required", "floor", "queued", "plain", "graph", "loop"):
                if form in b:
                    key = f"{b['run_name']}:{form}"
                    best[key] = min(best.get(key, b[form]), b[form])
    return best

vst3, vst2, modular, modules = (fastest(p) for p in sys.argv[1:5])
p3, p2, pm = paired(sys.argv[1]), paired(sys.argv[2]), paired(sys.argv[3])
# The link's layout alone moves the adapter rows by about their margin: the same code is timed
# in twelve layouts, the program and its copies linked with unused code between the benchmark's
# code and the library's and between the hosts layer and the layers below it. Each adapter row
# shows its form in the layout at the median of the twelve (the higher of the middle two) and
# names the range over them.
layouts = {"3": [p3], "2": [p2]}
for version in layouts:
    layouts[version] += [paired(f) for f in sorted(glob.glob(os.path.join(sys.argv[5], f"vst{version}-layout*.json")))]

def costs(version, name, form):
    """form over the plain call in each layout, in percent, with the layout's index, sorted."""
    return sorted(((l[f"{name}:{form}"] / l[f"{name}:plain"] - 1) * 100, i)
                  for i, l in enumerate(layouts[version]) if l.get(f"{name}:{form}") and l.get(f"{name}:plain"))

def at_median(version, name, form):
    """The form and the plain call in the layout at the median of the layouts."""
    ranked = costs(version, name, form)
    if not ranked:
        return None, None
    layout = layouts[version][ranked[len(ranked) // 2][1]]
    return layout[f"{name}:{form}"], layout[f"{name}:plain"]

def spread(version, name, form):
    ranked = costs(version, name, form)
    return f"{ranked[0][0]:+.1f}% to {ranked[-1][0]:+.1f}%" if ranked else "n/a"

def added(version, name, form, base):
    """What form adds to base in each layout, ns a block: the median of the layouts."""
    differences = sorted(l[f"{name}:{form}"] - l[f"{name}:{base}"] for l in layouts[version]
                         if l.get(f"{name}:{form}") and l.get(f"{name}:{base}"))
    return differences[len(differences) // 2] if differences else None

rows = [("VST 3 process over ProcessAudio, values scheduled alike (4 points, 2 events)",
         *at_median("3", "PairedVST3Process", "adapter"), "at most +5%"),
        ("VST 3 process over ProcessAudio, values set before the block (the host's points at sample 0)",
         *at_median("3", "PairedVST3ProcessValuesAtStart", "adapter"), "at most +10%"),
        ("VST 3 process with the points 128 samples apart over ProcessAudio with the values set before the block",
         vst3.get("VST3Process"), vst3.get("PlainProcessAudio"), "(the four sample-accurate slices the points ask for)"),
        ("floor of any VST 3 adapter, values scheduled alike: the host's lists read and handed to the plug-in's "
         "own entries", *at_median("3", "PairedVST3Process", "floor"), "(the floor)"),
        ("floor of any VST 3 adapter, values set before the block",
         *at_median("3", "PairedVST3ProcessValuesAtStart", "floor"), "(the floor)"),
        ("the steps a VST 3 process call must take, written out plainly, values scheduled alike: the floor with "
         "the input checks, the transport and the bus check", *at_median("3", "PairedVST3Process", "required"),
         "(the floor)"),
        ("the steps a VST 3 process call must take, written out plainly, values set before the block",
         *at_median("3", "PairedVST3ProcessValuesAtStart", "required"), "(the floor)"),
        ("VST 2 processReplacing over ProcessAudio, no events", *at_median("2", "PairedVST2Process/0", "adapter"),
         "at most +5%"),
        ("VST 2 processReplacing over ProcessAudio, two events", *at_median("2", "PairedVST2Process/2", "adapter"),
         "at most +5%"),
        ("module graph over the same six empty modules in a loop, 512, timed in turn on one host",
         pm.get("PairedGraph/empty:1/block:512:graph"), pm.get("PairedGraph/empty:1/block:512:loop"), "at most +10%"),
        ("module graph without slot meters over the same six empty modules, 512",
         modular.get("GraphOfSixEmptyModulesWithoutSlotMeters/512"), modular.get("SixEmptyModulesInALoop/512"),
         "(the host's own part)"),
        ("module graph over VARNO's six modules in a loop, 512, timed in turn on one host",
         pm.get("PairedGraph/empty:0/block:512:graph"), pm.get("PairedGraph/empty:0/block:512:loop"), "at most +10%"),
        ("volume/panorama module over its core", modules.get("volpan/module/1"), modules.get("volpan/core/1"),
         "at most +20%"),
        ("saturator module over its core", modules.get("saturator/module/1"), modules.get("saturator/core/1"),
         "at most +20%")]
print("\nAdapters, module host and effect modules, ns per 512-sample block, fastest of the runs (the adapter rows "
      f"and their floors: in the layout at the median of {len(layouts['3'])} links of the same code):\n")
# A host sends values set before the block as points at sample 0: the plug-in runs one slice,
# as the plain call does. Points within the block ask for a sample-accurate slice each: the
# row with them spread over the block against the plain call without them shows what those
# slices cost (not the adapter's part, which the row with the values scheduled alike shows).
# The floor rows read the same host lists through their interfaces and hand them to the
# plug-in's own entries (its host-value locks taken once, the schedule, the MIDI queue) with
# none of the adapter's checks. The required rows add the steps every safe adapter takes (the
# sample count, each point's offset and value held to the block and the range, the automation
# the plug-in sends itself, the values waiting, the transport, each note's channel, pitch and
# velocity, the buses, the MIDI output, the guard), written out plainly in one function: a
# missed adapter row is held when those steps alone miss the target, and names what the
# adapter adds to them.
whys = {}
for (row, _, _, target), floor_row, required_row, name in ((rows[0], rows[3], rows[5], "PairedVST3Process"),
                                                           (rows[1], rows[4], rows[6], "PairedVST3ProcessValuesAtStart")):
    (_, bare, plain, _), (_, required, required_plain, _) = floor_row, required_row
    if bare and plain and required and required_plain:
        floor_cost, required_cost = (bare / plain - 1) * 100, (required / required_plain - 1) * 100
        held = required_cost > float(target[len("at most +"):-1])
        whys[row] = (("held at the floor" if held else "work left") + ": the floor any adapter pays, the host's "
                     "points and events read through its interfaces and handed to the plug-in's own entries (its "
                     f"host-value locks, the schedule, the MIDI queue), is {floor_cost:+.1f}% ({bare - plain:.0f} ns "
                     f"a block); with the steps every safe adapter takes, written out plainly, {required_cost:+.1f}% "
                     f"({required - required_plain:.0f} ns); the adapter, which takes those steps in its own "
                     f"functions with its bookkeeping (the block's audio-thread mark), adds "
                     f"{added('3', name, 'adapter', 'required'):.0f} ns to them; the {len(layouts['3'])} layouts of "
                     f"the same code read {spread('3', name, 'adapter')} (the floor {spread('3', name, 'floor')}, "
                     f"the steps {spread('3', name, 'required')})")
# The VST 2 floor: the host asked for its process level and its time information (the only
# source of a block's offline state and transport, so every block asks), the host's event list
# read and each MIDI event handed to the plug-in's own entry for host MIDI, then ProcessAudio.
# Hosts may call effProcessEvents off the thread that runs the blocks, so an adapter carries the
# events to the block in a queue that any thread may fill (its lock and copies): the floor with
# the queue. The adapter adds to that its entries and the transport it fills.
for events, row in (("0", rows[7][0]), ("2", rows[8][0])):
    name = f"PairedVST2Process/{events}"
    (bare, plain), (queued, _) = at_median("2", name, "floor"), at_median("2", name, "queued")
    adapter_added = added("2", name, "adapter", "queued")
    if adapter_added is not None and bare and queued and plain:
        floor_cost, queued_cost = ((t / plain - 1) * 100 for t in (bare, queued))
        whys[row] = (("held at the floor" if queued_cost > 5 else "work left") + ": the floor any adapter pays, the "
                     "host asked for its process level and time information and its events read and handed to the "
                     f"plug-in's own entry for host MIDI, is {floor_cost:+.1f}% ({bare - plain:.0f} ns a block), "
                     f"{queued_cost:+.1f}% ({queued - plain:.0f} ns) with the events carried to the block in a queue "
                     f"that any thread may fill; the adapter's entries and the transport it fills add "
                     f"{adapter_added:.0f} ns; the {len(layouts['2'])} layouts of the same code read "
                     f"{spread('2', name, 'adapter')} (the floor with the queue {spread('2', name, 'queued')})")
# A module's block is its core, the block path's fixed work (the input check, the locks,
# transport and slices: an empty module's block, about 100 ns) and the module's own part
# (its parameters' ramps and checks, about 20 ns in the saturator). The saturator's core,
# the waveshaper and its clip, is about 600 ns, so the block path alone is about a sixth
# of it; the volume/panorama core, the -O3 gain-pan loop with its gains, about 205 ns,
# takes more than the module's one matrix pass (about 65 ns), which leaves room for it.
empty = modules.get("empty/module/1")
# Of that fixed work, the steps the behaviour needs: the input check and the two locks.
check, locks = modules.get("empty/inputcheck/1"), modules.get("empty/locks/1")
needed = (f" (the input check of the block's samples {check:.0f} ns and the module's two locks {locks:.0f} ns of "
          f"it)" if check and locks else "")
for name, label in (("volpan", rows[-2][0]), ("saturator", rows[-1][0])):
    block, core = modules.get(f"{name}/module/1"), modules.get(f"{name}/core/1")
    if not (empty and block and core):
        continue
    floor = empty / core * 100
    whys[label] = (f"floor: the block path's fixed work, {empty:.0f} ns a block (an empty module's: input check, "
                   f"locks, transport and slices), is {floor:+.0f}% of the {core:.0f} ns core alone; the module's own "
                   f"part adds {block - core - empty:.0f} ns" if floor > 20 else
                   f"work left: the module's block is {block - core:.0f} ns over its core, of which the block "
                   f"path's fixed work is {empty:.0f} ns" + needed + f" and the module's own part (its parameters' "
                   f"ramps and checks and its calls) {block - core - empty:.0f} ns; with the "
                   f"block path's work as it is, the target leaves the module's own part {0.2 * core - empty:.0f} ns")
print("| row | ours | anchor | cost | target | |")
print("|---|---:|---:|---:|---|---|")
for label, ours, anchor, target in rows:
    cost = (ours / anchor - 1) * 100 if ours and anchor else None
    limit = float(target[len("at most +"):-1]) if target.startswith("at most +") else None
    verdict = judge(label, cost, "<=", limit, unit="%", shown=f"{cost:+.1f}%" if cost is not None else None,
                    why=whys.get(label, "")) if limit is not None else ""
    if cost is not None:
        print(f"| {label} | {ours:.0f} | {anchor:.0f} | {cost:+.0f}% | {target} | {verdict} |")
    else:
        print(f"| {label} | n/a | n/a | n/a | {target} | {verdict} |")
PY
# ---- end of perfhost ----
# ---- perfgui: envelope graph paint, tuner feed, file list, slider paint, VARNO's editor repaint ----
cmake --build "$BUILD" -j"${BENCH_JOBS:-4}" --target bench_YEnvelopeGraphPaintBench bench_YCustomTunerBench \
  bench_YFileListBench bench_YCustomSliderPaintBench bench_YVARNOEditorPaintBench >/dev/null
for name in YEnvelopeGraphPaintBench YCustomTunerBench YFileListBench YCustomSliderPaintBench; do
  pinned "$BUILD/bench/bench_$name" "${flags[@]}" >"$results/$name.json" 2>/dev/null
done
# The software drawer only: the OpenGL rows run on whatever renderer the machine has.
pinned "$BUILD/bench/bench_YVARNOEditorPaintBench" "${flags[@]}" \
  --benchmark_filter='VARNOEditorRepaint/percent:[0-9]+/opengl:0|PixmanSameBlits' \
  >"$results/YVARNOEditorPaintBench.json" 2>/dev/null
python3 - "$results" <<'PY'
import json, os, statistics, sys
from bench_verdicts import judge

# The median of the repetitions of each run, in microseconds of CPU time.
times = {}
for name in ("YEnvelopeGraphPaintBench", "YCustomTunerBench", "YFileListBench", "YCustomSliderPaintBench",
             "YVARNOEditorPaintBench"):
    runs = {}
    for b in json.load(open(os.path.join(sys.argv[1], name + ".json")))["benchmarks"]:
        if b.get("run_type") == "iteration" and not b.get("error_occurred"):
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
            runs.setdefault(b["run_name"], []).append(b["cpu_time"] * scale)
    times.update({run: statistics.median(values) for run, values in runs.items()})

print("\nEditor paint and analysis, medians of the repetitions:\n")
print("| row | ours | anchor | ratio | target |")
print("|---|---:|---:|---:|---|")
paint = times.get("PaintEnvelopeGraph")
if paint:
    print(f"| envelope graph, 1,000 points at zoom 2 | {paint / 1e3:.2f} ms | | | under 2 ms: "
          + judge("envelope graph paint, 1,000 points at zoom 2", paint / 1e3, "<=", 2, unit=" ms") + " |")
# With the single tuner its frames' autocorrelation (a zero-padded 2N-point forward and
# inverse transform each) is work the bare transforms leave out: with it they set a floor.
required = times.get("BM_CustomTunerRequiredTransforms")
for arg, label in (("1", "both analysers"), ("0", "poly analyser")):
    feed, bare = times.get(f"BM_CustomTunerFeed/{arg}"), times.get(f"BM_CustomTunerBareTransforms/{arg}")
    if feed and bare:
        speed = 2.0 / (feed * 1e-6)
        floor = required / bare if arg == "1" and required else None
        why = (f"floor {floor:.2f}x: the transforms with the autocorrelation's, {required / 1e3:.2f} ms, over the bare "
               f"{bare / 1e3:.2f} ms; the frames' analysis past them takes {(feed - required) / 1e3:.2f} ms: "
               "the poly analyser's magnitudes of every bin (its peak search reads them all; square roots in "
               "double for their bits) and that search, both frames' windows and copies, the autocorrelation's "
               "squared spectrum and its 1/N scale, and the single tuner's phases, bin frequencies and magnitudes "
               "up to its harmonics' top"
               if floor and floor > 2 else "")
        if floor:
            print(f"| tuner feed, both analysers: the transforms it needs (with the autocorrelation's) | "
                  f"{required / 1e3:.2f} ms | {bare / 1e3:.2f} ms | {floor:.2f}x | (the floor of the row below) |")
        verdicts = (judge(f"tuner feed, {label}, over its bare transforms", feed / bare, "<=", 2, why=why),
                    judge(f"tuner feed, {label}, real-time factor", speed, ">=", 200, shown=f"{speed:.0f}x"))
        print(f"| tuner feed, {label} (vs its bare transforms) | {feed / 1e3:.2f} ms, {speed:.0f}x real time "
              f"| {bare / 1e3:.2f} ms | {feed / bare:.2f}x | at most 2x; 200x real time: {'; '.join(verdicts)} |")
plain = times.get("FilesystemListingSorted")
for arg in ("0", "1"):
    listed = times.get(f"FileListSetDirectory/icons:{arg}")
    if listed and plain:
        print(f"| file list, 10,000 files, icons {arg} (vs std::filesystem listing sorted) | {listed / 1e3:.2f} ms "
              f"| {plain / 1e3:.2f} ms | {listed / plain:.2f}x | at most 2x: "
              + judge(f"file list, 10,000 files, icons {arg}, over a sorted listing", listed / plain, "<=", 2) + " |")
# The slider paints its bar's colour, its highlight, the handle's shadow and the handle
# over the track: those blits, replayed bare on the drawer, set the floor of its row.
for scale in ("1", "2"):
    blit = times.get(f"BlitSliderTrack/{scale}")
    for sub, label in (("0", "whole pixels"), ("1", "sub-pixel")):
        slider, required = times.get(f"PaintSlider/{scale}/{sub}"), times.get(f"SliderRequiredBlits/{scale}/{sub}")
        if slider and blit:
            floor = required / blit if required else None
            why = (f"floor {floor:.2f}x: the blits its parts need (the track, the bar's colour, the highlight clipped "
                   f"to the bar, the handle's shadow and the handle), replayed bare on the drawer, take {required:.1f} "
                   f"us; the whole paint takes {slider / required:.2f}x of them" if floor and floor > 1.5 else "")
            if floor:
                print(f"| slider at display scale {scale}, handle on {label}: the blits its parts need | "
                      f"{required:.1f} us | {blit:.1f} us | {floor:.2f}x | (the floor of the row below) |")
            print(f"| slider at display scale {scale}, handle on {label} (vs the bare track blit) | {slider:.1f} us "
                  f"| {blit:.1f} us | {slider / blit:.2f}x | at most 1.5x: "
                  + judge(f"slider paint at scale {scale}, {label}, over the bare track blit", slider / blit, "<=", 1.5,
                          why=why)
                  + " |")
for percent, limit in (("100", 5), ("200", 12.5)):
    repaint, pixman = times.get(f"VARNOEditorRepaint/percent:{percent}/opengl:0"), times.get(f"PixmanSameBlits/percent:{percent}")
    if repaint and pixman:
        verdicts = (judge(f"VARNO's editor, software repaint at {percent}%", repaint / 1e3, "<=", limit, unit=" ms"),
                    judge(f"VARNO's editor, software repaint at {percent}% over pixman's same blits",
                          repaint / pixman, "<=", 1.5))
        print(f"| VARNO's editor, full repaint in software at {percent}% (vs pixman's same blits) | {repaint / 1e3:.2f} ms "
              f"| {pixman / 1e3:.2f} ms | {repaint / pixman:.2f}x | under {limit} ms; at most 1.5x: "
              f"{'; '.join(verdicts)} |")
PY
# The memory the software editor holds, each size in a process of its own (the picture
# library starts empty): resident anonymous memory added while open and after closing.
for percent in 100 200; do
  pinned "$BUILD/bench/bench_YVARNOEditorPaintBench" --benchmark_format=json \
    --benchmark_filter="VARNOEditorMemory/percent:$percent/" >"$results/editor-memory-$percent.json" 2>/dev/null
done
# Opened at 100% and sized to 200% as a host sizes it.
pinned "$BUILD/bench/bench_YVARNOEditorPaintBench" --benchmark_format=json \
  --benchmark_filter="VARNOEditorMemorySized/percent:200/" >"$results/editor-memory-sized-200.json" 2>/dev/null
python3 - "$results" <<'PY'
import json, os, sys
from bench_verdicts import judge

print("\n| VARNO's editor in software, memory | open | after closing | style, kept by the plug-in | target |")
print("|---|---:|---:|---:|---|")
for name, label in (("100", "at 100%"), ("200", "at 200%"), ("sized-200", "at 200%, sized from 100%")):
    for b in json.load(open(os.path.join(sys.argv[1], f"editor-memory-{name}.json")))["benchmarks"]:
        if b.get("run_type") == "iteration" and not b.get("error_occurred"):
            verdicts = (judge(f"VARNO's software editor {label}, memory open", b["open_MB"], "<=", 30, unit=" MB"),
                        judge(f"VARNO's software editor {label}, memory after closing", b["closed_MB"], "<=", 3,
                              unit=" MB"))
            print(f"| {label} | +{b['open_MB']:.1f} MB | {b['closed_MB']:.1f} MB | {b['style_MB']:.1f} MB "
                  f"| open at most +30 MB; after closing at most 3 MB: {'; '.join(verdicts)} |")
PY
# ---- end of perfgui ----
# ---- perfvarno: VARNO's real-time rows, memory and the editor's load against their targets ----
cmake --build "$BUILD" -j"${BENCH_JOBS:-4}" --target bench_YVARNOChainBench bench_YVARNOBundleBlocksBench varno-memory \
  bench_YBlockPathFloorBench   bench_YSpectralDynamicsBench VARNO_vst3 varno-render varno-plans >/dev/null
pinned "$BUILD/bench/bench_YVARNOChainBench" --benchmark_format=json --benchmark_min_time=0.2 \
  --benchmark_repetitions=5 \
  --benchmark_filter='VARNOChain/rate:(48000|96000)/|VARNOModuleProcessingAlone|VARNOOversampledModulesAlone|VARNOResamplerTransforms|VARNOBlockLocks' \
  "$@" \
  >"$results/varno.json" 2>/dev/null
# The block path's required steps bare for the same chain's five objects (the small-block
# rows' floor).
pinned "$BUILD/bench/bench_YBlockPathFloorBench" --benchmark_format=json --benchmark_min_time=0.2 \
  --benchmark_repetitions=5 --benchmark_filter='BlockPathFloor/steps:0/objects:0/' "$@" >"$results/floor.json" 2>/dev/null
# "Mixing mode" at 1x: varno-render's time for the input's blocks (the latency tail carried
# out after them not counted) over the bare FFTW work of the same frames a second of audio
# (MixingFrames, estimated plans, in a process and an empty data folder of its own), taken
# in five pairs on the core (scripts/mixing-pairs.sh: each pair's plans measured by varno-plans,
# as ./run.sh does before its render, each render between two bare runs, three rounds, each
# side its fastest of the pair), and the median of the pairs' ratios. This -O2 tree's two
# renders share one data folder: first without wisdom (estimated plans), then after
# varno-plans measured the plans into it.
python3 scripts/synth-demo-di.py "$results/mixing-di.wav" 8 >/dev/null
mkdir -p "$results/mixing-data"
render_mixing() { # <tree>
  pinned_in "$results/mixing-data" "$1/tools/varno-render" "$1/VARNO.vst3" "$results/mixing-di.wav" \
    "$results/mixing-out.wav" --set "Mode=Mixing mode (Adds latency)" 2>/dev/null
}
bare_frames() { # <run>
  pinned "$BUILD/bench/bench_YVARNOChainBench" --benchmark_format=json --benchmark_min_time=0.5 \
    --benchmark_filter='^MixingFrames$' >"$results/frames-$1.json" 2>/dev/null
}
# The bundle as ./run.sh builds it (CMake's Release flags, -O3, with profile feedback and
# link-time optimisation, in a tree of its own): the row's target is on this one.
SHIPPED=build-bench-shipped
JOBS=${BENCH_JOBS:-4} scripts/build-shipped.sh "$SHIPPED" -DYLIB_TESTS=OFF -DYLIB_BENCH=OFF VARNO_vst3 varno-render \
  >/dev/null
# The small blocks through that bundle as a host loads it, by its VST 3 and its VST 2 entry.
VARNO_BUNDLE="$PWD/$SHIPPED/VARNO.vst3" pinned "$BUILD/bench/bench_YVARNOBundleBlocksBench" --benchmark_format=json \
  --benchmark_min_time=0.2 --benchmark_repetitions=5 >"$results/bundle-blocks.json" 2>/dev/null
bare_frames cold
render_mixing "$BUILD" >"$results/mixing-cold.txt"
pinned_in "$results/mixing-data" "$BUILD/tools/varno-plans" >"$results/mixing-plans.txt" 2>/dev/null
render_mixing "$BUILD" >"$results/mixing-measured.txt"
scripts/mixing-pairs.sh "$results" "$CORE" "$BUILD" "$SHIPPED" "$results/mixing-di.wav"
# "Recording mode" at 8x through varno-render: the shipped bundle after varno-plans, five
# renders of the same input.
for run in 1 2 3 4 5; do
  pinned_in "$results/mixing-data" "$SHIPPED/tools/varno-render" "$SHIPPED/VARNO.vst3" "$results/mixing-di.wav" \
    "$results/recording8-out.wav" --oversampling 8 >"$results/recording8-$run.txt" 2>/dev/null
done
python3 - "$results" <<'PY'
import json, os, re, statistics, sys
from bench_verdicts import judge

folder = sys.argv[1]
load = lambda name: json.load(open(os.path.join(folder, name)))
# Medians of the repetitions: real-time factors and nanoseconds per sample.
rows = {}
for b in load("varno.json")["benchmarks"]:
    if b.get("run_type") == "iteration" and not b.get("error_occurred") and "realtime" in b:
        rows.setdefault(b["run_name"], []).append((b["realtime"], b["ns/sample"]))
median = {name: (statistics.median(r for r, _ in v), statistics.median(n for _, n in v)) for name, v in rows.items()}
# The fastest run of each: what a floor is computed from, since other load only adds time and
# medians of rows taken at different moments of a busy machine do not add up.
fastest = {name: (max(r for r, _ in v), min(n for _, n in v)) for name, v in rows.items()}
def chain_name(rate, os, mixing, block):
    return f"VARNOChain/rate:{rate}/os:{os}/mixing:{mixing}/block:{block}"
def get(rate, os, mixing, block):
    return median.get(chain_name(rate, os, mixing, block))

blocks = (32, 64, 512, 4096)
print("\nVARNO's chain through ProcessAudio, stereo, real-time factor (ns per sample), medians of 5 runs:\n")
print("| rate | mode | oversampling | " + " | ".join(f"{b}-sample blocks" for b in blocks) + " |")
print("|---:|---|---:|" + "---:|" * len(blocks))
for rate in (48000, 96000):
    for mixing, mode in ((0, "Recording"), (1, "Mixing")):
        for os_ in range(4):
            cells = []
            for block in blocks:
                v = get(rate, os_, mixing, block)
                cells.append(f"{v[0]:.1f}x ({v[1]:.1f})" if v else "n/a")
            print(f"| {rate // 1000} kHz | {mode} | {1 << os_}x | " + " | ".join(cells) + " |")

def row(label, value, sense, target, why=""):
    verdict = judge(label, value, sense, target, why=why)
    print(f"| {label} | " + (f"{value:.2f}x" if value is not None else "n/a") + f" | {sense} {target}x | {verdict} |")

# The floor of the small-block rows: the chain with no fixed cost a block but the locks and
# the steps the block path must take, that is the four modules' own processing alone (one
# call each a block, no block path) at the small block, the product's and its modules'
# locks tried and released (VARNOBlockLocks: a try is an atomic read-modify-write, which a
# refused lock needs), the block path's required steps for the five objects written out bare
# (BlockPathFloor: entry, transport, bypass and preparation, the slice's steps, the output
# clamp where no module folds it in, the silence check, the product's per-module steps),
# plus the rest of the block path's work per sample (the chain at 4096 less the same three
# at 4096), over the chain at 4096, each the fastest of its runs. Each row is held at its
# floor only where the floor itself lies above the row's target.
large = fastest.get(chain_name(48000, 0, 0, 4096))
small_targets = {32: 2.0, 64: 1.5}
alone = {b: fastest.get(f"VARNOModuleProcessingAlone/block:{b}") for b in (*small_targets, 4096)}
lock_runs = [(b["cpu_time"], b.get("locks", 0)) for b in load("varno.json")["benchmarks"]
             if b.get("run_type") == "iteration" and b.get("run_name") == "VARNOBlockLocks"]
locks, lock_count = min(lock_runs) if lock_runs else (None, 0)
steps = {}
for b in load("floor.json")["benchmarks"]:
    if b.get("run_type") == "iteration" and not b.get("error_occurred"):
        block = int(b["run_name"].rsplit(":", 1)[1])
        steps[block] = min(steps.get(block, b["cpu_time"]), b["cpu_time"])
floor_notes, floor_whys = {}, {}
for block, target in small_targets.items():
    if alone[block] and alone[4096] and large and locks is not None and block in steps and 4096 in steps:
        rest = large[1] - alone[4096][1] - (locks + steps[4096]) / 4096
        floor = (alone[block][1] + (locks + steps[block]) / block + rest) / large[1]
        # The modules' own fixed work a block (their processing alone beyond its per-sample
        # part at 4096) is spread over some forty steps of 20-310 instructions a 32-sample
        # block (callgrind): the saturator's parameter ramps and switch checks 310, the
        # dynamics engine's slice set-up 288 and its detector's runs, the two volume/panorama
        # modules' steady checks and calls 2 x 104, and each kernel call's set-up (20-60).
        modules_fixed = (alone[block][1] - alone[4096][1]) * block
        note = (f"floor {floor:.2f}x: the modules alone {alone[block][1]:.1f} / {alone[4096][1]:.1f} ns a sample at "
                f"{block} / 4096 (their own fixed work {modules_fixed:.0f} ns a block, spread over their parameter "
                f"ramps, checks and kernel calls), the block's {lock_count:.0f} locks tried and released {locks:.0f} ns a "
                f"block, the block path's required steps for the five objects bare {steps[block]:.0f} / "
                f"{steps[4096]:.0f} ns a block (bench/YBlockPathFloorBench.cpp), plus the rest of the block path's "
                f"{rest:.1f} ns a sample")
        floor_notes[block] = note
        # What the row spends above its floor: the block path's fixed work a block beyond the locks.
        chain = fastest.get(chain_name(48000, 0, 0, block))
        fixed = (chain[1] - alone[block][1] - rest) * block - locks - steps[block] if chain else None
        # That work is each of the five plug-in objects' own steps (its plain-block check,
        # transport, preparation, automation slices, meters and output limit): a module
        # inside the product's block takes from it only the block's thread and transport.
        # No one of them is large: a 32-sample block's 9,510 instructions (callgrind, -O2; 9,535 through the
        # bundle's VST 3 entry, -O3; -O2 9,630 before the inputs' record was built only for the modular
        # root, which reads it) hold, for each module, ProcessHostedBlock's own 315 (the plain-block check,
        # the inputs' channel list, the output record), ProcessSliced 131, YModuleProcessor::Process 85,
        # UpdateTransport 61 (the root's result copied, the module's own play and jump flags), the slice 69
        # with its preparation's tests and modulator walk (the preparation's guard is entered only with a
        # modulator, multiparameter or arpeggiator due), PrepareBlock 39 and 24 a lock, each close to the
        # steps it takes; the modules' own processing is the rest (about 4,680). The required steps bare
        # take about 2,060 of a block (BlockPathFloor, callgrind): the path's own steps beyond them (the
        # plain-block check and the inputs' list and outputs' record a module, the entry's guards, the calls
        # between the steps) are the other 2,750 beside the locks' 240.
        left = (f"work left: the block path's fixed work beyond the locks and the required steps bare, {fixed:.0f} ns "
                f"a block, the five plug-in objects' own steps over their bare form (each one's plain-block check, "
                f"transport, preparation, slices, meters and output limit)" if fixed is not None else "work left")
        # Above a floor over the target, the row is held at that floor once it comes within
        # about 3 % of it; until then the work left is named beside it.
        measured = chain[1] / large[1] if chain else None
        if floor <= target:
            floor_whys[block] = f"{left} (the {note} lies below the target)"
        elif measured is not None and measured > floor * 1.03:
            floor_whys[block] = f"{left}; the {note} lies above the target"
        else:
            floor_whys[block] = note
print("\n| row (48 kHz, 512-sample blocks unless named) | now | target | |")
print("|---|---:|---:|---|")
pick = lambda *k: get(*k)[0] if get(*k) else None
row("\"Mixing mode\" at 1x, real-time factor", pick(48000, 0, 1, 512), ">=", 35)
row("\"Mixing mode\" at 8x, 48 kHz host rate", pick(48000, 3, 1, 512), ">=", 4)
row("\"Mixing mode\" at 8x, 96 kHz host rate", pick(96000, 3, 1, 512), ">=", 2)
# The floor of the 8x row: the recording chain's modules' own processing at 8x the samples
# and the HQ resampler's transforms (bare FFTW, measured plans), in ns a host sample, each
# the fastest of its runs (a floor: other load only adds time).
modules8, transforms8 = (min((n for _, n in rows[name]), default=None) if name in rows else None
                         for name in ("VARNOOversampledModulesAlone/os:3", "VARNOResamplerTransforms/os:3"))
floor8_note, floor8_why = "", ""
if modules8 and transforms8:
    floor8 = 1e9 / 48000 / (modules8 + transforms8)
    floor8_note = (f"floor {floor8:.0f}x (the -O2 bench): the modules alone at 8x the samples {modules8:.1f} ns a "
                   f"host sample, plus the HQ resampler's transforms, bare FFTW with measured plans, {transforms8:.1f} ns "
                   "(their sizes the convolution's: blocks of half the FFT length, the power of two at or above twice "
                   "the taps less 2)")
    # Beside the floor: the resampler's own work beside its transforms, from the resampler's
    # table (44.1 kHz, the same FFT sizes and 512-sample blocks as here), fastest runs.
    resampler = {}
    if os.path.exists(os.path.join(folder, "oversampler.json")):
        for b in load("oversampler.json")["benchmarks"]:
            if b.get("run_type") == "iteration" and not b.get("error_occurred"):
                resampler[b["run_name"]] = min(resampler.get(b["run_name"], b["cpu_time"]), b["cpu_time"])
    own8 = (resampler["Resampler/HQ/8"] - resampler["Transforms/8"]) / 512 if (
        "Resampler/HQ/8" in resampler and "Transforms/8" in resampler) else None
    chain8 = get(48000, 3, 0, 512)
    # Above the target, the floor leaves the rest of the chain's cost to name: what the
    # chain spends beyond its modules' processing and the resampler's transforms.
    rest8 = (f"; the chain's {chain8[1] - modules8 - transforms8:.1f} ns a host sample beyond it are the block path, "
             "the HQ resampler's work beside its transforms (spectrum products, one pass a direction; the down "
             "path's blocks copied into the transform's input, whose upper half stays zero; the overlap-add" + (
                 f"; {own8:.1f} ns of them in the resampler's table)" if own8 else ")")
             + " and the transforms' longer time among the modules' work, which shares the core's caches, than bare"
             if chain8 else "")
    floor8_why = (floor8_note + (f"; beyond it, the HQ resampler's own work beside its transforms {own8:.1f} ns a "
                                 "host sample (the resampler's table)" if own8 else "")
                  if floor8 < 150 else f"work left (the {floor8_note} lies above the target{rest8})")
row("\"Recording mode\" at 8x", pick(48000, 3, 0, 512), ">=", 150, why=floor8_why)
# The same through varno-render: the real-time factor of the input's blocks, median of 5.
renders8 = [re.search(r"input's blocks [0-9.]+ s, real-time factor ([0-9.]+)x",
                      open(os.path.join(folder, f"recording8-{run}.txt")).read()) for run in range(1, 6)]
row("\"Recording mode\" at 8x, varno-render, the bundle as ./run.sh builds it (-O3), after varno-plans, median of 5",
    statistics.median(float(r.group(1)) for r in renders8) if all(renders8) else None, ">=", 150, why=floor8_why)
for block, target in small_targets.items():
    v = get(48000, 0, 0, block)
    row(f"\"Recording mode\" cost per sample, {block}- over 4096-sample blocks",
        v[1] / large[1] if v and large else None, "<=", target, why=floor_whys.get(block, ""))
# The same through the shipped bundle (-O3): medians of 5 runs, VST 3 and VST 2.
through = {}
for b in load("bundle-blocks.json")["benchmarks"]:
    if b.get("run_type") == "iteration" and not b.get("error_occurred") and "ns/sample" in b:
        through.setdefault(b["run_name"], []).append(b["ns/sample"])
through = {name: statistics.median(v) for name, v in through.items()}
for name, label in (("VST3Blocks", "VST 3"), ("VST2Blocks", "VST 2")):
    small, whole = through.get(f"{name}/block:32"), through.get(f"{name}/block:4096")
    row(f"\"Recording mode\" cost per sample, 32- over 4096-sample blocks, the bundle as ./run.sh builds it (-O3) "
        f"through {label}", small / whole if small and whole else None, "<=", 2.0, why=floor_whys.get(32, ""))
for block, note in floor_notes.items():
    print(f"| the {block}-sample row's {note} | | | |")
if floor8_note:
    print(f"| the 8x row's {floor8_note} | | | |")

# Bare FFTW's time for a second of mixing mode's frames, and the renders', the fastest of
# each pair's runs.
import mixing_row
bare = lambda name: mixing_row.bare(os.path.join(folder, f"frames-{name}.json"))
render = lambda name: mixing_row.render(os.path.join(folder, name))
ratio = lambda r, b: r / b if r and b else None
pairs = [mixing_row.pair(folder, run)[:2] for run in range(1, mixing_row.PAIRS + 1)]
ratios = [ratio(r, b) for r, b in pairs]
anchor, frames = bare("cold")
print(f"\nBare FFTW work of mixing mode's frames: {frames:.0f} frames a second, two r2c and two c2r transforms of "
      "8192 points each, estimated plans: "
      + ", ".join(f"{b * 1e3:.1f}" if b else "n/a" for _, b in pairs) + " ms per second of audio in the five pairs.")
print(open(os.path.join(folder, "mixing-plans.txt")).read().strip())
print("\n| row | now | target | |")
print("|---|---:|---:|---|")
for label, name in (("cold (estimated plans)", "mixing-cold.txt"), ("after varno-plans", "mixing-measured.txt")):
    value = ratio(render(name), anchor)
    print(f"| \"Mixing mode\" at 1x, varno-render's input over the bare FFTW time of its frames, this -O2 tree, "
          f"{label}, one pair | " + (f"{value:.2f}x" if value else "n/a") + " | (none) | |")
shown = ", ".join(f"{r:.2f}x" if r else "n/a" for r in ratios)
value = statistics.median(ratios) if all(ratios) else None
# Each frame also takes the band step of the spectral slot that runs (the guitar slot's, at
# N = 8192, with its detector's custom curves as the product loads them: its hop past the
# same transforms as its STFT runs them). Bare FFTW and that step a frame are the least the
# frames take with estimated plans; the render runs them with measured plans, which the
# frame's transforms with measured plans measure: those and the band step a frame, over
# bare FFTW's frame, are the render's floor. Each pair's pieces are the fastest of their
# runs in one process, bare FFTW's frame among them (other load only adds time, and pieces
# timed at other moments of a busy machine do not add up), over the pair's rounds; the floor
# is the median of the pairs' floors, as the row is of the pairs' ratios.
pieces = [mixing_row.pair_floor(folder, run) for run in range(1, mixing_row.PAIRS + 1)]
mixing_why = ""
if all(pieces):
    floors = [(measured + step) / bare_frame for _, measured, step, bare_frame in pieces]
    floor = statistics.median(floors)
    median_of = lambda k: statistics.median(p[k] for p in pieces)
    note = (f"floor {floor:.2f}x (median of the pairs' {', '.join(f'{f:.2f}x' for f in floors)}): the frames' "
            f"transforms with measured plans, windowed and overlap-added ({median_of(1) / 1e3:.1f} us a frame against "
            f"{median_of(0) / 1e3:.1f} us estimated), and the guitar slot's band step with its custom detector curves "
            f"({median_of(2) / 1e3:.1f} us a frame, its hop at N=8192 past those transforms), over bare FFTW's "
            f"{median_of(3) / 1e3:.1f} us a frame, {frames:.0f} frames a second; bare FFTW and that step alone: "
            f"{statistics.median(1 + step / bare_frame for _, _, step, bare_frame in pieces):.2f}x")
    mixing_why = note if floor > 1.5 else (f"work left (the {note}; the floor lies below the target: the rest "
                                           "is the same frames run beside the other slots, which share the caches, "
                                           "and the other modules)")
row(f"\"Mixing mode\" at 1x, varno-render's input over bare FFTW of its frames, the bundle as ./run.sh builds it "
    f"(-O3), after varno-plans, median of 5 paired runs ({shown})", value, "<=", 1.5, why=mixing_why)
PY
echo
for rate in 48000 96000; do
  "$BUILD/tools/varno-memory" --rate $rate --instances 16 >"$results/memory-$rate.txt"
  cat "$results/memory-$rate.txt"
  echo
done
echo "Target: one further instance at most 8 MB (48 kHz), 16 instances at most 150 MB (96 kHz), VARNO heap, both modes."
python3 - "$results/memory-48000.txt" "$results/memory-96000.txt" <<'PY'
import sys
from bench_verdicts import judge

# The rows at 1x: | mode | 1x | latency | first | per further | N instances | left |
for path, column, limit, label in ((sys.argv[1], 4, 8, "one further instance at 48 kHz"),
                                   (sys.argv[2], 5, 150, "16 instances at 96 kHz")):
    for line in open(path):
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) == 7 and cells[1] == "1x":
            judge(f"VARNO heap, {cells[0]}, 1x, {label}", float(cells[column]), "<=", limit, unit=" MB")
PY
echo
EDITOR_LOAD_CORE=$CORE ./scripts/editor-drag-load.sh "$BUILD" | tee "$results/editor-load.txt"
python3 - "$results/editor-load.txt" <<'PY'
import re, sys
from bench_verdicts import judge

# | drawer setting | size | share% | +resident MB (+anonymous MB) |; the target is on the two
# drawers the user's setting gives, not on OpenGL forced onto Mesa's software rasteriser,
# which the editor leaves for the software drawer (a row to read, not judged).
for line in open(sys.argv[1]):
    found = re.match(r"\| (.+?) \| ([0-9]+)% \| ([0-9.na]+)% \| \+([0-9.na]+) MB", line)
    if found and "forced" not in found.group(1):
        name, size, share, resident = found.groups()
        number = lambda t: float(t) if t != "nan" else None
        judge(f"editor drag, {name} at {size}%, share of one core", number(share), "<=", 5, unit="%")
        judge(f"editor drag, {name} at {size}%, editor memory", number(resident), "<=", 30, unit=" MB")
PY
# ---- end of perfvarno ----
python3 scripts/bench_verdicts.py summary
