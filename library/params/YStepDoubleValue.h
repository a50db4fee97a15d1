#pragma once

#include "params/YRangedValue.h"

// The value type "stepdouble": a double value kept on multiples of its step (0.01 unless
// the description's "step" says otherwise). Every limiting first rounds the value to the
// nearest multiple, halves upwards, and then limits it to the range, so a limit that is
// no multiple of the step is kept unrounded.
class YStepDoubleValue : public YValueParameter
{
public:
    static constexpr double DefaultStep = 0.01;

    explicit YStepDoubleValue(const YValueRef<double>& holder = YValueRef<double>(0.0), double min = 0.0,
                              double max = 1.0);

    double GetRoundingStep() const { return step; }
    // A step that is not a positive finite number with a finite reciprocal is refused
    // with YException, and the value keeps its step. The value is not rounded anew.
    void SetRoundingStep(double newStep);

    // The common attributes and "step". A refused step throws before anything is read,
    // so the value stays as it was. The description's own value is rounded to its step.
    void LoadDescription(YDataNode& element) override;
    void Clamp() override;

private:
    double step = DefaultStep;
    double inverseStep = 1.0 / DefaultStep;
};
