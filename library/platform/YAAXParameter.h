#pragma once

// The AAX parameter objects of the stand-in: one value with an identifier, a name, a
// default, a taper (real value <-> normalised 0..1) and a display (value <-> text). A new
// value goes to the host as a request when an automation delegate is set; the host's
// confirmation (UpdateNormalizedValue) is what the object then holds.

#include "platform/YAAXInterfaces.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

template <typename T>
class AAX_ITaperDelegate
{
public:
    virtual ~AAX_ITaperDelegate() = default;
    virtual T ConstrainRealValue(T value) const = 0;
    virtual T NormalizedToReal(double normalized) const = 0;
    virtual double RealToNormalized(T value) const = 0;
};

template <typename T>
class AAX_CLinearTaperDelegate : public AAX_ITaperDelegate<T>
{
public:
    AAX_CLinearTaperDelegate(T minimum, T maximum) : minimum(minimum), maximum(maximum) {}
    T ConstrainRealValue(T value) const override
    {
        return std::isnan(double(value)) ? minimum : std::clamp(value, minimum, maximum);
    }
    T NormalizedToReal(double normalized) const override
    {
        return ConstrainRealValue(T(minimum + normalized * double(maximum - minimum)));
    }
    double RealToNormalized(T value) const override
    {
        return maximum == minimum ? 0.0 : double(ConstrainRealValue(value) - minimum) / double(maximum - minimum);
    }

private:
    T minimum;
    T maximum;
};

class AAX_CBinaryTaperDelegate : public AAX_ITaperDelegate<bool>
{
public:
    bool ConstrainRealValue(bool value) const override { return value; }
    bool NormalizedToReal(double normalized) const override { return normalized >= 0.5; }
    double RealToNormalized(bool value) const override { return value ? 1.0 : 0.0; }
};

template <typename T>
class AAX_IDisplayDelegate
{
public:
    virtual ~AAX_IDisplayDelegate() = default;
    // The text, cut to maxChars characters (a negative maximum cuts nothing).
    virtual std::string ValueToString(T value, int32_t maxChars) const = 0;
    virtual bool StringToValue(const char* text, T* value) const = 0;
};

inline std::string AAX_CutText(std::string text, int32_t maxChars)
{
    if (maxChars >= 0 && text.size() > size_t(maxChars))
        text.resize(size_t(maxChars));
    return text;
}

template <typename T>
class AAX_CNumberDisplayDelegate : public AAX_IDisplayDelegate<T>
{
public:
    explicit AAX_CNumberDisplayDelegate(int32_t precision) : precision(std::clamp(precision, 0, 12)) {}
    std::string ValueToString(T value, int32_t maxChars) const override
    {
        char text[64];
        std::snprintf(text, sizeof(text), "%.*f", precision, double(value));
        return AAX_CutText(text, maxChars);
    }
    bool StringToValue(const char* text, T* value) const override
    {
        if (!text || !*text)
            return false;
        char* end = nullptr;
        const double read = std::strtod(text, &end);
        if (end == text || !std::isfinite(read))
            return false;
        *value = T(read);
        return true;
    }

private:
    int32_t precision;
};

class AAX_CBinaryDisplayDelegate : public AAX_IDisplayDelegate<bool>
{
public:
    AAX_CBinaryDisplayDelegate(const char* falseText, const char* trueText) : falseText(falseText), trueText(trueText) {}
    std::string ValueToString(bool value, int32_t maxChars) const override
    {
        return AAX_CutText(value ? trueText : falseText, maxChars);
    }
    bool StringToValue(const char* text, bool* value) const override
    {
        if (!text)
            return false;
        if (trueText == text || falseText == text)
        {
            *value = trueText == text;
            return true;
        }
        return false;
    }

private:
    std::string falseText;
    std::string trueText;
};

class AAX_IParameter
{
public:
    virtual ~AAX_IParameter() = default;
    const char* Identifier() const { return identifier.c_str(); }
    const std::string& Name() const { return name; }
    bool Automatable() const { return automatable; }
    int32_t GetNumberOfSteps() const { return steps; }
    void SetNumberOfSteps(int32_t count) { steps = std::max(count, 0); }
    AAX_EParameterType GetType() const { return type; }
    void SetType(AAX_EParameterType value) { type = value; }
    void SetAutomationDelegate(AAX_IAutomationDelegate* value) { automation = value; }

    double GetNormalizedValue() const { return normalized; }
    // The host's confirmed value (clamped to 0..1).
    void UpdateNormalizedValue(double value) { normalized = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0); }
    // A new value: asked of the host when a delegate is set, else taken at once.
    void SetNormalizedValue(double value)
    {
        if (automation)
            automation->PostSetValueRequest(Identifier(), std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0));
        else
            UpdateNormalizedValue(value);
    }
    virtual double GetNormalizedDefaultValue() const = 0;
    // A real value through the taper (constrained first).
    virtual void SetValueWithFloat(float value) = 0;
    virtual std::string GetStringFromNormalizedValue(double value, int32_t maxChars) const = 0;
    virtual bool GetNormalizedValueFromString(const char* text, double* value) const = 0;

protected:
    AAX_IParameter(const char* identifier, const char* name, bool automatable)
        : identifier(identifier ? identifier : ""), name(name ? name : ""), automatable(automatable)
    {
    }

    double normalized = 0.0;

private:
    std::string identifier;
    std::string name;
    bool automatable;
    int32_t steps = 0;
    AAX_EParameterType type = AAX_eParameterType_Continuous;
    AAX_IAutomationDelegate* automation = nullptr;
};

// The taper and the display are shared, stateless objects that outlive the parameter.
template <typename T>
class AAX_CParameter : public AAX_IParameter
{
public:
    AAX_CParameter(const char* identifier, const char* name, T defaultValue, const AAX_ITaperDelegate<T>& taper,
                   const AAX_IDisplayDelegate<T>& display, bool automatable)
        : AAX_IParameter(identifier, name, automatable), taper(taper), display(display),
          defaultNormalized(taper.RealToNormalized(defaultValue))
    {
        normalized = defaultNormalized;
    }

    double GetNormalizedDefaultValue() const override { return defaultNormalized; }
    void SetValueWithFloat(float value) override
    {
        SetNormalizedValue(taper.RealToNormalized(taper.ConstrainRealValue(T(value))));
    }
    std::string GetStringFromNormalizedValue(double value, int32_t maxChars) const override
    {
        return display.ValueToString(taper.NormalizedToReal(value), maxChars);
    }
    bool GetNormalizedValueFromString(const char* text, double* value) const override
    {
        T real{};
        if (!display.StringToValue(text, &real))
            return false;
        *value = taper.RealToNormalized(taper.ConstrainRealValue(real));
        return true;
    }

private:
    const AAX_ITaperDelegate<T>& taper;
    const AAX_IDisplayDelegate<T>& display;
    double defaultNormalized;
};
