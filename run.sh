#!/usr/bin/env bash
# Builds the release tree (framework, product, tools, benchmarks), installs the VARNO
# VST 3 bundle into ~/.vst3 and its library as a VST 2 effect into ~/.vst, measures its FFT
# plans into the user's wisdom file, synthesises a demo DI bass take and renders it through the
# installed bundle, and writes a picture of VARNO's editor as a Linux host shows it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

# Built twice, with a training render between (scripts/build-shipped.sh): the second build is
# laid out for the paths VARNO's blocks take.
./scripts/build-shipped.sh build-release -DYLIB_TESTS=OFF -DYLIB_BENCH=ON
echo "Release tree built in build-release/."

./scripts/install-plugin.sh build-release

# VARNO's FFT plans measured into the user's wisdom file (under a minute; sizes the file
# holds already are skipped), which the render and every host's first session then use.
build-release/tools/varno-plans

mkdir -p build-release/demo
python3 scripts/synth-demo-di.py build-release/demo/demo-di.wav 8
build-release/tools/varno-render "$HOME/.vst3/VARNO.vst3" build-release/demo/demo-di.wav \
  build-release/demo/demo-varno.wav

# The editor opened by the host tool from the installed bundle; without a desktop
# ($DISPLAY unset) on an Xvfb display of its own, ended by its pid.
xvfb_pid=""
if [ -z "${DISPLAY:-}" ]; then
  xvfb_pipe=$(mktemp -u) && mkfifo "$xvfb_pipe"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$xvfb_pipe" >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
  read -r -t 30 xvfb_display <"$xvfb_pipe" && rm -f "$xvfb_pipe"
  export DISPLAY=":$xvfb_display"
fi
# The host tool's report of its checks is shown only when one failed.
if ! shown=$(build-release/tools/vst3host-show "$HOME/.vst3/VARNO.vst3" --screenshot build-release/demo/varno-editor.png 2>&1); then
  echo "$shown" >&2
  echo "The editor's picture could not be made (above)." >&2
  exit 1
fi
if [ -n "$xvfb_pid" ]; then
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  trap - EXIT
fi
echo "Editor picture in build-release/demo/varno-editor.png."
