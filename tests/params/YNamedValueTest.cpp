/*
 * Exercises value objects that translate between three forms of one setting: a text, an index or
 * number, and a position from 0 to 1. A test sets a value in one form and reads it back in
 * another. Some values write into an atomic the test owns, so a parsed text shows up outside the
 * object, while others hold their own number. A text that names no entry ends at the type's
 * fallback, and a number just past the range ends at its edge.
 */
#include "params/YNamedValue.h"

#include "core/YNumberTexts.h"
#include "params/YContentListValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(YNamedValue, NamesWithoutCaseAndTheFallbacks)
{
    std::atomic<int32_t> pitchSetting{1};
    std::atomic<int32_t> detectionSetting{0};
    YPitchDetectionModeValue pitch(pitchSetting);
    YDetectionModeValue detection(detectionSetting);
    YThreadPriorityValue priority;

    EXPECT_TRUE(pitch.ParseText("lOUDEST FREQUENCY"));
    EXPECT_EQ(pitchSetting.load(), 2);
    const struct
    {
        YListValue* value;
        const char* text;
        int32_t index;
    } cases[] = {{&pitch, "", 0},          {&pitch, "Nothing", 0},    {&detection, "", 2},
                 {&detection, "Nope", 2},  {&priority, "", 3},        {&priority, "none", 3},
                 {&priority, "critical", 6}, {&detection, "quick", 0}};
    // The rows run in order on shared objects. The "critical" row is the last to touch priority
    // and leaves it at 6, which the checks after the loop count on: the reset reports a change
    // because 6 is not the default 3.
    for (const auto& c : cases)
    {
        c.value->SetText(c.text);
        EXPECT_EQ(c.value->GetIndex(), c.index) << c.text;
    }
    EXPECT_EQ(pitch.GetDefault(), 1);
    EXPECT_EQ(detection.GetDefault(), 2);
    EXPECT_EQ(priority.GetDefault(), 3);
    EXPECT_EQ(priority.GetIndex(), 6);
    EXPECT_TRUE(priority.ResetToDefault());
    EXPECT_EQ(priority.FormatValue().ToUtf8(), "Normal");
}

TEST(YNamedValue, NormalisedScale)
{
    std::atomic<int32_t> setting{0};
    YPitchDetectionModeValue three(setting);
    YThreadPriorityValue seven;
    const struct
    {
        YListValue* value;
        double n;
        int32_t index;
    } cases[] = {{&three, 0.5, 1}, {&three, 1.0, 2}, {&three, 0.16, 0}, {&seven, 0.5, 3}};
    // With count entries, position x picks count * x - 0.5, rounded: 3 * 0.5 - 0.5 = 1 and 7 * 0.5
    // - 0.5 = 3, so the middle position lands on the middle entry.
    for (const auto& c : cases)
    {
        c.value->SetNormalized(c.n);
        EXPECT_EQ(c.value->GetIndex(), c.index) << c.n;
    }
    // The way back spaces the entries evenly with both ends included, so entry 5 of 0..6 sits at
    // 5/6. An unknown text takes the fallback 3, which is 3/6 = 0.5.
    EXPECT_DOUBLE_EQ(seven.TextToNormalized("Highest"), 5.0 / 6.0);
    EXPECT_EQ(seven.NormalizedToText(5.0 / 6.0).ToUtf8(), "Highest");
    EXPECT_DOUBLE_EQ(seven.TextToNormalized("unknown"), 0.5);
    EXPECT_EQ(three.GetStepCount(), 3);
}

TEST(YNamedValue, FineSteps)
{
    YThreadPriorityValue priority;
    // Fine units count for less than an entry: nine of them move two entries, yet a single one
    // still moves one.
    EXPECT_TRUE(priority.StepFine(9));
    EXPECT_EQ(priority.GetIndex(), 2);
    EXPECT_TRUE(priority.StepFine(-1));
    EXPECT_EQ(priority.GetIndex(), 1);
    EXPECT_TRUE(priority.Step(100, 0));
    EXPECT_EQ(priority.GetIndex(), 6);
}

TEST(YMidiNoteValue, Texts)
{
    YMidiNoteValue note(YValueRef<int32_t>(60), -1, 127);
    EXPECT_EQ(note.FormatValue().ToUtf8(), "60 (C4)");
    note.SetValue(-1);
    EXPECT_EQ(note.FormatValue().ToUtf8(), "Off");
    EXPECT_EQ(YMidiNoteValue::NoteText(69).ToUtf8(), "69 (A4)");
}

TEST(YPercentFloatValue, ReadsAndShowsPercent)
{
    std::atomic<float> stored{0.5f};
    YPercentFloatValue percent(YValueRef<float>::Shared(stored), 0, 1);
    EXPECT_TRUE(percent.ParseText(YString::Literal("12.5")));
    EXPECT_FLOAT_EQ(stored.load(), 0.125f);
    EXPECT_EQ(percent.FormatValue().ToUtf8(), FormatPercent(0.125f).ToUtf8());
    EXPECT_EQ(percent.NormalizedToText(0.25).ToUtf8(), FormatPercent(0.25f).ToUtf8());
    // The same text again changes nothing; beyond the range it clamps.
    EXPECT_FALSE(percent.ParseText(YString::Literal("12.5")));
    EXPECT_TRUE(percent.ParseText(YString::Literal("250")));
    EXPECT_FLOAT_EQ(percent.GetValue(), 1.0f);
    // The parsed 40 goes through a float, so the expected number is 0.4f widened to double, about
    // 0.400000006, and not the double 0.4.
    EXPECT_DOUBLE_EQ(percent.TextToNormalized(YString::Literal("40")), double(0.4f));
}

TEST(YLinearValue, TextHasEightDecimals)
{
    YLinearValue value(YValueRef<float>(0.1f), 0, 1);
    EXPECT_EQ(value.GetText().ToUtf8(), "0.10000000");
}

TEST(YValueObject, ItemContents)
{
    YMidiNoteValue note(YValueRef<int32_t>(60), -1, 127);
    // Contents are asked for by note number, not by offset from the minimum: 60 gives "60 (C4)",
    // while 128, past the top, shows "Off" as -1 does.
    EXPECT_EQ(note.GetStepContent(128).GetText().ToUtf8(), "Off");
    EXPECT_EQ(note.GetStepContent(-1).GetText().ToUtf8(), "Off");
    EXPECT_EQ(note.GetStepContent(60).GetText().ToUtf8(), "60 (C4)");
    EXPECT_EQ(note.GetDisplayContent().GetText().ToUtf8(), "60 (C4)");
    EXPECT_EQ(note.GetDisplayContent().Get()->GetTextFlags(), 24);

    YThreadPriorityValue priority;
    EXPECT_EQ(priority.GetStepContent(5).GetText().ToUtf8(), "Highest");
    YValueParameterEx steps(YValueRef<int32_t>(0), 0, 4, "{0} x");
    EXPECT_EQ(steps.GetStepContent(2).GetText().ToUtf8(), "2 x");
    EXPECT_EQ(steps.NormalizedToContent(1.0).GetText().ToUtf8(), "4 x");
}

// A list of outside contents picks its item from a position as the named values do.
TEST(YContentListValue, PositionsSelectItemsAsNamedValuesDo)
{
    const YContentListValue::ItemList items = {YItemContentRef::MakeText(YString("low")),
                                               YItemContentRef::MakeText(YString("mid")),
                                               YItemContentRef::MakeText(YString("high"))};
    YContentListValue list(&items, 0, 0);
    // 2.0 gives 3 * 2 - 0.5 = 5.5 and is held to the last entry; 1e300 leaves the 32-bit range and
    // falls to the first.
    const struct
    {
        double x;
        const char* text;
    } cases[] = {{0.5, "mid"},   {1.0, "high"},         {2.0, "high"}, {-2.0, "low"},
                 {1e300, "low"}, {std::nan(""), "low"}, {std::numeric_limits<double>::infinity(), "low"}};
    for (const auto& c : cases)
        EXPECT_EQ(list.NormalizedToText(c.x).ToUtf8(), c.text) << c.x;
}
