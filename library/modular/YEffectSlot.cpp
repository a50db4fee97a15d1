/*
 * Ties one module plug-in to its owner and drives the meters shown for it. AttachModule comes
 * first, since set-up, parameter listing and metering all depend on the owner and module it sets.
 * For each block, PrepareMeters decides whether the meters run; the input and output updates then
 * find a peak, turn it into a linear and a decibel reading and hand both to the module's meter
 * functions. A reading taken at one slot's output can serve the next slot's input, which saves a
 * second scan of the same buffers.
 */
#include "modular/YEffectSlot.h"

#include "data/YStoreContext.h"
#include "data/YStoreValues.h"
#include "modular/YAudioPluginWithFX.h"
#include "modular/YModuleType.h"
#include "params/YParameterSetup.h"
#include "plugin/YLimitedOutput.h"
#include "platform/YVector.h"

#include <algorithm>
#include <cmath>

namespace
{
// 20 / ln 10: decibels from a natural logarithm.
constexpr double DecibelsPerNeper = 8.685889638065037;

bool IsInNoteMapMode(const YAudioPlugin& plugin)
{
    return (plugin.GetRegistrationOptions() & YAudioPlugin::RegisterNoteMapMode) != 0;
}
}

YEffectSlot::YEffectSlot() : enabled(YValueRef<bool>(true))
{
}

YEffectSlot::~YEffectSlot()
{
    if (module)
        module->Shutdown();
    // Reset here because the meters and the switch are declared after the module: left to member
    // destruction, they would be gone before it.
    module.reset();
    RemoveFromAllEvents();
}

void YEffectSlot::InheritSetup()
{
    if (owner && module)
        owner->InheritSetup(*module, true);
}

void YEffectSlot::OnModuleRenamed()
{
    renamed = true;
    if (owner)
        owner->InvalidateEditor();
}

void YEffectSlot::AttachModule(YAudioPluginWithFX& newOwner, const YModuleType& type, const YString& newFullName,
                               bool append)
{
    // Set before the module exists, because AddHostParameters uses the owner unchecked once there
    // is a module.
    owner = &newOwner;
    shortName = type.GetShortName();
    fullName = newFullName;
    name = type.GetName();
    renamed = false;
    // The old module goes before the factory runs; a plain reset with the new one would have both
    // alive at once.
    if (module)
    {
        module->Shutdown();
        module.reset();
    }
    module.reset(type.Create(YPluginIdentity{newOwner.GetDescription(), type.GetName(), type.GetCategory()}));
    // The modular plug-in keeps its sub-plug-in option off: modules do not forward latency.
    YAudioPlugin::AttachSubPlugin(newOwner, *module, false);
    if (append)
        newOwner.AppendSlot(this);
    // In note-map mode the meters stay without set-up, which is fine because AddHostParameters
    // makes the same test and does not list them.
    if (IsInNoteMapMode(newOwner))
        return;
    const YString hidden = YString::Literal("~");
    SetupNumericParameter(inputMeter, nullptr, YString::Literal("Meters - In"), hidden, YString());
    SetupNumericParameter(inputMeterDb, nullptr, YString::Literal("Meters - In dB"), hidden, YString());
    SetupNumericParameter(outputMeter, nullptr, YString::Literal("Meters - Out"), hidden, YString());
    SetupNumericParameter(outputMeterDb, nullptr, YString::Literal("Meters - Out dB"), hidden, YString());
    SetupNumericParameter(gainReductionMeter, nullptr, YString::Literal("Meters - Gain reduction"), hidden, YString());
    SetupNumericParameter(levelMeter, nullptr, YString::Literal("Meters - Level detector"), hidden, YString());
}

bool YEffectSlot::MetersShown() const
{
    return owner && owner->HasSlotMeters();
}

bool YEffectSlot::PrepareMeters()
{
    if (!MetersShown())
        return false;
    if (!owner->IsEditorOpen())
    {
        metersPaused = true;
        return false;
    }
    // Restarts once, on the first block after the editor opens again; later blocks find the flag
    // cleared and keep their running values.
    if (metersPaused)
        RestartPeakMeters();
    metersPaused = false;
    return true;
}

void YEffectSlot::RestartPeakMeters()
{
    YNumericParameter* meters[] = {&inputMeter, &inputMeterDb, &outputMeter, &outputMeterDb};
    for (YNumericParameter* meter : meters)
        meter->GetValue().SetValue(meter->GetValue().GetMin());
}

bool YEffectSlot::IsModuleInNoteMapMode() const
{
    // An empty slot answers false, so IsActive is true for it.
    return module && IsInNoteMapMode(*module);
}

void YEffectSlot::AddHostParameters(YAudioPluginBase& plugin, const YString& prefix)
{
    // A container that adds its modules' parameters (a product whose multiparameters
    // drive them) lists the slot's "Enabled" switch, the module's "Bypass" (unless the
    // module registers it itself) and the module's rows under the slot's full name,
    // hidden from hosts.
    if (module && (owner->GetContainerOptions() & YAudioPlugin::ContainerAddsSubPluginParameters))
    {
        plugin.AddParameter(enabled, prefix);
        if (!(module->GetRegistrationOptions() & YAudioPlugin::RegisterBypass))
            plugin.AddParameter(module->GetBypass(), prefix);
        YAudioPlugin::AddSubPluginParameters(*owner, *module, prefix, true);
    }
    // MetersShown goes first because it also rules out a null owner before the dereference.
    if (!MetersShown() || IsInNoteMapMode(*owner))
        return;
    plugin.AddParameter(inputMeter, prefix);
    plugin.AddParameter(inputMeterDb, prefix);
    plugin.AddParameter(outputMeter, prefix);
    plugin.AddParameter(outputMeterDb, prefix);
}

void YEffectSlot::StoreModule(YStoreContext& context)
{
    // Stored ahead of the module check, so an empty slot keeps its flag too.
    renamed = YStoreBool(context, "Renamed", renamed, false);
    if (!module)
        return;
    context.StoreNested(YString::Literal("PluginSettings"), [&](YStoreContext& nested) {
        YAudioPlugin::StoreNested(*module, nested);
        // A module that leaves its "Bypass" to the slot's listing has it kept here, where a
        // module that lists it keeps it itself; loaded directly, without notification.
        if (!(module->GetRegistrationOptions() & YAudioPlugin::RegisterBypass))
        {
            YSwitchParameter& bypass = module->GetBypass();
            const bool on = YStoreBool(nested, "Bypass", bypass.IsOn(), false);
            if (nested.IsLoading())
                bypass.GetValueRef().Set(on);
        }
    });
}

bool YMeteredPeak::Covers(float* const* channels, int32_t n, int32_t channelCount) const
{
    if (!Channels || Length != n || ChannelCount != channelCount)
        return false;
    // Compares the buffers, not the two pointer arrays, so another array naming the same buffers
    // still matches. The reading holds only a pointer to its array, which must still exist here.
    // Changed samples go unnoticed.
    for (int32_t c = 0; c < std::max(channelCount, 1); ++c)
        if (Channels[c] != channels[c])
            return false;
    return true;
}

bool YEffectSlot::Metered(float* const* channels) const
{
    // ShowPeak uses the module unchecked and relies on this test.
    return channels && channels[0] && MetersShown() && module;
}

float YEffectSlot::PeakOf(float* const* channels, int32_t n, int32_t channelCount)
{
    float peak = 0.0f;
    // A block without samples gives 0, null channels are skipped, and a channel count of 0 still
    // scans the first channel.
    if (n > 0)
        for (int32_t c = 0; c < std::max(channelCount, 1); ++c)
            if (channels[c])
                peak = std::max(peak, YVector::MaxAbs(channels[c], n));
    return peak;
}

YMeteredPeak YEffectSlot::ReadingOf(float* const* channels, int32_t n, int32_t channelCount, float peak)
{
    YMeteredPeak reading{channels, n, channelCount, peak};
    reading.Linear = std::sqrt(std::max(double(peak), 0.0));
    // The floor of 1e-10 keeps the logarithm finite: silence reads -200 dB. A peak of 0.25 gives
    // 0.5 linear and about -12.04 dB.
    reading.Decibels = std::log(std::max(double(peak), 1e-10)) * DecibelsPerNeper;
    return reading;
}

void YEffectSlot::ShowPeak(YNumericParameter& linear, YNumericParameter& decibel, const YMeteredPeak& reading,
                           int32_t n)
{
    module->UpdateMeterExponential(linear, reading.Linear, n);
    module->UpdateMeterLinear(decibel, reading.Decibels, n);
}

void YEffectSlot::UpdateInputMeters(float* const* channels, int32_t n, int32_t channelCount,
                                    const YMeteredPeak* carried)
{
    if (!Metered(channels))
        return;
    if (carried && carried->Covers(channels, n, channelCount))
        ShowPeak(inputMeter, inputMeterDb, *carried, n);
    else
        ShowPeak(inputMeter, inputMeterDb, ReadingOf(channels, n, channelCount, PeakOf(channels, n, channelCount)), n);
}

void YEffectSlot::UpdateOutputMeters(float* const* channels, int32_t n, int32_t channelCount, YMeteredPeak* measured,
                                     const YLimitedOutput* limited)
{
    if (!Metered(channels))
        return;
    const int32_t metered = std::max(channelCount, 1);
    // The limit's own peaks spare a scan, but only if its record covers these channels and this
    // length.
    const float peak = limited && limited->Covers(channels, metered, n) ? limited->PeakOf(metered)
                                                                       : PeakOf(channels, n, channelCount);
    const YMeteredPeak reading = ReadingOf(channels, n, channelCount, peak);
    // Not reached when the slot is not metered: measured then keeps whatever the caller had in it.
    if (measured)
        *measured = reading;
    ShowPeak(outputMeter, outputMeterDb, reading, n);
}

void YEffectSlot::UpdateGainReductionMeter(double gain, int32_t n)
{
    // Tests only the module, not MetersShown, so the caller decides when to report.
    if (module)
        module->UpdateMeterReduction(gainReductionMeter, gain, n);
}

void YEffectSlot::UpdateLevelMeter(double level, int32_t n)
{
    if (module)
        module->UpdateMeterExponential(levelMeter, level, n);
}
