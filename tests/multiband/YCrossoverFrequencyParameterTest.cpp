/*
 * Checks how a crossover split is turned into text and back, and how crossover types and slopes
 * map between names, indices and kinds of display. The split is held as log10 of its frequency,
 * while texts are made from and read into the normalised 0 to 1 scale. A display delegate set on
 * the parameter takes over that conversion, giving the same normalised position in its own unit.
 * One test swaps delegates on a second thread while the first keeps formatting.
 */
#include "core/YKeywordSets.h"
#include "core/YNumberTexts.h"
#include "multiband/crossover/YCrossoverFrequencyParameter.h"
#include "multiband/crossover/YCrossoverTypes.h"
#include "params/YPanoramaValue.h"
#include "params/YUnitValues.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
// The parameter's normalised scale: log10 f from 20 Hz (0) to 20 kHz (1).
double NormalizedOf(double hertz)
{
    // Three decades separate 20 Hz from 20 kHz, hence the divisor: 200 Hz gives 1/3 and 2 kHz
    // gives 2/3. Nothing is clamped here.
    return (std::log10(hertz) - std::log10(20.0)) / 3.0;
}
} // namespace

TEST(YCrossoverFrequencyParameter, ShowsAndReadsFrequencies)
{
    YCrossoverFrequencyParameter parameter(1000.0);
    // The value is the logarithm, not the hertz: 1000 Hz is held as 3.0.
    EXPECT_NEAR(parameter.GetValue().GetValue(), 3.0, 1e-12);
    EXPECT_NEAR(parameter.GetHertz(), 1000.0, 1e-9);
    EXPECT_EQ(parameter.GetValueText(), FormatFrequency(1000.0));
    EXPECT_EQ(parameter.NormalizedToText(NormalizedOf(200.0)), FormatFrequency(200.0));
    EXPECT_EQ(parameter.GetValue().NormalizedToText(NormalizedOf(5000.0)), FormatFrequency(5000.0));
    struct Case
    {
        const char* text;
        double normalized;
    };
    // A bare number counts as hertz. Zero and negative frequencies have no logarithm, so they land
    // on the bottom of the range, as does unreadable text.
    for (const Case& c : {Case{"2 kHz", NormalizedOf(2000.0)}, Case{"200", NormalizedOf(200.0)},
                          Case{"0 Hz", 0.0}, Case{"-50 Hz", 0.0}, Case{"nonsense", 0.0}})
    {
        EXPECT_NEAR(parameter.TextToNormalized(YString(c.text)), c.normalized, 1e-12) << c.text;
        // The parameter and its value object are separate ways in and must agree.
        EXPECT_NEAR(parameter.GetValue().TextToNormalized(YString(c.text)), c.normalized, 1e-12) << c.text;
    }
}

// With a delegate every text goes through it; without, frequencies again.
TEST(YCrossoverFrequencyParameter, DelegatesShowLevelsPanPositionsAndPercentages)
{
    YCrossoverFrequencyParameter parameter(2000.0);
    YPanoramaValue pan(YValueRef<double>(0.0), -1.0, 1.0);
    YPercentValue percent(YValueRef<double>(0.0), 0.0, 1.0);
    YGainValue gain(YValueRef<double>(1.0), 0.0, 1.0);

    parameter.SetDisplayDelegate(&pan);
    // The delegate maps the normalised position onto its own range: 0.75 on -1 to 1 is 0.5, shown
    // as "50% right".
    EXPECT_EQ(parameter.NormalizedToText(0.75).ToUtf8(), "50% right");
    EXPECT_EQ(parameter.NormalizedToText(0.5).ToUtf8(), "center");
    EXPECT_EQ(parameter.GetValue().NormalizedToText(0.25).ToUtf8(), "50% left");
    EXPECT_NEAR(parameter.TextToNormalized(YString("50% left")), 0.25, 1e-12);
    EXPECT_EQ(parameter.GetValueText(), pan.NormalizedToText(parameter.GetNormalized()));

    parameter.SetDisplayDelegate(&percent);
    EXPECT_EQ(parameter.NormalizedToText(0.5), FormatPercent(0.5));
    parameter.SetDisplayDelegate(&gain);
    EXPECT_EQ(parameter.NormalizedToText(1.0), FormatGainDb(1.0));

    // Null brings the frequency texts back; the 2 kHz set at construction has survived all the
    // swaps.
    parameter.SetDisplayDelegate(nullptr);
    EXPECT_EQ(parameter.GetValueText(), FormatFrequency(2000.0));
}

TEST(YPanoramaValue, FormatsAndReadsPositions)
{
    YPanoramaValue pan(YValueRef<double>(0.0), -1.0, 1.0);
    struct Case
    {
        double position;
        const char* text;
    };
    for (const Case& c : {Case{0.0, "center"}, Case{0.25, "25% right"}, Case{-0.5, "50% left"}, Case{1.0, "100% right"}})
    {
        pan.SetValue(c.position);
        EXPECT_EQ(pan.FormatValue().ToUtf8(), c.text);
        // Moves the value off every expected position first, so a parse that stored nothing would
        // fail the next checks.
        pan.SetValue(0.3);
        EXPECT_TRUE(pan.ParseText(YString(c.text)));
        EXPECT_NEAR(pan.GetValue(), c.position, 1e-12) << c.text;
    }
}

// The GUI thread makes texts while the designer swaps the delegate: every text is one
// that some delegate (or the frequency) gives, never a torn or freed one.
TEST(YCrossoverFrequencyParameter, DelegateSwapsWhileAnotherThreadFormats)
{
    YCrossoverFrequencyParameter parameter(1000.0);
    YPanoramaValue pan(YValueRef<double>(0.0), -1.0, 1.0);
    YPercentValue percent(YValueRef<double>(0.0), 0.0, 1.0);
    // One text per delegate at 0.5. The frequency text is taken before the thread starts, while no
    // delegate is set.
    const YString expected[] = {parameter.NormalizedToText(0.5), YString("center"), FormatPercent(0.5)};
    std::atomic<bool> done{false};
    std::thread designer([&] {
        YValueObject* delegates[] = {nullptr, &pan, &percent};
        for (int32_t i = 0; i < 3000; ++i)
            parameter.SetDisplayDelegate(delegates[i % 3]);
        done = true;
    });
    int32_t texts = 0;
    // Goes on until the swaps are over, and for at least 100 texts should the other thread finish
    // early.
    while (!done || texts < 100)
    {
        const YString text = parameter.NormalizedToText(0.5);
        const YString shown = parameter.GetValueText();
        ASSERT_TRUE(text == expected[0] || text == expected[1] || text == expected[2]) << text.ToUtf8();
        // This text shows the current value, not 0.5, so the expected list does not apply to it.
        ASSERT_FALSE(shown.IsEmpty());
        ++texts;
    }
    // The thread holds references to locals of this test, so it has to end before they do.
    designer.join();
}

TEST(YCrossoverTypes, NamesAndTheirIndices)
{
    const char* const types[] = {"Analog", "Analog LP", "Linear-phase", "Hybrid", "Level", "Panorama", "Mid/Side",
                                 "Parallel", "Spectrum", "Tonal/Transient", "Serial", "Reserved 2", "Reserved 3",
                                 "Reserved 4"};
    for (int32_t i = 0; i < 14; ++i)
    {
        // Name and index must convert both ways, so a reordered table fails here.
        EXPECT_STREQ(YCrossoverTypes::TypeName(i), types[i]);
        EXPECT_EQ(YKeywordSets::CrossoverType().IndexOf(YString(types[i])), i);
    }
    struct Case
    {
        const char* text;
        int32_t index; // the lookup
        int32_t loaded; // what a stored text loads as
        int32_t designed;
    };
    // Lookup ignores case but needs the whole name: "Analog L" yields -1 and loads as type 0.
    // "Reserved 3" keeps its index 12 when loaded, yet is designed as 10, the index of "Serial".
    for (const Case& c : {Case{"analog lp", 1, 1, 1}, Case{"ANALOG LP", 1, 1, 1}, Case{"Analog", 0, 0, 0},
                          Case{"Analog L", -1, 0, 0}, Case{"", -1, 0, 0}, Case{"Reserved 3", 12, 12, 10},
                          Case{"tonal/transient", 9, 9, 9}})
    {
        EXPECT_EQ(YKeywordSets::CrossoverType().IndexOf(YString(c.text)), c.index) << c.text;
        EXPECT_EQ(YCrossoverTypes::TypeFromName(YString(c.text)), c.loaded) << c.text;
        EXPECT_EQ(YCrossoverTypes::DesignedType(YCrossoverTypes::TypeFromName(YString(c.text))), c.designed) << c.text;
    }
    // Slope indices do not scale with the steepness: 18 dB is index 3, 120 dB is index 7.
    EXPECT_EQ(YCrossoverTypes::SlopeFromName(YString("120dB/oct")), 7);
    EXPECT_EQ(YCrossoverTypes::SlopeFromName(YString("6db/oct b")), 1);
    EXPECT_EQ(YCrossoverTypes::SlopeFromName(YString("18dB/oct")), 3);
    EXPECT_STREQ(YCrossoverTypes::SlopeName(2), "12dB/oct");
}

TEST(YCrossoverTypes, WhatTheFrequencyParametersShow)
{
    using D = YCrossoverTypes::Display;
    // Indexed by type, in the order of the names above: "Level" (4) and "Spectrum" (8) show gains.
    const D expected[] = {D::Frequency, D::Frequency, D::Frequency, D::Frequency, D::Gain, D::Panorama, D::Percent,
                          D::Percent, D::Gain, D::Percent, D::Percent, D::Percent, D::Percent, D::Percent};
    for (int32_t type = 0; type < 14; ++type)
        EXPECT_EQ(YCrossoverTypes::DisplayFor(type), expected[type]) << type;
}
