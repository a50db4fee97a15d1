#!/usr/bin/env bash
# Builds the framework with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test: the fuzz targets for a short bounded time first, then the unit tests.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

JOBS=$(nproc)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

if compgen -G "fuzz/*.cpp" >/dev/null; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DYLIB_FUZZ=ON -DYLIB_TESTS=OFF >/dev/null
  cmake --build build-fuzz -j "$JOBS"
  ./scripts/run-fuzzers.sh build-fuzz "${FUZZ_SECONDS:-}"
fi

cmake -S . -B build-debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DYLIB_SANITIZE=ON -DYLIB_BENCH=ON >/dev/null
cmake --build build-debug -j "$JOBS"
ctest --test-dir build-debug -j "$JOBS" --output-on-failure
