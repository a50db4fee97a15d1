// Loads a spectral dynamics module's settings (parameters, curves, last values, shape
// and detector settings) from arbitrary bytes into a set-up module, applies the changes
// and runs blocks with a side chain: the output must stay finite and the latency within
// its limits, whatever the tree holds.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "FuzzTreeInput.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "modules/EsmorathPlugin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root))
        return 0;
    constexpr int32_t n = 256;
    EsmorathPlugin module(YPluginIdentity{});
    module.Initialize();
    module.SetHostSampleRate(48000.0);
    module.SetHostMaxBlockSize(n);
    module.SetTotalChannelCount(2);
    module.Setup();
    YStoreContext load{0, &root};
    try
    {
        module.Store(load);
    }
    catch (const YException&)
    {
        // A failing sub-store ends the load; the module must still process safely.
    }
    module.ApplyParameterChanges();
    if (module.GetLatency() < 0 || module.GetLatency() > 32768 + YDynamicsEngine::MaxLookAhead)
        std::abort();

    std::vector<float> left(n), right(n), side(n), outLeft(n), outRight(n);
    for (int32_t i = 0; i < n; ++i)
    {
        left[size_t(i)] = float(i % 17) / 17.0f;
        right[size_t(i)] = -left[size_t(i)] * 0.5f;
        side[size_t(i)] = float(i % 5) / 5.0f;
    }
    const int32_t stride = module.GetChannelStride();
    std::vector<float*> inputs(size_t(2 * stride), nullptr), outputs(size_t(stride), nullptr);
    inputs[0] = left.data();
    inputs[1] = right.data();
    inputs[size_t(stride)] = side.data();
    inputs[size_t(stride + 1)] = side.data();
    outputs[0] = outLeft.data();
    outputs[1] = outRight.data();
    // Enough blocks for a few frames at the smallest frame size.
    for (int32_t block = 0; block < 4; ++block)
    {
        module.ProcessBasicPlugin(inputs.data(), outputs.data(), n);
        for (int32_t i = 0; i < n; ++i)
            if (!std::isfinite(outLeft[size_t(i)]) || !std::isfinite(outRight[size_t(i)]))
                std::abort();
    }
    module.Shutdown();
    return 0;
}
