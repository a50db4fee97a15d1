#!/usr/bin/env bash
# Builds the rasteriser benchmark in a Release tree of its own (-O3, as the product is
# built) and prints one table:
# every bit-blit mode and the AlphaBlend routine of each other family on 32 x 32 and
# 1024 x 1024 bitmaps, dispatched; the SIMD row bodies and the same rows as plain loops at
# -O3 for the block copy, the AlphaBlend blit and mask and the Copy and AlphaBlend fills;
# FillRectangle in every mode with its -O3 loop; pixman with its like operator
# on the same buffers (premultiplied arithmetic, so a speed anchor, never an oracle).
# Benchmarks are not tests: CI only builds them.
#   scripts/raster-bench-table.sh [extra Google Benchmark flags]
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=build-bench
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O3 -DNDEBUG" \
  -DYLIB_TESTS=OFF -DYLIB_BENCH=ON >/dev/null
cmake --build "$BUILD" -j3 --target bench_YRasterBench >/dev/null

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
"$BUILD/bench/bench_YRasterBench" --benchmark_format=json --benchmark_min_time=0.05 --benchmark_repetitions=5 \
  --benchmark_enable_random_interleaving=true \
  "$@" >"$results/raster.json" 2>/dev/null

python3 - "$results/raster.json" <<'PY'
import json, sys

data = json.load(open(sys.argv[1]))
times = {}
for b in data["benchmarks"]:
    if b.get("run_type") == "iteration" and not b.get("error_occurred"):
        times[b["run_name"]] = min(times.get(b["run_name"], b["cpu_time"]), b["cpu_time"])
print(f"Machine: {data['context']['num_cpus']} cores, processor level {data['context'].get('simd_level', '?')}; "
      "fastest of 5 runs, ns per pixel.\n")
variants = ["dispatched", "sse2", "avx2", "avx512", "O3", "pixman"]
# Rows in a fixed order: the bit-blit modes by value, then the other families.
modes = ["AlphaBlend", "Combine", "Modulate", "Screen", "ModulateScreen", "ScreenModulate", "Color",
         "ColorWithSaturation", "ColorMulSaturation", "CopyS", "CopyV", "Copy", "Overlay", "Invert", "Add",
         "Subtract", "Average", "Min", "Max", "Lighten", "Darken", "Difference", "IncContrast", "DecContrast",
         "LightenByContrast", "DarkenByContrast"]
families = ["BitBlt", "PatBlt", "AlphaMask", "StretchBlt", "StretchBltH", "StretchBltV", "RotatedBlt", "StretchBltArc",
            "FillRectangle"]
def order(row):
    family, mode = row.split("_", 1)
    return (families.index(family) if family in families else 99, modes.index(mode) if mode in modes else 99)
rows = sorted({name.split("/")[0] for name in times}, key=order)
print("| routine | size | " + " | ".join(variants) + " | dispatched vs -O3 | dispatched vs pixman |")
print("|---|---:|" + "---:|" * (len(variants) + 2))
misses = []
for row in rows:
    for size in ["32", "1024"]:
        cells, values = [], {}
        for v in variants:
            t = times.get(f"{row}/{v}/{size}")
            if t is not None:
                values[v] = t / (int(size) ** 2)
            cells.append(f"{values[v]:.3f}" if v in values else "")
        ratio = lambda a, b: f"{values[b] / values[a]:.2f}x" if a in values and b in values else ""
        print(f"| {row} | {size} | " + " | ".join(cells) + f" | {ratio('dispatched', 'O3')} | {ratio('dispatched', 'pixman')} |")
        if "O3" in values and values["dispatched"] > values["O3"]:
            misses.append(f"{row}/{size} slower than the -O3 loop")
        if row in ("BitBlt_Copy", "BitBlt_AlphaBlend", "FillRectangle_Copy", "FillRectangle_AlphaBlend") and "pixman" in values and values["dispatched"] > values["pixman"]:
            misses.append(f"{row}/{size} slower than pixman")
print("\nTargets missed: " + ("; ".join(misses) if misses else "none"))
PY
