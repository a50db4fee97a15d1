#pragma once

#include "core/YString.h"
#include "params/YParameter.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class YBandEqualizer;
class YEqualizerBand;

// The base of the hidden parameters through which the editor's controls change one band
// of an equaliser. Their storage is the band itself (the value its live field, the
// processing value its design value), found by the band's index; every change asks the
// equaliser for an update and posts its change event.
class YBandParameter : public YParameter
{
public:
    YBandParameter(YBandEqualizer& equalizer, int32_t band) : equalizer(&equalizer), bandIndex(band) {}

    void SetBandIndex(int32_t band) { bandIndex = band; }
    // Every band's design values from its live values.
    void ApplyValue() override;

protected:
    YEqualizerBand* GetBand() const;
    void NotifyEqualizer();

    YBandEqualizer* equalizer;
    int32_t bandIndex;
};

// "Enable": the band's Enabled switch.
class YBandSwitchParameter : public YBandParameter
{
public:
    using YBandParameter::YBandParameter;

    int32_t GetType() const override { return Switch; }
    double GetNormalized() const override;
    double GetDefaultNormalized() const override { return 1.0; }
    int32_t GetStepCount() const override { return 2; }
    void NotifyChanged(double normalized) override;
    bool SetNormalized(double normalized) override;
    YString NormalizedToText(double normalized) const override;
};

// "Frequency", "Gain", "Harmonics", "Harmonics semitones" and, as YBandWidthParameter,
// "Q": a band field over a range, its processing value a design value (or the field).
class YBandNumericParameter : public YBandParameter
{
public:
    using Field = std::atomic<double> YEqualizerBand::*;
    using DesignField = std::atomic<double> YEqualizerBand::*;

    YBandNumericParameter(YBandEqualizer& equalizer, int32_t band, Field field, DesignField design, double minimum,
                          double maximum, double defaultValue);

    double GetValue() const;
    double GetNormalized() const override;
    double GetNormalizedProcessing() const override;
    double GetDefaultNormalized() const override { return ToNormalized(defaultValue); }
    void NotifyChanged(double normalized) override;
    bool SetNormalized(double normalized) override;
    void ApplyValue() override;
    YString NormalizedToText(double normalized) const override;

protected:
    double ToNormalized(double x) const;
    double FromNormalized(double normalized) const;

    Field field;
    DesignField design;
    double minimum, maximum, defaultValue;
};

// "Q": the band's width (0 .. 1), shown and typed as Q = 20 - 19.95 width^(1/4).
class YBandWidthParameter : public YBandNumericParameter
{
public:
    YBandWidthParameter(YBandEqualizer& equalizer, int32_t band);

    bool SetNormalized(double normalized) override;
    YString NormalizedToText(double normalized) const override;
    // A typed Q, limited to 0.05 .. 20 first, as its width.
    double TextToNormalized(const YString& text) const override;
};

// "Type": the band's filter type among the ten named types.
class YBandListParameter : public YBandParameter
{
public:
    using YBandParameter::YBandParameter;

    int32_t GetType() const override { return List; }
    double GetNormalized() const override;
    double GetDefaultNormalized() const override { return 0.0; }
    int32_t GetStepCount() const override;
    void NotifyChanged(double normalized) override;
    bool SetNormalized(double normalized) override;
    YString NormalizedToText(double normalized) const override;
};

// The seven parameters of one band, in their order: "Enable", "Frequency", "Gain", "Q",
// "Type", "Harmonics", "Harmonics semitones".
class YBandParameters
{
public:
    YBandParameters(YBandEqualizer& equalizer, int32_t band, int32_t bandCount, const YString& prefix);

    void SetBandIndex(int32_t band);
    YParameter& operator[](int32_t i) { return *parameters[size_t(i)]; }
    int32_t GetCount() const { return int32_t(parameters.size()); }
    // The parameter of a key, or null.
    YParameter* Find(const char* key) const;

private:
    std::vector<std::unique_ptr<YBandParameter>> parameters;
    std::vector<const char*> keys;
};

// The band parameters of one equaliser, one set per band, owned.
class YBandParameterSet
{
public:
    void CreateBandParameters(YBandEqualizer& equalizer, const YString& prefix);
    // Points every band's parameters at the band of their index.
    void LinkBands();

    int32_t GetCount() const { return int32_t(bands.size()); }
    YBandParameters& operator[](int32_t i) { return *bands[size_t(i)]; }
    const YString& GetPrefix() const { return prefix; }

private:
    YBandEqualizer* equalizer = nullptr;
    YString prefix;
    std::vector<std::unique_ptr<YBandParameters>> bands;
};
