#!/usr/bin/env bash
# Builds a release tree as VARNO ships (CMake's Release flags, GCC) with profile feedback:
# first VARNO's bundle and varno-render, the framework and the product in them counting how
# often each branch and call runs, then renders of a synthesized DI take through that bundle
# in the modes a session uses, then the tree built again, the framework and the product laid
# out and inlined for the paths those renders took, and VARNO's library optimised across its
# source files at its link (CMake option YLIB_LTO). Small host blocks gain most (about a fifth
# at 32 samples from the feedback, a twentieth more from the link). The renders' samples do not
# change: the build never contracts or reorders arithmetic, with or without either.
#     scripts/build-shipped.sh <tree> [-D<cmake option>...] [target...]
# With no target the whole tree is built; JOBS (default: the processors this may use) sets
# the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:?usage: build-shipped.sh <tree> [-D<cmake option>...] [target...]}
shift
options=() targets=()
for arg in "$@"; do
  case $arg in
    -D*) options+=("$arg") ;;
    *) targets+=(--target "$arg") ;;
  esac
done
configure() { # <profile> <link-time optimisation>
  cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release "${options[@]}" -DYLIB_PROFILE="$1" -DYLIB_LTO="$2" \
    >/dev/null
}

# The counting build needs no link-time optimisation: the counts are taken and read per
# source file, before it.
configure generate OFF
cmake --build "$tree" -j "${JOBS:-$(nproc)}" --target VARNO_vst3 varno-render

# Only this training's counts: counts left by an earlier build's objects would not match.
find "$tree" -name '*.gcda' -delete
training=$(mktemp -d)
trap 'rm -rf "$training"' EXIT
python3 scripts/synth-demo-di.py "$training/di.wav" 8 >/dev/null
train() { # [varno-render options...]
  XDG_DATA_HOME="$training" XDG_CONFIG_HOME="$training" "$tree/tools/varno-render" "$tree/VARNO.vst3" \
    "$training/di.wav" "$training/out.wav" "$@" >/dev/null
}
train
train --oversampling 2
train --oversampling 8
train --set "Mode=Mixing mode (Adds latency)"
echo "Profile of $tree trained on $(find "$tree" -name '*.gcda' | wc -l) objects."

configure use ON
cmake --build "$tree" -j "${JOBS:-$(nproc)}" "${targets[@]}"
