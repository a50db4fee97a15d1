// Loads spectrum-analyser settings from arbitrary bytes, as a state, a preset or a GUI
// description would bring them, sets the analyser up at 48 and 192 kHz, pushes a block
// and reads every curve slot's display spectrum. Frame sizes and rings must stay bounded
// and every display value finite, whatever the tree holds.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "FuzzTreeInput.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "multiband/analyser/YAnalyzer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root))
        return 0;
    std::vector<float> left(2048), right(2048), display(YAnalyzer::DisplayPoints);
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = std::sin(float(i) * 0.07f) * 0.5f;
        right[i] = float(i % 31) / 31.0f - 0.5f;
    }
    const float* channels[2] = {left.data(), right.data()};
    for (const double rate : {48000.0, 192000.0})
    {
        YAnalyzer analyzer;
        analyzer.Options |= YAnalyzer::SideChainSource | YAnalyzer::InputOutputSources;
        YStoreContext load{0, &root};
        analyzer.Store(load);
        analyzer.Setup(rate, true);
        if (analyzer.GetFFTSize() > (1 << YAnalyzerSettings::MaxFFTSizePow))
            std::abort();
        analyzer.PushAudio(channels, int32_t(left.size()), 2, -1);
        for (int32_t feed = 0; feed < 2; ++feed)
            for (int32_t slot = 0; slot < 4; ++slot)
            {
                analyzer.ComputeDisplaySpectrum(analyzer.GetFeed(feed), display.data(), slot,
                                                analyzer.Settings.Deharmonize);
                analyzer.ApplyPrefilter(display.data());
                for (float v : display)
                    if (!std::isfinite(v))
                        std::abort();
            }
        YDataNode saved;
        YStoreContext save{YStoreContext::Saving, &saved};
        analyzer.Store(save);
    }
    return 0;
}
