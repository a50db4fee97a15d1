#pragma once

#include "platform/YAAXInterfaces.h"

#include <cstdint>

// What the description needs to know of a product's plug-in (the layout of an exported
// record: offsets 0, 4, 8, 12, 16 and 17).
struct YAAXPluginInformation
{
    int32_t InputBusCount;  // 2 with a side-chain input
    int32_t OutputBusCount;
    int32_t MinChannels;    // per bus
    int32_t MaxChannels;
    uint8_t MIDIInput;      // 1 when it takes MIDI input
    uint8_t MIDIOutput;     // 1 when it sends MIDI output
};

// Fills the record from a temporary plug-in of the product, made, initialised, shut down
// and deleted again. False (record untouched) when the plug-in cannot be made.
bool YAAXDispatchGetPluginInformation(const char* productName, const char* extra, YAAXPluginInformation* info);

// The stem format of a channel count (AAX_eStemFormat_None when there is none).
AAX_EStemFormat YAAXStemFormat(int32_t channels, bool ambisonic);

// Names the effect, hands over its creation procedure and its GUI's (when it has one)
// and registers one component per channel configuration of the ladder that the plug-in's
// channel range allows.
void YAAXDescribeEffect(AAX_IEffectDescriptor& descriptor, const YAAXPluginInformation& info, const char* name,
                        void* createEffectParameters, void* createEffectGUI = nullptr);
