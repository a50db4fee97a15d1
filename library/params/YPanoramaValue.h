#pragma once

#include "params/YRangedValue.h"

// A pan position from -1 (left) through 0 (centre) to 1 (right), shown with
// FormatPanorama ("center", "25% right"). Typed texts read back the same way: a number of
// percent, to the left with "left", the centre with "center"; a bare number is to the
// right.
class YPanoramaValue : public YValueParameter
{
public:
    using YValueParameter::YValueParameter;

protected:
    YString ValueText(double x) const override;
    bool ParseValue(const YString& text, double& x) const override;
};
