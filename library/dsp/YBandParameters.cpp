#include "dsp/YBandParameters.h"

#include "dsp/YBandEqualizer.h"
#include "dsp/YLogFrequencyText.h"
#include "params/YGraphParameter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr double LowestX = 1.3010299956639813;  // log10(20)
constexpr double HighestX = 4.301029995663981; // log10(20000)
} // namespace

YEqualizerBand* YBandParameter::GetBand() const
{
    YEqualizerBandList& bands = equalizer->GetBands();
    return bandIndex >= 0 && bandIndex < int32_t(bands.size()) ? bands[size_t(bandIndex)].get() : nullptr;
}

void YBandParameter::NotifyEqualizer()
{
    equalizer->sectionsDirty = true;
    equalizer->PostChange(this);
}

void YBandParameter::ApplyValue()
{
    for (auto& band : equalizer->GetBands())
        band->TakeSnapshot();
}

double YBandSwitchParameter::GetNormalized() const
{
    const YEqualizerBand* band = GetBand();
    return band && band->Enabled ? 1.0 : 0.0;
}

void YBandSwitchParameter::NotifyChanged(double normalized)
{
    YParameterBase::NotifyChanged(normalized);
    NotifyEqualizer();
}

bool YBandSwitchParameter::SetNormalized(double normalized)
{
    YEqualizerBand* band = GetBand();
    const bool on = normalized >= 0.5;
    const bool changed = band && band->Enabled != on;
    if (changed)
    {
        band->Enabled = on;
        PostValueChanged();
        NotifyChanged(normalized);
    }
    NotifyEqualizer();
    return changed;
}

YString YBandSwitchParameter::NormalizedToText(double normalized) const
{
    return YString(normalized >= 0.5 ? "On" : "Off");
}

YBandNumericParameter::YBandNumericParameter(YBandEqualizer& eq, int32_t band, Field valueField, DesignField designField,
                                             double low, double high, double defaultX)
    : YBandParameter(eq, band), field(valueField), design(designField), minimum(low), maximum(high),
      defaultValue(defaultX)
{
}

double YBandNumericParameter::ToNormalized(double x) const
{
    return maximum > minimum ? std::clamp((x - minimum) / (maximum - minimum), 0.0, 1.0) : 0.0;
}

double YBandNumericParameter::FromNormalized(double normalized) const
{
    return minimum + (maximum - minimum) * std::clamp(normalized, 0.0, 1.0);
}

double YBandNumericParameter::GetValue() const
{
    const YEqualizerBand* band = GetBand();
    return band ? (band->*field).load(std::memory_order_relaxed) : defaultValue;
}

double YBandNumericParameter::GetNormalized() const
{
    return ToNormalized(GetValue());
}

double YBandNumericParameter::GetNormalizedProcessing() const
{
    const YEqualizerBand* band = GetBand();
    if (!band)
        return GetDefaultNormalized();
    return ToNormalized((band->*(design ? design : field)).load(std::memory_order_relaxed));
}

void YBandNumericParameter::NotifyChanged(double normalized)
{
    if (YEqualizerBand* band = GetBand())
    {
        (band->*(design ? design : field)).store(FromNormalized(normalized), std::memory_order_relaxed);
    }
    YParameterBase::NotifyChanged(normalized);
    NotifyEqualizer();
}

bool YBandNumericParameter::SetNormalized(double normalized)
{
    YEqualizerBand* band = GetBand();
    const double x = FromNormalized(normalized);
    const bool changed = band && (band->*field).exchange(x) != x;
    PostValueChanged();
    NotifyEqualizer();
    return changed;
}

void YBandNumericParameter::ApplyValue()
{
    if (YEqualizerBand* band = GetBand(); band && design)
        (band->*design).store((band->*field).load(), std::memory_order_relaxed);
    YBandParameter::ApplyValue();
}

YString YBandNumericParameter::NormalizedToText(double normalized) const
{
    const double x = FromNormalized(normalized);
    YString text;
    if (field == &YEqualizerBand::X)
        return FormatLogFrequency(text, x);
    return YString::FromDouble(x, 2);
}

YBandWidthParameter::YBandWidthParameter(YBandEqualizer& eq, int32_t band)
    : YBandNumericParameter(eq, band, &YEqualizerBand::Width, &YEqualizerBand::DesignWidth, 0.0, 1.0,
                            YEqualizerBand::DefaultWidth)
{
}

bool YBandWidthParameter::SetNormalized(double normalized)
{
    YEqualizerBand* band = GetBand();
    const double x = FromNormalized(normalized);
    const bool changed = band && std::abs(band->Width - x) >= 1e-10;
    if (changed)
        band->Width = x;
    PostValueChanged();
    NotifyEqualizer();
    return changed;
}

YString YBandWidthParameter::NormalizedToText(double normalized) const
{
    return YString::FromDouble(YEqualizerBand::WidthToQ(FromNormalized(normalized)), 2);
}

double YBandWidthParameter::TextToNormalized(const YString& text) const
{
    const double typed = YParameterBase::TextToNormalized(text);
    if (!std::isfinite(typed))
        return GetNormalized();
    return YGraphParameter::QToWidth(typed);
}

double YBandListParameter::GetNormalized() const
{
    const YEqualizerBand* band = GetBand();
    return band ? std::clamp(band->BandType.load(), 0, YEqualizerBand::TypeCount - 1) / double(YEqualizerBand::TypeCount - 1)
                : 0.0;
}

int32_t YBandListParameter::GetStepCount() const
{
    return YEqualizerBand::TypeCount;
}

void YBandListParameter::NotifyChanged(double normalized)
{
    YParameterBase::NotifyChanged(normalized);
    NotifyEqualizer();
}

bool YBandListParameter::SetNormalized(double normalized)
{
    YEqualizerBand* band = GetBand();
    const int32_t count = YEqualizerBand::TypeCount;
    const int32_t index = int32_t(std::clamp(std::rint(count * normalized - 0.5), 0.0, double(count - 1)));
    const bool changed = band && band->BandType != index;
    if (changed)
    {
        band->BandType = index;
        PostValueChanged();
    }
    NotifyEqualizer();
    return changed;
}

YString YBandListParameter::NormalizedToText(double normalized) const
{
    const int32_t count = YEqualizerBand::TypeCount;
    const int32_t index = int32_t(std::clamp(std::rint(normalized * (count - 1)), 0.0, double(count - 1)));
    return YString(YEqualizerBand::GetTypeName(index));
}

YBandParameters::YBandParameters(YBandEqualizer& eq, int32_t band, int32_t bandCount, const YString& prefix)
{
    const double frequency = LowestX + (HighestX - LowestX) * (band + 1) / (bandCount + 1);
    using B = YEqualizerBand;
    parameters.push_back(std::make_unique<YBandSwitchParameter>(eq, band));
    parameters.push_back(
        std::make_unique<YBandNumericParameter>(eq, band, &B::X, &B::DesignX, LowestX, HighestX, frequency));
    parameters.push_back(std::make_unique<YBandNumericParameter>(eq, band, &B::Y, &B::DesignY, -24.0, 24.0, 0.0));
    parameters.push_back(std::make_unique<YBandWidthParameter>(eq, band));
    parameters.push_back(std::make_unique<YBandListParameter>(eq, band));
    parameters.push_back(
        std::make_unique<YBandNumericParameter>(eq, band, &B::HarmonicsDepth, nullptr, -1.0, 1.0, 0.0));
    parameters.push_back(
        std::make_unique<YBandNumericParameter>(eq, band, &B::HarmonicsSemitones, nullptr, 1.0, 48.0, 12.0));
    keys = {"Enable", "Frequency", "Gain", "Q", "Type", "Harmonics", "Harmonics semitones"};
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const YString key(keys[i]);
        YString name = prefix;
        name += key.View();
        name += u' ';
        name += YString::FromInt(band + 1).View();
        parameters[i]->SetNames(nullptr, name, YString("~"), YString());
        parameters[i]->SetAlternativeDisplayName(i == 6 ? YString("Semitones") : key);
        parameters[i]->SetFlag(YParameterFlag::AlternativeShortName, true);
    }
}

void YBandParameters::SetBandIndex(int32_t band)
{
    for (auto& parameter : parameters)
        parameter->SetBandIndex(band);
}

YParameter* YBandParameters::Find(const char* key) const
{
    for (size_t i = 0; i < keys.size(); ++i)
        if (std::strcmp(keys[i], key) == 0)
            return parameters[i].get();
    return nullptr;
}

void YBandParameterSet::CreateBandParameters(YBandEqualizer& eq, const YString& namePrefix)
{
    equalizer = &eq;
    if (namePrefix.GetLength() > 0)
        prefix = namePrefix;
    bands.clear();
    for (int32_t i = 0; i < eq.BandCount; ++i)
        bands.push_back(std::make_unique<YBandParameters>(eq, i, eq.BandCount, prefix));
}

void YBandParameterSet::LinkBands()
{
    for (int32_t i = 0; i < GetCount(); ++i)
        bands[size_t(i)]->SetBandIndex(i);
    if (equalizer)
        equalizer->sectionsDirty = true;
}
