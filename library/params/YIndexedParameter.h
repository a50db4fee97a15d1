#pragma once

#include "params/YParameter.h"

#include <cstdint>

// The owner side of indexed parameters: a set that keeps many values of one kind (the
// points of an envelope, the steps of a sequence) and answers for each by its index.
class YIndexedParameterSet
{
public:
    virtual ~YIndexedParameterSet() = default;

    virtual int32_t GetIndexedType(int32_t /*index*/) const { return YParameterBase::Numeric; }
    virtual void NotifyIndexedChanged(int32_t index, double normalized) = 0;
    // True when the value changed.
    virtual bool SetIndexedNormalized(int32_t index, double normalized) = 0;
    virtual double GetIndexedNormalizedProcessing(int32_t index) const = 0;
    virtual double GetIndexedNormalized(int32_t index) const = 0;
    virtual void ApplyIndexedValue(int32_t index) = 0;
    virtual void RememberIndexedValue(int32_t index) = 0;
    virtual YString GetIndexedDisplayName(int32_t index, bool shortForm) const = 0;
    virtual YString GetIndexedValueText(int32_t index) const = 0;
    virtual YString IndexedNormalizedToText(int32_t index, double normalized) const = 0;
    virtual double IndexedTextToNormalized(int32_t index, const YString& text) const = 0;
};

// A parameter that stands for entry Index of a set: every value and text operation goes
// to the set with the index, so one set serves any number of host parameters.
class YIndexedParameter : public YParameter
{
public:
    YIndexedParameter(YIndexedParameterSet* set = nullptr, int32_t index = 0) : set(set), index(index) {}

    void Bind(YIndexedParameterSet* newSet, int32_t newIndex)
    {
        set = newSet;
        index = newIndex;
    }
    YIndexedParameterSet* GetSet() const { return set; }
    int32_t GetIndex() const { return index; }

    int32_t GetType() const override { return set ? set->GetIndexedType(index) : Numeric; }
    void NotifyChanged(double normalized) override;
    // The set's change, then the posted change event for the GUI.
    bool SetNormalized(double normalized) override;
    double GetNormalizedProcessing() const override { return set ? set->GetIndexedNormalizedProcessing(index) : 0; }
    double GetNormalized() const override { return set ? set->GetIndexedNormalized(index) : 0; }
    void ApplyValue() override;
    void RememberValue() override;
    YString GetDisplayName(bool shortForm) const override;
    YString GetValueText() const override { return set ? set->GetIndexedValueText(index) : YString(); }
    YString NormalizedToText(double normalized) const override;
    double TextToNormalized(const YString& text) const override;

private:
    YIndexedParameterSet* set;
    int32_t index;
};
