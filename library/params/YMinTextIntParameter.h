#pragma once

#include "params/YParameterKinds.h"

// An integer parameter whose minimum is shown as a text of its own ("Off" by default):
// the step count of a multiparameter, the arpeggiator's counts.
class YMinTextIntParameter : public YIntParameter
{
public:
    YMinTextIntParameter(int32_t defaultValue = 0, int32_t min = 0, int32_t max = 1);

    const YString& GetMinText() const { return minText; }
    void SetMinText(const YString& text) { minText = text; }

    // The number above the minimum, else the minimum text.
    YString GetValueText() const override;
    // The number of a normalised value above 1e-10, else the minimum text.
    YString NormalizedToText(double normalized) const override;

private:
    YString minText = YString::Literal("Off");
};
