#include "params/YGraphParameter.h"

#include "core/YTextConversions.h"

#include <algorithm>
#include <cmath>

double YGraphParameter::WidthToQ(double width)
{
    return MaxQ - (MaxQ - MinQ) * std::sqrt(std::sqrt(std::clamp(width, 0.0, 1.0)));
}

double YGraphParameter::QToWidth(double q)
{
    if (std::isnan(q))
        return q;
    const double t = (MaxQ - std::clamp(q, MinQ, MaxQ)) / (MaxQ - MinQ);
    return std::clamp(t * t * t * t, 0.0, 1.0);
}

YString YGraphParameter::NormalizedToText(double normalized) const
{
    return YString::FromDouble(WidthToQ(GetValue().NormalizedToValue(normalized)), 2);
}

double YGraphParameter::TextToNormalized(const YString& text) const
{
    const double width = QToWidth(TextToDouble(text.View()));
    return std::isnan(width) ? GetNormalized() : GetValue().ValueToNormalized(width);
}
