#include "params/YTempoParameter.h"

#include <algorithm>

YTempoValue::YTempoValue(const YValueRef<double>& holder, double min, double max)
    : YValueParameter(holder, min, max, YString::Literal("{0} bpm"))
{
}

bool YTempoValue::SetFromPeriod(double seconds)
{
    SetValue(60.0 / std::max(seconds, 1.0));
    return true;
}

YQuarticTempoOffValue::YQuarticTempoOffValue(const YValueRef<double>& holder, double min, double max)
    : YTempoOffValue(holder, min, max)
{
    SetCurve(YValueCurve::Fourth);
}
