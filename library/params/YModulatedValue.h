#pragma once

#include "core/YCriticalSection.h"
#include "core/YEventSubscriber.h"
#include "data/YEnvelope.h"
#include "data/YEnvelopeSegments.h"
#include "params/YModulationParameters.h"
#include "params/YModulationVoice.h"
#include "params/YPresetable.h"

#include <atomic>
#include <cstdint>
#include <memory>

class YModulationSources;
class YParameter;
struct YStoreContext;

// The modulation settings of one numeric parameter, which the parameter owns from the
// moment it is made modulatable: which of the plug-in's sources drive it in up to four
// rows of up to four slots, how each row combines its sources, the Depth and analog
// drift, and how the result m is added to the parameter's normalised value x: as x + m,
// or in the frequency domain (x read as 20 * 1000^x Hz, m as m * 10000 Hz), then wrapped
// (Circular) or limited to 0 to 1.
//
// A load on the settings thread writes the plain fields while the audio thread evaluates
// them, so they are atomics; a slot in use without a source makes the evaluation give 0.
class YModulatedValue : public YEventSubscriber, public YPresetable
{
public:
    static constexpr int32_t RowCount = YModulationParameters::RowCount;
    static constexpr int32_t SlotCount = YModulationParameters::SlotCount;

    enum Domain : int32_t
    {
        Normalized,
        LinearFrequency
    };

    // Settings over the plug-in's sources for the target parameter; its name names the
    // settings' parameters, which join the owner's parameter list.
    YModulatedValue(YModulationSources* sources, YParameter* target, YParameterOwner* owner);
    ~YModulatedValue() override;

    YModulationSources* GetSources() const { return sources; }
    YParameter* GetOwner() const { return owner; }
    YModulationParameters& GetParameters() { return *parameters; }
    const YModulationParameters& GetParameters() const { return *parameters; }
    YModulationSlot& GetSlot(int32_t row, int32_t slot) { return parameters->GetSlot(row, slot); }

    // A new default for Analog drift (not limited): its value and processing value
    // become x limited to 0..1, and the remembered value follows, so no ramp runs.
    void SetAnalogDriftDefault(double x);

    // Off: the rows contribute nothing (drift still applies).
    bool IsEnabled() const { return enabled.load(std::memory_order_relaxed); }
    void SetEnabled(bool on) { enabled.store(on, std::memory_order_relaxed); }
    bool IsCircular() const { return circular.load(std::memory_order_relaxed); }
    void SetCircular(bool on) { circular.store(on, std::memory_order_relaxed); }
    int32_t GetDomain() const { return domain.load(std::memory_order_relaxed); }
    void SetDomain(int32_t newDomain) { domain.store(newDomain, std::memory_order_relaxed); }
    // Rows in use, and slots in use per row: each limited to 0 to 4.
    int32_t GetCount() const { return count.load(std::memory_order_relaxed); }
    void SetCount(int32_t rows);
    int32_t GetRowCount(int32_t row) const { return rowCounts[row].load(std::memory_order_relaxed); }
    void SetRowCount(int32_t row, int32_t slots);
    // The sum of the rows passes through the output curve.
    bool IsTransformationEnabled() const { return transformationEnabled.load(std::memory_order_relaxed); }
    void SetTransformationEnabled(bool on) { transformationEnabled.store(on, std::memory_order_relaxed); }
    // The output curve, x 0 to 1 and y -1 to 1, at first the straight line from (0, 0) to
    // (1, 1); edit it under GetLock.
    YEnvelope& GetOutputCurve() { return outputCurve; }
    YLock& GetLock() { return lock; }

    // What the settings add to the normalised value for one voice: the rows summed, times
    // Depth, plus the voice's analog drift; 0 when a slot in use has no source. Audio
    // thread: allocates nothing.
    double ComputeOffset(YModulationVoice& voice);
    // The normalised value x with the voice's modulation applied.
    double Apply(double normalized, YModulationVoice& voice);
    // The per-sample modulation of n samples into d. Without drift each sample equals
    // ComputeOffset with the sources' values at that sample. Works in fixed chunks:
    // no stack block grows with n; allocates nothing.
    void EvaluateBlock(YModulationVoice& voice, float* d, int32_t n);
    // Adds the per-sample modulation to n normalised values in place, then wraps or
    // limits them; nothing while off, or without rows and drift.
    void ApplyBlock(YModulationVoice& voice, float* values, int32_t n);
    // The same for samples offset .. offset + n - 1 of a block rendered in pieces: the
    // piece at offset 0 takes the voice's next drift record, later pieces continue it.
    void ApplyBlock(YModulationVoice& voice, float* values, int32_t n, int32_t offset);
    // Whether analog drift acts: the sources' drift runs and Analog drift exceeds 1e-8.
    bool IsModulationActive() const;
    // True when nothing can move the value: no drift, and no used slot with a missing
    // or switched-on source (neutral sources pass).
    bool HasNoActiveModulation() const;
    // x plus m in the value's domain, then wrapped (Circular) or limited to 0..1.
    double Combine(double x, double m) const;

    // Saves or loads the settings in the context's node. Counts read back are limited to
    // 0 to 4; slots and rows not in use are reset after a load.
    void Store(YStoreContext& context);

private:
    // The shaped output of the slot's source; false when the source is off.
    bool SourceOutput(YModulationSlot& slot, int32_t source, YModulationVoice& voice, double& output);
    // The index of the slot's source, or -1 when it has none in the list.
    int32_t SourceOf(const YModulationSlot& slot) const;
    double ComputeRows(YModulationVoice& voice, bool& stopped);
    static constexpr int32_t ChunkLength = 256;
    // Samples offset .. offset + n - 1 of a block; drift null while drift is off.
    void EvaluateChunk(YModulationVoice& voice, float* d, int32_t offset, int32_t n,
                       YModulationVoice::DriftRecord* drift);
    // One row into block; false when it adds nothing (its first source is off) or the
    // evaluation stops (stopped set: a used slot has no source).
    bool ComputeRowBlock(int32_t row, YModulationVoice& voice, float* block, float* scratch, int32_t offset,
                         int32_t n, bool& stopped);
    // One slot's shaped output over the chunk: rendered into block (true), or the
    // constant value (false).
    bool SlotOutput(YModulationSlot& slot, int32_t source, YModulationVoice& voice, float* block, int32_t offset,
                    int32_t n, double& constant);
    void AddDrift(YModulationVoice& voice, YModulationVoice::DriftRecord& record, float* d, int32_t n);
    // The voice's drift record for the block (the next one at offset 0, else the one
    // taken then), or null while drift is off.
    YModulationVoice::DriftRecord* TakeDriftRecord(YModulationVoice& voice, int32_t offset);
    // The sum of the rows through the output curve, when it is enabled.
    double Transformed(double sum);
    void StoreRow(YStoreContext& context, int32_t row);
    void StoreSlot(YStoreContext& context, int32_t slot, YModulationSlot& target);
    void StoreSlotCurve(YStoreContext& context, int32_t slot, YModulationSlot& target);
    void StoreOutputCurve(YStoreContext& context);
    // Resets the slots of each row from its count on, and the rows from Count on.
    void ResetUnused();


    YModulationSources* sources;
    YParameter* owner;
    std::unique_ptr<YModulationParameters> parameters;
    std::atomic<bool> enabled{true};
    std::atomic<bool> circular{false};
    std::atomic<int32_t> count{0};
    std::atomic<int32_t> rowCounts[RowCount] = {};
    std::atomic<bool> transformationEnabled{false};
    YCriticalSection lock;
    YEnvelope outputCurve;
    YEnvelopeSegments outputCache;
    std::atomic<int32_t> domain{Normalized};
    int32_t driftRecord = 0; // the record of the block being evaluated (audio thread)
};

// Saves or loads the parameter's modulation settings in the subitem "MOD" + the store
// name, which is removed again when it ends up empty; nothing for a parameter without
// settings.
void StoreParameterModulation(YParameter& parameter, YStoreContext& context, const YString& storeName);
