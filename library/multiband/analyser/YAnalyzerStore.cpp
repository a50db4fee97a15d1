/*
 * Moves an analyser's settings, envelopes and comparison spectrum to or from a data node, with one
 * set of functions for both directions. The context tells the direction, and the value helpers
 * return the value to keep, so their results are assigned back in a save as well as in a load.
 * YAnalyzer::Store runs the groups in turn, some on nested nodes, and ends a load by clamping
 * Settings and updating the smoothing.
 */
#include "multiband/analyser/YAnalyzer.h"

#include "core/YKeywordSets.h"
#include "data/YStoreContext.h"
#include "data/YStoreValues.h"
#include "multiband/analyser/YAnalyzerStyleStore.h"

#include <algorithm>
#include <cmath>

namespace
{
// The power of two a legacy size stood for: the halvings until the value drops below 2.
int32_t HalvingsBelowTwo(int32_t value)
{
    // 4096 gives 12, and so does 5000, as remainders are dropped. Values below 2, negative ones
    // included, give 0.
    int32_t count = 0;
    while (value >= 2)
    {
        value /= 2;
        ++count;
    }
    return count;
}

// The envelope in its subitem, reset to a line from firstY to lastY when a load finds no
// points; the subitem's context, for further keys in it.
YStoreContext StoreEnvelope(YStoreContext& context, const char* name, YEnvelope& envelope, double firstY, double lastY)
{
    YDataNode* subItem = context.Node->GetOrAddSubItem(YString(name));
    YStoreContext nested = context.Nested(subItem);
    envelope.Store(nested, true);
    // With the arguments Store passes, the smoothing width then runs from 1 to 0 and the prefilter
    // is flat at 0.
    if (context.IsLoading() && envelope.GetPointCount() == 0)
        envelope.ResetTwoPoints(firstY, lastY);
    return nested;
}

// A power of two stored as its exponent; a load takes a legacy key holding the size
// itself over it.
int32_t StorePowerOfTwo(YStoreContext& context, const char* key, const char* legacyKey, int32_t value,
                        int32_t defaultValue)
{
    value = YStoreInt(context, key, value, defaultValue);
    // Runs after the exponent key, so a legacy FFTSize of 4096 yields 12 even when FFTSizePow is
    // present too; a save writes the exponent alone.
    if (context.IsLoading())
        if (const YVariant* legacy = YFindStoredValue(context, legacyKey))
            value = HalvingsBelowTwo(legacy->ToInt());
    return value;
}
} // namespace

void YAnalyzer::Store(YStoreContext& context)
{
    StoreSpectrumSettings(context);
    StoreEnvelope(context, "SmoothnessEnv", smootherBank.GetWidthEnvelope(), 1.0, 0.0);
    Settings.Zoom.Store(context, YString("Zoom"));
    StoreTransformSettings(context);
    Settings.AxisColor = StoreAnalyzerColor(context, "AxisColor", Settings.AxisColor, YColor(), true);
    Settings.GridColor = StoreAnalyzerColor(context, "GridColor", Settings.GridColor, YColor(), true);
    YStoreContext prefilter = StoreEnvelope(context, "Prefiltering", prefilterEnvelope, 0.0, 0.0);
    // Depth belongs inside the Prefiltering subitem, hence the context that StoreEnvelope
    // returned.
    Settings.Depth = YStoreDouble(prefilter, "Depth", Settings.Depth, 1.0);
    StorePlots(context);
    StoreComparison(context);
    StoreSonogram(context);
    if (context.IsLoading())
    {
        // Loaded values steer shift counts, table lookups and buffer sizes: bring them
        // into the ranges the engine takes before anything uses them.
        Settings.Clamp();
        UpdateSmoothing();
    }
}

void YAnalyzer::StoreSpectrumSettings(YStoreContext& context)
{
    YAnalyzerSettings& s = Settings;
    const bool noSource = (Options & (SideChainSource | InputOutputSources)) == 0;
    s.Enabled = YStoreBool(context, "Enabled", s.Enabled, true);
    // A missing key loads 3 while a new analyser starts at 1; Smoothness (0.01 against 0.05) and
    // RainbowEnabled (false against true) differ likewise. Changing a default here alters how data
    // without the key loads.
    s.Source = YStoreInt(context, "Source", s.Source, 3);
    if (noSource)
        s.Source = 0;
    s.Slope = YStoreDouble(context, "Slope", s.Slope, 3.0);
    s.Gain = YStoreDouble(context, "Gain", s.Gain, 0.0);
    s.Deharmonize = YStoreDouble(context, "Deharmonize", s.Deharmonize, 0.0);
    s.Decay = YStoreDouble(context, "Decay", s.Decay, 0.0);
    s.AnalyzerChannelMode = YStoreName(context, "AnalyzerChannelMode", s.AnalyzerChannelMode, 2, 2,
                                       YKeywordSets::AnalyzerChannelMode());
    s.Normalize = YStoreBool(context, "Normalize", s.Normalize, true);
    s.NormalizeAbove0 = YStoreBool(context, "NormalizeAbove0", s.NormalizeAbove0, true);
    s.Freeze = YStoreBool(context, "Freeze", s.Freeze, false);
    s.SuperResolution = YStoreBool(context, "SuperResolution", s.SuperResolution, false);
    s.ViewType = YStoreInt(context, "ViewType", s.ViewType, 0);
    // The default is the object's DefaultAlpha, which has no key here: an Alpha equal to it is
    // left out of a save, and a load then takes the DefaultAlpha of the loading object.
    s.Alpha = StoreAnalyzerFloat(context, "Alpha", s.Alpha, s.DefaultAlpha);
    s.AverageLength = YStoreDouble(context, "AverageLength", s.AverageLength, 0.3);
    s.Smoothness = YStoreDouble(context, "Smoothness", s.Smoothness, 0.01);
    s.MinSmoothness = YStoreDouble(context, "MinSmoothness", s.MinSmoothness, 1.0);
    s.TimeResolution = YStoreDouble(context, "TimeResolution", s.TimeResolution, 0.0);
    s.PeakDetection = YStoreDouble(context, "PeakDetection", s.PeakDetection, 0.0);
    s.PeakDetectionThreshold = YStoreDouble(context, "PeakDetectionThreshold", s.PeakDetectionThreshold, -40.0);
    s.MaximizedSmoothing = YStoreBool(context, "MaximizedSmoothing", s.MaximizedSmoothing, false);
    s.LogAveraging = YStoreBool(context, "LogAveraging", s.LogAveraging, true);
    s.EnableWhenHidden = YStoreBool(context, "EnableWhenHidden", s.EnableWhenHidden, false);
    s.UsePeakMax = YStoreBool(context, "UsePeakMax", s.UsePeakMax, true);
    s.RainbowEnabled = YStoreBool(context, "RainbowEnabled", s.RainbowEnabled, false);
    s.RainbowAlpha = StoreAnalyzerFloat(context, "RainbowAlpha", s.RainbowAlpha, 0.6f);
}

void YAnalyzer::StoreTransformSettings(YStoreContext& context)
{
    YAnalyzerSettings& s = Settings;
    s.ResolutiondB = YStoreInt(context, "ResolutiondB", s.ResolutiondB, -60);
    s.FFTSizePow = StorePowerOfTwo(context, "FFTSizePow", "FFTSize", s.FFTSizePow, 12);
    s.OverlapPow = StorePowerOfTwo(context, "OverlapPow", "Overlap", s.OverlapPow, 2);
    // The name is stored rather than the index. A save does not run Settings.Clamp, so the index
    // is bounded here before the name lookup.
    if (context.IsSaving())
        context.Node->SetAttribute(YHashedString("WindowType"),
                                   YVariant(YString(YKeywordSets::WindowType().GetName(std::clamp(s.WindowType, 0, 8)))));
    else
    {
        const YVariant* stored = YFindStoredValue(context, "WindowType");
        const int32_t index = stored ? YKeywordSets::WindowType().IndexOf(stored->ToText()) : -1;
        // A missing key and an unknown name both end at index 2, the window of a new analyser.
        s.WindowType = index < 0 ? 2 : index;
    }
}

void YAnalyzer::StorePlots(YStoreContext& context)
{
    YAnalyzerSettings& s = Settings;
    for (int32_t plot = 0; plot < YAnalyzerSettings::PlotCount; ++plot)
        context.StoreNested(YString("AP") + YString::FromInt(plot), [&s, plot](YStoreContext& nested) {
            s.PlotEnabled[plot] = YStoreBool(nested, "Enabled", s.PlotEnabled[plot], false);
            s.Styles[plot].Store(nested);
        });
    // Missing Enabled keys load as false, so data without plots would show no curve. Plot 0 is
    // then switched on, also when the data held four plots that were all off.
    if (context.IsLoading() && std::none_of(std::begin(s.PlotEnabled), std::end(s.PlotEnabled), [](bool on) { return on; }))
        s.PlotEnabled[0] = true;
}

void YAnalyzer::StoreComparison(YStoreContext& context)
{
    YAnalyzerSettings& s = Settings;
    s.ComparisonEnable = YStoreBool(context, "ComparisonEnable", s.ComparisonEnable, false);
    if (context.IsLoading())
        if (const YVariant* legacy = YFindStoredValue(context, "ShowComparison"))
            s.ComparisonEnable = legacy->ToBool();
    // ComparisonEnable has to be settled first, legacy key included, since it decides whether the
    // subitem is touched. When it is off, a save adds no spectrum or style and a load leaves those
    // in memory as they are.
    if (s.ComparisonEnable)
    {
        YDataNode* subItem = context.Node->GetOrAddSubItem(YString("Comparison"));
        YStoreContext nested = context.Nested(subItem);
        StoreComparisonSpectrum(comparison.data(), nested);
        s.Styles[YAnalyzerSettings::PlotCount].Store(nested);
    }
}

void YAnalyzer::StoreSonogram(YStoreContext& context)
{
    YAnalyzerSettings& s = Settings;
    context.StoreNested(YString("Sonogram"), [&s](YStoreContext& nested) {
        s.SonogramEnabled = YStoreBool(nested, "Enabled", s.SonogramEnabled, false);
        s.SonogramAlpha = StoreAnalyzerFloat(nested, "Alpha", s.SonogramAlpha, 1.0f);
    });

    const bool defaultColors = std::equal(std::begin(s.Colors), std::end(s.Colors),
                                          std::begin(YAnalyzerSettings::DefaultColors));
    if (context.IsLoading())
    {
        // The palette loader keeps the current colour where a key is missing, so the defaults go
        // in first. A node holding Color2 alone then gives four default colours and one stored,
        // with nothing left from before the load.
        std::copy(std::begin(YAnalyzerSettings::DefaultColors), std::end(YAnalyzerSettings::DefaultColors), s.Colors);
        if (YDataNode* colors = context.Node->FindSubItem(YString("Colors")))
        {
            YStoreContext nested = context.Nested(colors);
            StoreSonogramPalette(s.Colors, nested);
        }
    }
    else if (!defaultColors)
    {
        // One colour that differs from the default map is enough to write all five.
        YStoreContext nested = context.Nested(context.Node->GetOrAddSubItem(YString("Colors")));
        StoreSonogramPalette(s.Colors, nested);
    }
}
