// The per-sample evaluation of a parameter's modulation settings, and the activity tests.
#include "core/YScopedLock.h"
#include "params/YModulatedValue.h"
#include "params/YModulationSources.h"
#include "params/YModulationVoice.h"
#include "simd/YModulationKernels.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double DriftThreshold = 1e-8;

// Mode 0..4 of a slot with a constant value b over the block, as the single evaluation
// combines it.
void CombineConstant(int32_t op, float* block, int32_t n, float b, float a)
{
    switch (op)
    {
    case YModulationSlot::Mul:
        // The factor blends between 1 and b: a = 0.5 and b = 0.2 give 0.6. It is Combine's o + a *
        // (b * o - o) with o taken out.
        for (int32_t i = 0; i < n; ++i)
            block[i] *= 1.0f - a + a * b;
        break;
    case YModulationSlot::Add:
        CombineAddConstant(block, n, b, a);
        break;
    case YModulationSlot::Sub:
        CombineSubtractConstant(block, n, b, a);
        break;
    case YModulationSlot::Max:
        CombineMaxConstant(block, n, b, a);
        break;
    case YModulationSlot::Min:
        CombineMinConstant(block, n, b, a);
        break;
    default:
        break;
    }
}

// The same choice for a slot with one value per sample in y. An operation missing from either
// switch would leave the block unchanged, as an unknown op does.
void CombineRendered(int32_t op, float* block, const float* y, int32_t n, float a)
{
    switch (op)
    {
    case YModulationSlot::Mul:
        CombineMultiply(block, y, n, a);
        break;
    case YModulationSlot::Add:
        CombineAdd(block, y, n, a);
        break;
    case YModulationSlot::Sub:
        CombineSubtract(block, y, n, a);
        break;
    case YModulationSlot::Max:
        CombineMax(block, y, n, a);
        break;
    case YModulationSlot::Min:
        CombineMin(block, y, n, a);
        break;
    default:
        break;
    }
}

// The Catmull-Rom spline through p0..p3 between p1 and p2 at t.
double CatmullRom(const float* p, double t)
{
    // Gives p[1] at t = 0 and p[2] at t = 1, so the curve stays joined when AddDrift shifts the
    // points by one. In between it can overshoot: points 0, 1, 1, 0 give 1.125 at t = 0.5, hence
    // the clamp in AddDrift.
    return p[1] + t * (0.5 * (p[2] - p[0]) +
                       t * ((p[0] - 2.5 * p[1] + 2.0 * p[2] - 0.5 * p[3]) + t * 0.5 * (3.0 * p[1] - p[0] - 3.0 * p[2] + p[3])));
}
}

// Tests the random drift alone, not the rows. True implies that sources is set, which AddDrift
// relies on.
bool YModulatedValue::IsModulationActive() const
{
    return sources && sources->IsDriftRunning() && parameters->GetAnalogDrift().GetProcessing() > DriftThreshold;
}

bool YModulatedValue::HasNoActiveModulation() const
{
    if (IsModulationActive())
        return false;
    const int32_t rows = GetCount();
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < GetRowCount(row); ++column)
        {
            const int32_t source = SourceOf(parameters->GetSlot(row, column));
            // A used slot without a source counts as active, because in ComputeRowBlock it can
            // wipe the sum of all rows.
            if (source < 0)
                return false;
            if (!sources->IsNeutral(source) && sources->IsOn(source))
                return false;
        }
    return true;
}

// True means that block holds the slot's samples, already inverted and shaped in place. False
// means that one value, in constant, serves the whole chunk and block is not to be read.
bool YModulatedValue::SlotOutput(YModulationSlot& slot, int32_t source, YModulationVoice& voice, float* block,
                                 int32_t offset, int32_t n, double& constant)
{
    if (sources->RenderBlock(source, voice, block, offset, n))
    {
        slot.TransformBlock(block, block, n);
        return true;
    }
    constant = slot.Transform(sources->GetValue(source, voice));
    return false;
}

// False with stopped unset means that this row adds nothing; with stopped set, the whole sum is
// void. The caller clears stopped beforehand. The row must have at least one slot in use, as slot
// 0 is read unchecked.
bool YModulatedValue::ComputeRowBlock(int32_t row, YModulationVoice& voice, float* block, float* scratch,
                                      int32_t offset, int32_t n, bool& stopped)
{
    YModulationSlot& first = parameters->GetSlot(row, 0);
    const int32_t firstSource = SourceOf(first);
    if (firstSource < 0)
    {
        stopped = true;
        return false;
    }
    // An off first source silences the row, further slots included; an off further source is
    // merely passed over below.
    if (!sources->IsOn(firstSource))
        return false;
    const double a = first.GetAmount().GetProcessing();
    const bool upAndDown = parameters->IsUpAndDown(row);
    double v = 0;
    if (SlotOutput(first, firstSource, voice, block, offset, n, v))
    {
        // With upAndDown, an output of 0.25 and an amount of -0.5 give (0.5 - 1) * -0.5 = 0.25.
        for (int32_t i = 0; i < n; ++i)
            block[i] = float((upAndDown ? 2.0 * block[i] - 1.0 : double(block[i])) * a);
    }
    else
        std::fill(block, block + n, float((upAndDown ? 2 * v - 1 : v) * a));
    // Slots combine from left to right, so order counts: at full amounts, 0.5 plus 0.2 then times
    // 0.5 is 0.35, the other way round 0.45.
    for (int32_t column = 1; column < GetRowCount(row); ++column)
    {
        YModulationSlot& slot = parameters->GetSlot(row, column);
        const int32_t source = SourceOf(slot);
        if (source < 0)
        {
            // As in the single evaluation: a slot in use without a source gives 0.
            stopped = true;
            return false;
        }
        if (!sources->IsOn(source))
            continue;
        const float amount = float(slot.GetAmount().GetProcessing());
        double b = 0;
        if (SlotOutput(slot, source, voice, scratch, offset, n, b))
            CombineRendered(slot.GetOp(), block, scratch, n, amount);
        else
            CombineConstant(slot.GetOp(), block, n, float(b), amount);
    }
    return true;
}

// Null means no drift. A new record is taken only at offset 0; later parts of the same block reuse
// driftRecord, so that their drift continues the same curve.
YModulationVoice::DriftRecord* YModulatedValue::TakeDriftRecord(YModulationVoice& voice, int32_t offset)
{
    if (!IsModulationActive())
        return nullptr;
    if (offset == 0)
        driftRecord = voice.NextDriftIndex();
    return &voice.DriftRecords[std::clamp(driftRecord, 0, YModulationVoice::DriftRecordCount - 1)];
}

void YModulatedValue::AddDrift(YModulationVoice& voice, YModulationVoice::DriftRecord& record, float* d, int32_t n)
{
    // The factor 2 makes up for k - 0.5 reaching only 0.5 either way: amounts of 0.5 and 0.4 give
    // a scale of 0.4, so drift stays within 0.2 of zero.
    const double scale = 2 * parameters->GetAnalogDrift().GetProcessing() * sources->GetDriftAmount();
    const double rate = sources->GetSampleRate();
    // The drift rate 0 to 1 gives 1 to 16 new points a second; 0.5 gives 4, or one every 12000
    // samples at 48000.
    const double step = std::exp2(4 * std::clamp(sources->GetDriftRate(), 0.0, 1.0)) / (rate > 0 ? rate : 48000.0);
    double phase = std::clamp(record.Phase, 0.0, 1.0);
    float* p = record.Points;
    for (int32_t i = 0; i < n; ++i)
    {
        // At most one point is drawn per sample, which suffices while step is below 1.
        if (phase >= 1)
        {
            phase -= std::floor(phase);
            p[0] = p[1];
            p[1] = p[2];
            p[2] = p[3];
            p[3] = float(voice.NextUniform());
        }
        const double k = std::clamp(CatmullRom(p, phase), 0.0, 1.0);
        d[i] = float(d[i] + (k - 0.5) * scale);
        phase += step;
    }
    record.Phase = phase;
}

// Sums the rows, then applies the output curve, Depth and drift in that order, so Depth does not
// scale the drift. n must not exceed ChunkLength, the size of the row buffers.
void YModulatedValue::EvaluateChunk(YModulationVoice& voice, float* d, int32_t offset, int32_t n,
                                    YModulationVoice::DriftRecord* drift)
{
    std::fill(d, d + n, 0.0f);
    const bool rowsActive = IsEnabled() && GetCount() >= 1;
    if (rowsActive)
    {
        float row[ChunkLength];
        float scratch[ChunkLength];
        bool stopped = false;
        for (int32_t r = 0; r < GetCount(); ++r)
        {
            if (GetRowCount(r) == 0)
                continue;
            if (!ComputeRowBlock(r, voice, row, scratch, offset, n, stopped))
            {
                if (!stopped)
                    continue;
                // Drops what earlier rows added and leaves before the curve, Depth and drift, so
                // the chunk is exactly 0.
                std::fill(d, d + n, 0.0f);
                return;
            }
            for (int32_t i = 0; i < n; ++i)
                d[i] += row[i];
        }
        if (IsTransformationEnabled())
        {
            // StoreOutputCurve rewrites the curve under the same lock, so the build and the use of
            // the cache stay inside it.
            YScopedLock held(lock);
            outputCache.Build(outputCurve, false, false);
            outputCache.ProcessBlock(d, d, n);
        }
        const float depth = float(parameters->GetDepth().GetProcessing());
        for (int32_t i = 0; i < n; ++i)
            d[i] *= depth;
    }
    if (drift)
        AddDrift(voice, *drift, d, n);
}

void YModulatedValue::EvaluateBlock(YModulationVoice& voice, float* d, int32_t n)
{
    if (!sources)
    {
        std::fill(d, d + std::max(n, 0), 0.0f);
        return;
    }
    // Taken once for all chunks, as each call at offset 0 asks the voice for another record.
    YModulationVoice::DriftRecord* drift = TakeDriftRecord(voice, 0);
    for (int32_t offset = 0; offset < n; offset += ChunkLength)
        EvaluateChunk(voice, d + offset, offset, std::min(ChunkLength, n - offset), drift);
}

void YModulatedValue::ApplyBlock(YModulationVoice& voice, float* values, int32_t n)
{
    ApplyBlock(voice, values, n, 0);
}

void YModulatedValue::ApplyBlock(YModulationVoice& voice, float* values, int32_t n, int32_t start)
{
    // The values stay untouched here. Disabled settings also lose their drift, whereas
    // EvaluateBlock still adds it.
    if (!sources || !IsEnabled() || (GetCount() < 1 && !IsModulationActive()))
        return;
    float d[ChunkLength];
    YModulationVoice::DriftRecord* drift = TakeDriftRecord(voice, start);
    for (int32_t offset = 0; offset < n; offset += ChunkLength)
    {
        const int32_t m = std::min(ChunkLength, n - offset);
        // start moves only the position in the sources: with start 64, values[0] is combined with
        // sample 64 of the block.
        EvaluateChunk(voice, d, start + offset, m, drift);
        float* v = values + offset;
        for (int32_t i = 0; i < m; ++i)
            v[i] = float(Combine(v[i], d[i]));
    }
}
