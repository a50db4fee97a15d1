#include "modules/YEffectModule.h"

#include "params/YModulatedValue.h"
#include "params/YParameterSetup.h"

YEffectModule::YEffectModule(const YPluginIdentity& request, const char* name, const char* category, int32_t inputs,
                             const Counts& counts)
    : YAudioPlugin(YPluginIdentity{request.Description, YString::Literal(name), YString::Literal(category)}),
      unhostedMultiParameters(counts.UnhostedMultiParameters)
{
    SetIdentity(YString::Literal(name), YString::Literal(category));
    SetBusLayout(inputs, 1);
    SetChannelLimits(1, 8);
    multiParameterCount = counts.MultiParameters;
    modulatorCount = counts.Modulators;
}

bool YEffectModule::IdentityIs(const char* name) const
{
    return GetNameText(3) == YString::Literal(name);
}

bool YEffectModule::ParentIs(const char* name) const
{
    const YAudioPlugin* owner = GetParent();
    return owner && owner->GetNameText(3) == YString::Literal(name);
}

void YEffectModule::CreateParameters()
{
    YAudioPlugin::CreateParameters();
    if (const auto* owner = dynamic_cast<const YEffectModule*>(GetParent()))
    {
        for (uint32_t option : {ModuleExtendedRange, ModuleEmbedded, ModuleModulated})
            if (owner->HasModuleOption(option))
                SetModuleOption(option, true);
        if (!modulationSources)
            modulationSources = owner->modulationSources;
    }
    if (!HasModuleOption(ModuleHosted))
    {
        SetModuleOption(ModuleExtendedRange, true);
        if (unhostedMultiParameters > 0)
            multiParameterCount = unhostedMultiParameters;
    }
}

void YEffectModule::MakeModulatable(std::initializer_list<YNumericParameter*> parameters)
{
    if (HasModuleOption(ModuleModulated))
        for (YNumericParameter* parameter : parameters)
            parameter->CreateModulation(modulationSources);
}

bool YEffectModule::FollowsModulation(const YNumericParameter& parameter)
{
    const YModulatedValue* settings = parameter.GetModulation();
    return settings && settings->GetSources() && settings->IsEnabled() && !settings->HasNoActiveModulation();
}

void YEffectModule::PrepareBlock(int32_t n)
{
    YAudioPlugin::PrepareBlock(n);
    if (IsChanged())
    {
        ClearChanged();
        ApplyParameterChanges();
    }
}

void YEffectModule::SetupNumber(YNumericParameter& parameter, const char* display, const char* identifier,
                                const char* shortName, const char* help, double min, double max, double defaultValue)
{
    YValueParameter& value = parameter.GetValue();
    value.SetRange(min, max);
    value.SetDefault(defaultValue);
    value.SetValue(defaultValue);
    SetupNumericParameter(parameter, this, YString::Literal(display), YString::Literal(identifier),
                          YString::Literal(help));
    if (shortName)
        parameter.SetAlternativeDisplayName(YString::Literal(shortName));
}

void YEffectModule::SetupSwitch(YSwitchParameter& parameter, const char* display, const char* identifier,
                                const char* help, bool on)
{
    SetupSwitchParameter(parameter, this, YString::Literal(display), YString::Literal(identifier),
                         YString::Literal(help), on, 0, false);
}

void YEffectModule::SetupPanel(YPresetSwitchParameter& parameter, const char* display, const char* identifier,
                               const char* help, bool withSwitch, bool on)
{
    if (withSwitch)
        SetupPresetSwitchParameter(parameter, this, YString::Literal(display), YString::Literal(identifier),
                                   YString::Literal(help), false, on);
    else
        SetupPanelPresetParameter(parameter, this, YString::Literal(display), YString::Literal(identifier),
                                  YString::Literal(help), false);
}

void YEffectModule::SetupList(YListParameter& parameter, const char* display, const char* identifier,
                              const char* help, const YListValue::ItemTable& items, int32_t count, int32_t defaultIndex)
{
    parameter.GetValue().SetItems(&items, count);
    SetupListParameter(parameter, this, YString::Literal(display), YString::Literal(identifier),
                       YString::Literal(help), defaultIndex);
}
