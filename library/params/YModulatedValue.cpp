#include "params/YModulatedValue.h"

#include "core/YScopedLock.h"
#include "params/YModulationSources.h"
#include "params/YModulationVoice.h"
#include "params/YParameter.h"

#include <algorithm>
#include <cmath>

namespace
{
// The frequency domain: x stands for 20 * 1000^x Hz; m adds m * 10000 Hz.
constexpr double LnOf1000 = 6.907755278982137;
constexpr double LnOf20 = 2.995732273553991;
constexpr double InverseLnOf1000 = 0.14476482730108395;
constexpr double Log1000Of20 = 0.4336766652213271;
constexpr double HzPerUnit = 10000;

// Below this an analog drift counts as off.
constexpr double DriftThreshold = 1e-8;

int32_t LimitCount(int32_t n)
{
    return std::min(std::max(n, 0), YModulationParameters::SlotCount);
}
}

YModulatedValue::YModulatedValue(YModulationSources* sources, YParameter* target, YParameterOwner* plugin)
    : sources(sources), owner(target),
      parameters(std::make_unique<YModulationParameters>(target ? YString(target->GetName()) : YString(), plugin))
{
    parameters->GetDepth().SetModulated(target, this);
    outputCurve.SetLock(&lock);
    outputCurve.MinY = -1;
    outputCurve.ResetTwoPoints(0, 1);
}

YModulatedValue::~YModulatedValue() = default;

void YModulatedValue::SetCount(int32_t rows)
{
    count.store(LimitCount(rows), std::memory_order_relaxed);
}

void YModulatedValue::SetAnalogDriftDefault(double x)
{
    YNumericParameter& drift = parameters->GetAnalogDrift();
    YValueParameter& value = drift.GetValue();
    const double limited = std::clamp(x, value.GetMin(), value.GetMax());
    value.SetValue(limited);
    drift.GetProcessingRef().Set(limited);
    if (drift.GetLast() != limited)
        drift.SetLast(limited);
    value.SetDefault(x);
}

void YModulatedValue::SetRowCount(int32_t row, int32_t slots)
{
    rowCounts[row].store(LimitCount(slots), std::memory_order_relaxed);
}

int32_t YModulatedValue::SourceOf(const YModulationSlot& slot) const
{
    const int32_t source = slot.GetSource();
    return source >= 0 && source < sources->GetCount() ? source : -1;
}

bool YModulatedValue::SourceOutput(YModulationSlot& slot, int32_t source, YModulationVoice& voice, double& output)
{
    if (!sources->IsOn(source))
        return false;
    output = slot.Transform(sources->GetValue(source, voice));
    return true;
}

double YModulatedValue::ComputeRows(YModulationVoice& voice, bool& stopped)
{
    double sum = 0;
    const int32_t rows = GetCount();
    for (int32_t row = 0; row < rows; ++row)
    {
        const int32_t used = GetRowCount(row);
        if (used == 0)
            continue;
        YModulationSlot& first = parameters->GetSlot(row, 0);
        const int32_t firstSource = SourceOf(first);
        if (firstSource < 0)
        {
            stopped = true;
            return 0;
        }
        double o = 0;
        if (!SourceOutput(first, firstSource, voice, o))
            continue;
        if (parameters->IsUpAndDown(row))
            o = 2 * o - 1;
        o *= first.GetAmount().GetProcessing();
        for (int32_t column = 1; column < used; ++column)
        {
            YModulationSlot& slot = parameters->GetSlot(row, column);
            const int32_t source = SourceOf(slot);
            if (source < 0)
            {
                stopped = true;
                return 0;
            }
            double b = 0;
            if (SourceOutput(slot, source, voice, b))
                o = YModulationSlot::Combine(slot.GetOp(), o, b, slot.GetAmount().GetProcessing());
        }
        sum += o;
    }
    return sum;
}

double YModulatedValue::Transformed(double sum)
{
    if (!IsTransformationEnabled())
        return sum;
    YScopedLock held(lock);
    outputCache.Build(outputCurve, false, false);
    return outputCache.ValueAt(sum);
}

double YModulatedValue::ComputeOffset(YModulationVoice& voice)
{
    if (!sources)
        return 0;
    double result = 0;
    if (IsEnabled() && GetCount() >= 1)
    {
        bool stopped = false;
        const double sum = ComputeRows(voice, stopped);
        if (stopped)
            return 0;
        result = Transformed(sum) * parameters->GetDepth().GetProcessing();
    }
    const double drift = parameters->GetAnalogDrift().GetProcessing();
    if (drift > DriftThreshold && sources->IsDriftRunning())
        result += drift * 2 * sources->GetDriftAmount() * (voice.NextUniform() - 0.5);
    return result;
}

double YModulatedValue::Apply(double normalized, YModulationVoice& voice)
{
    return Combine(normalized, ComputeOffset(voice));
}

double YModulatedValue::Combine(double x, double m) const
{
    double y = x + m;
    if (GetDomain() == LinearFrequency)
    {
        const double hz = std::exp(x * LnOf1000 + LnOf20) + m * HzPerUnit;
        y = std::log(std::min(std::max(hz, 20.0), 20000.0)) * InverseLnOf1000 - Log1000Of20;
    }
    if (IsCircular())
        return (y + 10) - std::floor(y + 10);
    return std::min(std::max(y, 0.0), 1.0);
}

void YModulatedValue::ResetUnused()
{
    const int32_t rows = GetCount();
    for (int32_t row = 0; row < RowCount; ++row)
    {
        const int32_t used = row < rows ? GetRowCount(row) : 0;
        if (row >= rows)
            SetRowCount(row, 0);
        for (int32_t slot = used; slot < SlotCount; ++slot)
            parameters->GetSlot(row, slot).Reset();
    }
}

