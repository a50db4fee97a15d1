/*
 * Binds three named-list values to their keyword sets and fallback items, leaving the index
 * handling to YNamedValue, and converts notes to text and percentages both ways.
 */
#include "params/YNamedValue.h"

#include "core/YFormat.h"
#include "core/YKeywordSets.h"
#include "core/YNumberTexts.h"
#include "core/YTextConversions.h"
#include "params/YHelperControls.h"

YPitchDetectionModeValue::YPitchDetectionModeValue(std::atomic<int32_t>& setting)
    : YNamedValue(YKeywordSets::PitchDetectionMode(), 0, setting)
{
}

YDetectionModeValue::YDetectionModeValue(std::atomic<int32_t>& setting)
    : YNamedValue(YKeywordSets::HarmonicsDetectionMode(), 2, setting)
{
    // Replaces the default that the base constructor took from the setting's current index, so a
    // stored choice doesn't become the default.
    SetDefault(2);
}

YThreadPriorityValue::YThreadPriorityValue() : YNamedValue(YKeywordSets::Priority(), 3, 3)
{
}

bool YMidiNoteValue::CreateHelperControl(YControl* parent) const { return YHelperControls::CreateForNotes(parent); }

YString YMidiNoteValue::NoteText(int32_t note)
{
    if (note < 0)
        return YString::Literal("Off");
    return YFormat("{0} ({1})").ArgInt(note).InsertArg(FormatMidiNote(note)).GetText();
}

YString YPercentFloatValue::ValueText(float x) const
{
    return FormatPercent(x);
}

bool YPercentFloatValue::ParseValue(const YString& text, float& x) const
{
    // Undoes the percent scale.
    x = float(TextToDouble(text) * 0.01);
    return true;
}
