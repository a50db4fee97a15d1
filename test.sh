#!/usr/bin/env bash
# Builds the framework once with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# (and the standard library's assertions),
# with libFuzzer's coverage hooks in the framework and product so that the same build makes
# the fuzz targets, the tests and the tools (the benchmarks compile in ./run.sh's tree). Runs every fuzz target for a bounded
# time first, then every test, then the kernel tests once more built with GCC at -O3, then
# the concurrency tests once more under ThreadSanitizer.
# Before building, checks that library/ keeps its declared layers.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
# The layers of library/ (README.md, section "Layers"): no include may run against them.
python3 scripts/check-layers

JOBS=$(nproc)
# The sanitizer runtime of clang 14 misreads a dynamic TLS block that happens to lie at a
# certain page offset as an old glibc's and its leak checker then crashes at exit, at
# random with the memory layout: it is told to leave __tls_get_addr alone.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan-suppressions.txt"
# The compiler cache takes files compiled against a precompiled header only with these.
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
# Line tables are all a sanitizer report needs; full debug information doubles the
# compile time of the builds below. They are stored compressed (-gz), and the programs are
# linked as fixed-address executables (-no-pie), which need no table of relocations at
# load: the sanitizer tree takes a third less disk (some 5.8 GB before), which a CI machine
# may not have to spare.
CI_FLAGS=(-DCMAKE_C_FLAGS_DEBUG="-O1 -g1 -gz" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1 -gz"
  -DCMAKE_EXE_LINKER_FLAGS="-gz -no-pie" -DCMAKE_SHARED_LINKER_FLAGS="-gz")
# The clang builds link some hundred programs each; lld links them in a fifth of the time.
# Each stage names itself with the time since the start, so that a slow one stands out.
stage() { echo "=== $1 (at $((SECONDS / 60)) min $((SECONDS % 60)) s)"; }

stage "clang build with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DYLIB_FUZZ=ON -DYLIB_PCH=ON -DYLIB_LLD=ON -DYLIB_TEST_PER_PROGRAM=ON "${CI_FLAGS[@]}" \
  -DYLIB_TEST_COMPILE_OPTIONS=-O0 >/dev/null
cmake --build build-asan -j "$JOBS"
# The kernels once more as ./run.sh builds the shipped bundle, with GCC at -O3: the platform
# and SIMD tests in a tree of their own that compiles only the layers they link (about two
# minutes on two cores), the test code unoptimised as above. GCC's precompiled headers
# differ on every build, so a compiler cache never takes the files compiled on them: the tree
# precompiles its headers only where no cache serves (a fresh CI machine), which saves a
# third of its compile there.
gcc_pch=OFF
if ! command -v ccache >/dev/null || [[ -n ${CCACHE_DISABLE:-} ]]; then gcc_pch=ON; fi
cmake -S . -B build-gcc -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
  -DYLIB_PCH=$gcc_pch -DYLIB_TEST_PER_PROGRAM=ON -DYLIB_TEST_LAYER=simd -DYLIB_TEST_COMPILE_OPTIONS=-O0 >/dev/null

# The concurrency tests once more under ThreadSanitizer, in a folder of their own (it
# cannot share a build with AddressSanitizer), with clang and the precompiled headers as
# above. Only the test files that hold them are built; the runs take a few seconds, so the
# tree is unoptimised (its compile on two cores: about four minutes).
TSAN_CORE_TESTS='YEventContention.*:YDeferredPost.*:YKeywordSet.Concurrent*:YSharedRandom.Concurrent*'
TSAN_CORE_TESTS+=':YStringSharing.SharedBlockSurvives*:YLock*:YCriticalSection*:YReadWriteLock*:YTaskQueue*:YThread*'
TSAN_CORE_TESTS+=':YNameIndex.ConcurrentFirstLookupsBuildOnce:YNameIndex.ConcurrentFirstLookupsOfTheSharedTables'
TSAN_DATA_TESTS='YCodePageCodec.TablesAreBuiltOnce*:YModuleTest.Concurrent*:YModuleTest.TwoFirstCalls*'
TSAN_PARAMS_TESTS='YNumericParameter.AudioAndGuiThreadsAtOnce:YParameterTarget.CompilingWhileTheControllerEvaluates'
# Blocks, and the updates of the value changes they deliver, never wait for a
# multiparameter's locks; what they skip the next block catches up.
TSAN_PARAMS_TESTS+=':YMultiParameterTargets.BlocksNeverWait*:YMultiParameterTargets.DependenciesRegister*'
TSAN_PARAMS_TESTS+=':YLockedForwardingParameter.*'
# The randomizer shortcut holds the processing and audio locks only around its value
# changes; blocks meeting them pass dry, pending GUI events run after them.
TSAN_PARAMS_TESTS+=':YMultiParameterEditor.RandomizerShortcutReleasesTheLocksBeforePendingEvents'
TSAN_DSP_TESTS='YBandEqualizer.BandsMoveWhileProcessing'
# The response curve copies the sections under the equaliser's lock while blocks run.
TSAN_DSP_TESTS+=':EqShapeGraph.RefreshWhileTheAudioThreadUpdates'
# Item contents are copied and released on several threads at once; a shared font face's
# loaded glyphs are read without its lock.
TSAN_GRAPHICS_TESTS='YItemContentRef.ThreadsCopyAndReleaseAShareWhileItsHolderLetsGo'
TSAN_GRAPHICS_TESTS+=':YItemContentRef.ThreadsCopyAPictureWhileItsHolderLetsGo'
TSAN_GRAPHICS_TESTS+=':YFontTest.TwoThreadsMeasureWithOneSharedFace'
# The window layer takes messages posted from any thread; the window manager takes repaint
# requests from any thread (the audio thread too) while the GUI thread destroys controls;
# textures of bitmaps destroyed on other threads wait for the OpenGL drawer's next frame.
TSAN_PLATFORM_TESTS='NativeLayerBase.PostsFromOtherThreads'
TSAN_GUI_TESTS='YWindowsRepaint.AudioThreadRequestsWhileControlsAreDestroyed:OpenGLTextureThreads.*'
TSAN_GUI_TESTS+=':ControlPaint.InvalidationsFromOtherThreadsAllArrive'
# Two plug-ins made at once read the process configuration once, complete.
TSAN_PLUGIN_TESTS='PluginConfiguration.FirstReadsAtOnceSeeTheOptionsComplete'
# The editor's randomizer button takes its undo snapshot before the processing and audio
# locks (one lock order with set-up); blocks meeting the locks pass dry.
TSAN_PLUGIN_TESTS+=':YRandomizerShortcut.*'
# A block that meets the analyser feed's lock held by the GUI skips the feed, never waits.
TSAN_PLUGIN_TESTS+=':TappingPlugin.ABlockMeetingTheFeedsLockSkipsTheFeedWithoutWaiting'
# The crossover frequency parameters swap their display delegate while texts are made;
# the analyser's curves and sonogram are refreshed and painted while the audio thread feeds them;
# FIR and spectral crossovers are designed on a worker thread and taken in by the audio thread.
TSAN_MULTIBAND_TESTS='YCrossoverFrequencyParameter.DelegateSwaps*:YCrossoverDesign.MovedSplit*:YCrossoverDesign.DesignerMakes*'
TSAN_MULTIBAND_TESTS+=':YAnalyzerCurve.RefreshAndPaintRunBesideTheAudioThread:SonogramFixture.CaptureAndPaints*'
# VARNO in its VST 3 adapter plays on one thread while the host's run loop settles mode
# changes on the UI thread; its initialization also checks the plug-in core's lock order.
TSAN_PRODUCT_TESTS='CustomPluginHost.ModeChangesSettleOnTheRunLoopBesideTheAudioThread'
# Blocks with parameter points beside the UI thread's state round trips and set-ups, and
# automation of the multiparameters beside the UI thread's values and value texts; the
# parameters' handlers run while another thread holds the event lock.
TSAN_PRODUCT_TESTS+=':VARNOHostThreads.*'
# The bundle's blocks paced in real time beside a host's UI thread that restores the state
# the plug-in has and sets the values it has, through VST 3 and VST 2: none passes dry.
TSAN_PRODUCT_TESTS+=':VARNOPacedHost.*'
# The test bundle's analyser and tuner are fed by the host's audio thread while its run
# loop repaints them.
TSAN_PRODUCT_TESTS+=':TestBundleAnalysis.*'
# The module host: blocks pass dry beside set-ups that hold the locks, and module loads
# (whole graphs, banks, note maps) keep the root-before-module lock order.
TSAN_MODULAR_TESTS='YModuleGraph.EnabledChangesFromTheAudioThreadNeverWait:YModularStore.*'
TSAN_MODULAR_TESTS+=':YModuleSlotBanks.*:YNoteMapMode.SlotsStoreTheNoteMapKeysInsteadOfTheTriggers'
# The AAX adapter reads its parameter table beside a rebuild; host values that meet a
# block wait lock-free for the next one.
TSAN_AAX_TESTS='YAudioPluginAAXParameters.ConfirmedValuesBesideARebuildWaitForTheTable'
TSAN_AAX_TESTS+=':YAudioPluginAAXParameters.HostValuesMeetingABlockWaitForTheNextOne'
# A knob drag on the GUI thread reaches the VST 3 host and the blocks the audio thread
# renders meanwhile; no block waits on the GUI and no step takes the parameter lock.
TSAN_VST3_TESTS='KnobAutomation.*'
# Blocks keep rendering while the VST 3 editor view opens, paints, takes keys and closes.
TSAN_VST3_TESTS+=':VST3EditorViewTest.BlocksRenderWhileTheEditorOpensPaintsAndCloses'
# The UI thread sets values and saves or loads states while blocks run.
TSAN_VST3_TESTS+=':VST3StateBesideBlocks.EveryStateSavedHoldsTheValueJustSet'
TSAN_VST3_TESTS+=':VST3StateBesideBlocks.AStateLoadedSupersedesTheValueJustSet'
# A host asks the latency on one thread while reports on another compare with its answer.
TSAN_VST3_TESTS+=':YAudioPluginVST3Adapter.LatencyAskedBesideReportsRacesNothing'
# The element registry is built once by whichever thread asks first.
TSAN_CONTROLS_TESTS='ElementRegistry.ConcurrentFirstLookupsBuildOnce'
# Styles are shared by the windows of every plug-in instance: their users count, and the
# built-in style that whichever thread asks first registers once.
TSAN_STYLES_TESTS='StyleHolders.UsersAreCountedAcrossThreads'
TSAN_STYLES_TESTS+=':YBuiltInStyleTest.RegisteringAddsTheItemOnceAndKeepsAProductsOwnStyle'
# Editor elements bound to multiparameters drag and repaint on the GUI thread while the
# audio thread renders without allocating.
TSAN_EDITOR_TESTS='ElementsOnTheAudioThread.*'
# Spectrogram columns render on the shared task queue, whatever its worker count, without
# restarting it.
TSAN_EDITORS_TESTS='YSampleGraph.SpectrogramPixelsDoNotDependOnTheTaskCount:YSampleGraph.SpectrogramNeverRestartsARunningQueue'
# The tuner element is fed on the audio side while the GUI changes its settings.
TSAN_EDITORS_TESTS+=':YTunerAnalysis.FeedsWhileTheGuiChangesTheSettings'
# The envelope graph's drags and its menu edit under the envelope's exclusive lock while the
# audio side builds segments; the step editor changes a generator's steps under its lock;
# meters and tuners are fed by the audio thread while their displays paint and close.
TSAN_EDITORS_TESTS+=':EnvelopeEditing.AudioSideReadsWithoutWaitingWhileTheGuiDrags'
TSAN_EDITORS_TESTS+=':EnvelopeMenu.AudioSideReadsWithoutWaitingWhileTheMenuEdits'
TSAN_EDITORS_TESTS+=':StepEditor.TheAudioSideRebuildsWhileTheEditorChangesTheSteps'
TSAN_EDITORS_TESTS+=':MeterThreads.*:YTunerFeedThreads.*'
# The files that hold those tests: the test programs are built from these alone.
TSAN_TEST_FILES='core/YEventTest.cpp;core/YDeferredPostTest.cpp;core/YKeywordSetTest.cpp;core/YSharedRandomTest.cpp'
TSAN_TEST_FILES+=';core/YStringTest.cpp;core/YLockTest.cpp;core/YLockFreeQueueTest.cpp;core/YReadWriteLockTest.cpp'
TSAN_TEST_FILES+=';core/YTaskQueueTest.cpp;core/YThreadTest.cpp;data/YTextCodecTest.cpp;data/YModuleTest.cpp'
TSAN_TEST_FILES+=';params/YNumericParameterTest.cpp;params/YParameterTargetTest.cpp;params/YMultiParameterTargetTest.cpp'
TSAN_TEST_FILES+=';params/YForwardingParameterTest.cpp;dsp/YBandEqualizerTest.cpp;plugin/YPluginConfigurationTest.cpp'
TSAN_TEST_FILES+=';multiband/YCrossoverFrequencyParameterTest.cpp;multiband/YCrossoverDesignTest.cpp'
TSAN_TEST_FILES+=';multiband/YAnalyzerCurveTest.cpp;multiband/YSonogramTest.cpp;product/CustomPluginHostTest.cpp'
TSAN_TEST_FILES+=';modular/YModuleGraphTest.cpp;modular/YModularStoreTest.cpp;modular/YModuleSlotTriggerTest.cpp'
TSAN_TEST_FILES+=';modular/YNoteMapModeTest.cpp;aax/YAudioPluginAAXParametersTest.cpp'
TSAN_TEST_FILES+=';platform/YNativeLayerBaseTest.cpp;gui/YWindowsTest.cpp;gui/YOpenGLTextureThreadsTest.cpp'
TSAN_TEST_FILES+=';gui/YControlPaintTest.cpp;core/YNameIndexTest.cpp;graphics/YItemContentTest.cpp'
TSAN_TEST_FILES+=';vst3/YVST3KnobAutomationTest.cpp;controls/YElementRegistryTest.cpp'
TSAN_TEST_FILES+=';styles/YStyleTest.cpp;styles/YBuiltInStyleTest.cpp'
TSAN_TEST_FILES+=';params/YMultiParameterEditorTest.cpp;editor/YElementAudioAllocationTest.cpp'
TSAN_TEST_FILES+=';dsp/EqShapeGraphTest.cpp;editors/YSampleGraphTest.cpp'
TSAN_TEST_FILES+=';vst3/YVST3EditorViewTest.cpp;editors/YTunerAnalysisTest.cpp'
TSAN_TEST_FILES+=';plugin/YRandomizerShortcutTest.cpp;plugin/YAnalyserFeedTest.cpp;product/TestBundleAnalysisTest.cpp'
TSAN_TEST_FILES+=';editors/YEnvelopeGraphEditingTest.cpp;editors/YEnvelopeGraphMenuTest.cpp'
TSAN_TEST_FILES+=';editors/YStepSequenceEditorTest.cpp;editors/YMeterThreadsTest.cpp;editors/YTunerFeedThreadTest.cpp'
TSAN_TEST_FILES+=';graphics/YFontTest.cpp'
TSAN_TEST_FILES+=';vst3/YVST3StateBesideBlocksTest.cpp;product/VARNOHostThreadsTest.cpp'
TSAN_TEST_FILES+=';product/VARNOPacedHostTest.cpp'
TSAN_TEST_FILES+=';vst3/YAudioPluginVST3AdapterTest.cpp'
# The programs are run by hand below: one CTest entry each, so that none is run after its
# link to list its tests.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DYLIB_TSAN=ON -DYLIB_PCH=ON -DYLIB_LLD=ON -DYLIB_TEST_PER_PROGRAM=ON "-DYLIB_TEST_FILES=$TSAN_TEST_FILES" \
  -DCMAKE_C_FLAGS_DEBUG="-O0 -g1 -gz" -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1 -gz" \
  -DCMAKE_EXE_LINKER_FLAGS="-gz" -DCMAKE_SHARED_LINKER_FLAGS="-gz" >/dev/null

# Every target runs all its seeds, then fuzzes on for its share of two and a half minutes
# of processor time, shared out by their fuzz/<name>.seconds (FUZZ_SECONDS gives each the
# same): a second for most, which libFuzzer, counting whole seconds, makes two. The seed is
# fixed, so a short run retraces the start of a longer one.
stage "fuzz runs"
FUZZ_TOTAL_SECONDS=${FUZZ_TOTAL_SECONDS:-150} ./scripts/run-fuzzers.sh build-asan "${FUZZ_SECONDS:-}"

# Every CTest entry runs on an X display of its own (tests/support/own-display.sh), so the
# window tests run in parallel with the others; one entry more than there are cores, as the
# window tests wait for their displays part of the time (a shard of the product's tests alone
# on one core keeps it two thirds busy). Nothing compiles beside them: with the GCC and
# ThreadSanitizer trees compiling at the same time, a product test's file-window steps
# missed on a many-core machine.
stage "tests"
ctest --test-dir build-asan -j "$((JOBS + 1))" --output-on-failure
# The test programs run below by hand get a display of their own the same way.
own_display="sh tests/support/own-display.sh"

stage "the GCC and ThreadSanitizer builds"
cmake --build build-gcc -j "$JOBS" --target test_platform test_simd
cmake --build build-tsan -j "$JOBS" --target test_core test_data test_graphics test_params test_dsp test_plugin \
  test_multiband test_product test_modular test_aax test_platform test_gui test_vst3 test_controls test_styles \
  test_editor test_editors
stage "GCC tests"
$own_display build-gcc/tests/test_platform
$own_display build-gcc/tests/test_simd

stage "ThreadSanitizer tests"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
$own_display build-tsan/tests/test_core --gtest_filter="$TSAN_CORE_TESTS"
$own_display build-tsan/tests/test_data --gtest_filter="$TSAN_DATA_TESTS"
$own_display build-tsan/tests/test_params --gtest_filter="$TSAN_PARAMS_TESTS"
$own_display build-tsan/tests/test_dsp --gtest_filter="$TSAN_DSP_TESTS"
$own_display build-tsan/tests/test_graphics --gtest_filter="$TSAN_GRAPHICS_TESTS"
$own_display build-tsan/tests/test_platform --gtest_filter="$TSAN_PLATFORM_TESTS"
$own_display build-tsan/tests/test_gui --gtest_filter="$TSAN_GUI_TESTS"
$own_display build-tsan/tests/test_plugin --gtest_filter="$TSAN_PLUGIN_TESTS"
$own_display build-tsan/tests/test_multiband --gtest_filter="$TSAN_MULTIBAND_TESTS"
$own_display build-tsan/tests/test_product --gtest_filter="$TSAN_PRODUCT_TESTS"
$own_display build-tsan/tests/test_modular --gtest_filter="$TSAN_MODULAR_TESTS"
$own_display build-tsan/tests/test_aax --gtest_filter="$TSAN_AAX_TESTS"
$own_display build-tsan/tests/test_vst3 --gtest_filter="$TSAN_VST3_TESTS"
$own_display build-tsan/tests/test_controls --gtest_filter="$TSAN_CONTROLS_TESTS"
$own_display build-tsan/tests/test_styles --gtest_filter="$TSAN_STYLES_TESTS"
$own_display build-tsan/tests/test_editor --gtest_filter="$TSAN_EDITOR_TESTS"
$own_display build-tsan/tests/test_editors --gtest_filter="$TSAN_EDITORS_TESTS"
stage "done"
