#pragma once

#include "core/YCharFilter.h"
#include "graphics/YItemContent.h"
#include "params/YStoredValue.h"

#include <cstdint>

class YControl;
class YDataNode;

// The interface through which parameters, GUI controls and parameter targets work with a
// value: conversions between the value, its display text and the normalised scale 0 to
// 1, stepping, and limiting to the range. The ranged values (double and integer) and the
// list values implement it.
class YValueObject : public YStoredValue
{
public:
    // Takes the name ("id") and, for ranged values, range, default, value, steps and
    // format from a GUI description element.
    virtual void LoadDescription(YDataNode& element);

    // The text shown to the user (FormatValue).
    YString GetDisplayText() const { return FormatValue(); }
    virtual YString FormatValue() const = 0;
    // The display text, and the text of a normalised value, as centred item contents.
    virtual YItemContentRef GetDisplayContent() const { return YItemContentRef::MakeText(GetDisplayText()); }
    virtual YItemContentRef NormalizedToContent(double normalized) const
    {
        return YItemContentRef::MakeText(NormalizedToText(normalized));
    }
    // Sets the value from a typed text; true when the value changed. A text that cannot
    // be read leaves the value as it is and answers false.
    virtual bool ParseText(const YString& text) = 0;

    virtual void Clamp() = 0;
    // Moves the value by count coarse steps (2^shift fine steps, at most the largest
    // coarse step) or by count fine steps; true when it changed.
    virtual bool Step(int32_t count, int32_t shift) = 0;
    virtual bool StepFine(int32_t count) = 0;
    // Sets the value from a period in seconds (times, frequencies); false when the kind
    // has no such meaning.
    virtual bool SetFromPeriod(double /*seconds*/) { return false; }

    // The shape of the normalised scale: a fraction of the range to a normalised
    // position and back.
    virtual double MapToNormalized(double fraction) const { return fraction; }
    virtual double MapFromNormalized(double normalized) const { return normalized; }
    virtual void MapFromNormalizedArray(double* /*values*/, int32_t /*count*/) const {}
    virtual void MapFromNormalizedArray(float* /*values*/, int32_t /*count*/) const {}

    virtual double ValueToNormalized(double value) const = 0;
    virtual double GetNormalized() const = 0;
    virtual double GetNormalizedQuantized() const { return GetNormalized(); }
    virtual bool SetNormalized(double normalized) = 0;
    virtual YString NormalizedToText(double normalized) const = 0;
    virtual double TextToNormalized(const YString& text) const = 0;
    virtual double GetReferenceNormalized() const = 0;

    // The number of discrete positions (0 for a continuous value), and the position i.
    virtual int32_t GetStepCount() const = 0;
    // The content of position i (below GetStepCount).
    virtual YItemContentRef GetStepContent(int32_t index) const = 0;
    virtual bool SetStep(int32_t index) = 0;

    // Value controls: a choice among items (list-like values), the buttons per row when
    // the values are offered as a grid (0: a list), and the characters a typed value takes.
    virtual bool IsDiscrete() const { return false; }
    virtual int32_t GetMenuColumns() const { return 0; }
    virtual const YCharFilter& GetInputFilter() const { return YCharFilter::NumberCharacters; }
    // Makes the helper control of the value's text entry in the parent (YHelperControls);
    // false when the value has none.
    virtual bool CreateHelperControl(YControl* /*parent*/) const { return false; }
};

// The text of a description attribute; false when the element has none.
bool ReadDescriptionText(YDataNode& element, const char* key, YString& text);
