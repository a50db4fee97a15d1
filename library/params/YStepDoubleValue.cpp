#include "params/YStepDoubleValue.h"

#include "core/YException.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"

#include <cmath>

namespace
{
constexpr YHashedString StepKey = YHashedString::Constant("step");
}

YStepDoubleValue::YStepDoubleValue(const YValueRef<double>& holder, double min, double max)
    : YValueParameter(holder, min, max)
{
}

void YStepDoubleValue::SetRoundingStep(double newStep)
{
    // A zero, negative, NaN or infinite step, or one so small that its reciprocal
    // overflows, would round every value to NaN.
    const double inverse = 1.0 / newStep;
    if (!(newStep > 0.0) || !std::isfinite(newStep) || !std::isfinite(inverse))
        throw YException(YString::Literal("Invalid step: a step must be a positive number."));
    step = newStep;
    inverseStep = inverse;
}

void YStepDoubleValue::LoadDescription(YDataNode& element)
{
    if (element.HasAttribute(StepKey))
        SetRoundingStep(element.GetAttribute().ToDouble());
    YValueParameter::LoadDescription(element);
}

void YStepDoubleValue::Clamp()
{
    double x = std::floor(value.Get() * inverseStep + 0.5) * step;
    if (x > max)
        x = max;
    if (!(x >= min)) // also replaces a NaN
        x = min;
    value.Set(x);
}
