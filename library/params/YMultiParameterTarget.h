#pragma once

#include "params/YParameterTarget.h"

// A multiparameter's target: a parameter target with a value for each bank of Banks mode
// (one per bank and one after the last, which the interpolation at the last bank reads)
// and whether the value is interpolated between neighbouring banks.
class YMultiParameterTarget : public YParameterTarget
{
public:
    static constexpr int32_t BankValueCount = 129;

    explicit YMultiParameterTarget(YParameterTargetOwner* owner);

    double BankValues[BankValueCount];
    bool Interpolate = true;

    // Every bank value 0.5, interpolated.
    void ResetBanks();
};
