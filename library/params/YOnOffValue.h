#pragma once

#include "params/YValueObject.h"
#include "params/YValueRef.h"

// The value through which controls show and edit an on/off switch: two positions, 0 off
// and 1 on, over the switch's own truth and default (both stay the owner's and must
// outlive the value). Its texts are "Off" and "On"; a typed "Off" or "0" (without regard
// to case) switches it off, every other text on. Like every value object it only writes
// the truth: the control's change event tells the switch's owner.
class YOnOffValue : public YValueObject
{
public:
    YOnOffValue(YValueRef<bool>& holder, const bool& defaultValue) : holder(holder), defaultValue(defaultValue) {}

    // "On" from 0.5 up, else "Off".
    static YString PositionToText(double normalized);
    // 0 for "Off" and "0", else 1.
    static double TextToPosition(const YString& text);

    bool IsOn() const { return holder.Get(); }

    // YStoredValue
    YString GetText() const override { return FormatValue(); }
    void SetText(const YString& text) override { ParseText(text); }
    bool ResetToDefault() override { return holder.Change(defaultValue); }
    bool IsDefault() const override { return IsOn() == defaultValue; }

    // YValueObject
    YString FormatValue() const override { return PositionToText(GetNormalized()); }
    bool ParseText(const YString& text) override { return SetNormalized(TextToPosition(text)); }
    void Clamp() override {}
    // Any count moves toward its end: on for a positive count, off for a negative one.
    bool Step(int32_t count, int32_t shift) override;
    bool StepFine(int32_t count) override { return Step(count, 0); }
    double ValueToNormalized(double value) const override { return value >= 0.5 ? 1.0 : 0.0; }
    double GetNormalized() const override { return IsOn() ? 1.0 : 0.0; }
    bool SetNormalized(double normalized) override { return holder.Change(normalized >= 0.5); }
    YString NormalizedToText(double normalized) const override { return PositionToText(normalized); }
    double TextToNormalized(const YString& text) const override { return TextToPosition(text); }
    double GetReferenceNormalized() const override { return 0.0; }
    int32_t GetStepCount() const override { return 2; }
    YItemContentRef GetStepContent(int32_t index) const override;
    bool SetStep(int32_t index) override { return holder.Change(index > 0); }
    bool IsDiscrete() const override { return true; }
    const YCharFilter& GetInputFilter() const override { return YCharFilter::AnyCharacter; }

private:
    YValueRef<bool>& holder;
    const bool& defaultValue;
};
