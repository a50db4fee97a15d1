#include "params/YModulationSlot.h"

#include <algorithm>

void YModulationSlot::SetAmount(double x)
{
    YModulationAmountValue& value = amount.GetValue();
    value.SetValue(x);
    amount.GetProcessingRef().Set(value.GetValue());
}

void YModulationSlot::Reset()
{
    SetSource(-1);
    SetInverted(false);
    SetOp(Mul);
    SetAmount(1);
}

double YModulationSlot::Combine(int32_t op, double o, double b, double a)
{
    switch (op)
    {
    case Mul:
        return o + a * (b * o - o);
    case Add:
        return o + a * b;
    case Sub:
        return o - a * b;
    case Max:
        return o + a * (std::max(b, o) - o);
    case Min:
        return o + a * (std::min(b, o) - o);
    default:
        return o;
    }
}
