/*
 * Checks the wiring, refresh and geometry of the analyser's curves by reading their values
 * directly, without a drawer. The first three tests run a whole YAnalyzer: settings go in before
 * Setup, audio through PushAudio, and RefreshCurves brings the result into the curves' display
 * values. The others drive a FixedCurve, whose array stands in for the measured spectrum. Where
 * such a curve is evaluated, Update takes in the spectrum, UpdateAxes and PreparePaint fit it to a
 * view, and only then are peaks, bars or points asked for. After a change of zoom or view type the
 * steps that depend on it are repeated.
 */
#include "multiband/analyser/YAnalyzer.h"
#include "multiband/analyser/YAnalyzerCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

namespace
{
// A curve whose spectrum is a settable array.
class FixedCurve : public YAnalyzerCurve
{
public:
    // Copies the whole array without a bounds check, so Spectrum must keep its length of Points
    // and the caller's buffer must hold as many values.
    void GetSpectrum(float* out) override { std::copy(Spectrum.begin(), Spectrum.end(), out); }
    std::vector<float> Spectrum = std::vector<float>(Points, 1.0f);
};

YAnalyzerGraphView View(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    YAnalyzerGraphView view;
    view.Area = {left, top, right, bottom};
    return view;
}

// The rate of 48000 is fixed here and must match the one the tests pass to Setup, or the tones
// land on other points.
std::vector<float> Sine(double frequency, int32_t count, float amplitude)
{
    std::vector<float> samples(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        samples[size_t(i)] = amplitude * float(std::sin(2.0 * std::numbers::pi * frequency * i / 48000.0));
    return samples;
}
} // namespace

TEST(YAnalyzerCurve, AnalyserWiresShowsAndStylesItsCurves)
{
    constexpr uint8_t Both = YAnalyzer::InputOutputSources | YAnalyzer::SideChainSource;
    struct Case
    {
        uint8_t options;
        int32_t source;
        int32_t channelMode;
        bool pair; // the second curve shows, the first takes colour 0
    };
    // The second and last cases share source 3 and channel mode 2 and differ only in the options:
    // without those of Both, the same settings give a single curve.
    for (const Case c : {Case{Both, 1, 2, false}, Case{Both, 3, 2, true}, Case{Both, 4, 0, true},
                         Case{Both, 1, 3, true}, Case{YAnalyzer::DefaultOptions, 3, 2, false}})
    {
        YAnalyzer analyzer;
        analyzer.Options = c.options;
        analyzer.Settings.Source = c.source;
        analyzer.Settings.AnalyzerChannelMode = c.channelMode;
        analyzer.Settings.PlotEnabled[2] = true;
        analyzer.Settings.Alpha = 0.5f;
        analyzer.Setup(48000.0, true);
        for (int32_t slot = 0; slot < 4; ++slot)
        {
            // Slot 2 is switched on above, while slot 0 shows with its default setting.
            const bool shown = slot == 0 || slot == 2;
            YAnalyzerFeedCurve& first = analyzer.GetCurve(slot, 0);
            YAnalyzerFeedCurve& second = analyzer.GetCurve(slot, 1);
            const YAnalyzerCurveStyle& style = analyzer.Settings.Styles[slot];
            EXPECT_EQ(first.Feed, &analyzer.GetFeed(0));
            EXPECT_EQ(second.Feed, &analyzer.GetFeed(1));
            EXPECT_EQ(second.Slot, slot);
            EXPECT_EQ(first.Visible, shown) << slot;
            EXPECT_EQ(second.Visible, shown && c.pair) << slot;
            // A curve that shows alone takes Color1, the colour of the second curve; only as one
            // of a pair does the first take Color0.
            EXPECT_EQ(first.OwnColor, c.pair ? style.Color0 : style.Color1) << int(c.source);
            EXPECT_EQ(second.OwnColor, style.Color1);
            EXPECT_EQ(*first.ShowPeaks, style.Peaks);
            // Only the first curve of a slot is given the peak setting, so a pair does not label
            // its peaks twice.
            EXPECT_EQ(second.ShowPeaks, nullptr);
            EXPECT_EQ(first.LineWidth, style.LineWidth);
            EXPECT_EQ(first.AlphaScale, 0.5f);
            EXPECT_EQ(first.PeakLevel, second.PeakLevel);
            EXPECT_EQ(first.LayerFlags & YAnalyzerLayer::FollowVerticalZoom, 0);
        }
        EXPECT_FALSE(analyzer.GetComparisonCurve().Visible);
        EXPECT_FLOAT_EQ(analyzer.GetComparisonCurve().FillAlpha, 0.3f);
        EXPECT_FALSE(analyzer.GetSonogram().Visible);
    }
}

TEST(YAnalyzerCurve, RefreshUpdatesBothFeedsAndSharesThePeakLevel)
{
    YAnalyzer analyzer;
    analyzer.Settings.AnalyzerChannelMode = 3; // left and right: two curves per plot
    analyzer.Settings.ComparisonEnable = true;
    analyzer.Settings.Slope = 0.0;
    analyzer.Setup(48000.0, true);
    const std::vector<float> quiet = Sine(1000.0, 16384, 0.05f), loud = Sine(3000.0, 16384, 0.5f);
    const float* channels[2] = {quiet.data(), loud.data()};
    analyzer.PushAudio(channels, 16384, 2, -1);
    // Written after the audio and before the refresh, which has to carry these values into the
    // comparison curve's display values.
    std::fill(analyzer.GetComparison(), analyzer.GetComparison() + 1024, 1e-4f);

    analyzer.RefreshCurves();
    const float* left = analyzer.GetCurve(0, 0).GetDisplayValues();
    const float* right = analyzer.GetCurve(0, 1).GetDisplayValues();
    // The maxima are kept as numbers because Normalize later rewrites the arrays that left and
    // right point into.
    const float leftTop = *std::max_element(left, left + 1024);
    const float rightTop = *std::max_element(right, right + 1024);
    // The second feed's curve is refreshed too: the louder tone at its own point.
    EXPECT_NEAR(std::max_element(left, left + 1024) - left, 579, 2);
    // The points lie on a logarithmic axis of three decades from 20 Hz: 3 kHz is at log10(150) / 3
    // = 0.725 of 1023, which is point 742, and 1 kHz at 0.566, which is point 579.
    EXPECT_NEAR(std::max_element(right, right + 1024) - right, 742, 2);
    EXPECT_GT(rightTop, 2.0f * leftTop);
    // The shared level is the larger maximum of the two curves, here that of the right channel.
    EXPECT_FLOAT_EQ(analyzer.GetPeakLevel(), rightTop);
    EXPECT_NEAR(analyzer.GetComparisonCurve().GetDisplayValues()[500], 1e-4f, 1e-7f);

    // Normalised by the shared level, both keep their relative heights.
    analyzer.GetCurve(0, 0).Normalize();
    // Dividing by the shared level takes only the louder curve to 1. With a level of its own the
    // left one would reach 1 as well, and the ratio below would be lost.
    analyzer.GetCurve(0, 1).Normalize();
    EXPECT_FLOAT_EQ(*std::max_element(right, right + 1024), 1.0f);
    EXPECT_NEAR(*std::max_element(left, left + 1024), leftTop / rightTop, 1e-6f);
}

TEST(YAnalyzerCurve, RefreshAndPaintRunBesideTheAudioThread)
{
    YAnalyzer analyzer;
    analyzer.Settings.AnalyzerChannelMode = 3;
    analyzer.Settings.SonogramEnabled = true;
    analyzer.Settings.FFTSizePow = 9;
    analyzer.Settings.PlotEnabled[3] = true;
    analyzer.Setup(48000.0, true);
    const std::vector<float> left = Sine(1000.0, 4096, 0.3f), right = Sine(2000.0, 4096, 0.3f);
    YAnalyzerGraphView view;
    view.Area = {0, 0, 99, 49};
    // The sonogram captures nothing before it has been given an area, so this call comes before
    // the audio starts.
    analyzer.GetSonogram().UpdateStrips(view);
    std::thread audio([&] {
        const float* channels[2] = {left.data(), right.data()};
        for (int32_t i = 0; i < 20; ++i)
            analyzer.PushAudio(channels, 4096, 2, -1);
    });
    // Nothing orders the two loops against each other, so the interleaving differs from run to run
    // and no value is checked in here.
    for (int32_t i = 0; i < 20; ++i)
    {
        analyzer.RefreshCurves();
        analyzer.GetSonogram().UpdateStrips(view);
    }
    // The thread uses the analyser and both sample arrays by reference, so it must end before they
    // go out of scope. The refresh after it sees all the audio, whatever the interleaving was.
    audio.join();
    analyzer.RefreshCurves();
    const float* second = analyzer.GetCurve(3, 1).GetDisplayValues();
    EXPECT_GT(*std::max_element(second, second + 1024), 0.0f);
}

// The area is 100 pixels wide and 200 high. Without a flag the zoom is ignored: x 0.25 gives 10 +
// 0.25 * 100 = 35, and y 0.5 gives 220 - 0.5 * 200 = 120. Following the zoom, the visible range
// fills the area, so the same x gives 10 + (0.25 - 0.25) / 0.5 * 100 = 10.
TEST(YAnalyzerCurve, AxesFollowTheHorizontalZoom)
{
    FixedCurve curve;
    YAnalyzerGraphView view = View(10, 20, 110, 220);
    view.MinX = 0.25;
    view.MaxX = 0.75;
    view.MinY = 0.5;
    view.MaxY = 1.0;
    struct Case
    {
        uint8_t flags;
        double x0, x1, y0, y1; // pixels of (0.25, 0.5) and (0.75, 1)
    };
    for (const Case c : {Case{0, 35, 85, 120, 20}, Case{YAnalyzerLayer::FollowHorizontalZoom, 10, 110, 120, 20},
                         Case{YAnalyzerLayer::FollowVerticalZoom, 35, 85, 220, 20}})
    {
        curve.LayerFlags = c.flags;
        // The mapping is worked out here, so it has to be called again after each change of the
        // flags.
        curve.UpdateAxes(view);
        EXPECT_DOUBLE_EQ(curve.MapX(0.25), c.x0) << int(c.flags);
        EXPECT_DOUBLE_EQ(curve.MapX(0.75), c.x1);
        EXPECT_DOUBLE_EQ(curve.MapY(0.5), c.y0);
        EXPECT_DOUBLE_EQ(curve.MapY(1.0), c.y1);
    }
}

TEST(YAnalyzerCurve, PeaksAreLabelledHighestFirstWithinTheView)
{
    YAnalyzer owner;
    owner.Setup(48000.0, true);
    owner.ApplyDisplaySettings(); // floor -60 dB
    FixedCurve curve;
    curve.Owner = &owner;
    const bool peaks = true;
    // The curve holds the address of the setting, not its value, so the variable must outlive the
    // curve's use of it.
    curve.ShowPeaks = &peaks;
    // 1e-3 is -60 dB, so everything between the peaks lies right at the floor.
    std::fill(curve.Spectrum.begin(), curve.Spectrum.end(), 1e-3f);
    // Heights in dB at five points; the peak at 701 leans towards 702.
    const int32_t at[5] = {100, 300, 500, 701, 900};
    const float db[5] = {-20.0f, -10.0f, -30.0f, -5.0f, -40.0f};
    for (int32_t k = 0; k < 5; ++k)
        curve.Spectrum[size_t(at[k])] = float(std::pow(10.0, db[k] / 20.0));
    // At -8 dB this point is higher than the peak at 300, but its neighbour 701 is higher still,
    // so it must not be listed as a peak.
    curve.Spectrum[702] = float(std::pow(10.0, -8.0 / 20.0));
    curve.Spectrum[700] = float(std::pow(10.0, -12.0 / 20.0));
    curve.Update();
    // 1024 columns for 1024 points, so each point has a column of its own.
    const YAnalyzerGraphView view = View(0, 0, 1023, 300);
    curve.UpdateAxes(view);
    curve.PreparePaint(view);
    std::vector<YAnalyzerCurve::Peak> found = curve.FindPeaks(view, 255);
    ASSERT_EQ(found.size(), 4u);
    // Ordered by height, not by position: -5, -10, -20 and -30 dB. The lowest peak, -40 dB at 900,
    // is not among the four.
    const int32_t expectedOrder[4] = {701, 300, 100, 500};
    const uint8_t alphas[4] = {255, 224, 193, 162};
    const float* f = owner.GetBinMap().GetFrequencies();
    for (int32_t k = 0; k < 4; ++k)
    {
        EXPECT_EQ(found[size_t(k)].Index, expectedOrder[k]);
        // The text fades by 31 from one peak to the next and is then scaled by the given alpha:
        // 224 * 255 / 256 = 223 for the second.
        EXPECT_EQ(found[size_t(k)].TextAlpha, alphas[k] * 255 / 256);
        EXPECT_GT(found[size_t(k)].Label.FindNoCase(YString(u"\n"), 0), 0);
    }
    EXPECT_DOUBLE_EQ(found[1].Frequency, f[300]); // symmetric: no shift
    EXPECT_GT(found[0].Frequency, f[701]);
    EXPECT_LT(found[0].Frequency, f[702]);

    // Peaks outside the zoomed view get no label; a banded view has none.
    YAnalyzerGraphView zoomed = view;
    // The view now ends at point 511, which leaves out the peaks at 701 and 900; those at 100, 300
    // and 500 remain.
    zoomed.MaxX = 0.5;
    curve.UpdateAxes(zoomed);
    curve.PreparePaint(zoomed);
    found = curve.FindPeaks(zoomed, 255);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].Index, 300);
    const int32_t bars = 1;
    curve.ViewType = &bars;
    curve.PreparePaint(zoomed);
    EXPECT_TRUE(curve.FindPeaks(zoomed, 255).empty());
}

TEST(YAnalyzerCurve, BarsPointsAndColours)
{
    FixedCurve curve;
    for (int32_t i = 0; i < 1024; ++i)
        curve.Spectrum[size_t(i)] = float(std::pow(10.0, -80.0 * (1.0 - i / 1023.0) / 20.0)); // -80 .. 0 dB
    const int32_t view10 = 2;
    curve.ViewType = &view10;
    curve.Update();
    const YAnalyzerGraphView view = View(0, 0, 199, 100);
    curve.UpdateAxes(view);
    curve.PreparePaint(view);
    const std::vector<YAnalyzerCurve::Bar> bars = curve.GetBars();
    ASSERT_EQ(bars.size(), 10u);
    EXPECT_DOUBLE_EQ(bars[0].Left, 0.0);
    for (size_t k = 0; k < bars.size(); ++k)
    {
        // Bands divide the full width evenly, and each bar after the first gives up 2 pixels on
        // its left: bar 0 ends at 19.9, bar 1 starts at 21.9.
        EXPECT_DOUBLE_EQ(bars[k].Right, 199.0 * double(k + 1) / 10.0);
        if (k > 0)
        {
            EXPECT_DOUBLE_EQ(bars[k].Left, bars[k - 1].Right + 2.0);
        }
        // The bar's value is the maximum of its band: its last point.
        const int32_t last = int32_t(1024 * (k + 1) / 10) - 1;
        // The ramp rises throughout, so the maximum of a band is its last point: for bar 0 that is
        // 1024 / 10 - 1 = 101, a level of about 0.099 and a top near 90.1.
        EXPECT_NEAR(bars[k].Level, curve.GetLevels()[last], 1e-6f);
        EXPECT_DOUBLE_EQ(bars[k].Base, 100.0);
        EXPECT_NEAR(bars[k].Top, 100.0 - 100.0 * bars[k].Level, 1e-9);
    }

    // Without a view type the curve is continuous again. The view is the same, so the axes still
    // hold.
    curve.ViewType = nullptr;
    curve.Update();
    curve.PreparePaint(view);
    std::vector<YAnalyzerCurve::Point> points;
    curve.GetCurvePoints(view, points);
    ASSERT_EQ(points.size(), 200u);
    EXPECT_NEAR(points[199].Y, 0.0, 1e-4);   // 0 dB at the top
    EXPECT_NEAR(points[0].Y, 100.0, 0.5);    // near the floor at the bottom
    EXPECT_NEAR(points[100].Y, 100.0 - 100.0 * curve.LookupLevel(100.0 / 199.0), 1e-9);

    struct ColorCase
    {
        YColor own;
        float scale;
        uint8_t standardAlpha;
        uint8_t alpha;
    };
    // An own colour with alpha 0 counts as unset and gives way to the standard colour: 200 * 0.5 =
    // 100. A scale of 0 still leaves alpha 1, and a scale of 2 does not raise it above the
    // standard colour's 128.
    for (const ColorCase c : {ColorCase{YColor::FromRGBA(1, 2, 3, 0), 0.5f, 200, 100},
                              ColorCase{YColor::FromRGBA(1, 2, 3, 200), 0.5f, 255, 100},
                              ColorCase{YColor::FromRGBA(1, 2, 3, 200), 0.0f, 255, 1},
                              ColorCase{YColor::FromRGBA(1, 2, 3, 255), 2.0f, 128, 128}})
    {
        curve.OwnColor = c.own;
        curve.AlphaScale = c.scale;
        const YColor color = curve.GetCurveColor(YColor::FromRGBA(9, 9, 9, c.standardAlpha));
        EXPECT_EQ(color.GetAlpha(), c.alpha);
        EXPECT_EQ(color.GetRed(), c.own.GetAlpha() ? 1 : 9);
    }

    curve.LineAlpha = 0.5f;
    EXPECT_EQ(curve.GetLineAlpha(200), 100);
    curve.LineAlpha = 3.0f;
    // 200 * 3 = 600 is limited to 255 and does not wrap around in the byte.
    EXPECT_EQ(curve.GetLineAlpha(200), 255);

    const YAnalyzerSettings settings;
    const YColor top = YAnalyzerCurve::GetColorValueColor(settings.Colors, 1.0f, 128, false);
    EXPECT_EQ(top.GetRed(), 255);
    EXPECT_EQ(top.GetAlpha(), 128);
    // The fill form halves the given opacity, 128 to 64.
    EXPECT_EQ(YAnalyzerCurve::GetColorValueColor(settings.Colors, 1.0f, 128, true).GetAlpha(), 64);
}
