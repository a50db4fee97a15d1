#pragma once

#include "core/YKeywordSet.h"
#include "params/YListValue.h"
#include "params/YRangedValue.h"

// A choice among a fixed list of names compiled into the program (a keyword set). Item
// names are read without regard to case; an empty text or a name found nowhere selects
// the member's fallback item.
template <int32_t N>
class YNamedValue : public YListValue
{
public:
    // Over a setting of the owner: the default item is the setting's index held to the
    // list.
    YNamedValue(const YKeywordSet<N>& names, int32_t fallback, std::atomic<int32_t>& setting)
        : YListValue(YValueRef<int32_t>::Shared(setting)), names(names), table(names.GetNames()), fallback(fallback)
    {
        SetItems(&table, N);
        SetDefault(Limited(setting.load(std::memory_order_relaxed)));
    }
    // Owning its index: initially 0, with the given default item.
    YNamedValue(const YKeywordSet<N>& names, int32_t fallback, int32_t defaultItem)
        : YListValue(YValueRef<int32_t>(0)), names(names), table(names.GetNames()), fallback(fallback)
    {
        SetItems(&table, N);
        SetDefault(defaultItem);
    }

    int32_t GetFallback() const { return fallback; }

    // The name, then "default" and "value" as item names (see IndexOfText): "default"
    // sets the default item and the index, "value" the index (and the default item when
    // there is no "default").
    void LoadDescription(YDataNode& element) override
    {
        YValueObject::LoadDescription(element);
        bool hasDefault = false;
        YString text;
        if (ReadDescriptionText(element, "default", text))
        {
            hasDefault = true;
            SetDefault(IndexOfText(text));
            value.Set(GetDefault());
        }
        if (ReadDescriptionText(element, "value", text))
        {
            value.Set(IndexOfText(text));
            if (!hasDefault)
                SetDefault(GetIndex());
        }
        Clamp();
    }

protected:
    int32_t IndexOfText(const YString& text) const override
    {
        const int32_t index = text.IsEmpty() ? -1 : names.IndexOf(text);
        return index < 0 ? fallback : index;
    }

private:
    const YKeywordSet<N>& names;
    ItemTable table;
    int32_t fallback;
};

// The tuner's pitch detection: "Robust", "Spectrum", "Loudest frequency"; fallback
// "Robust".
class YPitchDetectionModeValue : public YNamedValue<3>
{
public:
    explicit YPitchDetectionModeValue(std::atomic<int32_t>& setting);
};

// The harmonics generator's detection: "Quick", "Accurate by detection", "Accurate by
// pitch"; fallback and default "Accurate by pitch".
class YDetectionModeValue : public YNamedValue<3>
{
public:
    explicit YDetectionModeValue(std::atomic<int32_t>& setting);
};

// A thread priority from "Idle" to "Critical"; fallback and default "Normal". Made from
// GUI descriptions, it owns its index.
class YThreadPriorityValue : public YNamedValue<7>
{
public:
    YThreadPriorityValue();
};

// An integer shown as a MIDI note: "60 (C4)", or "Off" below 0.
class YMidiNoteValue : public YValueParameterEx
{
public:
    using YValueParameterEx::YValueParameterEx;
    YString FormatValue() const override { return NoteText(GetValue()); }
    // "Off" also for numbers from 128.
    YItemContentRef GetStepContent(int32_t note) const override
    {
        return YItemContentRef::MakeText(note >= 128 ? YString::Literal("Off") : NoteText(note));
    }
    // The note-number keyboard (YHelperControls::CreateForNotes).
    bool CreateHelperControl(YControl* parent) const override;
    // "Off" for a number below 0, else "{0} ({1})" with its note name.
    static YString NoteText(int32_t note);
};

// A float fraction shown in percent: "12.5" typed reads as 0.125.
class YPercentFloatValue : public YLinearValue
{
public:
    using YLinearValue::YLinearValue;

protected:
    YString ValueText(float x) const override;
    bool ParseValue(const YString& text, float& x) const override;
};
