/*
 * Turns a source's value into a slot's contribution: inversion first, then the optional curve, for
 * one value or a block. The curve and its compiled cache are made on demand and are replaced,
 * removed and read under the slot's lock. Combine then merges the result into the row.
 */
#include "params/YModulationSlot.h"

#include "core/YScopedLock.h"
#include "data/YEnvelopeSegments.h"

#include <algorithm>

YModulationSlot::YModulationSlot() = default;

YModulationSlot::~YModulationSlot() = default;

void YModulationSlot::SetAmount(double x)
{
    YModulationAmountValue& value = amount.GetValue();
    value.SetValue(x);
    // Reads the value back, so processing gets what the value object accepted, not the raw x.
    amount.GetProcessingRef().Set(value.GetValue());
}

void YModulationSlot::EnsureCurve()
{
    if (curve)
        return;
    auto made = std::make_unique<YEnvelope>();
    made->SetLock(&lock);
    made->MinY = -1;
    made->ResetTwoPoints(0, 1);
    auto compiled = std::make_unique<YEnvelopeSegments>();
    YScopedLock held(lock);
    // Both pointers change under one lock, so a curve always comes with its cache; the transforms
    // test only the curve. Building them beforehand keeps the lock short.
    curve = std::move(made);
    curveCache = std::move(compiled);
}

void YModulationSlot::Reset()
{
    SetSource(-1);
    SetInverted(false);
    SetOp(Mul);
    SetAmount(1);
    RemoveCurve();
}

void YModulationSlot::RemoveCurve()
{
    SetCurveEnabled(false);
    // Freed after the lock is released; nobody can reach them any more.
    std::unique_ptr<YEnvelope> oldCurve;
    std::unique_ptr<YEnvelopeSegments> oldCache;
    {
        YScopedLock held(lock);
        oldCurve = std::move(curve);
        oldCache = std::move(curveCache);
    }
}

double YModulationSlot::Transform(double v)
{
    if (IsInverted())
        v = 1 - v;
    if (!IsCurveEnabled())
        return v;
    YScopedLock held(lock);
    // RemoveCurve may have run since the flag was read, so the pointer is tested again under the
    // lock.
    if (!curve)
        return v;
    curveCache->Build(*curve, false, false);
    return curveCache->ValueAt(v);
}

void YModulationSlot::TransformBlock(float* destination, const float* source, int32_t n)
{
    if (destination != source)
        std::copy(source, source + n, destination);
    if (IsInverted())
        for (int32_t i = 0; i < n; ++i)
            destination[i] = 1.0f - destination[i];
    if (!IsCurveEnabled())
        return;
    YScopedLock held(lock);
    if (!curve)
        return;
    curveCache->Build(*curve, false, false);
    curveCache->ProcessBlock(destination, destination, n);
}

// The weight a leads from o to the full result: Mul with o = 0.8, b = 0.5 and a = 0.5 gives 0.6.
double YModulationSlot::Combine(int32_t op, double o, double b, double a)
{
    switch (op)
    {
    case Mul:
        return o + a * (b * o - o);
    case Add:
        return o + a * b;
    case Sub:
        return o - a * b;
    case Max:
        return o + a * (std::max(b, o) - o);
    case Min:
        return o + a * (std::min(b, o) - o);
    default:
        return o;
    }
}
