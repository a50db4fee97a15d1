// VARNO's whole chain per block, as a host runs it: CustomPlugin::ProcessAudio on stereo
// blocks of 32, 512 and 4096 samples at 44.1, 48 and 96 kHz, oversampling 1x to 8x, in
// recording mode (as loaded) and in mixing mode (both spectral slots enabled), where
// "ns/sample" shows the fixed cost of a block; beside it the six modules' own block calls
// alone, and the floor of a block's cost: the recording chain's modules' own processing
// without the block path. "realtime" is how many times faster than real time.
// The floor of the oversampled rows: the same modules alone at 8x the samples
// (VARNOOversampledModulesAlone) and the HQ resampler's transforms for a host block, bare
// FFTW (VARNOResamplerTransforms). VARNOBlockLocks: the locks a recording block tries and
// releases, alone, which the small blocks' floor counts beside the modules alone.
// MixingFrames: the bare FFTW work of a second of "Mixing mode" at 48 kHz, the bound of
// its frames: each frame's two forward and two inverse transforms of 8192 points (stereo,
// linked, the detector reading the audio's spectra), out of place with estimated plans, on
// the plans' own arrays.
#include "CustomPlugin.h"
#include "FftwRoundTrip.h"
#include "RealTimeCounter.h"
#include "ResamplerTransforms.h"
#include "VARNOHostedInstance.h"
#include "YStereoToneBlock.h"

#include "core/YLock.h"
#include "dsp/YTransportInfo.h"
#include "modules/EsmorathPlugin.h"
#include "platform/YFFTPlanCache.h"
#include "platform/YThreadId.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr int32_t BlockSize = 512;
constexpr int32_t LargestBlock = 4096;

// Seconds per iteration over nanoseconds' worth of samples: nanoseconds per sample.
void SetNanosecondsPerSample(benchmark::State& state, int32_t n)
{
    state.counters["ns/sample"] = benchmark::Counter(
        double(n) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Arguments: rate, oversampling exponent (0: 1x, 3: 8x), mixing mode, host block size. The
// tone restarts every block, which the chain's cost does not depend on.
void VARNOChain(benchmark::State& state)
{
    const double rate = double(state.range(0));
    const int32_t n = int32_t(state.range(3));
    // The plans a host gets after its first session, when the wisdom holds the sizes: a
    // first instance names them, they are measured, and the instance timed takes them.
    MakeHostedVARNO(rate, int32_t(state.range(1)), state.range(2) != 0, LargestBlock);
    YFFTPlanCache::Shared().MeasureQueuedNow();
    std::unique_ptr<YSilentHost> host =
        MakeHostedVARNO(rate, int32_t(state.range(1)), state.range(2) != 0, LargestBlock);
    YStereoToneBlock block(rate, n);
    for (auto _ : state)
    {
        host->ProcessAudio(block.in, block.out, n);
        benchmark::DoNotOptimize(block.out[0][n - 1]);
    }
    state.counters["latency"] = double(VARNOOf(*host).GetLatency());
    SetNanosecondsPerSample(state, n);
    SetRealTime(state, n, rate);
}

// The six modules' own block calls in a loop, without the host around them.
void VARNOModulesAlone(benchmark::State& state)
{
    const double rate = double(state.range(0));
    std::unique_ptr<YSilentHost> host = MakeHostedVARNO(rate, 0, false, BlockSize);
    CustomPlugin* plugin = &VARNOOf(*host);
    YStereoToneBlock block(rate, BlockSize);
    float* a[4] = {block.in[0], block.in[1], block.in[0], block.in[1]};
    float* b[4] = {block.out[0], block.out[1], block.out[0], block.out[1]};
    const YTransportInfo transport;
    for (auto _ : state)
    {
        for (int32_t i = 0; i < plugin->GetModuleCount(); ++i)
            plugin->GetModuleSlot(i)->GetModule()->ProcessBlock(i % 2 == 0 ? a : b, i % 2 == 0 ? b : a, BlockSize,
                                                                transport);
        benchmark::DoNotOptimize(block.out[0][BlockSize - 1]);
    }
    SetRealTime(state, BlockSize, rate);
}

// The modules the hosted path runs in recording mode at the oversampling exponent, their
// own processing only, one call each per host block of n samples (n x factor at the
// processing rate), with none of the block path around them (no locks, transport,
// parameter ramps, output limits or records). "ns/sample" counts host samples.
void ModulesAlone(benchmark::State& state, int32_t exponent, int32_t n)
{
    const int32_t factor = 1 << exponent, m = n * factor;
    std::unique_ptr<YSilentHost> host = MakeHostedVARNO(48000.0, exponent, false, LargestBlock);
    CustomPlugin& plugin = VARNOOf(*host);
    YStereoToneBlock block(48000.0 * factor, m);
    for (int32_t b = 0; b < 4; ++b) // the first blocks apply the set-up's changes
        host->ProcessAudio(block.in, block.out, n);
    std::vector<YAudioPluginBase*> modules;
    for (int32_t i = 0; i < plugin.GetProcessorCount(); ++i)
        if (YAudioPlugin* module = plugin.GetProcessorSlot(i)->GetModule();
            module && !(module->GetBypass().IsOn() && plugin.GetProcessorSlot(i)->SkipWhenBypassed))
            modules.push_back(module);
    if (modules.empty())
    {
        state.SkipWithError("the recording chain runs no module");
        return;
    }
    // Every bus a module may read: the side-chain bus stays unconnected, as in the chain.
    float* in[4] = {block.in[0], block.in[1], nullptr, nullptr};
    float* out[4] = {block.out[0], block.out[1], nullptr, nullptr};
    for (auto _ : state)
    {
        for (YAudioPluginBase* module : modules)
            module->ProcessBasicPlugin(in, out, m);
        benchmark::DoNotOptimize(block.out[0][m - 1]);
    }
    state.counters["modules"] = double(modules.size());
    SetNanosecondsPerSample(state, n);
    SetRealTime(state, n, 48000.0);
}

// The floor of the chain's cost per host block at 1x. Its "ns/sample" at 32 (or 64)
// samples, with the block path's work a sample added (the chain's at 4096 less this one's at
// 4096), over the chain's at 4096 is the least the small blocks' row can reach.
void VARNOModuleProcessingAlone(benchmark::State& state)
{
    ModulesAlone(state, 0, int32_t(state.range(0)));
}

// The locks a recording block tries, with nothing else of the block path: the product's
// processing and audio lock around each processed module's pair, each object reading the
// thread's id once, as the block takes them. Every try is an atomic read-modify-write,
// which the locks' behaviour needs (a refused lock passes the block dry); a release is a
// store where the kernel fences for the lock's rare waiters. The small-block rows' floor
// counts them.
void VARNOBlockLocks(benchmark::State& state)
{
    std::unique_ptr<YSilentHost> host = MakeHostedVARNO(48000.0, 0, false, LargestBlock);
    CustomPlugin& plugin = VARNOOf(*host);
    std::vector<YAudioPlugin*> modules;
    for (int32_t i = 0; i < plugin.GetProcessorCount(); ++i)
        if (YAudioPlugin* module = plugin.GetProcessorSlot(i)->GetModule();
            module && !(module->GetBypass().IsOn() && plugin.GetProcessorSlot(i)->SkipWhenBypassed))
            modules.push_back(module);
    const auto tryPair = [](const YAudioPlugin& object) {
        const uint64_t self = YThreadId::GetCurrent();
        YLock* processing = object.GetProcessingLock();
        YLock* audio = object.GetAudioLock();
        const bool taken = (!processing || processing->TryLockAs(self, false)) && (!audio || audio->TryLockAs(self, false));
        benchmark::DoNotOptimize(taken);
    };
    const auto releasePair = [](const YAudioPlugin& object) {
        if (YLock* audio = object.GetAudioLock())
            audio->Unlock(false);
        if (YLock* processing = object.GetProcessingLock())
            processing->Unlock(false);
    };
    for (auto _ : state)
    {
        tryPair(plugin);
        for (const YAudioPlugin* module : modules)
        {
            tryPair(*module);
            releasePair(*module);
        }
        releasePair(plugin);
    }
    state.counters["locks"] = double(2 * (modules.size() + 1));
}

// The floor of an oversampled row, 48 kHz, 512-sample host blocks: the modules' own
// processing at the processing rate (here) and the HQ resampler's transforms (below).
void VARNOOversampledModulesAlone(benchmark::State& state)
{
    ModulesAlone(state, int32_t(state.range(0)), BlockSize);
}

// The HQ resampler's transforms for one stereo host block of 512 samples at 48 kHz, bare
// FFTW with the plans the timed instance of VARNOChain takes (measured).
void VARNOResamplerTransforms(benchmark::State& state)
{
    const int32_t exponent = int32_t(state.range(0));
    MakeHostedVARNO(48000.0, exponent, false, LargestBlock);
    YFFTPlanCache::Shared().MeasureQueuedNow();
    ResamplerTransforms transforms(48000.0, 1 << exponent);
    if (!transforms.IsReady())
    {
        state.SkipWithError("no plans");
        return;
    }
    for (auto _ : state)
    {
        transforms.Run(BlockSize, 2);
        benchmark::ClobberMemory();
    }
    state.counters["measured"] = double(transforms.HasMeasuredPlans());
    SetNanosecondsPerSample(state, BlockSize);
    SetRealTime(state, BlockSize, 48000.0);
}

// The frames of the spectral slots in a second of mixing mode at 48 kHz, and their size.
int64_t MixingFramesPerSecond(int32_t& size)
{
    constexpr double Rate = 48000.0;
    std::unique_ptr<YSilentHost> host = MakeHostedVARNO(Rate, 0, true, BlockSize);
    CustomPlugin& plugin = VARNOOf(*host);
    auto frames = [&] {
        int64_t count = 0;
        for (int32_t position : {1, 2})
            if (auto* module = dynamic_cast<EsmorathPlugin*>(plugin.GetCell(0, position)->GetModule()))
            {
                count += module->GetFrameCount();
                size = module->GetFrameCount() > 0 ? module->GetSpectrumSize() : size;
            }
        return count;
    };
    YStereoToneBlock block(Rate, BlockSize);
    const int32_t blocks = int32_t(Rate) / BlockSize;
    for (int32_t b = 0; b < blocks; ++b) // past the first frames' start
        host->ProcessAudio(block.in, block.out, BlockSize);
    const int64_t before = frames();
    for (int32_t b = 0; b < blocks; ++b)
        host->ProcessAudio(block.in, block.out, BlockSize);
    return int64_t(double(frames() - before) * Rate / double(blocks * BlockSize) + 0.5);
}

void MixingFrames(benchmark::State& state)
{
    int32_t n = 0;
    const int64_t frames = MixingFramesPerSecond(n);
    if (frames == 0 || n < 2)
    {
        state.SkipWithError("mixing mode made no frames");
        return;
    }
    FftwRoundTrip roundTrip(n, [](int32_t i) { return float(std::sin(0.01 * i)); });
    for (auto _ : state)
    {
        for (int64_t f = 0; f < 2 * frames; ++f)
            roundTrip.Run();
        benchmark::ClobberMemory();
    }
    state.counters["frames/s"] = double(frames);
    state.counters["points"] = double(n);
}
} // namespace

BENCHMARK(VARNOChain)
    ->ArgsProduct({{44100, 48000, 96000}, {0, 1, 2, 3}, {0, 1}, {32, 64, 512, 4096}})
    ->ArgNames({"rate", "os", "mixing", "block"});
BENCHMARK(VARNOModulesAlone)->Arg(44100)->Arg(48000)->ArgNames({"rate"});
BENCHMARK(VARNOModuleProcessingAlone)->Arg(32)->Arg(64)->Arg(4096)->ArgNames({"block"});
BENCHMARK(VARNOBlockLocks);
BENCHMARK(VARNOOversampledModulesAlone)->Arg(3)->ArgNames({"os"});
BENCHMARK(VARNOResamplerTransforms)->Arg(3)->ArgNames({"os"});
BENCHMARK(MixingFrames)->Unit(benchmark::kMillisecond);
