/*
 * Converts a period to a tempo, and gives the tempo with an end text its fourth-power scale.
 */
#include "params/YTempoParameter.h"

YTempoValue::YTempoValue(const YValueRef<double>& holder, double min, double max)
    : YValueParameter(holder, min, max, YString::Literal("{0} bpm"))
{
}

bool YTempoValue::SetFromPeriod(double seconds)
{
    // Written as a negation so that NaN is refused along with zero and negative periods.
    if (!(seconds > 0.0))
        return false;
    SetValue(60.0 / seconds);
    return true;
}

YQuarticTempoOffValue::YQuarticTempoOffValue(const YValueRef<double>& holder, double min, double max)
    : YTempoOffValue(holder, min, max)
{
    SetCurve(YValueCurve::Fourth);
}
