// VARNO's bundle as a host loads it (the library named by VARNO_BUNDLE, a .vst3 folder:
// the shipped one, built as ./run.sh builds it), stereo blocks of 32, 64 and 4096
// samples at 48 kHz in "Recording mode" as loaded, through the VST 3 process call and
// through the VST 2 processReplacing of the same library. "ns/sample" shows the fixed
// cost of a block beside the per-sample cost of the largest.
#include "platform/YVST2Interfaces.h"
#include "vst3host/YVST3TestHost.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr double Rate = 48000.0;
constexpr int32 LargestBlock = 4096;

const char* BundlePath()
{
    return std::getenv("VARNO_BUNDLE");
}

// A fresh instance first measures its FFT plans on a thread of its own, which shares the
// pinned core: the timed blocks start after a second of blocks.
template <typename Block>
void WarmUp(Block block)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < end)
        block();
}

void Tone(float* samples, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        samples[i] = 0.25f * float(std::sin(2.0 * 3.141592653589793 * 110.0 * i / Rate));
}

void SetNanosecondsPerSample(benchmark::State& state, int32_t n)
{
    state.counters["ns/sample"] = benchmark::Counter(
        double(n) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void VST3Blocks(benchmark::State& state)
{
    const int32 n = int32(state.range(0));
    const char* bundle = BundlePath();
    std::unique_ptr<vst3host::Module> module = bundle ? std::make_unique<vst3host::Module>(bundle) : nullptr;
    PClassInfo info{};
    if (!module || !module->IsLoaded() || module->GetFactory()->getClassInfo(0, &info) != kResultOk)
    {
        state.SkipWithError("no bundle (VARNO_BUNDLE) or it did not load");
        return;
    }
    vst3host::RunLoop loop;
    vst3host::HostApplication application;
    application.Loop = &loop;
    vst3host::Instance plugin(module->GetFactory(), info.cid);
    if (!plugin.Processor || vst3host::PrepareInstance(plugin, &application, Rate, LargestBlock) != kResultOk)
    {
        state.SkipWithError("the plug-in could not be prepared");
        return;
    }
    vst3host::Block block(n);
    for (std::vector<float>& channel : block.Inputs)
        Tone(channel.data(), n);
    WarmUp([&] { plugin.Processor->process(block.Data()); });
    for (auto _ : state)
    {
        plugin.Processor->process(block.Data());
        benchmark::DoNotOptimize(block.Outputs[0][size_t(n - 1)]);
    }
    SetNanosecondsPerSample(state, n);
}

VstIntPtr QuietHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

void VST2Blocks(benchmark::State& state)
{
    const int32_t n = int32_t(state.range(0));
    const char* bundle = BundlePath();
    void* library =
        bundle ? dlopen(vst3host::Module::LibraryPath(bundle).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE) : nullptr;
    auto entry = library ? reinterpret_cast<AEffect* (*)(audioMasterCallback)>(dlsym(library, "VSTPluginMain")) : nullptr;
    AEffect* effect = entry ? entry(QuietHost) : nullptr;
    if (!effect)
    {
        state.SkipWithError("no bundle (VARNO_BUNDLE) or its library did not load");
        return;
    }
    effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, float(Rate));
    effect->dispatcher(effect, effSetBlockSize, 0, LargestBlock, nullptr, 0.0f);
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    std::vector<float> in[2], out[2];
    float* inputs[2];
    float* outputs[2];
    for (int32_t c = 0; c < 2; ++c)
    {
        in[c].resize(size_t(n));
        out[c].resize(size_t(n));
        Tone(in[c].data(), n);
        inputs[c] = in[c].data();
        outputs[c] = out[c].data();
    }
    WarmUp([&] { effect->processReplacing(effect, inputs, outputs, n); });
    for (auto _ : state)
    {
        effect->processReplacing(effect, inputs, outputs, n);
        benchmark::DoNotOptimize(out[0][size_t(n - 1)]);
    }
    SetNanosecondsPerSample(state, n);
    effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}
} // namespace

BENCHMARK(VST3Blocks)->Arg(32)->Arg(64)->Arg(4096)->ArgNames({"block"});
BENCHMARK(VST2Blocks)->Arg(32)->Arg(64)->Arg(4096)->ArgNames({"block"});
