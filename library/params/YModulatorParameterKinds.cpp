#include "params/YModulatorParameterKinds.h"

#include "core/YNumberTexts.h"
#include "core/YTextConversions.h"

#include <cmath>

namespace
{
double Identity(double x)
{
    return x;
}
}

bool YLinearGain::AdjustByRatio(double ratio)
{
    AdjustTo(ratio * GetValue().GetValue());
    return true;
}

bool YLinearGain::GetGainRamp(int32_t count, double& start, double& step, double scale)
{
    return GainRamp(Identity, count, start, step, scale);
}

YString YPanoramaParameter::NormalizedToText(double normalized) const
{
    return FormatPanorama(float(GetValue().NormalizedToValue(normalized)));
}

double YPanoramaParameter::TextToNormalized(const YString& text) const
{
    return GetValue().ValueToNormalized(TextToDouble(text) * 0.01);
}
