#include "core/YNumberTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
struct Case
{
    double value;
    const char* text;
};

void ExpectTexts(const std::function<YString(double)>& format, std::initializer_list<Case> cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(format(c.value).ToUtf8(), c.text) << c.value;
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
}

TEST(YNumberTexts, TimesInMilliseconds)
{
    ExpectTexts(FormatTimeMs, {{0.25, "250 ms"}, {0.0053, "5.3 ms"}, {0.00042, "0.42 ms"}, {0.00005, "0.050 ms"},
                               {-0.25, "-250 ms"}, {1e-11, "0 ms"}, {0.0125, "12 ms"}, {NaN, "0 ms"}});
}

TEST(YNumberTexts, TimeAxisLabels)
{
    const struct
    {
        int32_t ms;
        bool msMode;
        const char* text;
    } cases[] = {{0, false, "0 s"},      {0, true, "0 s"},      {2000, false, "2 s"},   {2000, true, "2 s"},
                 {1500, false, "1,5"},   {1500, true, "1500ms"}, {250, false, "0,25"},  {250, true, "250ms"},
                 {1250, false, "1,25"},  {1005, false, "1,005"}, {-1500, false, "-1,5"}, {-2000, false, "-2 s"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatTimeLabel(c.ms, c.msMode).ToUtf8(), c.text) << c.ms << " " << c.msMode;
}

TEST(YNumberTexts, Percentages)
{
    ExpectTexts(FormatPercent, {{0.5, "50.0%"}, {0.005, "0.50%"}, {-0.5, "-50.0%"}, {0.01, "1.0%"}});
    ExpectTexts(FormatSignedPercent, {{0.5, "+50.0%"}, {0, "0.00%"}, {-0.005, "-0.50%"}});
}

TEST(YNumberTexts, GainsInDecibels)
{
    ExpectTexts(FormatGainDb, {{1, "0.00 dB"}, {0.5, "-6.02 dB"}, {2, "6.02 dB"}, {0.1, "-20.0 dB"}, {0, "silence"},
                               {-1, "silence"}, {NaN, "silence"}});
    ExpectTexts(FormatGainDbNoUnit, {{0, "-inf"}, {0.5, "-6.02"}, {10, "20.0"}});
}

TEST(YNumberTexts, Frequencies)
{
    ExpectTexts(FormatFrequency, {{440, "440.0 Hz"}, {50, "50.00 Hz"}, {5, "5.000 Hz"}, {0.5, "0.5000 Hz"}, {1000, "1000 Hz"},
                                  {2500.4, "2500 Hz"}, {10000, "10.0 kHz"}, {0, "0 Hz"}, {-440, "-440.0 Hz"}, {NaN, "0 Hz"}});
    const struct
    {
        const char* text;
        double hertz;
    } parsed[] = {{"2.5 kHz", 2500}, {"2,5 KHZ", 2500}, {"440 Hz", 440}, {"khz", 0}, {"", 0}};
    for (const auto& p : parsed)
        EXPECT_DOUBLE_EQ(ParseFrequency(YString(p.text)), p.hertz) << p.text;
}

TEST(YNumberTexts, NotesAndCents)
{
    ExpectTexts(FormatNoteName, {{440, "A4"}, {261.63, "C4"}, {27.5, "A0"}, {8.18, "C-1"}, {0, ""}, {-5, ""}, {NaN, ""},
                                 {std::numeric_limits<double>::infinity(), ""}});
    ExpectTexts(FormatCents, {{440, "0 cents"}, {445, "+20 cents"}, {435, "-20 cents"}, {0, ""}});
    ExpectTexts(FormatNoteWithCents, {{440, "A4 (0 cents)"}, {445, "A4 (+20 cents)"}, {435, "A4 (-20 cents)"}, {0, ""}});
    const struct
    {
        int32_t note;
        const char* text;
    } midi[] = {{60, "C4"}, {69, "A4"}, {0, "C-1"}, {127, "G9"}, {-1, "B-2"}, {-12, "C-2"}};
    for (const auto& m : midi)
        EXPECT_EQ(FormatMidiNote(m.note).ToUtf8(), m.text) << m.note;
}

TEST(YNumberTexts, PanoramaAndPhase)
{
    ExpectTexts(FormatPanorama, {{0, "center"}, {0.25, "25% right"}, {-1, "100% left"}, {0.001, "0% right"}, {NaN, "center"}});
    ExpectTexts(FormatPhase, {{0.25, "90\xC2\xB0 (25.0%)"}, {0, "0\xC2\xB0 (0%)"}, {-0.5, "-180\xC2\xB0 (-50.0%)"}});
}
