#!/usr/bin/env bash
# "Mixing mode" at 1x, the paired runs of its row (scripts/mixing_row.py reads them): in each
# of five pairs, bare FFTW's frames (MixingFrames, estimated plans), the floor's pieces and the
# shipped render after varno-plans take turns on the core, three rounds and a last bare run,
# and each side counts its fastest run of the pair. Load on the machine only ever adds time,
# and a side run once a pair may read a burst the other missed (such pairs read 0.95x and
# 2.38x beside a build); so each render lies between two bare runs, and a burst has to last
# the whole pair to move it.
#   scripts/mixing-pairs.sh <results folder> <core> <bench tree> <shipped tree> <input>
# Each pair's renders read plans varno-plans measured for that pair, as ./run.sh measures them
# before its render: measured plans differ from one measurement to the next (one set's render
# ran 3 % slower than another's), and the median of the pairs then does not rest on one set.
# Every benchmark process gets an empty data folder of its own, so that no wisdom reaches bare
# FFTW's estimated plans.
set -euo pipefail
results=$1 core=$2 bench=$3 shipped=$4 input=$5
rounds=3
fresh() { XDG_DATA_HOME=$(mktemp -d "$results/data.XXXXXX") taskset -c "$core" "$@"; }
bare_frames() { # <name>
  fresh "$bench/bench/bench_YVARNOChainBench" --benchmark_format=json --benchmark_min_time=0.2 \
    --benchmark_filter='^MixingFrames$' >"$results/frames-$1.json" 2>/dev/null
}
# The floor's pieces in one process, one after the other in their order of registration (the
# frame with measured plans last, so that its wisdom reaches no other): the guitar slot's
# hop, bare FFTW's frame, the frame's transforms with estimated and with measured plans.
floor_frames() { # <name>
  fresh "$bench/bench/bench_YSpectralDynamicsBench" --benchmark_format=json --benchmark_min_time=0.05 \
    --benchmark_repetitions=5 --benchmark_filter='^spectral/(hop/guitar/curves|frame/bare/8192|frame/8192/measured:(0|1))$' \
    >"$results/floor-$1.json" 2>/dev/null
}
render_frames() { # <plans folder> <name>
  XDG_DATA_HOME=$1 taskset -c "$core" "$shipped/tools/varno-render" "$shipped/VARNO.vst3" "$input" \
    "$results/mixing-out.wav" --set "Mode=Mixing mode (Adds latency)" >"$results/mixing-shipped-$2.txt" 2>/dev/null
}
for run in 1 2 3 4 5; do
  plans="$results/mixing-plans-$run"
  mkdir -p "$plans"
  XDG_DATA_HOME=$plans taskset -c "$core" "$bench/tools/varno-plans" >/dev/null 2>&1
  for round in $(seq "$rounds"); do
    bare_frames "$run-$round"
    floor_frames "$run-$round"
    render_frames "$plans" "$run-$round"
  done
  bare_frames "$run-$((rounds + 1))"
done
