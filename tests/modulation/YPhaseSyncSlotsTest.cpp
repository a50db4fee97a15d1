#include "modulation/YPhaseSyncSlots.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
using Slot = YPhaseSyncSlots::SyncSlot;

void ExpectSame(const YPhaseSyncSlots& slots, const YPhaseSyncSlots& reference, int32_t step)
{
    for (int32_t k = 0; k < YPhaseSyncSlots::SyncSlotCount; ++k)
    {
        const Slot& a = slots.GetSyncSlot(k);
        const Slot& b = reference.GetSyncSlot(k);
        ASSERT_EQ(a.Claimed, b.Claimed) << "step " << step << " slot " << k;
        ASSERT_EQ(a.UseCount, b.UseCount) << "step " << step << " slot " << k;
        ASSERT_EQ(a.CycleMark, b.CycleMark) << "step " << step << " slot " << k;
        ASSERT_EQ(a.Phase, b.Phase) << "step " << step << " slot " << k;
        ASSERT_EQ(a.Fraction, b.Fraction) << "step " << step << " slot " << k;
        ASSERT_EQ(a.Rate, b.Rate) << "step " << step << " slot " << k;
    }
}
}

// Slices in which no modulator shares a slot leave the resets nothing to do once the
// slots have settled; skipping them must leave every slot as resetting each time would,
// also for a claim that only the second reset after its slice drops, and for shares that
// come after long quiet runs.
TEST(YPhaseSyncSlots, SkippedResetsLeaveTheSlotsAsEveryResetWould)
{
    YPhaseSyncSlots slots;
    // The same slots with a start of the slice that always runs.
    YPhaseSyncSlots reference;
    std::mt19937 random(11);
    const double rates[] = {0.0, 0.01, 0.02, 0.0125};
    for (int32_t step = 0; step < 20000; ++step)
    {
        // Runs of resets (quiet slices) between bursts of shares.
        const bool share = random() % 3 == 0 && (step / 500) % 2 == 0;
        if (share)
        {
            const int32_t k = int32_t(random() % YPhaseSyncSlots::SyncSlotCount);
            const double phase = double(random() % 1000) / 1000.0;
            const double rate = rates[random() % 4];
            const int32_t steps = 1 + int32_t(random() % 128);
            double phaseA = phase, rateA = rate, phaseB = phase, rateB = rate;
            ASSERT_EQ(slots.ShareSyncPhase(k, phaseA, rateA, steps), reference.ShareSyncPhase(k, phaseB, rateB, steps))
                << "step " << step;
            ASSERT_EQ(phaseA, phaseB) << "step " << step;
            ASSERT_EQ(rateA, rateB) << "step " << step;
        }
        else
        {
            slots.ResetSyncSlots();
            reference.SettleSlots();
        }
        ExpectSame(slots, reference, step);
    }
}

// A modulator follows the empty slot's rate, a second one with another rate leads from
// the second use on; the slice's reset keeps that claim (its cycle came round), the next
// reset (no share between) drops it, and a leader takes the slot after a long rest.
TEST(YPhaseSyncSlots, AClaimLeftFromACompletedCycleGoesAtTheSecondReset)
{
    YPhaseSyncSlots slots;
    double phase = 0.5, rate = 0.0;
    ASSERT_FALSE(slots.ShareSyncPhase(2, phase, rate, 32)); // the slot's own rate: follows
    double lead = 0.25, leadRate = 0.01;
    ASSERT_FALSE(slots.ShareSyncPhase(2, lead, leadRate, 32)); // another rate: leads
    EXPECT_TRUE(slots.GetSyncSlot(2).Claimed);
    EXPECT_EQ(slots.GetSyncSlot(2).CycleMark, 1);
    slots.ResetSyncSlots(); // use count 2, mark 1: the claim stays
    EXPECT_TRUE(slots.GetSyncSlot(2).Claimed);
    slots.ResetSyncSlots(); // use count 0, mark 1: dropped
    EXPECT_FALSE(slots.GetSyncSlot(2).Claimed);
    for (int32_t i = 0; i < 100; ++i)
        slots.ResetSyncSlots();
    double late = 0.7, lateRate = 0.02;
    EXPECT_FALSE(slots.ShareSyncPhase(2, late, lateRate, 32)); // leads again
    EXPECT_EQ(slots.GetSyncSlot(2).Rate, 0.02);
    EXPECT_EQ(slots.GetSyncSlot(2).Phase, 0.7);
}
