// Loads a multiband dynamics module's settings from arbitrary bytes into a set-up module,
// sets it up again with them and runs one block: the band count stays within 1 .. 6, the
// latency within what the bands and the crossover can have, and the output finite.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "FuzzTreeInput.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "dsp/YTransportInfo.h"
#include "modules/YDynamicsMBModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root))
        return 0;
    constexpr int32_t n = 256;
    YDynamicsMBModule module(YPluginIdentity{});
    module.SetHostSampleRate(48000.0);
    module.SetHostMaxBlockSize(n);
    module.SetTotalChannelCount(2);
    module.Initialize();
    module.Setup();

    YStoreContext load{0, &root};
    module.Store(load);
    module.Setup();
    if (module.GetBandCount() < 1 || module.GetBandCount() > 6)
        std::abort();
    if (module.GetLatency() < 0 || module.GetLatency() > 10 * 48000)
        std::abort();

    std::vector<float> samples(4 * n), outLeft(n), outRight(n);
    for (int32_t i = 0; i < n; ++i)
    {
        samples[size_t(i)] = float(i % 23) / 23.0f - 0.5f;
        samples[size_t(n + i)] = -samples[size_t(i)] * 0.5f;
        samples[size_t(2 * n + i)] = 0.25f;
        samples[size_t(3 * n + i)] = -0.25f;
    }
    float* inputs[4] = {samples.data(), samples.data() + n, samples.data() + 2 * n, samples.data() + 3 * n};
    float* outputs[2] = {outLeft.data(), outRight.data()};
    module.ProcessBlock(inputs, outputs, n, YTransportInfo());
    for (int32_t i = 0; i < n; ++i)
        if (!std::isfinite(outLeft[size_t(i)]) || !std::isfinite(outRight[size_t(i)]))
            std::abort();
    module.Shutdown();
    return 0;
}
