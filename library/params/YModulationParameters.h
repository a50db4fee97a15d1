#pragma once

#include "params/YModulationSlot.h"
#include "params/YPercentMaxParameter.h"

#include <atomic>
#include <cstdint>

class YMultiParameterOwner;
class YParameterOwner;

class YParameter;

// Adds the parameter to the plug-in's host table under the prefix, followed by the
// parameters of its modulation settings when it has any.
void AddParameterWithModulation(YParameter& parameter, YMultiParameterOwner& plugin, const YString& prefix);

// The parameters and slots of a parameter's modulation settings: four rows of four
// source slots (labelled "A1" to "D4"), a per-row flag that makes the row's first output
// bipolar, the Depth by which the combined result is multiplied, and the amount of random
// per-voice drift. The eighteen parameters join the list of the modulated parameter's
// owner (and leave it with the settings), but none is offered to the host as automatable
// or stored by the owner: their values travel inside the settings.
class YModulationParameters
{
public:
    static constexpr int32_t RowCount = 4;
    static constexpr int32_t SlotCount = 4;

    using AnalogDriftParameter = YPercentParameter<YQuadraticPercentValue>;

    // Names the parameters after the modulated parameter: its name, " mod  - ", then
    // "Depth", "Analog drift" or the slot label (the store keys stay "Depth" and "Analog").
    YModulationParameters(const YString& modulatedName, YParameterOwner* owner);
    ~YModulationParameters();
    YModulationParameters(const YModulationParameters&) = delete;
    YModulationParameters& operator=(const YModulationParameters&) = delete;

    YModulationSlot& GetSlot(int32_t row, int32_t slot) { return slots[row][slot]; }
    const YModulationSlot& GetSlot(int32_t row, int32_t slot) const { return slots[row][slot]; }
    // The row's first output v is used as 2v - 1 before it is scaled.
    bool IsUpAndDown(int32_t row) const { return upAndDown[row].load(std::memory_order_relaxed); }
    void SetUpAndDown(int32_t row, bool on) { upAndDown[row].store(on, std::memory_order_relaxed); }
    YPercentMaxParameter& GetDepth() { return depth; }
    const YPercentMaxParameter& GetDepth() const { return depth; }
    AnalogDriftParameter& GetAnalogDrift() { return analogDrift; }
    const AnalogDriftParameter& GetAnalogDrift() const { return analogDrift; }

    // "A1" for row 0, slot 0 up to "D4".
    static YString GetSlotLabel(int32_t row, int32_t slot);

    // The host entries of the settings: Depth, Analog drift, then the sixteen amounts row
    // by row, each under the prefix.
    void RegisterParameters(YMultiParameterOwner& plugin, const YString& prefix);

private:
    YParameterOwner* owner;
    YModulationSlot slots[RowCount][SlotCount];
    std::atomic<bool> upAndDown[RowCount] = {};
    YPercentMaxParameter depth;
    AnalogDriftParameter analogDrift;
};
