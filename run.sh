#!/usr/bin/env bash
# Builds the release tree (framework, product, tools, benchmarks), installs the VARNO
# VST 3 bundle into ~/.vst3, synthesises a demo DI bass take and renders it through the
# installed bundle.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DYLIB_TESTS=OFF -DYLIB_BENCH=ON >/dev/null
cmake --build build-release -j "$(nproc)"
echo "Release tree built in build-release/."

mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/VARNO.vst3"
cp -r build-release/VARNO.vst3 "$HOME/.vst3/"
echo "Installed $HOME/.vst3/VARNO.vst3."

mkdir -p build-release/demo
python3 scripts/synth-demo-di.py build-release/demo/demo-di.wav 8
build-release/tools/varno-render "$HOME/.vst3/VARNO.vst3" build-release/demo/demo-di.wav \
  build-release/demo/demo-varno.wav
