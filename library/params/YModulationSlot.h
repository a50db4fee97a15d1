#pragma once

#include "core/YCriticalSection.h"
#include "params/YModulationAmountParameter.h"

#include <atomic>
#include <cstdint>
#include <memory>

class YEnvelope;
class YEnvelopeSegments;

// One source slot of a parameter's modulation settings: which source drives it, whether
// its output v is used as 1 - v, an optional transformation curve that reshapes the
// output, how a slot after a row's first combines with the row (its op) and the amount.
// The audio thread reads the plain fields while a load writes them, so they are atomics;
// the curve and its compiled form are used under the slot's lock.
class YModulationSlot
{
public:
    // How a slot after the first combines its output b with the row value o, with the
    // weight a: Mul o + a(bo - o), Add o + ab, Sub o - ab, Max o + a(max(b, o) - o),
    // Min o + a(min(b, o) - o). Stored by name.
    enum Op : int32_t
    {
        Mul,
        Add,
        Sub,
        Max,
        Min
    };

    YModulationSlot();
    ~YModulationSlot();
    YModulationSlot(const YModulationSlot&) = delete;
    YModulationSlot& operator=(const YModulationSlot&) = delete;

    // The source's index in the plug-in's source list; -1 for none.
    int32_t GetSource() const { return source.load(std::memory_order_relaxed); }
    void SetSource(int32_t index) { source.store(index, std::memory_order_relaxed); }
    bool IsInverted() const { return invert.load(std::memory_order_relaxed); }
    void SetInverted(bool on) { invert.store(on, std::memory_order_relaxed); }
    int32_t GetOp() const { return op.load(std::memory_order_relaxed); }
    void SetOp(int32_t newOp) { op.store(newOp, std::memory_order_relaxed); }
    YModulationAmountParameter& GetAmount() { return amount; }
    const YModulationAmountParameter& GetAmount() const { return amount; }
    // Sets the amount's value and processing value, limited to its range, telling nobody.
    void SetAmount(double x);

    bool IsCurveEnabled() const { return curveEnabled.load(std::memory_order_relaxed); }
    void SetCurveEnabled(bool on) { curveEnabled.store(on, std::memory_order_relaxed); }
    // The transformation curve (null until made); use it under GetLock.
    YEnvelope* GetCurve() const { return curve.get(); }
    YLock& GetLock() { return lock; }
    // Gives the slot a new curve, the straight line from (0, 0) to (1, 1) over y -1 to 1,
    // when it has none. Its compiled form is made with it, so that the audio thread
    // never allocates one.
    void EnsureCurve();
    // Disables the curve and deletes it with its compiled form.
    void RemoveCurve();

    // The reset state of a slot not in use: no source, not inverted, op Mul, amount 1
    // (limited to its range), no curve.
    void Reset();

    // The source output v shaped by the slot: 1 - v when inverted, then through the
    // curve when it is enabled and present.
    double Transform(double v);
    // The same per sample from source into destination (they may be one block).
    void TransformBlock(float* destination, const float* source, int32_t n);
    // o combined with the shaped output b by the op, weighted by a; an unknown op leaves o.
    static double Combine(int32_t op, double o, double b, double a);

private:
    std::atomic<int32_t> source{-1};
    std::atomic<bool> invert{false};
    std::atomic<int32_t> op{Mul};
    YModulationAmountParameter amount;
    std::atomic<bool> curveEnabled{false};
    YCriticalSection lock;
    std::unique_ptr<YEnvelope> curve;
    std::unique_ptr<YEnvelopeSegments> curveCache;
};
