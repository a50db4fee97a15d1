#pragma once

#include "params/YParameter.h"

// The values behind an array of forwarding parameters (the points of an envelope or of
// a custom shape), addressed by index. A provider accepts every index it handed out;
// what it does with an index that no longer exists after a resize is its own choice.
class YParameterProvider
{
public:
    virtual ~YParameterProvider() = default;

    virtual int32_t GetType(int32_t index) const = 0;
    virtual void NotifyChanged(int32_t index, double normalized) = 0;
    virtual bool SetNormalized(int32_t index, double normalized) = 0;
    virtual double GetNormalizedProcessing(int32_t index) const = 0;
    virtual double GetNormalized(int32_t index) const = 0;
    virtual void ApplyValue(int32_t index) = 0;
    virtual void RememberValue(int32_t index) = 0;
    virtual YString GetDisplayName(int32_t index) const = 0;
    virtual YString GetValueText(int32_t index) const = 0;
    virtual YString NormalizedToText(int32_t index, double normalized) const = 0;
    virtual double TextToNormalized(int32_t index, const YString& text) const = 0;
};

// A light parameter that owns no value: it forwards every value operation to its
// provider with its index. It stores nothing; the provider stores its model.
class YForwardingParameter : public YParameterBase
{
public:
    YForwardingParameter(YParameterProvider* provider, int32_t index) : provider(provider), index(index) {}

    YParameterProvider* GetProvider() const { return provider; }
    void SetProvider(YParameterProvider* newProvider) { provider = newProvider; }
    int32_t GetIndex() const { return index; }

    int32_t GetType() const override { return provider->GetType(index); }
    void NotifyChanged(double normalized) override;
    // Posts ValueChangedAsync also when the provider reports no change.
    bool SetNormalized(double normalized) override;
    double GetNormalizedProcessing() const override { return provider->GetNormalizedProcessing(index); }
    double GetNormalized() const override { return provider->GetNormalized(index); }
    void ApplyValue() override { provider->ApplyValue(index); }
    void RememberValue() override { provider->RememberValue(index); }
    YString GetDisplayName(bool /*shortForm*/) const override { return provider->GetDisplayName(index); }
    YString GetValueText() const override { return provider->GetValueText(index); }
    YString NormalizedToText(double normalized) const override { return provider->NormalizedToText(index, normalized); }
    double TextToNormalized(const YString& text) const override { return provider->TextToNormalized(index, text); }

private:
    YParameterProvider* provider;
    int32_t index;
};
