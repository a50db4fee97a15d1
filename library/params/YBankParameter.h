#pragma once

#include "params/YParameterKinds.h"

// The bank selector of a module slot: an integer parameter whose value counts from 0
// and whose texts count from 1 (value 0 shows "1"; a typed "3" selects value 2).
class YBankParameter : public YIntParameter
{
public:
    YBankParameter() : YIntParameter(0, 0, 1) {}

    // A new bank is announced at once, as a switch is.
    bool SetNormalized(double normalized) override;
    YString GetValueText() const override;
    YString NormalizedToText(double normalized) const override;
    double TextToNormalized(const YString& text) const override;
    // The value of the 1-based text (optional "-", digits up to the first other
    // character), limited to the range; true when it changed.
    bool SetFromText(const YString& text);
};
