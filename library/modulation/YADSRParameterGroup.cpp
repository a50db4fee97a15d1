#include "modulation/YADSRParameterGroup.h"

#include "params/YParameterSetup.h"
#include "plugin/YAudioPluginBase.h"

#include <algorithm>

YADSRParameterGroup::YADSRParameterGroup()
    : entries{{{&Delay, &YADSRSettings::Delay, "Delay", "Delay"},
               {&Attack, &YADSRSettings::Attack, "Attack", "Attack"},
               {&Hold, &YADSRSettings::Hold, "Hold", "Hold"},
               {&Decay, &YADSRSettings::Decay, "Decay", "Decay"},
               {&Release, &YADSRSettings::Release, "Release", "Release"},
               {&TremoloFadeIn, &YADSRSettings::TremoloFadeIn, "Tremolo fade-in", "TremoloFadeIn"},
               {&Sustain, &YADSRSettings::Sustain, "Sustain", "Sustain"},
               {&Smoothing, &YADSRSettings::Smoothing, "Smoothing", "Smoothing"},
               {&HoldLevel, &YADSRSettings::HoldLevel, "Hold level", "HoldLevel"},
               {&Tremolo, &YADSRSettings::Tremolo, "Tremolo", "Tremolo"},
               {&AttackShape, &YADSRSettings::AttackShape, "Attack shape", "AttackShape"},
               {&DecayShape, &YADSRSettings::DecayShape, "Decay shape", "DecayShape"},
               {&ReleaseShape, &YADSRSettings::ReleaseShape, "Release shape", "ReleaseShape"},
               {&TremoloRate, &YADSRSettings::TremoloRate, "Tremolo rate", "TremoloRate"}}}
{
}

void YADSRParameterGroup::Bind(YADSR& adsr)
{
    generator = &adsr;
    for (const Entry& e : entries)
    {
        YValueParameter& value = e.Parameter->GetValue();
        const double x = std::clamp(adsr.Edited.*e.Setting, value.GetMin(), value.GetMax());
        value.SetDefault(x);
        value.SetValue(x);
        SetupNumericParameter(*e.Parameter, nullptr, YString(e.Name), YString(e.Key), YString());
        e.Parameter->ValueChanged.Subscribe(this, &YADSRParameterGroup::OnParameterChanged);
    }
}

void YADSRParameterGroup::RegisterParameters(YAudioPluginBase& plugin, const YString& prefix)
{
    for (const Entry& e : entries) // kept in host order
        plugin.AddParameter(*e.Parameter, prefix);
}

void YADSRParameterGroup::OnParameterChanged(YParameterEventArgs& args)
{
    if (!generator)
        return;
    for (const Entry& e : entries)
        if (e.Parameter == args.Parameter)
        {
            const double x = e.Parameter->GetProcessing();
            generator->Edited.*e.Setting = x;
            generator->Working.*e.Setting = x;
        }
    generator->RebuildCurve();
}
