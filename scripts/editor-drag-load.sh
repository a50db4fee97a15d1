#!/usr/bin/env bash
# VARNO's editor while a knob is dragged, through the built bundle in the test host
# (vst3host-show --drag-load): the process's share of one core and the editor's memory, for
# each drawer the user's "GPU acceleration" setting gives (GPU.xml in a data folder of the
# run's own) at 100% and 200% of the editor's size, and OpenGL let draw on Mesa's software
# rasteriser (YLIB_GL_SOFTWARE_RENDERER=1), which the editor otherwise leaves for the
# software drawer. Each row is the lowest share of the runs (other load only ever adds).
#   scripts/editor-drag-load.sh [build tree (build-bench)] [seconds per run (4)] [runs (3)]
# Builds VARNO_vst3 and vst3host-show in the tree; runs on $DISPLAY, else on an Xvfb of its
# own at display :$EDITOR_LOAD_DISPLAY (default 99); pinned with taskset when
# EDITOR_LOAD_CORE is set. Output: one Markdown table, then the target.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${1:-build-bench}
SECONDS_PER_RUN=${2:-4}
RUNS=${3:-3}
if [[ ! -f "$BUILD/CMakeCache.txt" ]]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DYLIB_TESTS=OFF -DYLIB_BENCH=ON >/dev/null
fi
cmake --build "$BUILD" -j"${BENCH_JOBS:-4}" --target VARNO_vst3 vst3host-show varno-plans >/dev/null

work=$(mktemp -d)
xvfb=""
cleanup() {
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
if [[ -z "${DISPLAY:-}" ]]; then
  export DISPLAY=":${EDITOR_LOAD_DISPLAY:-99}"
  # Wide and tall enough for the editor at 200%, which the host reads back whole.
  Xvfb "$DISPLAY" -screen 0 2560x1600x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
fi
pin=()
[[ -n "${EDITOR_LOAD_CORE:-}" ]] && pin=(taskset -c "$EDITOR_LOAD_CORE")
# The FFT plans measured once, as ./run.sh does for its user: each run's data folder starts
# with them, so no run measures plans of its own while the drag is timed.
XDG_DATA_HOME="$work/plans" "${pin[@]}" "$BUILD/tools/varno-plans" >/dev/null

# One run: prints "share resident anonymous" (percent, MB, MB).
run() { # enable size allow-software-gl
  local home="$work/run"
  rm -rf "$home" && mkdir -p "$home/data/Tollerwick" "$home/common" "$home/config" "$home/home"
  echo "<GPU Enable=\"$1\"/>" >"$home/data/Tollerwick/GPU.xml"
  cp "$work/plans/Tollerwick/FFTWisdom.txt" "$home/data/Tollerwick/"
  local output
  output=$(env XDG_DATA_HOME="$home/data" YLIB_COMMON_DATA_HOME="$home/common" XDG_CONFIG_HOME="$home/config" \
    HOME="$home/home" YLIB_GL_SOFTWARE_RENDERER="$3" "${pin[@]}" "$BUILD/tools/vst3host-show" \
    "$BUILD/VARNO.vst3" --size "$2" --drag-knob 0 --drag-load "$SECONDS_PER_RUN" 2>&1 || true)
  local share memory
  share=$(sed -n 's/^drag load: .*, \([0-9.]*\)% of one core.*/\1/p' <<<"$output")
  memory=$(sed -n 's/^editor memory: resident +\([0-9.-]*\) MB, anonymous +\([0-9.-]*\) MB/\1 \2/p' <<<"$output")
  echo "${share:-nan} ${memory:-nan nan}"
}

echo "| drawer setting | size | share of one core while dragging | editor memory, resident (anonymous) |"
echo "|---|---:|---:|---:|"
for row in "0|software (GPU acceleration off)|" "1|GPU acceleration on|" "1|OpenGL on llvmpipe, forced|1"; do
  IFS='|' read -r enable name allow <<<"$row"
  for size in 100 200; do
    best=""
    for ((i = 0; i < RUNS; ++i)); do
      read -r share resident anonymous < <(run "$enable" "$size" "$allow")
      if [[ -z "$best" ]] || awk -v a="$share" -v b="${best%% *}" 'BEGIN { exit !(a < b) }'; then
        best="$share $resident $anonymous"
      fi
    done
    read -r share resident anonymous <<<"$best"
    echo "| $name | $size% | $share% | +$resident MB (+$anonymous MB) |"
  done
done
echo
echo "Target: at most 5% of one core while dragging in either drawer; editor memory at most +30 MB."
