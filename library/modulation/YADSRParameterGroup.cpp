/*
 * Connects an envelope generator's settings to a group of host parameters. BindADSRParameterGroup
 * comes first: it links group and generator, then gives each setting either a parameter or, for
 * tremolo settings that are switched off, a direct subscription to its edit event.
 * RegisterParameters then adds the parameters to the plug-in, using the prefix, options and
 * generator left by the binding. Reserved places keep the positions of the list fixed.
 */
#include "modulation/YADSRParameterGroup.h"

#include "params/YModulatedValue.h"
#include "params/YModulationParameters.h"
#include "params/YMultiParameterOwner.h"
#include "params/YParameterOwner.h"

#include <algorithm>

namespace
{
// The reserved places' names: each number is the place's position in the full host list.
const char* const PlaceholderNames[YADSRParameterGroup::PlaceholderCount] = {
    "Reserved 6", "Reserved 11", "Reserved 12", "Reserved 16", "Reserved 17", "Reserved 19", "Reserved 20"};

YString Text(const char* text)
{
    return YString::FromUtf8(text);
}
}

YADSRParameterGroup::YADSRParameterGroup()
    : parameters{&Delay,     &Attack,  &Hold,        &Decay,      &Release,      &TremoloFadeIn, &Sustain,
                 &HoldLevel, &Smoothing, &Tremolo,   &AttackShape, &DecayShape, &ReleaseShape, &TremoloRate}
{
}

YADSRParameterGroup::~YADSRParameterGroup()
{
    // Unsubscribing comes first, so no event reaches a group that is being taken apart.
    RemoveFromAllEvents();
    if (listedIn)
        listedIn->RemoveParameterGroup(this);
}

void YADSRParameterGroup::RelayParameterEvent(YParameterEventArgs& args)
{
    if (!generator)
        return;
    YEventArgs relayed;
    // With a dispatcher the notice is posted to it; without one the subscribers run before this
    // call returns.
    if (args.Dispatcher)
        generator->SettingsEvent.Post(args.Dispatcher, relayed);
    else
        generator->SettingsEvent.ExecuteImmediately(relayed);
}

void YADSRParameterGroup::OnUnboundSettingEdited(YEventArgs&)
{
    // A setting without a parameter has nothing to carry its edit, so the generator's edited
    // settings are applied directly.
    if (generator)
        ApplyEditedADSRSettings(*generator);
}

void BindADSRParameterGroup(YADSRParameterGroup& group, YParameterOwner* plugin, YADSR* generator,
                            const YString& prefix, bool registerGroup, YModulationSources* modulationSources)
{
    group.generator = generator;
    if (generator)
        generator->Group = &group;
    group.NamePrefix = prefix;
    group.modulationSources = modulationSources;
    // listedIn keeps a second binding from listing the group twice and tells the destructor where
    // to remove it.
    if (registerGroup && plugin && !group.listedIn)
    {
        plugin->AddParameterGroup(&group);
        group.listedIn = plugin;
    }
    // An unlisted group needs no reserved places. The option is cleared in the group itself, so
    // RegisterParameters sees it cleared too.
    if (group.ListedFirst == 0)
        group.Options &= uint8_t(~YADSRParameterGroup::PlaceholderOption);
    const bool tremolo = (group.Options & YADSRParameterGroup::TremoloOption) != 0;
    const bool listed = group.ListedFirst != 0;
    auto edited = [&](double YADSRSettings::* setting) -> YEvent<YEventArgs>* {
        if (!generator)
            return nullptr;
        // SettingEdited runs parallel to Members: the setting at position 2 there has its event at
        // SettingEdited[2]. A setting passed here must therefore be in Members.
        const auto* at = std::find(std::begin(YADSRSettings::Members), std::end(YADSRSettings::Members), setting);
        return &generator->SettingEdited[at - std::begin(YADSRSettings::Members)];
    };
    auto unbound = [&](double YADSRSettings::* setting) {
        if (YEvent<YEventArgs>* event = edited(setting))
            event->SubscribeUnique(&group, &YADSRParameterGroup::OnUnboundSettingEdited);
    };
    auto time = [&](YADSRTimeParameter& parameter, const char* name, const char* key, double YADSRSettings::* setting) {
        BindADSRParameter(parameter, group, Text(name), Text(key), 0.0, 10.0, setting, edited(setting));
        parameter.SetFlag(Public, listed);
    };
    auto value = [&](auto& parameter, const char* name, const char* key, double YADSRSettings::* setting) {
        BindADSRParameterValue(parameter, group, Text(name), Text(key), setting, edited(setting));
        parameter.SetFlag(Public, listed);
    };
    auto shape = [&](YADSRPercentParameter& parameter, const char* name, const char* key,
                     double YADSRSettings::* setting) {
        BindADSRParameter(parameter, group, Text(name), Text(key), -1.0, 1.0, setting, edited(setting));
        parameter.SetFlag(Public, listed);
    };

    time(group.Delay, "Delay", "Delay", &YADSRSettings::Delay);
    time(group.Attack, "Attack", "Attack", &YADSRSettings::Attack);
    time(group.Hold, "Hold", "Hold", &YADSRSettings::Hold);
    time(group.Decay, "Decay", "Decay", &YADSRSettings::Decay);
    time(group.Release, "Release", "Release", &YADSRSettings::Release);
    if (tremolo)
        time(group.TremoloFadeIn, "Tremolo fade-in", "TremoloFadeIn", &YADSRSettings::TremoloFadeIn);
    else
        unbound(&YADSRSettings::TremoloFadeIn);
    value(group.Sustain, "Sustain", "Sustain", &YADSRSettings::Sustain);
    value(group.Smoothing, "Smoothing", "Smoothing", &YADSRSettings::Smoothing);
    if (tremolo)
    {
        value(group.HoldLevel, "Hold level", "HoldLevel", &YADSRSettings::HoldLevel);
        value(group.Tremolo, "Tremolo", "Tremolo", &YADSRSettings::Tremolo);
    }
    else
    {
        unbound(&YADSRSettings::HoldLevel);
        unbound(&YADSRSettings::Tremolo);
    }
    shape(group.AttackShape, "Attack shape", "AttackShape", &YADSRSettings::AttackShape);
    shape(group.DecayShape, "Decay shape", "DecayShape", &YADSRSettings::DecayShape);
    shape(group.ReleaseShape, "Release shape", "ReleaseShape", &YADSRSettings::ReleaseShape);
    if (tremolo)
    {
        BindADSRParameter(group.TremoloRate, group, Text("Tremolo rate"), Text("TremoloRate"), -2.0, 2.0,
                          &YADSRSettings::TremoloRate, edited(&YADSRSettings::TremoloRate));
        group.TremoloRate.SetFlag(Public, listed);
    }
    else
    {
        unbound(&YADSRSettings::TremoloRate);
    }
    if (group.Options & YADSRParameterGroup::PlaceholderOption)
        for (int32_t i = 0; i < YADSRParameterGroup::PlaceholderCount; ++i)
            if (tremolo || i == 0)
                BindADSRParameterNames(group.Placeholders[i], group, Text(tremolo ? PlaceholderNames[i] : "Reserved"),
                                       YString::Literal("~"));
    for (YADSRPercentParameter& placeholder : group.Placeholders)
        placeholder.SetFlag(Public, listed);

    if (!modulationSources)
        return;
    YNumericParameter* const modulated[] = {&group.Delay,       &group.Attack,        &group.Hold,
                                            &group.Decay,       &group.Release,       &group.Sustain,
                                            &group.Smoothing,   &group.HoldLevel,     &group.AttackShape,
                                            &group.DecayShape,  &group.ReleaseShape,  &group.TremoloFadeIn,
                                            &group.Tremolo,     &group.TremoloRate};
    // Covers the tremolo parameters even when tremolo is off and they were not bound above.
    for (YNumericParameter* parameter : modulated)
        parameter->CreateModulation(modulationSources);
    YNumericParameter* const drifting[] = {&group.Attack,     &group.Hold,       &group.Decay,      &group.Release,
                                           &group.Sustain,    &group.AttackShape, &group.DecayShape,
                                           &group.ReleaseShape};
    // Must follow CreateModulation, which makes the object used here; every drifting parameter is
    // also in the modulated list.
    for (YNumericParameter* parameter : drifting)
        parameter->GetModulation()->SetAnalogDriftDefault(0.1);
}

// The order of the calls decides each parameter's position. Counting one place per parameter from
// 0, the full list has 21: Delay to Release take 0 to 4 and the tremolo fade-in 5, so the first
// reserved place is 6, as its name says.
void YADSRParameterGroup::RegisterParameters(YMultiParameterOwner* plugin)
{
    if (!plugin)
        return;
    if (generator)
        generator->Registered = true;
    const bool tremolo = (Options & TremoloOption) != 0;
    const bool placeholders = (Options & PlaceholderOption) != 0;
    auto add = [&](YNumericParameter& parameter) { AddParameterWithModulation(parameter, *plugin, NamePrefix); };
    auto reserve = [&](int32_t index) { plugin->AddParameter(Placeholders[index], NamePrefix); };

    for (YNumericParameter* parameter : {&Delay, &Attack, &Hold, &Decay, &Release})
        add(*parameter);
    if (tremolo)
    {
        add(TremoloFadeIn);
        if (placeholders)
            reserve(0);
    }
    add(Sustain);
    add(Smoothing);
    if (tremolo)
    {
        add(HoldLevel);
        add(Tremolo);
        if (placeholders)
        {
            // Sustain, Smoothing, HoldLevel and Tremolo fill 7 to 10, so these two are 11 and 12.
            reserve(1);
            reserve(2);
        }
    }
    add(AttackShape);
    add(DecayShape);
    add(ReleaseShape);
    if (tremolo)
    {
        if (placeholders)
        {
            // The three shapes take 13 to 15, which puts these at 16 and 17 and the tremolo rate
            // at 18.
            reserve(3);
            reserve(4);
        }
        add(TremoloRate);
        if (placeholders)
        {
            reserve(5);
            reserve(6);
        }
    }
    else if (placeholders)
    {
        // Without tremolo the ten parameters take 0 to 9 and the one reserved place closes the
        // list.
        reserve(0);
    }
}
