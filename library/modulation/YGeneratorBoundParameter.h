#pragma once

#include "generators/YSignalGenerator.h"
#include "modulation/YGeneratorParameters.h"
#include "params/YNumericParameter.h"
#include "params/YParameterKinds.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

// A parameter of the generator-notifying family Base (it marks its generator changed and
// copies the edited settings on apply) tied to one setting of the generator: the value
// mirrors the edited setting, the processing value the working copy when there is one
// (settings kept once, such as a step shape or "Invert", have none). Field is the
// setting's type (double, float for harmonics, int32_t for a list, bool for a switch).
template <class Base, class Field = double>
class YGeneratorBound : public Base
{
public:
    using Base::Base;

    // Ties the parameter to the settings: the value takes the edited setting (limited to
    // the range, which the setting takes back), the processing value the working one.
    void Link(Field* edited, Field* working)
    {
        Edited = edited;
        Working = working;
        Follow();
        TakeValue();
        if constexpr (IsNumeric)
        {
            const double active = working ? double(*working) : this->GetValue().GetValue();
            const YValueParameter& value = this->GetValue();
            const double x = std::isfinite(active) ? std::clamp(active, value.GetMin(), value.GetMax()) : value.GetValue();
            this->GetProcessingRef().Set(x);
            this->SetLast(x);
        }
    }
    bool IsLinked() const { return Edited != nullptr; }

    bool SetNormalized(double normalized) override
    {
        if constexpr (RegeneratesHarmonics)
        {
            // The edited harmonics are generated from the new setting, so it goes first.
            const bool changed = this->YNumericParameter::SetNormalized(normalized);
            TakeValue();
            if (this->Generator)
                this->Generator->GenerateHarmonics(this->Generator->EditedHarmonics);
            return changed;
        }
        const bool changed = Base::SetNormalized(normalized);
        TakeValue();
        return changed;
    }
    void NotifyChanged(double normalized) override
    {
        Base::NotifyChanged(normalized);
        TakeProcessing();
    }
    void ApplyValue() override
    {
        TakeValue(); // before the base copies the edited settings to the working ones
        Base::ApplyValue();
        TakeProcessing();
    }

    // The generator's edit of a setting: the parameter follows when it is its own (or
    // when every setting changed).
    void OnSettingEdited(YSignalGeneratorEventArgs& args)
    {
        if (Edited && (args.Detail == nullptr || args.Detail == Edited))
            FollowEdit();
    }
    // The edited setting changed inside the generator: the value takes it and the change
    // runs as an edit (applied unless the parameter defers it, the change posted).
    void FollowEdit()
    {
        Follow();
        this->SetChanged(true, false, true);
    }

private:
    static constexpr bool IsNumeric = std::is_base_of_v<YNumericParameter, Base>;
    static constexpr bool IsList = std::is_base_of_v<YListParameter, Base>;
    static constexpr bool RegeneratesHarmonics = std::is_base_of_v<YGeneratorPercentParameter, Base>;

    void Follow()
    {
        if (!Edited)
            return;
        if constexpr (IsNumeric)
        {
            if (std::isfinite(double(*Edited)))
                this->GetValue().SetValue(double(*Edited));
        }
        else if constexpr (IsList)
            this->GetValue().SetIndex(*Edited);
        else
            this->GetValueRef().Set(*Edited);
    }
    void TakeValue()
    {
        if (!Edited)
            return;
        if constexpr (IsNumeric)
            *Edited = Field(this->GetValue().GetValue());
        else if constexpr (IsList)
            *Edited = this->GetValue().GetIndex();
        else
            *Edited = this->IsOn();
    }
    void TakeProcessing()
    {
        if constexpr (IsNumeric)
        {
            if (Working)
                *Working = Field(this->GetProcessing());
        }
        else
            TakeValue();
    }

    Field* Edited = nullptr;
    Field* Working = nullptr;
};
