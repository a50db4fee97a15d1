/*
 * Sets up the depth, drift and slot amounts of one parameter's modulation settings and ties them
 * to the owner of that parameter. The constructor names each one, hands it to the setup functions
 * with the owner and then clears its flags; the destructor takes the same set out of the owner
 * again. RegisterParameters separately lists them in a plug-in's host table, which
 * AddParameterWithModulation does right after the modulated parameter itself.
 */
#include "params/YModulationParameters.h"

#include "params/YModulatedValue.h"
#include "params/YMultiParameterOwner.h"
#include "params/YParameterOwner.h"
#include "params/YParameterSetup.h"

namespace
{
constexpr const char* DepthHelp =
    "<name>Depth</name> controls the overall modulation depth. You may think of it as the output volume for the "
    "modulator. It is processing the overall output after all sources and output transformation.";
constexpr const char* AnalogDriftHelp =
    "<name>Analog drift</name> controls the analog drift amount applied to this parameter. This feature randomly "
    "modulates the target parameter, each voice differently, making things unpredictable and moving, the same way "
    "the analog devices work. It's controlled mainly by the global amount available directly from the main plugin, "
    "but each parameter has it's own depth as well. Note that this feature will require additional CPU power.";

// Parameters of the settings reach neither the host nor their owner's store.
void KeepInside(YParameter& parameter)
{
    // Runs after the setup call for each parameter, so these settings have the last word on the
    // three flags.
    parameter.SetFlag(Stored, false);
    parameter.SetFlag(Public, false);
    parameter.SetFlag(Automatable, false);
}
}

YModulationParameters::YModulationParameters(const YString& modulatedName, YParameterOwner* owner) : owner(owner)
{
    YString prefix = modulatedName;
    prefix.Append(YTextView(" mod  - "));
    SetupExtendedNumericParameter(depth, owner, YString::Literal("Depth"), YString(), YString::Literal(DepthHelp));
    depth.SetDisplayName(prefix + YTextView("Depth"));
    KeepInside(depth);
    SetupNumericParameter(analogDrift, owner, YString::Literal("Analog drift"), YString::Literal("Analog"),
                          YString::Literal(AnalogDriftHelp));
    analogDrift.SetDisplayName(prefix + YTextView("Analog drift"));
    KeepInside(analogDrift);
    for (int32_t row = 0; row < RowCount; ++row)
    {
        for (int32_t column = 0; column < SlotCount; ++column)
        {
            YModulationAmountParameter& amount = slots[row][column].GetAmount();
            YModulationAmountValue& value = amount.GetValue();
            // A row's first amount scales it and may turn it round; the others weigh.
            value.SetRange(column == 0 ? -1.0 : 0.0, 1.0);
            value.SetDefault(1);
            value.SetValue(1);
            // This is where 0 lies in each range: halfway in -1 to 1, at the start in 0 to 1.
            value.SetReference(column == 0 ? 0.5 : 0.0);
            YString name = prefix;
            name.Append(GetSlotLabel(row, column));
            SetupNumericParameter(amount, owner, name, YString::Literal("~"), YString());
            KeepInside(amount);
        }
    }
}

YModulationParameters::~YModulationParameters()
{
    // Without an owner there is no list to leave. Otherwise every parameter must be removed here,
    // while the members still exist, or the owner would keep pointers to destroyed ones.
    if (!owner)
        return;
    owner->RemoveParameter(&depth);
    owner->RemoveParameter(&analogDrift);
    for (auto& row : slots)
        for (YModulationSlot& slot : row)
            owner->RemoveParameter(&slot.GetAmount());
}

void YModulationParameters::RegisterParameters(YMultiParameterOwner& plugin, const YString& prefix)
{
    plugin.AddParameter(depth, prefix);
    plugin.AddParameter(analogDrift, prefix);
    for (auto& row : slots)
        for (YModulationSlot& slot : row)
            plugin.AddParameter(slot.GetAmount(), prefix);
}

YString YModulationParameters::GetSlotLabel(int32_t row, int32_t slot)
{
    YString label;
    // Row 2, slot 3 gives "C4". The constructor builds the amounts' names from this.
    label.Append(static_cast<char16_t>(u'A' + row));
    label.Append(static_cast<char16_t>(u'1' + slot));
    return label;
}

void AddParameterWithModulation(YParameter& parameter, YMultiParameterOwner& plugin, const YString& prefix)
{
    plugin.AddParameter(parameter, prefix);
    if (YModulatedValue* modulation = parameter.GetModulation())
        modulation->GetParameters().RegisterParameters(plugin, prefix);
}
