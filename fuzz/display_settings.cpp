// Loads a tuner element's settings from arbitrary bytes, as a tuner preset would bring
// them, applies them, sets the element up, feeds it a few frames of a tone and paints both
// of its views; then loads an analyser element's settings from the same tree and paints
// its graph once. Loaded harmonic counts, lowest frequencies and pitch standards must stay
// within their limits, and the reported deviation must stay within half a semitone.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "FuzzTreeInput.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "editors/YCustomTuner.h"
#include "graphics/YBitmap.h"
#include "multiband/analyser/YAnalyzerGraph.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YPlainStyle.h"

#include <memory>

namespace
{
// The plain style: no fonts, so the texts are left out and the shapes drawn.
YPlainStyle style;

void Paint(YControl& control)
{
    control.SetSize(300, 100);
    control.UpdateGeometry();
    YBitmap target;
    target.SetSize(300, 100);
    YDrawerToYBitmap drawer(&target, &control, &style);
    control.PaintContents(drawer);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root))
        return 0;
    YCustomTuner tuner;
    tuner.Settings.LoadPreset(root, nullptr);
    const int32_t harmonics = tuner.Settings.HarmonicCount;
    const double base = tuner.Settings.BaseFrequency;
    if (harmonics < 1 || harmonics > YTunerSettings::MaxHarmonics || !(tuner.Settings.MinFrequency >= 0.0) ||
        !(base >= YTunerSettings::MinBaseFrequency && base <= YTunerSettings::MaxBaseFrequency))
        std::abort();
    // A low rate keeps the frames small.
    constexpr double rate = 8000.0;
    tuner.Prepare(rate, nullptr);
    tuner.OnTunerSettingsChanged();
    std::vector<float> signal(6144);
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = float(0.3 * std::sin(2 * 3.141592653589793 * 110.0 * double(i) / rate) +
                          0.1 * std::sin(2 * 3.141592653589793 * 330.0 * double(i) / rate));
    for (size_t i = 0; i < signal.size(); i += 256)
        tuner.Feed(signal.data() + i, 256);
    double frequency = 0.0, deviation = 0.0;
    YString text;
    if (tuner.Tuner.GetNote(frequency, deviation, text) && !(std::fabs(deviation) <= 0.5))
        std::abort();
    for (int32_t slot = 0; slot < YPolyTunerAnalyzer::SlotCount; ++slot)
        if (std::isnan(tuner.PolyAnalyzer.GetShownDeviation(slot)))
            std::abort();
    Paint(tuner);
    tuner.ViewFlags = 0;
    Paint(tuner);

    auto analyzer = std::make_unique<YAnalyzer>();
    YStoreContext context{0, &root};
    analyzer->Store(context);
    analyzer->Options = 0xFF;
    YAnalyzerGraph graph(nullptr, std::move(analyzer));
    YControlEventArgs args;
    args.Control = &graph;
    graph.OnBeforePaint.ExecuteImmediately(args);
    Paint(graph);
    return 0;
}
