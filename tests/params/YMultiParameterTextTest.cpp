/*
 * Checks the conversion between a multi parameter's value and its text in both directions, for
 * percents, off texts and the bank modes, along with the scoring that picks a bank from typed
 * text. The fixture gives each test a new owner with one parameter, and its Banks helper switches
 * that parameter to bank mode with the given names. Tests then choose a ValueMode and compare
 * ValueToText and TextToValue, which both depend on the bank count and names set before. The last
 * test feeds oversized numbers and positions through the same path.
 */
#include "core/YNumberTexts.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"
#include "data/YStoreContext.h"
#include "params/YMultiParameter.h"
#include "params/YMultiParameterOwner.h"
#include "params/YTextMatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// The owner must be declared before the reference, because members are initialized in order and
// the reference is bound to a parameter the owner creates and keeps.
struct Fixture : ::testing::Test
{
    YMultiParameterOwner plugin;
    YMultiParameter& m = plugin.CreateMultiParameter();

    void Banks(std::initializer_list<const char*> names, bool cyclic = false)
    {
        m.Mode = YMultiParameter::Banks;
        // Sizes the name list, so it must come before the names are written by index. ValueMode is
        // left alone, which lets a test change banks and stay in the same text mode.
        m.SetBankCount(static_cast<int32_t>(names.size()));
        int32_t i = 0;
        for (const char* name : names)
            m.GetBankNames()[i++] = name;
        m.CyclicMode = cyclic;
    }
};

using YMultiParameterText = Fixture;
}

// The three flags add up during the test, each turning one position into the off text: 0, 1 and
// the origin, here moved to 0.25. Other positions keep their percent text.
TEST_F(YMultiParameterText, OffTexts)
{
    m.MinIsOff = true;
    EXPECT_EQ(m.ValueToText(0), YString("Off"));
    EXPECT_EQ(m.ValueToText(0.5), FormatPercent(0.5));
    m.MaxIsOff = true;
    EXPECT_EQ(m.ValueToText(1), YString("Off"));
    m.OriginIsOff = true;
    m.SetOrigin(0.25);
    EXPECT_EQ(m.ValueToText(0.25), YString("Off"));
}

// Signed percents map 0..1 to -100..100, so 0.75 reads +50 and typing 50 gives (0.5 + 1) / 2 =
// 0.75. Text output applies the steps as well: with 5 steps, 0.3 shows as 25%.
TEST_F(YMultiParameterText, PercentTexts)
{
    EXPECT_EQ(m.ValueToText(0.5), YString("50.0%"));
    m.ValueMode = YMultiParameter::SignedPercents;
    EXPECT_EQ(m.ValueToText(0.75), YString("+50.0%"));
    EXPECT_EQ(m.ValueToText(0), YString("-100.0%"));
    EXPECT_DOUBLE_EQ(m.TextToValue("50"), 0.75);
    m.ValueMode = YMultiParameter::Percents;
    EXPECT_DOUBLE_EQ(m.TextToValue("25"), 0.25);
    EXPECT_DOUBLE_EQ(m.TextToValue("250"), 2.5); // the general rules do not clamp
    m.GetStepCountParameter().GetValue().SetValue(5);
    EXPECT_EQ(m.ValueToText(0.3), YString("25.0%"));
}

TEST_F(YMultiParameterText, BankModesOutsideBanksShowPercents)
{
    m.ValueMode = YMultiParameter::ByBankName;
    EXPECT_EQ(m.ValueToText(0.5), YString("50.0%"));
}

// Four banks span 3 intervals, so 0.5 lies at 1.5, halfway between the second and third bank. Bank
// numbers in the text count from one, which turns 1.5 into "2.50". Where names hold no numbers to
// interpolate, the nearest name is shown.
TEST_F(YMultiParameterText, BankTexts)
{
    Banks({"Soft", "Medium", "Hard", "Max"});
    const struct
    {
        int32_t Mode;
        double X;
        const char* Text;
    } cases[] = {
        {YMultiParameter::ByBankNamesWithPercents, 0.5, "50% Medium, 50% Hard"},
        {YMultiParameter::ByBankNamesWithPercents, 1.0 / 3, "Medium"},
        {YMultiParameter::ByBankNamesWithPercents, 0.3332, "Medium"}, // above 0.999 counts as the next bank
        {YMultiParameter::ByBankNamesWithPercents, 0.1, "70% Soft, 30% Medium"},
        {YMultiParameter::ByBankName, 0.5, "Hard"},                  // 1.5 rounds to even
        {YMultiParameter::ByBankName, 0.4, "Medium"},
        {YMultiParameter::ByBankName, 1.0, "Max"},
        {YMultiParameter::ByBankNumber, 0.5, "2.50"},
        {YMultiParameter::ByBankNumberAndName, 1.0 / 3, "2.00 Medium"},
        {YMultiParameter::ByBankNameInterpolated, 0.5, "Hard"}, // names are not numbers
    };
    for (const auto& c : cases)
    {
        m.ValueMode = c.Mode;
        EXPECT_EQ(m.ValueToText(c.X), YString(c.Text)) << c.Mode << " " << c.X;
    }
}

// Numbers in the bank names are interpolated and the unit is kept. Halfway from 100 to 1000 is 550
// on the linear scale and the square root of 100 * 1000, about 316.2, on the logarithmic one.
TEST_F(YMultiParameterText, InterpolatedBankNumbers)
{
    Banks({"100 Hz", "1000 Hz"});
    m.ValueMode = YMultiParameter::ByBankNameInterpolatedLog;
    EXPECT_EQ(m.ValueToText(0.5), YString("316.2 Hz"));
    EXPECT_NEAR(m.TextToValue("316.2"), 0.5, 1e-4);
    m.ValueMode = YMultiParameter::ByBankNameInterpolated;
    EXPECT_EQ(m.ValueToText(0.5), YString("550.0 Hz"));
    EXPECT_DOUBLE_EQ(m.TextToValue("550"), 0.5);
    EXPECT_DOUBLE_EQ(m.TextToValue("1000"), 1.0);

    Banks({"+1 dB", "+2 dB", "+4000 dB"});
    // The plus sign of the names carries over to the result, and larger numbers get fewer
    // decimals. With 3 banks, 0.25 is halfway through the first interval: (1 + 2) / 2 = 1.50.
    EXPECT_EQ(m.ValueToText(0.25), YString("+1.50 dB"));
    EXPECT_EQ(m.ValueToText(0.75), YString("+2001 dB")); // 2001 rounds as an integer
    Banks({"-12 dB", "12 dB"});
    EXPECT_EQ(m.ValueToText(0.25), YString("-6.00 dB"));
}

// Typed text is matched to a bank without regard to case, and the bank's index divided by the last
// index is the value. Typed numbers count from one and are held to the existing banks: "3" of 4
// gives 2/3, "9" gives 1.
TEST_F(YMultiParameterText, TypedBankTexts)
{
    Banks({"Soft", "Medium", "Hard"});
    m.ValueMode = YMultiParameter::ByBankName;
    EXPECT_DOUBLE_EQ(m.TextToValue("hard"), 1.0);
    EXPECT_DOUBLE_EQ(m.TextToValue("med"), 0.5);
    EXPECT_DOUBLE_EQ(m.TextToValue("zzz"), 0.0); // no bank scores: bank 0
    Banks({"Soft", "Medium", "Hard", "Max"});
    m.ValueMode = YMultiParameter::ByBankNumberAndName;
    EXPECT_DOUBLE_EQ(m.TextToValue("3"), 2.0 / 3);
    m.ValueMode = YMultiParameter::ByBankNumber;
    EXPECT_DOUBLE_EQ(m.TextToValue("9"), 1.0);
    EXPECT_DOUBLE_EQ(m.TextToValue("-4"), 0.0);
    Banks({"Only"});
    // The last index is 0 here, so the division by it must be avoided.
    EXPECT_DOUBLE_EQ(m.TextToValue("1"), 0.0); // one bank spans nothing
    m.ValueMode = YMultiParameter::ByBankName;
    EXPECT_DOUBLE_EQ(m.TextToValue("Only"), 0.0);
    EXPECT_EQ(m.ValueToText(0.7), YString("Only"));
}

TEST_F(YMultiParameterText, ValueObjectUsesTheTexts)
{
    Banks({"Soft", "Medium", "Hard"});
    m.ValueMode = YMultiParameter::ByBankName;
    YMultiParameter::ValueObject& value = m.GetValue().GetValue();
    EXPECT_TRUE(value.ParseText("Hard"));
    EXPECT_DOUBLE_EQ(value.GetValue(), 1.0);
    // The text finds the same bank as before, so the value stays at 1 and the call returns false.
    EXPECT_FALSE(value.ParseText("hard"));
    EXPECT_EQ(value.FormatValue(), YString("Hard"));
    EXPECT_EQ(m.GetValue().GetValueText(), YString("Hard"));
}

// A text found inside the other scores 1000 for each matched character, less both lengths: "lo" in
// "Low" gives 2000 - 3 - 2 = 1995. The lengths favour the closer fit between equal matches. Text
// that is not found whole, such as "hig" in "Hi-Gain", scores far lower.
TEST(TextMatchScore, Examples)
{
    const struct
    {
        const char* Candidate;
        const char* Typed;
        int32_t Score;
    } cases[] = {
        {"Low", "lo", 1995},
        {"Low", "x", 0},
        {"Hi-Gain", "gain", 3989},
        {"Hi-Gain", "hig", 3},
        {"Low", "", 0},
        {"", "abc", 0},
        {"aa", "a", 2 * 1000 - 1 - 2},       // two occurrences
        {"Lo", "Low Cut", 2 * 1000 - 7 - 2}, // the candidate inside the typed text
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextMatchScore(YString(c.Candidate), YString(c.Typed)), c.Score) << c.Candidate << "/" << c.Typed;
    // The typed text holds "ga" and later "gai", and the longer match counts. The last argument
    // limits the length of the prefix, so a limit of 0 gives 0.
    EXPECT_EQ(LongestPrefixMatch(YString("Gain"), 0, YString("xgaxgai"), 4), 3);
    EXPECT_EQ(LongestPrefixMatch(YString("Gain"), 0, YString("gain"), 0), 0);
}

// Bank names are outside input: numbers beyond any integer, and positions a host may send
// out of range, give texts without an overflowing conversion.
TEST_F(YMultiParameterText, OutsizedBankNumbersAndPositionsAreBounded)
{
    // The tree a fuzzer found; it loads into the settings as a preset would.
    const std::string xml =
        "<M Mode=\"Banks\" BankName0=\"09999999999\" BankName1=\"3\" ValueMode=\"By bank name interpolAted\"/>";
    YMemoryStream stream;
    // The stream is attached to the string's own bytes, so the string must stay alive and
    // unchanged while the XML is read.
    stream.AttachBuffer(reinterpret_cast<const uint8_t*>(xml.data()), int64_t(xml.size()));
    YDataNode node;
    node.LoadXML(stream);
    YStoreContext context{0, &node};
    // With this context the call reads from the node into the parameter, as the check of ValueMode
    // confirms.
    m.StoreSettings(context);
    ASSERT_EQ(m.ValueMode, YMultiParameter::ByBankNameInterpolated);
    // The leading zero is gone, so the name was read as a number, and its ten digits exceed a
    // 32-bit integer.
    EXPECT_EQ(m.ValueToText(0), YString("9999999999"));

    Banks({"-99999999999999999999 Hz", "99999999999999999999 Hz"});
    // Larger magnitudes are held to 10^15 on both sides before they are written as whole numbers.
    EXPECT_EQ(m.ValueToText(0), YString("-1000000000000000 Hz"));
    EXPECT_EQ(m.ValueToText(1), YString("1000000000000000 Hz"));
    Banks({"Soft", "Medium", "Hard"});
    m.ValueMode = YMultiParameter::ByBankName;
    // Positions are bounded before they become a bank index: too high gives the last bank, too low
    // or NaN the first.
    EXPECT_EQ(m.ValueToText(1e20), YString("Hard"));
    EXPECT_EQ(m.ValueToText(std::nan("")), YString("Soft"));
    m.ValueMode = YMultiParameter::ByBankNamesWithPercents;
    EXPECT_EQ(m.ValueToText(-1e20), YString("Soft"));
}
