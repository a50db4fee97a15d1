#!/usr/bin/env bash
# Builds the release tree (framework, product, tools, benchmarks) and runs the main job.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DYLIB_TESTS=OFF -DYLIB_BENCH=ON >/dev/null
cmake --build build-release -j "$(nproc)"
echo "Release tree built in build-release/."
