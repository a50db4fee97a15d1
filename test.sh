#!/usr/bin/env bash
# Builds the framework with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test: the fuzz targets for a short bounded time first, then the unit tests.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

JOBS=$(nproc)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Line tables are all a sanitizer report needs; full debug information doubles the
# compile time of the three builds below.
CI_FLAGS=(-DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1")

if compgen -G "fuzz/*.cpp" >/dev/null; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DYLIB_FUZZ=ON -DYLIB_TESTS=OFF "${CI_FLAGS[@]}" >/dev/null
  cmake --build build-fuzz -j "$JOBS"
  ./scripts/run-fuzzers.sh build-fuzz "${FUZZ_SECONDS:-}"
fi

cmake -S . -B build-debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DYLIB_SANITIZE=ON -DYLIB_BENCH=ON "${CI_FLAGS[@]}" >/dev/null
cmake --build build-debug -j "$JOBS"
ctest --test-dir build-debug -j "$JOBS" --output-on-failure

# The concurrency tests once more under ThreadSanitizer, in a folder of their own (it
# cannot share a build with AddressSanitizer). Only the test programs that hold them are
# built; the runs take a few seconds.
TSAN_CORE_TESTS='YEventContention.*:YDeferredPost.*:YKeywordSet.Concurrent*:YSharedRandom.Concurrent*'
TSAN_CORE_TESTS+=':YStringSharing.SharedBlockSurvives*:YCodePageCodec.TablesAreBuiltOnce*'
TSAN_CORE_TESTS+=':YModuleTest.Concurrent*:YModuleTest.TwoFirstCalls*:YLock*:YReadWriteLock*:YTaskQueue*:YThread*'
TSAN_PARAMS_TESTS='YNumericParameter.AudioAndGuiThreadsAtOnce:YParameterTarget.CompilingWhileTheControllerEvaluates'
TSAN_PARAMS_TESTS+=':YMultiParameterTargets.BlocksNeverWait*:YMultiParameterTargets.DependenciesRegister*'
TSAN_PARAMS_TESTS+=':YLockedForwardingParameter.*'
TSAN_DSP_TESTS='YBandEqualizer.BandsMoveWhileProcessing'
# The crossover frequency parameters swap their display delegate while texts are made;
# the analyser's curves and sonogram are refreshed and painted while the audio thread feeds them.
TSAN_MULTIBAND_TESTS='YCrossoverFrequencyParameter.DelegateSwaps*'
TSAN_MULTIBAND_TESTS+=':YAnalyzerCurve.RefreshAndPaintRunBesideTheAudioThread:SonogramFixture.CaptureAndPaints*'
# VARNO in its VST 3 adapter plays on one thread while the host's run loop settles mode
# changes on the UI thread; its initialization also checks the plug-in core's lock order.
TSAN_PRODUCT_TESTS='CustomPluginHost.ModeChangesSettleOnTheRunLoopBesideTheAudioThread'
# The module host: blocks pass dry beside set-ups that hold the locks, and module loads
# (whole graphs, banks, note maps) keep the root-before-module lock order.
TSAN_MODULAR_TESTS='YModuleGraph.EnabledChangesFromTheAudioThreadNeverWait:YModularStore.*'
TSAN_MODULAR_TESTS+=':YModuleSlotBanks.*:YNoteMapMode.SlotsStoreTheNoteMapKeysInsteadOfTheTriggers'
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DYLIB_TSAN=ON "${CI_FLAGS[@]}" >/dev/null
cmake --build build-tsan -j "$JOBS" --target test_core test_params test_dsp test_multiband test_product test_modular
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
build-tsan/tests/test_core --gtest_filter="$TSAN_CORE_TESTS"
build-tsan/tests/test_params --gtest_filter="$TSAN_PARAMS_TESTS"
build-tsan/tests/test_dsp --gtest_filter="$TSAN_DSP_TESTS"
build-tsan/tests/test_multiband --gtest_filter="$TSAN_MULTIBAND_TESTS"
build-tsan/tests/test_product --gtest_filter="$TSAN_PRODUCT_TESTS"
build-tsan/tests/test_modular --gtest_filter="$TSAN_MODULAR_TESTS"
