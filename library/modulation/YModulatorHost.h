#pragma once

#include "generators/YGeneratorFeatures.h"
#include "params/YMultiParameterOwner.h"

#include <cstdint>

class YArp;
class YFeedbackRecord;
class YLock;
class YPhaseSyncSlots;
struct YTransportInfo;

// What a modulator reads and calls of the plug-in that owns it. The parameter owner
// beneath gives the host table, the sample rate, the locks and the replacement log; this
// adds the plug-in's inputs and transport, what its tree shares (phase slots, feedback
// channels), its arpeggiator and generator lock, and the notices of a modulator. The
// plug-in core implements it.
class YModulatorHost : public YMultiParameterOwner
{
public:
    // The input buses of a slice: 0 none (nothing to follow), 1 the main bus, 2 or more
    // the main bus and the side chain.
    virtual int32_t GetModulatorInputBusCount() const = 0;
    // The channels of each bus in a slice's inputs.
    virtual int32_t GetModulatorBusChannels() const = 0;
    // The transport of the current block.
    virtual const YTransportInfo& GetCurrentTransport() const = 0;
    // The phase slots of the plug-in tree.
    virtual YPhaseSyncSlots& GetPhaseSyncSlots() = 0;
    // The feedback channels of the plug-in tree, numbered from 1 (0: none): how many, and
    // record n (null outside the table).
    virtual int32_t GetFeedbackChannelCount() const = 0;
    virtual YFeedbackRecord* GetFeedbackRecord(int32_t number) = 0;
    // The arpeggiator whose steps may restart a modulator; null without one.
    virtual YArp* GetArpeggiator() const = 0;
    // The lock that the modulators' generators share with their editors; null: each
    // generator keeps its own.
    virtual YLock* GetGeneratorLock() const = 0;
    // A modulator's "Enabled" changed.
    virtual void UpdateModulatorsActive() = 0;
    // A modulator loaded settings that take a new set-up.
    virtual void RefreshSetup() = 0;

    // The signal generator features the product offers; read when the modulators' shape
    // parameter groups are bound.
    YGeneratorFeatures GeneratorFeatures;
};
