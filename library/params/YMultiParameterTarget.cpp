/*
 * Fills a target's bank values with 0.5 and turns interpolation on, at construction and on
 * request.
 */
#include "params/YMultiParameterTarget.h"

YMultiParameterTarget::YMultiParameterTarget(YParameterTargetOwner* owner) : YParameterTarget(owner)
{
    ResetBanks();
}

void YMultiParameterTarget::ResetBanks()
{
    for (double& value : BankValues)
        value = 0.5;
    Interpolate = true;
}
