#!/bin/sh
# Builds one test program in build-asan (./test.sh configures it) and runs the tests of
# it that the filter selects, on an X display of its own, with the sanitizer options of
# ./test.sh. Fails when the filter selects no test, so that a mistyped name cannot pass.
#     scripts/run-one-test.sh <folder> [gtest filter]     e.g. core 'YStringTest.*'
set -eu
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: scripts/run-one-test.sh <folder below tests/> [gtest filter]" >&2
    exit 2
fi
folder=$1
filter=${2:-*}
if [ ! -f build-asan/build.ninja ]; then
    echo "run-one-test.sh: build-asan is not configured; ./test.sh configures it" >&2
    exit 2
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/support/lsan-suppressions.txt}"
cmake --build build-asan -j4 --target "test_$folder"
program="build-asan/tests/test_$folder"
# The listing names each selected test on a line of its own, indented below its suite.
selected=$("$program" --gtest_filter="$filter" --gtest_list_tests | grep -c '^  ' || true)
if [ "$selected" -eq 0 ]; then
    echo "run-one-test.sh: no test of test_$folder matches '$filter'" >&2
    exit 1
fi
exec sh tests/support/own-display.sh "$program" --gtest_filter="$filter"
