// Loads spectrum-analyser settings from arbitrary bytes, as a state, a preset or a GUI
// description would bring them, sets the analyser up at 48 and 192 kHz, pushes a block
// and reads every curve slot's display spectrum, then refreshes the curves and paints
// them and the sonogram as data. Frame sizes and rings must stay bounded, every display
// value finite and every level and pixel position within the graph, whatever the tree
// holds.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "FuzzTreeInput.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "multiband/analyser/YAnalyzer.h"

namespace
{
void CheckLevels(const YAnalyzerLayer& layer)
{
    for (int32_t i = 0; i < YAnalyzerLayer::Points; ++i)
        if (!(layer.GetLevels()[i] >= 0.0f && layer.GetLevels()[i] <= 1.0f))
            std::abort();
}

// The data steps of painting every shown curve and the sonogram into a small graph.
void PaintLayers(YAnalyzer& analyzer, const float* const* channels, int32_t count)
{
    YAnalyzerGraphView view;
    view.Area = {0, 0, 63, 39};
    view.MinX = analyzer.Settings.Zoom.MinX;
    view.MaxX = analyzer.Settings.Zoom.MaxX;
    analyzer.GetSonogram().UpdateStrips(view);
    analyzer.PushAudio(channels, count, 2, -1);
    analyzer.RefreshCurves();
    std::vector<YAnalyzerCurve::Point> points;
    for (int32_t slot = 0; slot < 4; ++slot)
        for (int32_t feed = 0; feed < 2; ++feed)
        {
            YAnalyzerCurve& curve = analyzer.GetCurve(slot, feed);
            if (!curve.Visible)
                continue;
            curve.UpdateAxes(view);
            curve.PreparePaint(view);
            CheckLevels(curve);
            curve.GetCurvePoints(view, points);
            for (const YAnalyzerCurve::Point& point : points)
                if (!(point.Y >= view.Area.top && point.Y <= view.Area.bottom))
                    std::abort();
            for (const YAnalyzerCurve::Peak& peak : curve.FindPeaks(view, 255))
                if (!(peak.Frequency >= 20.0 && peak.Frequency <= 20000.0))
                    std::abort();
            curve.GetBars();
        }
    analyzer.GetSonogram().UpdateStrips(view);
    if (analyzer.GetSonogram().GetRowCount() > 0)
        CheckLevels(analyzer.GetSonogram());
}
} // namespace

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
        PaintLayers(analyzer, channels, int32_t(left.size()));
        YDataNode saved;
        YStoreContext save{YStoreContext::Saving, &saved};
        analyzer.Store(save);
    }
    return 0;
}
