#pragma once

#include <cstdint>

// The slots through which modulators of a plug-in tree run in step: the modulators that
// share slot k take one phase and rate per slice. The root plug-in's shared state holds
// them for the whole tree.
class YPhaseSyncSlots
{
public:
    static constexpr int32_t SyncSlotCount = 4;

    struct SyncSlot
    {
        bool Claimed = false;
        int32_t UseCount = 0;
        int32_t CycleMark = 0;
        double Phase = 0;
        double Fraction = 0;
        double Rate = 0;
    };

    // Lets modulators that share slot k run in step across the units of a plug-in tree:
    // the first caller of a cycle whose rate differs leads (its phase and rate become the
    // slot's; false), the others follow (phase and rate taken from the slot when someone
    // used it before; true when the rate differed). Slots 0 to 3 only.
    bool ShareSyncPhase(int32_t k, double& phase, double& rate, int32_t stepCount);
    // Starts a new slice: a claim whose cycle was not completed is dropped; every slot's
    // phase takes its fraction, rate and use count become 0. Two starts without a share
    // between them leave the slots as they are for good, so later ones change nothing and
    // are skipped.
    void ResetSyncSlots()
    {
        if (unsettledResets > 0)
            SettleSlots();
    }
    const SyncSlot& GetSyncSlot(int32_t k) const { return slots[k]; }
    // The start of a slice that ResetSyncSlots skips once the slots rest: it runs always.
    void SettleSlots();

private:
    SyncSlot slots[SyncSlotCount];
    // Resets still to run before the slots rest: 2 after a share, one less per reset.
    int32_t unsettledResets = 0;
};
