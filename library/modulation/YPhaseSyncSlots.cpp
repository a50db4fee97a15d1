#include "modulation/YPhaseSyncSlots.h"

#include <cmath>

namespace
{
double Fraction(double x)
{
    return x - std::floor(x);
}
}

bool YPhaseSyncSlots::ShareSyncPhase(int32_t k, double& phase, double& rate, int32_t stepCount)
{
    SyncSlot& slot = slots[k];
    unsettledResets = 2;
    bool mayLead = !slot.Claimed;
    if (slot.UseCount == slot.CycleMark)
    {
        slot.CycleMark = 0;
        slot.Claimed = false;
        mayLead = true;
    }
    bool result;
    const bool rateDiffers = std::fabs(slot.Rate - rate) >= 1e-10;
    if (rateDiffers && mayLead)
    {
        slot.Claimed = true;
        slot.CycleMark = slot.UseCount;
        slot.Rate = rate;
        slot.Phase = phase;
        slot.Fraction = Fraction(stepCount * rate + phase);
        result = false;
    }
    else
    {
        rate = slot.Rate;
        if (slot.UseCount != 0)
            phase = slot.Phase;
        else
        {
            slot.Phase = phase;
            slot.Fraction = Fraction(stepCount * rate + phase);
        }
        result = rateDiffers;
    }
    ++slot.UseCount;
    return result;
}

void YPhaseSyncSlots::SettleSlots()
{
    // The first reset after a share may keep a claim whose cycle it sees completed; the
    // second sees a use count of 0, drops every claim with a cycle mark and rests.
    --unsettledResets;
    for (SyncSlot& slot : slots)
    {
        if (slot.UseCount < slot.CycleMark)
            slot.Claimed = false;
        slot.Phase = slot.Fraction;
        slot.Rate = 0;
        slot.UseCount = 0;
    }
}
