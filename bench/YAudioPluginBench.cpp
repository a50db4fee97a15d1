// The cost of the plug-in core around an effect: a host block through
// YAudioPluginInterface::ProcessAudio into a stereo plug-in whose body does nothing,
// beside that body called directly. "realtime" is how many times faster than real time
// (48 kHz) the call runs.
#include "RealTimeCounter.h"
#include "YSilentHost.h"

#include "dsp/YAlignedBuffer.h"
#include "plugin/YAudioPlugin.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double SampleRate = 48000.0;

class EmptyPlugin : public YAudioPlugin
{
public:
    EmptyPlugin() : YAudioPlugin(YPluginIdentity{nullptr, "Empty", ""}) { SetChannelLimits(1, 2); }
    void ProcessBasicPlugin(float**, float** outputs, int32_t n) override
    {
        ++Calls;
        benchmark::DoNotOptimize(outputs[0][n - 1]);
    }
    int64_t Calls = 0;
};

struct StereoBlock
{
    explicit StereoBlock(int32_t n)
    {
        for (YAlignedBuffer* buffer : {&inLeft, &inRight, &outLeft, &outRight})
        {
            buffer->Resize(n);
            for (float& sample : *buffer)
                sample = 0.25f;
        }
        inputs[0] = inLeft.GetData();
        inputs[1] = inRight.GetData();
        outputs[0] = outLeft.GetData();
        outputs[1] = outRight.GetData();
    }
    YAlignedBuffer inLeft, inRight, outLeft, outRight;
    float* inputs[2] = {};
    float* outputs[2] = {};
};

void ProcessAudioThroughTheCore(benchmark::State& state)
{
    const int32_t n = int32_t(state.range(0));
    YSilentHost host;
    auto* plugin = new EmptyPlugin;
    host.AttachPlugin(plugin, "VST3");
    host.SetSampleRate(SampleRate);
    host.SetChannelCounts(2, 2);
    plugin->SetHostMaxBlockSize(n);
    host.UpdateSetup(false);
    StereoBlock block(n);
    for (auto _ : state)
        host.ProcessAudio(block.inputs, block.outputs, n);
    if (plugin->Calls != int64_t(state.iterations()))
        state.SkipWithError("the body did not run once per block");
    SetRealTime(state, n, SampleRate);
}

void BodyCalledDirectly(benchmark::State& state)
{
    const int32_t n = int32_t(state.range(0));
    EmptyPlugin plugin;
    StereoBlock block(n);
    for (auto _ : state)
        plugin.ProcessBasicPlugin(block.inputs, block.outputs, n);
    SetRealTime(state, n, SampleRate);
}
}

BENCHMARK(ProcessAudioThroughTheCore)->Arg(64)->Arg(512);
BENCHMARK(BodyCalledDirectly)->Arg(64)->Arg(512);
