#include "ModuleTestSupport.h"
#include "MovingModulationSource.h"
#include "modules/YSaturatorModule.h"
#include "support/AllocationCounter.h"
#include "support/ScreenshotFile.h"
#include "data/YFileStream.h"
#include "data/YGlobals.h"
#include "editors/YGraphEditor.h"
#include "graphics/FontFixture.h"
#include "graphics/YFont.h"
#include "raster/YDrawerToYBitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

using namespace moduletest;

namespace
{
constexpr int32_t Bin = 32;
constexpr int32_t Length = 2 * Window;

// The shaping curve c(u) of each type above the threshold, with s = 1 - t.
double Curve(int32_t type, double u, double s)
{
    const double pi = Pi;
    switch (type)
    {
    case 0:
        return 2.0 / pi * s * std::sin(pi / 2.0 * u / s);
    case 1:
    case 7:
    {
        const double v = 1.1941919 * u / s;
        return 0.83738637 * s * (v - 0.15 * v * v - 0.15 * v * v * v);
    }
    case 2:
        return 0.5 * s * (1.0 - (u / s - 1.0) * (u / s - 1.0));
    case 3:
        return u / ((u / s) * (u / s) + 1.0);
    case 4:
        return s / pi * std::tanh(pi * u / s);
    case 5:
    {
        const double v = 3.0 * u / s;
        return s / 3.0 * v * (v * v + 27.0) / (9.0 * v * v + 27.0);
    }
    default:
        return s / (2.0 * pi) * std::atan(2.0 * pi * u / s);
    }
}

// The normalised shaped value of x for a type and threshold amplitude t.
double Shape(int32_t type, double t, double x)
{
    if (type > 8)
        return x;
    const double s = t <= 1e-8 ? 1.0 : 1.0 - t;
    const double threshold = t <= 1e-8 ? 0.0 : t;
    const double normal = 1.0 / (threshold + Curve(type, s, s));
    double a = std::fabs(x);
    if (type >= 7 && a > 1.0)
    {
        const double k = std::floor(a);
        a = int64_t(k) % 2 ? 1.0 - (a - k) : a - k;
    }
    const double sign = x < 0 ? -1.0 : 1.0;
    if (a < threshold)
        return sign * normal * a;
    if (a >= 1.0)
        return sign;
    return sign * normal * (threshold + Curve(type, a - threshold, s));
}

struct Setting
{
    int32_t mode;
    double gainDb, threshold, even, mix;
};

// The module's per-sample formula in double precision, with the clip after it.
std::vector<double> Reference(const Setting& s, const std::vector<float>& input)
{
    const double t = s.threshold * s.threshold;
    const double g = Lin(s.gainDb);
    const bool clip = std::fabs(s.mix - 1.0) >= 1e-10 || s.even > 1e-5;
    std::vector<double> out(input.size());
    for (size_t i = 0; i < input.size(); ++i)
    {
        const double x = g * input[i];
        const double y = Shape(s.mode, t, x);
        const double d = y - x;
        double v = x + s.mix * (d + s.even * std::pow(std::min(std::fabs(d), std::fabs(y)), 2.0));
        if (clip && s.mode < 9)
            v = std::clamp(v, -1.0, 1.0);
        out[i] = v;
    }
    return out;
}

double BinOf(const std::vector<double>& x, int32_t bin)
{
    std::vector<float> f(x.begin(), x.end());
    return BinMagnitude(f, bin);
}

struct SaturatorRig : ModuleRig<YSaturatorModule>
{
    SaturatorRig() : ModuleRig("Saturator", 1) {}
    YSaturatorModule& M() { return *module; }
    void Apply(const Setting& s)
    {
        Set(M().GetAntialiasing(), 0.0);
        Set(M().GetMode(), M().GetMode().GetValue().IndexToNormalized(s.mode));
        SetValue(M().GetInputGain(), s.gainDb);
        SetValue(M().GetThreshold(), s.threshold);
        SetValue(M().GetEvenHarmonics(), s.even);
        SetValue(M().GetMix(), s.mix);
    }
};

double HarmonicDistortion(const std::vector<float>& x)
{
    double sum = 0;
    for (int32_t h = 2; h <= 9; ++h)
        sum += BinMagnitude(x, Bin * h) * BinMagnitude(x, Bin * h);
    return std::sqrt(sum) / BinMagnitude(x, Bin);
}
}

// Harmonics 1 to 9 of every mode against the double reference, anti-aliasing off.
TEST(YSaturatorModule, HarmonicsFollowTheShaperFormula)
{
    std::vector<Setting> settings;
    for (int32_t mode = 0; mode < 9; ++mode)
        settings.push_back({mode, 0.0, 1e-40, 0.0, 1.0});
    settings.push_back({3, 0.0, 0.0893, 0.48, 0.752}); // the product's settings
    settings.push_back({0, 6.0, 0.5, 0.5, 1.0});
    settings.push_back({7, 6.0, 1e-40, 0.0, 1.0}); // folding above 1
    settings.push_back({8, 4.0, 0.3, 0.0, 0.6});
    settings.push_back({9, -6.0, 1e-40, 0.5, 1.0}); // "Disabled": the input gain only
    const std::vector<float> input = Sine(0.8, Bin, Length);
    for (const Setting& s : settings)
    {
        SaturatorRig rig;
        rig.Apply(s);
        const auto out = rig.Run({input});
        const auto expected = Reference(s, input);
        for (int32_t h = 1; h <= 9; ++h)
        {
            const double want = BinOf(expected, Bin * h);
            if (Db(want) < -90.0)
                continue;
            EXPECT_NEAR(Db(BinMagnitude(out[0], Bin * h)), Db(want), 0.1) << "mode " << s.mode << " harmonic " << h;
        }
    }
}

// Without even harmonics the symmetric curves add no even harmonic, and a sine below the
// threshold passes undistorted.
TEST(YSaturatorModule, EvenHarmonicsAndThreshold)
{
    for (int32_t mode : {0, 3, 4, 6})
    {
        SaturatorRig rig;
        rig.Apply({mode, 3.0, 1e-40, 0.0, 1.0});
        const auto out = rig.Run({Sine(0.8, Bin, Length)});
        for (int32_t h : {2, 4, 6, 8})
            EXPECT_LT(Db(BinMagnitude(out[0], Bin * h)), -120.0) << mode << " " << h;
        EXPECT_GT(Db(BinMagnitude(out[0], Bin * 3)), -60.0) << mode;
    }
    SaturatorRig below;
    below.Apply({0, 0.0, 0.9, 0.0, 1.0});
    const auto out = below.Run({Sine(0.5, Bin, Length)});
    EXPECT_LT(HarmonicDistortion(out[0]), 1e-5);
}

TEST(YSaturatorModule, DistortionRisesWithInputGain)
{
    double previous = 0.0;
    for (double gain : {-12.0, -3.0, 6.0, 18.0})
    {
        SaturatorRig rig;
        rig.Apply({0, gain, 1e-40, 0.0, 1.0});
        const double thd = HarmonicDistortion(rig.Run({Sine(0.5, Bin, Length)})[0]);
        EXPECT_GT(thd, previous) << gain;
        previous = thd;
    }
}

// The clip after the saturation: taken at 50 % dry/wet, not at 100 % with no even
// harmonics, and not when switched off or moved to the end.
TEST(YSaturatorModule, ClipAfterSaturation)
{
    struct Case
    {
        double mix;
        bool clip, atEnd;
        bool clamped;
    };
    const Case cases[] = {{0.5, true, false, true}, {0.5, false, false, false}, {0.5, true, true, false}};
    for (const Case& c : cases)
    {
        SaturatorRig rig;
        rig.Apply({0, 12.0, 1e-40, 0.0, c.mix});
        Set(rig.M().GetClip(), c.clip ? 1.0 : 0.0);
        Set(rig.M().GetClipAtEnd(), c.atEnd ? 1.0 : 0.0);
        const auto out = rig.Run({Sine(0.8, Bin, Length)});
        const float peak = *std::max_element(out[0].begin(), out[0].end());
        if (c.clamped)
            EXPECT_FLOAT_EQ(peak, 1.0f);
        else
            EXPECT_GT(peak, 1.5f);
    }
    SaturatorRig full;
    full.Apply({0, 12.0, 1e-40, 0.0, 1.0});
    const auto out = full.Run({Sine(0.8, Bin, Length)});
    EXPECT_LE(*std::max_element(out[0].begin(), out[0].end()), 1.0f);
}

// The clip and harmonics switches, flipped between the blocks of one running module, take
// effect from the next block on, each way.
TEST(YSaturatorModule, SwitchesFlippedBetweenBlocksApplyToTheNextBlock)
{
    SaturatorRig rig;
    rig.Apply({0, 12.0, 1e-40, 0.0, 0.5});
    const std::vector<float> loud = Sine(0.8, Bin, Length);
    const auto peak = [&rig, &loud] {
        const auto out = rig.Run({loud});
        return *std::max_element(out[0].begin(), out[0].end());
    };
    const struct
    {
        bool clip, atEnd, clamped;
    } clips[] = {{true, false, true}, {false, false, false}, {true, false, true}, {true, true, false}, {true, false, true}};
    for (const auto& c : clips)
    {
        Set(rig.M().GetClip(), c.clip ? 1.0 : 0.0);
        Set(rig.M().GetClipAtEnd(), c.atEnd ? 1.0 : 0.0);
        if (c.clamped)
            EXPECT_FLOAT_EQ(peak(), 1.0f) << "clip " << c.clip << " at end " << c.atEnd;
        else
            EXPECT_GT(peak(), 1.5f) << "clip " << c.clip << " at end " << c.atEnd;
    }
    SaturatorRig generator;
    generator.Apply({9, 0.0, 1e-40, 0.5, 0.5});
    SetValue(generator.M().GetHarmonic(2), 0.5);
    const std::vector<float> quiet = Sine(0.5, Bin, Length);
    for (bool on : {false, true, false, true})
    {
        Set(generator.M().GetHarmonics(), on ? 1.0 : 0.0);
        const double second = BinMagnitude(generator.Run({quiet})[0], 2 * Bin);
        if (on)
            EXPECT_NEAR(second, 0.5 * 0.5 * 0.125 * 2.0, 1e-3);
        else
            EXPECT_LT(second, 1e-6);
    }
}

// "Disabled" leaves the harmonics generator running.
TEST(YSaturatorModule, DisabledModeKeepsTheHarmonicsGenerator)
{
    SaturatorRig rig;
    rig.Apply({9, 0.0, 1e-40, 0.5, 0.5});
    Set(rig.M().GetHarmonics(), 1.0);
    SetValue(rig.M().GetHarmonic(2), 0.5);
    const auto out = rig.Run({Sine(0.5, Bin, Length)});
    EXPECT_NEAR(BinMagnitude(out[0], Bin), 0.5, 1e-4);
    // T2 of 0.5 sin: 0.5 x 0.25 x cos 2wt, weighted by the amount times dry/wet.
    EXPECT_NEAR(BinMagnitude(out[0], 2 * Bin), 0.5 * 0.5 * 0.125 * 2.0, 1e-3);
}

// The compander's gain is undone after the saturation: with the shaper disabled the
// signal comes back unchanged.
TEST(YSaturatorModule, CompanderIsUndone)
{
    SaturatorRig rig;
    rig.Apply({9, 0.0, 1e-40, 0.0, 1.0});
    Set(rig.M().GetCompander(), 1.0);
    SetValue(rig.M().GetCompanderThreshold(), 0.3);
    const std::vector<float> input = Sine(0.9, Bin, Length);
    const auto out = rig.Run({input});
    for (int32_t i = Window; i < Length; i += 97)
        EXPECT_NEAR(out[0][i], input[i], 1e-4);
}

// Variants by parent identity and options.
TEST(YSaturatorModule, Variants)
{
    SaturatorRig plain;
    EXPECT_TRUE(plain.M().IdentityIs("Brovelan"));
    EXPECT_FALSE(plain.M().IdentityIs("brovelan"));
    EXPECT_EQ(plain.M().GetNameText(1), YString::Literal("Quisdral"));
    EXPECT_TRUE(plain.M().IsSaturatorVariant());
    EXPECT_TRUE(plain.M().HasClipOptions());
    EXPECT_TRUE(plain.M().IsCompanderAvailable());
    EXPECT_EQ(plain.M().GetMode().GetValue().GetItemCount(), 10);
    EXPECT_EQ(plain.M().GetInputGain().GetIdentifier(), YString::Literal("Gain"));
    EXPECT_EQ(plain.M().GetHarmonicsGain().GetIdentifier(), YString::Literal("HGain"));
    EXPECT_DOUBLE_EQ(plain.M().GetInputGain().GetValue().GetMax(), 24.0);

    EffectHost limiterHost(1);
    limiterHost.SetNameText(3, YString::Literal("Trabessil"));
    auto* limiter = dynamic_cast<YSaturatorModule*>(limiterHost.Add("Saturator", 0, 0).GetModule());
    ASSERT_NE(limiter, nullptr);
    EXPECT_TRUE(limiter->IsCeilingVariant());
    EXPECT_FALSE(limiter->HasClipOptions());
    EXPECT_FALSE(limiter->IsCompanderAvailable());
    EXPECT_EQ(limiter->GetMode().GetValue().GetItemCount(), 9);
    EXPECT_DOUBLE_EQ(limiter->GetMix().GetValue().GetValue(), 0.2);
    const auto& listed = limiter->GetParameters();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), &limiter->GetAntialiasing()), 0);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), &limiter->GetInputGain()), 0);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), &limiter->GetCompander()), 0);
    EXPECT_EQ(limiter->GetOutputGain().GetDisplayName(false), YString::Literal("Ceiling"));

    // Without the hosted flag the gains widen to 48 dB.
    YSaturatorModule unhosted(YPluginIdentity{});
    unhosted.Initialize();
    EXPECT_DOUBLE_EQ(unhosted.GetInputGain().GetValue().GetMin(), -48.0);
    EXPECT_DOUBLE_EQ(unhosted.GetHarmonicsGain().GetValue().GetMax(), 48.0);
}

// The output is scaled by the ceiling and clipped to it; a ceiling moved between blocks
// (and one held) takes effect once its ramp is over.
TEST(YSaturatorModule, CeilingLimitsTheOutput)
{
    EffectHost host(1);
    host.SetNameText(3, YString::Literal("Trabessil"));
    auto* limiter = dynamic_cast<YSaturatorModule*>(host.Add("Saturator", 0, 0).GetModule());
    host.Rebuild();
    SetValue(limiter->GetMix(), 0.5);
    TestAudio in(1, 2, 1, Block), out(1, 2, 1, Block);
    const std::vector<float> input = Sine(2.0, Bin, Block);
    std::copy(input.begin(), input.end(), in.Channel(0).begin());
    for (const double ceiling : {-6.0, -12.0, -12.0, -3.0, -6.0})
    {
        SCOPED_TRACE(ceiling);
        SetValue(limiter->GetOutputGain(), ceiling);
        for (int32_t b = 0; b < 3; ++b)
            RunBlock(host, in, out, Block);
        const float limit = float(Lin(ceiling));
        EXPECT_NEAR(limiter->GetOutputLevelFactor(), Lin(ceiling), 1e-12);
        const float peak = *std::max_element(out.Channel(0).begin(), out.Channel(0).end());
        EXPECT_FLOAT_EQ(peak, limit);
    }
}

TEST(YSaturatorModule, StoreRoundTripAndOwnClipKeys)
{
    SaturatorRig rig;
    rig.Apply({3, 5.0, 0.0893, 0.48, 0.752});
    Set(rig.M().GetClip(), 0.0);
    Set(rig.M().GetClipAtEnd(), 1.0);
    Set(rig.M().GetCompander(), 1.0);
    SetValue(rig.M().GetCompanderRatio(), 4.0);
    YDataNode tree(YString::Literal("Saturator"));
    Save(rig.M(), tree);
    SaturatorRig other;
    Load(other.M(), tree);
    EXPECT_EQ(other.M().GetMode().GetValue().GetIndex(), 3);
    EXPECT_DOUBLE_EQ(other.M().GetInputGain().GetValue().GetValue(), 5.0);
    EXPECT_DOUBLE_EQ(other.M().GetThreshold().GetValue().GetValue(), 0.0893);
    EXPECT_DOUBLE_EQ(other.M().GetEvenHarmonics().GetValue().GetValue(), 0.48);
    EXPECT_DOUBLE_EQ(other.M().GetMix().GetValue().GetValue(), 0.752);
    EXPECT_FALSE(other.M().GetClip().IsOn());
    EXPECT_TRUE(other.M().GetClipAtEnd().IsOn());
    EXPECT_TRUE(other.M().GetCompander().IsOn());
    EXPECT_DOUBLE_EQ(other.M().GetCompanderRatio().GetValue().GetValue(), 4.0);

    // An older tree with the clip switch alone sets "Enable clipping" only.
    SaturatorRig clipOnly;
    Set(clipOnly.M().GetClip(), 0.0);
    YDataNode old(YString::Literal("Saturator"));
    Save(clipOnly.M(), old);
    SaturatorRig loaded;
    Load(loaded.M(), old);
    EXPECT_FALSE(loaded.M().GetClip().IsOn());
    EXPECT_FALSE(loaded.M().GetClipAtEnd().IsOn());
}

TEST(YSaturatorModule, BlocksAllocateNothing)
{
    SaturatorRig rig;
    rig.Apply({3, 5.0, 0.0893, 0.48, 0.752});
    Set(rig.M().GetCompander(), 1.0);
    Set(rig.M().GetHarmonics(), 1.0);
    SetValue(rig.M().GetHarmonic(3), 0.3);
    TestAudio in(1, 2, 1, Block), out(1, 2, 1, Block);
    const std::vector<float> input = Sine(0.7, Bin, Block);
    std::copy(input.begin(), input.end(), in.Channel(0).begin());
    RunBlock(rig.host, in, out, Block);
    const int64_t before = CountedAllocations();
    for (int32_t b = 0; b < 4; ++b)
    {
        SetValue(rig.M().GetMix(), 0.5 + 0.1 * b);
        RunBlock(rig.host, in, out, Block);
    }
    EXPECT_EQ(CountedAllocations(), before);
}

// The curve layer: one point per pixel column, the values clamped to 0 .. 1; "Disabled"
// draws the straight line.
TEST(YSaturatorModule, CurveLayerPoints)
{
    SaturatorRig rig;
    Set(rig.M().GetMode(), rig.M().GetMode().GetValue().IndexToNormalized(YSaturatorModule::DisabledMode));
    YShaperCurveLayer& layer = rig.M().GetCurveLayer();
    YGraphView view;
    view.Plot = YRect{10, 20, 110, 220};
    view.EndX = 2.0;
    layer.UpdateMapping(view);
    const YPointArray& line = layer.ComputeCurve(10, 110);
    ASSERT_EQ(line.GetCount(), 100);
    for (int32_t i = 0; i < line.GetCount(); i += 7)
    {
        const double u = 2.0 * double(i) / 100.0;
        EXPECT_DOUBLE_EQ(line[i].x, 10.0 + double(i));
        EXPECT_NEAR(line[i].y, 220.0 - 200.0 * std::min(u, 1.0), 1e-4) << i;
    }
    Set(rig.M().GetMode(), rig.M().GetMode().GetValue().IndexToNormalized(0));
    const YPointArray& curve = layer.ComputeCurve(10, 110);
    // sin(pi/2 u) at u = 0.5, at most 1 from u = 1 on.
    EXPECT_NEAR(curve[25].y, 220.0 - 200.0 * std::sin(Pi / 4.0), 1e-3);
    EXPECT_NEAR(curve[80].y, 20.0, 1e-6);
}

namespace
{
// The software drawer with a fixed small font and a light standard colour on dark.
struct PictureDrawer : YDrawerToYBitmap
{
    PictureDrawer(YBitmap& target, YFont& font_) : YDrawerToYBitmap(&target, nullptr, nullptr), font(font_) {}
    YFont* GetStdFont(int32_t) override { return &font; }
    YColor GetStdColor(int32_t) override { return YColor(0xFFE0E0E0u); }
    int32_t GetMetric(int32_t index) override { return index == 38 ? 90 : index == 39 ? 40 : index == 40 ? 230 : 0; }
    int32_t ScaleX(int32_t value) override { return value; }
    int32_t ScaleY(int32_t value) override { return value; }
    YFont& font;
};

constexpr YColor CurveBackground(0xFF202428u);
constexpr YRect CurvePlot{40, 10, 290, 210};

// The module's transfer-curve display as an editor shows it: a graph editor with the
// curve layer, the level marker and the decibel scale on both axes.
YBitmap PaintCurveDisplay(YSaturatorModule& module, YFont& font, bool curve, bool marker)
{
    YGraphEditor graph;
    graph.SetSize(300, 240);
    graph.SetOption(YGraphEditor::Frame | YGraphEditor::LabelsX | YGraphEditor::LabelsY | YGraphEditor::GridX |
                        YGraphEditor::GridY,
                    true);
    graph.SetPlotRect(CurvePlot);
    graph.AddGraph(&module.GetCurveLayer(), true);
    graph.AddGraph(&module.GetLevelMarker());
    graph.ScaleX = &module.GetLevelScale();
    graph.ScaleY = &module.GetLevelScale();
    module.GetCurveLayer().SetFlag(YGraphLayer::Visible, curve);
    module.GetLevelMarker().SetFlag(YGraphLayer::Visible, marker);
    YBitmap target;
    target.SetSize(graph.GetWidth(), graph.GetHeight());
    target.Fill(CurveBackground);
    PictureDrawer drawer(target, font);
    graph.PaintContents(drawer);
    return target;
}

int32_t TopChangedRow(const YBitmap& a, const YBitmap& b, int32_t x)
{
    for (int32_t y = 0; y < a.GetHeight(); ++y)
        if (a.GetPixel(x, y) != b.GetPixel(x, y))
            return y;
    return -1;
}

int32_t BottomChangedRow(const YBitmap& a, const YBitmap& b, int32_t x)
{
    for (int32_t y = a.GetHeight() - 1; y >= 0; --y)
        if (a.GetPixel(x, y) != b.GetPixel(x, y))
            return y;
    return -1;
}

// The pixel row of output v in the plot, and the column of input u.
double CurveRow(double v) { return 210.0 - 200.0 * v; }
int32_t CurveColumn(double u) { return int32_t(std::lround(40.0 + 250.0 * u)); }
} // namespace

// The transfer curve painted through a graph editor: the line lies where the shape puts
// it (sin(pi/2 u) for "Soft 1", y = x for "Disabled"), the fill reaches from it down to the
// plot's bottom and nothing changes above it or outside the plot; the marker stands at
// the smoothed input level. Written to "screenshots/SaturatorCurve.png".
TEST(YSaturatorModule, CurveDisplayPicture)
{
    ASSERT_FALSE(DejaVuFiles::Get().sans.empty());
    YFont font;
    YFileStream stream(YString::FromUtf8(DejaVuFiles::Get().sans.c_str()), YFileStream::ReadAccess);
    font.LoadFromStream(stream, false, false, 9.0, 0);

    SaturatorRig rig;
    rig.Apply({0, 0.0, 1e-40, 0.0, 1.0});
    // With the editor open, blocks of a 0.5 sine give the marker its level.
    rig.M().SetEditorOpen(true);
    TestAudio in(1, 2, 1, Block), out(1, 2, 1, Block);
    const std::vector<float> input = Sine(0.5, Bin, Block);
    std::copy(input.begin(), input.end(), in.Channel(0).begin());
    for (int32_t b = 0; b < 4; ++b)
        RunBlock(rig.host, in, out, Block);
    const double level = rig.M().GetLevelDisplay();
    ASSERT_GT(level, 0.2);
    ASSERT_LT(level, 0.9);

    const YBitmap shown = PaintCurveDisplay(rig.M(), font, true, true);
    const YBitmap axes = PaintCurveDisplay(rig.M(), font, false, false);
    const YBitmap markerOnly = PaintCurveDisplay(rig.M(), font, false, true);
    SaveScreenshot(shown, "SaturatorCurve.png");
    struct Case
    {
        double u, v;
    };
    for (const Case c : {Case{0.1, std::sin(Pi / 20.0)}, Case{0.5, std::sin(Pi / 4.0)}, Case{0.96, 1.0}})
    {
        const int32_t x = CurveColumn(c.u);
        if (std::abs(x - CurveColumn(level)) < 3)
            continue;
        EXPECT_NEAR(TopChangedRow(shown, axes, x), CurveRow(c.v), 2.5) << c.u;
        EXPECT_GE(BottomChangedRow(shown, axes, x), 208) << "the fill reaches the bottom at " << c.u;
        // The line is brighter than the fill.
        const YColor line = shown.GetPixel(x, int32_t(std::lround(CurveRow(c.v))));
        const YColor fill = shown.GetPixel(x, 205);
        EXPECT_GT(line.GetRed(), fill.GetRed()) << c.u;
        EXPECT_GT(fill.GetRed(), axes.GetPixel(x, 205).GetRed() + 20) << c.u;
    }
    EXPECT_EQ(TopChangedRow(shown, axes, 295), -1) << "nothing right of the plot";
    // The marker: one vertical line at the level's column.
    const int32_t markerX = CurveColumn(level);
    EXPECT_EQ(TopChangedRow(markerOnly, axes, markerX), 10);
    EXPECT_EQ(BottomChangedRow(markerOnly, axes, markerX), 210);
    EXPECT_EQ(TopChangedRow(markerOnly, axes, markerX - 3), -1);

    // "Disabled" passes the input through: the straight line y = x.
    Set(rig.M().GetMode(), rig.M().GetMode().GetValue().IndexToNormalized(YSaturatorModule::DisabledMode));
    const YBitmap straight = PaintCurveDisplay(rig.M(), font, true, false);
    SaveScreenshot(straight, "SaturatorCurveDisabled.png");
    for (double u : {0.2, 0.5, 0.8})
        EXPECT_NEAR(TopChangedRow(straight, axes, CurveColumn(u)), CurveRow(u), 2.5) << u;

    // With both alphas at 1e-10 nothing is drawn.
    YShaperCurveLayer& layer = rig.M().GetCurveLayer();
    layer.FillAlpha = layer.LineAlpha = 1e-10;
    const YBitmap none = PaintCurveDisplay(rig.M(), font, true, false);
    for (double u : {0.2, 0.5, 0.8})
        EXPECT_EQ(TopChangedRow(none, axes, CurveColumn(u)), -1) << u;
    layer.FillAlpha = 0.3;
    layer.LineAlpha = 1.0;
}

// The compander's Dry/Wet, Threshold, Ratio, Attack and Release take their help from the
// text table's keys; a key the table lacks leaves the parameter its own text.
TEST(YSaturatorModule, CompanderHelpFromTheTextTable)
{
    ASSERT_FALSE(YGlobals::IsStarted());
    static const YTextPair texts[] = {{"Comp_DryWet", "<name>Dry/Wet</name> from the table."},
                                      {"D_Ratio", "<name>Ratio</name> from the table."},
                                      {nullptr, nullptr}};
    YGlobals::RegisterTextPairs(texts);
    YGlobals::Get().Start();
    {
        SaturatorRig rig;
        EXPECT_EQ(rig.M().GetCompanderMix().GetHelp(), YString("<name>Dry/Wet</name> from the table."));
        EXPECT_EQ(rig.M().GetCompanderRatio().GetHelp(), YString("<name>Ratio</name> from the table."));
        const std::string own = rig.M().GetCompanderAttack().GetHelp().ToUtf8();
        EXPECT_EQ(own.rfind("<name>Attack</name>", 0), 0u) << own;
    }
    YGlobals::Get().Stop();
    YGlobals::RegisterTextPairs(nullptr);
}

// With the modulation flag the core leaves the input gain and the mix to the modulated
// path, which runs on a state of the host's.
TEST(YSaturatorModule, ModulatedPathWithAHostState)
{
    YSaturatorModule module(YPluginIdentity{});
    module.SetModuleOption(YEffectModule::ModuleModulated, true);
    module.Initialize();
    module.SetHostSampleRate(Rate);
    module.SetHostMaxBlockSize(Block);
    module.SetTotalChannelCount(1);
    module.Setup();
    EXPECT_TRUE(module.IsSaturatorVariant());
    SetValue(module.GetInputGain(), 6.0);
    SetValue(module.GetMix(), 0.5);
    SetValue(module.GetEvenHarmonics(), 0.0);
    Set(module.GetAntialiasing(), 0.0);
    module.ApplyParameterChanges();

    const int32_t size = module.CreateProcessingState(nullptr);
    ASSERT_GE(size, int32_t(sizeof(YSaturatorState)));
    alignas(YSaturatorState) unsigned char place[sizeof(YSaturatorState)];
    module.CreateProcessingState(place);
    ASSERT_TRUE(module.PrepareProcessingState(place));
    const std::vector<float> input = Sine(0.8, Bin, Block);
    std::vector<float> output(Block);
    float* in[1] = {const_cast<float*>(input.data())};
    float* out[1] = {output.data()};
    // A first block lets the input gain's ramp pass.
    EXPECT_EQ(module.ProcessModulated(place, in, out, Block), 0);
    EXPECT_EQ(module.ProcessModulated(place, in, out, Block), 0);
    for (int32_t i = 0; i < Block; i += 13)
    {
        const double x = input[i];
        EXPECT_NEAR(output[i], 0.5 * Shape(0, 0.0, Lin(6.0) * x) + 0.5 * x, 1e-5) << i;
    }
    module.DestroyProcessingState(place);
}

namespace
{
// A stereo saturator with the modulation option over the moving source, "Soft 1" without
// threshold, anti-aliasing or even harmonics, and a host state for the modulated path.
struct ModulatedSaturator
{
    ModulatedSaturator() : module(YPluginIdentity{})
    {
        SetUpModulated(module, source, Rate, Block);
        SetValue(module.GetEvenHarmonics(), 0.0);
        Set(module.GetAntialiasing(), 0.0);
        module.ApplyParameterChanges();
        module.CreateProcessingState(place);
        EXPECT_TRUE(module.PrepareProcessingState(place));
    }
    ~ModulatedSaturator() { module.DestroyProcessingState(place); }
    // Two blocks in place (the first lets value changes ramp in); the second's output.
    const std::vector<float>& Run()
    {
        for (int32_t pass = 0; pass < 2; ++pass)
        {
            std::copy(input.begin(), input.end(), left.begin());
            std::copy(input.begin(), input.end(), right.begin());
            float* channels[2] = {left.data(), right.data()};
            EXPECT_EQ(module.ProcessModulated(place, channels, channels, Block), 0);
        }
        return left;
    }

    MovingModulationSource source;
    YSaturatorModule module;
    alignas(YSaturatorState) unsigned char place[sizeof(YSaturatorState)];
    std::vector<float> input = Sine(0.8, Bin, Block);
    std::vector<float> left = std::vector<float>(Block), right = std::vector<float>(Block);
};
}

// Input gain and dry/wet driven per sample, processed in place: each sample is the
// shaped input at its gain mixed with the dry input at its weight (double reference).
TEST(YSaturatorModule, ModulatedGainAndMixFollowEverySample)
{
    ModulatedSaturator rig;
    YSaturatorModule& m = rig.module;
    for (YNumericParameter* p : std::initializer_list<YNumericParameter*>{&m.GetInputGain(), &m.GetOutputGain(),
                                                                          &m.GetMix()})
        EXPECT_NE(p->GetModulation(), nullptr);
    EXPECT_EQ(m.GetThreshold().GetModulation(), nullptr);
    SetValue(m.GetMix(), 0.5);
    Drive(m.GetInputGain(), 0.25); // 0 to +12 dB
    Drive(m.GetMix(), 0.25);       // 50 to 75 % wet
    const std::vector<float>& out = rig.Run();
    for (int32_t k = 0; k < Block; ++k)
    {
        const double x = rig.input[k];
        const double g = Lin(DrivenValue(m.GetInputGain(), 0.25, k));
        const double w = DrivenValue(m.GetMix(), 0.25, k);
        ASSERT_NEAR(out[k], w * Shape(0, 0.0, g * x) + (1.0 - w) * x, 2e-5) << k;
    }
}

// With the source off the same settings take the block values: no evaluation of the
// source, no allocation, and the output of the constant gain and mix.
TEST(YSaturatorModule, ModulatedPathIsConstantWhenNothingModulates)
{
    ModulatedSaturator rig;
    YSaturatorModule& m = rig.module;
    rig.source.On = false;
    SetValue(m.GetInputGain(), 6.0);
    SetValue(m.GetMix(), 0.5);
    SetValue(m.GetOutputGain(), -3.0);
    Drive(m.GetInputGain(), 0.25);
    Drive(m.GetMix(), 0.25);
    rig.Run();
    const int64_t before = CountedAllocations();
    const std::vector<float>& out = rig.Run();
    EXPECT_EQ(CountedAllocations(), before);
    EXPECT_EQ(rig.source.Evaluations, 0);
    for (int32_t k = 0; k < Block; k += 5)
    {
        const double x = rig.input[k];
        ASSERT_NEAR(out[k], 0.5 * Lin(-3.0) * Shape(0, 0.0, Lin(6.0) * x) + 0.5 * x, 2e-5) << k;
    }
}

// The compander panel is coloured red 127, green 93, blue 0, opaque; the harmonics panel
// keeps the style's colour.
TEST(YSaturatorModule, PanelColours)
{
    SaturatorRig rig;
    EXPECT_EQ(rig.M().GetCompander().GetPanelColor().value, 0xff7f5d00u);
    EXPECT_EQ(rig.M().GetHarmonics().GetPanelColor().GetAlpha(), 0);
}

// A host state that was never readied for the channels passes the block unprocessed.
TEST(YSaturatorModule, UnreadiedStatePassesTheBlock)
{
    ModulatedSaturator rig;
    SetValue(rig.module.GetInputGain(), 12.0);
    alignas(YSaturatorState) unsigned char fresh[sizeof(YSaturatorState)];
    rig.module.CreateProcessingState(fresh);
    std::vector<float> left = rig.input, right = rig.input;
    float* channels[2] = {left.data(), right.data()};
    EXPECT_EQ(rig.module.ProcessModulated(fresh, channels, channels, Block), 0);
    EXPECT_EQ(left, rig.input);
    rig.module.DestroyProcessingState(fresh);
}

// The output gain scales the shaped block: a steady gain by its factor, a change along its
// ramp over the block; a steady 0 dB leaves the shaping as it is.
TEST(YSaturatorModule, OutputGainScalesTheShapedBlockAlongItsRamp)
{
    // The left output of the block after three at the first gain, at the second gain.
    auto shaped = [](double firstDb, double secondDb) {
        ModuleRig<YSaturatorModule> rig("Saturator", 2);
        YSaturatorModule& m = *rig.module;
        SetValue(m.GetMix(), 0.5);
        SetValue(m.GetOutputGain(), firstDb);
        std::vector<float> left = Sine(0.7, Bin, Block), right = left, outLeft(Block), outRight(Block);
        float* inputs[2] = {left.data(), right.data()};
        float* outputs[2] = {outLeft.data(), outRight.data()};
        for (int32_t block = 0; block < 3; ++block)
            m.ProcessBlock(inputs, outputs, Block, YTransportInfo());
        SetValue(m.GetOutputGain(), secondDb);
        m.ProcessBlock(inputs, outputs, Block, YTransportInfo());
        return outLeft;
    };
    const std::vector<float> unity = shaped(0.0, 0.0), steady = shaped(-6.0, -6.0), ramp = shaped(0.0, -6.0);
    const double g = Lin(-6.0);
    for (int32_t i = 0; i < Block; ++i)
    {
        ASSERT_NEAR(steady[i], g * unity[i], 1e-6) << i;
        ASSERT_NEAR(ramp[i], (1.0 + (g - 1.0) * i / Block) * unity[i], 1e-6) << i;
    }
    EXPECT_GT(*std::max_element(unity.begin(), unity.end()), 0.3f);
}

// Huge, infinite and NaN inputs: a saturator that clips leaves finite outputs within its
// output gain by itself (so its block leaves the output limit out); without the clip the
// block's output limit bounds them.
TEST(YSaturatorModule, OutputsStayFiniteAndBoundedWhateverTheInput)
{
    const struct
    {
        const char* Name;
        double Mix, GainDb;
        bool Clip;
        float Bound;
    } cases[] = {{"clipped", 0.5, 0.0, true, 1.0f},
                 {"clipped, +24 dB", 0.5, 24.0, true, float(Lin(24.0))},
                 {"clip off", 0.5, 0.0, false, YAudioPlugin::OutputClamp},
                 {"all wet", 1.0, 0.0, true, YAudioPlugin::OutputClamp}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        ModuleRig<YSaturatorModule> rig("Saturator", 2);
        YSaturatorModule& m = *rig.module;
        SetValue(m.GetMix(), c.Mix);
        SetValue(m.GetOutputGain(), c.GainDb);
        Set(m.GetClip(), c.Clip ? 1.0 : 0.0);
        Set(m.GetClipAtEnd(), 0.0);
        std::vector<float> left = Sine(0.5, Bin, Block), right = left, outLeft(Block), outRight(Block);
        left[3] = 1e30f;
        right[7] = -1e30f;
        float* inputs[2] = {left.data(), right.data()};
        float* outputs[2] = {outLeft.data(), outRight.data()};
        for (int32_t block = 0; block < 3; ++block) // the output gain ramps into place
        {
            if (block == 2)
            {
                left[100] = std::numeric_limits<float>::quiet_NaN();
                right[200] = std::numeric_limits<float>::infinity();
            }
            m.ProcessBlock(inputs, outputs, Block, YTransportInfo());
        }
        float peak = 0.0f;
        for (const std::vector<float>* channel : {&outLeft, &outRight})
            for (float x : *channel)
            {
                ASSERT_TRUE(std::isfinite(x));
                peak = std::max(peak, std::fabs(x));
            }
        EXPECT_LE(peak, c.Bound * (1.0f + 1e-6f));
        if (!c.Clip)
        {
            EXPECT_EQ(peak, YAudioPlugin::OutputClamp); // the huge samples reach the limit
        }
    }
}

// A block longer than the set-up's longest (a guard: the block path slices to it) goes
// through in pieces of that length: its outputs are, bit for bit, those of the same samples
// sent as blocks of those pieces.
TEST(YSaturatorModule, ABlockLongerThanTheSetUpGoesInPiecesOfItsLength)
{
    constexpr int32_t Long = 3 * Block + 77;
    ModuleRig<YSaturatorModule> whole("Saturator", 2), pieces("Saturator", 2);
    for (YSaturatorModule* m : {whole.module, pieces.module})
    {
        Set(m->GetMode(), m->GetMode().GetValue().IndexToNormalized(3));
        SetValue(m->GetThreshold(), 0.0893);
        SetValue(m->GetEvenHarmonics(), 0.48);
        SetValue(m->GetMix(), 0.752);
    }
    std::vector<float> left = Sine(1.4, Bin, Long + 2 * Block), right = Sine(-0.9, 3 * Bin, Long + 2 * Block);
    std::vector<float> wholeLeft(left.size()), wholeRight(left.size()), pieceLeft(left.size()),
        pieceRight(left.size());
    const auto run = [&](YSaturatorModule& m, std::vector<float>& outLeft, std::vector<float>& outRight,
                         int32_t start, int32_t n, bool asBlock) {
        float* inputs[2] = {left.data() + start, right.data() + start};
        float* outputs[2] = {outLeft.data() + start, outRight.data() + start};
        if (asBlock)
            m.ProcessBlock(inputs, outputs, n, YTransportInfo());
        else
            m.ProcessBasicPlugin(inputs, outputs, n);
    };
    // Two blocks in which the values ramp into place, then the long one past the block
    // path, which would slice it.
    for (int32_t start = 0; start < 2 * Block; start += Block)
    {
        run(*whole.module, wholeLeft, wholeRight, start, Block, true);
        run(*pieces.module, pieceLeft, pieceRight, start, Block, true);
    }
    run(*whole.module, wholeLeft, wholeRight, 2 * Block, Long, false);
    for (int32_t start = 2 * Block; start < 2 * Block + Long; start += Block)
        run(*pieces.module, pieceLeft, pieceRight, start, std::min(Block, 2 * Block + Long - start), false);
    for (size_t i = 0; i < left.size(); ++i)
    {
        ASSERT_EQ(wholeLeft[i], pieceLeft[i]) << "left at " << i;
        ASSERT_EQ(wholeRight[i], pieceRight[i]) << "right at " << i;
    }
    EXPECT_NE(wholeLeft[2 * Block + Long - 1], left[2 * Block + Long - 1]); // shaped to the end
}
