#pragma once

#include "params/YNumericParameter.h"
#include "params/YUnitValues.h"

#include <atomic>
#include <cstdint>

class YLock;
class YParameterTargetOwner;
class YTargetParameter;

// The value of a target's range parameters: a position on the normalised scale of the
// target parameter. On its own it reads and shows percent; the target value shows the
// target parameter's own texts instead.
class YTargetValueBase : public YPercentValue
{
public:
    using YPercentValue::YPercentValue;

    // The parameter whose texts the value shows, and the lock held while asking it.
    virtual YParameterBase* GetTargetParameter() const { return nullptr; }
    virtual YLock* GetTargetLock() const { return nullptr; }
};

// The embedded value of a YTargetParameter: texts of normalised positions come from the
// target parameter (percent without one). A text query that leads back to the same value
// on the same thread, through a target pointing at a parameter that shows this value,
// answers an empty text instead of recursing.
class YTargetValue : public YTargetValueBase
{
public:
    YTargetValue(const YValueRef<double>& holder, double min, double max, const YTargetParameter& parameter);

    YString FormatValue() const override;
    bool ParseText(const YString& text) override;
    YString NormalizedToText(double normalized) const override;
    double TextToNormalized(const YString& text) const override;
    YParameterBase* GetTargetParameter() const override;
    YLock* GetTargetLock() const override;

private:
    const YTargetParameter& parameter;
};

// "Value" and "MaxValue" of a parameter target: a normalised position of the target
// parameter, shown and typed in that parameter's units.
class YTargetParameter : public YNumericParameter
{
public:
    explicit YTargetParameter(double defaultValue);

    // The plug-in and the target's parameter index through which the target parameter
    // is found.
    void SetTarget(const YParameterTargetOwner* owner, const std::atomic<int32_t>* index);
    // A lock held while the target parameter is asked for texts (null: none).
    void SetTargetLock(YLock* lock) { targetLock = lock; }

    YTargetValue& GetValue() override { return value; }
    const YTargetValue& GetValue() const override { return value; }
    YString GetValueText() const override;
    YString NormalizedToText(double normalized) const override { return value.NormalizedToText(normalized); }
    double TextToNormalized(const YString& text) const override { return value.TextToNormalized(text); }

    // The host parameter at the target's index; null without owner or index, or when the
    // index lies outside the host table.
    virtual YParameterBase* GetTargetParameter() const;
    virtual YLock* GetTargetLock() const { return targetLock; }

private:
    YTargetValue value;
    const YParameterTargetOwner* owner = nullptr;
    const std::atomic<int32_t>* index = nullptr;
    YLock* targetLock = nullptr;
};
