// Loads level-detector and dynamics settings from arbitrary bytes, as a module's state
// would bring them, sets a stereo engine up with them and runs one block. Window lengths
// and the look-ahead must stay within their limits whatever the tree holds. Then the same
// tree is loaded into a dynamics module (parameters and its own settings), whose changes
// are applied before one block: the output must stay finite.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "FuzzTreeInput.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "dsp/YDetectorChannel.h"
#include "dsp/YDynamicsEngine.h"
#include "modules/YDynamicsModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root))
        return 0;
    constexpr double rate = 48000.0;
    YDynamicsSettings settings;
    settings.Reset();
    settings.SampleRate = rate;
    YStoreContext load{0, &root};
    settings.Store(load);
    YDynamicsEngine engine;
    engine.StoreDetectorSettings(load, true);
    if (engine.LookAheadDelay < 0 || engine.LookAheadDelay > YDynamicsEngine::MaxLookAhead)
        std::abort();

    const YCurveSection section{0.1, 4.0, 0.2, 96.0, true};
    YDynamicsEngine::BuildShapeTables(&section, 1, nullptr, settings.Curve1, 0.0, true);
    engine.ApplyDetectorSettings(settings);
    YDetectorChannel channels[2];
    const int32_t maxWindow = int32_t(YDetectorSettings::MaxWindowSeconds * rate) + 1;
    for (YDetectorChannel& channel : channels)
    {
        engine.Reset(channel);
        settings.ApplyToDynamics(engine, channel);
        if (channel.Average.GetLength() > maxWindow || channel.Hold.GetLength() > maxWindow + 1)
            std::abort();
    }
    std::vector<float> left(256), right(256);
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = float(i % 17) / 17.0f;
        right[i] = -left[i] * 0.5f;
    }
    float* io[2] = {left.data(), right.data()};
    engine.Process(io, io, nullptr, 256, 2, channels, false);
    engine.IsReleased(2, channels);

    YDynamicsModule module(YPluginIdentity{});
    module.Initialize();
    module.SetHostSampleRate(rate);
    module.SetHostMaxBlockSize(256);
    module.SetTotalChannelCount(2);
    module.Setup();
    YStoreContext moduleLoad{0, &root};
    module.Store(moduleLoad);
    module.ApplyParameterChanges();
    if (module.GetLatency() < 0 || module.GetLatency() > YDynamicsEngine::MaxLookAhead)
        std::abort();
    std::vector<float> outLeft(256), outRight(256);
    float* inputs[4] = {left.data(), right.data(), nullptr, nullptr};
    float* outputs[2] = {outLeft.data(), outRight.data()};
    module.ProcessBasicPlugin(inputs, outputs, 256);
    for (size_t i = 0; i < outLeft.size(); ++i)
        if (!std::isfinite(outLeft[i]) || !std::isfinite(outRight[i]))
            std::abort();
    module.Shutdown();
    return 0;
}
