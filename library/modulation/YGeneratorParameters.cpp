/*
 * Carries parameter edits over to a signal generator. An edit updates the parameter first and then
 * marks the generator changed; applying a value also settles the parameter first, then has the
 * generator copy its edited settings. The custom shape provider keeps no values of its own: it
 * reads and writes the envelope's points directly, taking the envelope's lock for a write. A null
 * generator is skipped throughout, and a custom shape then reads as 0.
 */
#include "modulation/YGeneratorParameters.h"

#include "core/YFormat.h"
#include "core/YNumberTexts.h"
#include "core/YScopedLock.h"
#include "core/YTextConversions.h"
#include "generators/YSignalGenerator.h"

#include <algorithm>
#include <cmath>

namespace
{
void Mark(YSignalGenerator* generator, bool harmonics)
{
    if (generator)
        generator->MarkChanged(harmonics);
}

void CopySettings(YSignalGenerator* generator)
{
    if (generator)
        generator->CopyEditedSettings();
}

constexpr const char* PointFieldNames[4] = {"Position", "Level", "Curve", "Curve position"};
} // namespace

bool YGeneratorListParameter::SetNormalized(double normalized)
{
    const bool changed = YListParameter::SetNormalized(normalized);
    Mark(Generator, false);
    return changed;
}

void YGeneratorListParameter::ApplyValue()
{
    YListParameter::ApplyValue();
    CopySettings(Generator);
}

void YGeneratorSwitchParameter::NotifyChanged(double normalized)
{
    YSwitchParameter::NotifyChanged(normalized);
    Mark(Generator, false);
}

void YGeneratorSwitchParameter::ApplyValue()
{
    YSwitchParameter::ApplyValue();
    CopySettings(Generator);
}

void YGeneratorPercentParameter::NotifyChanged(double normalized)
{
    YNumericParameter::NotifyChanged(normalized);
    Mark(Generator, true);
}

bool YGeneratorPercentParameter::SetNormalized(double normalized)
{
    const bool changed = YNumericParameter::SetNormalized(normalized);
    // The harmonics are derived from the setting, so the base has to store the new value first.
    // They are regenerated even when it reports no change.
    if (Generator)
        Generator->GenerateHarmonics(Generator->EditedHarmonics);
    return changed;
}

void YGeneratorPercentParameter::ApplyValue()
{
    YNumericParameter::ApplyValue();
    CopySettings(Generator);
}

YGeneratorPointParameter::YGeneratorPointParameter()
{
    GetValue().SetSteps(double(0.00025f), double(0.0025f));
}

void YGeneratorPointParameter::NotifyChanged(double normalized)
{
    // Written as a negated comparison so that NaN, which is not greater than anything, also
    // becomes 0.
    if (!(normalized > 0))
        normalized = 0;
    if (normalized > 1)
        normalized = 1;
    const YPercentValue& value = GetValue();
    const float range = float(value.GetMax() - value.GetMin());
    // Rounding to float at each step is part of the result; doing the sum in double would give
    // slightly different values.
    GetProcessingRef().Set(double(float(range * float(value.MapFromNormalized(normalized))) + float(value.GetMin())));
    RunValueChanged();
    Mark(Generator, false);
}

void YGeneratorPointParameter::ApplyValue()
{
    const double v = double(float(GetValue().GetValue()));
    GetProcessingRef().Set(v);
    SetLast(v);
    CopySettings(Generator);
}

void YCustomShapeProvider::NotifyChanged(int32_t index, double normalized)
{
    if (Generator && index >= 0)
    {
        YEnvelope& shape = Generator->Envelope;
        YScopedLock lock(shape.GetLock());
        // Index 6 is point 1, field 2, so a normalized 0.75 sets that point's curvature to 2 *
        // 0.75 - 1 = 0.5. An index past the last point changes no point but still marks the
        // generator.
        const int32_t point = index / 4;
        if (point < shape.GetPointCount())
        {
            const double n = std::clamp(std::isnan(normalized) ? 0.0 : normalized, 0.0, 1.0);
            YEnvelope::Point& p = shape.GetPoint(point);
            switch (index % 4)
            {
            case 0: p.X = shape.MinX + n * (shape.MaxX - shape.MinX); break;
            case 1: p.Y = shape.MinY + n * (shape.MaxY - shape.MinY); break;
            case 2: p.Curvature = 2 * n - 1; break;
            default: p.CurvatureX = 2 * n - 1; break;
            }
            shape.AdvanceChangeCounter();
        }
    }
    Mark(Generator, false);
}

bool YCustomShapeProvider::SetNormalized(int32_t index, double normalized)
{
    // Differences below 1e-10 count as no change, so neither the point nor the generator's mark is
    // touched.
    if (std::fabs(GetNormalized(index) - normalized) < 1e-10)
        return false;
    NotifyChanged(index, normalized);
    return true;
}

double YCustomShapeProvider::GetNormalized(int32_t index) const
{
    if (!Generator || index < 0)
        return 0.0;
    const YEnvelope& shape = Generator->Envelope;
    const int32_t point = index / 4;
    if (point >= shape.GetPointCount())
        return 0.0;
    const YEnvelope::Point& p = shape.GetPoint(point);
    // Inverse of the mapping in NotifyChanged: a curvature of 0.5 gives (0.5 + 1) / 2 = 0.75. An
    // empty or reversed range gives 0 instead of a division by zero.
    auto unit = [](double v, double lo, double hi) { return hi > lo ? std::clamp((v - lo) / (hi - lo), 0.0, 1.0) : 0.0; };
    switch (index % 4)
    {
    case 0: return unit(p.X, shape.MinX, shape.MaxX);
    case 1: return unit(p.Y, shape.MinY, shape.MaxY);
    case 2: return unit(p.Curvature, -1.0, 1.0);
    default: return unit(p.CurvatureX, -1.0, 1.0);
    }
}

YString YCustomShapeProvider::GetDisplayName(int32_t index) const
{
    return YFormat(YString("Point {0} {1}")).ArgInt(index / 4 + 1).InsertArg(YString(PointFieldNames[index & 3])).GetText();
}

YString YCustomShapeProvider::GetValueText(int32_t index) const
{
    return NormalizedToText(index, GetNormalized(index));
}

YString YCustomShapeProvider::NormalizedToText(int32_t, double normalized) const
{
    return FormatPercent(normalized);
}

double YCustomShapeProvider::TextToNormalized(int32_t, const YString& text) const
{
    // Text is read as a percentage: 50 becomes 0.5, and 150 is held at 1.
    return std::clamp(TextToDouble(text) * 0.01, 0.0, 1.0);
}

YGeneratorPercentBlock::YGeneratorPercentBlock()
{
    for (YNotifyingPercentParameter& parameter : Parameters)
        parameter.SetSmoothingTime(1.7e308);
}
