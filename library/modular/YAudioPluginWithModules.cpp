#include "modular/YAudioPluginWithModules.h"

#include <climits>

namespace
{
bool SameName(const YTextView& a, const YString& b)
{
    return CompareNoCase(a, b.View(), INT_MAX) == 0;
}
}

YAudioPluginWithModules::YAudioPluginWithModules(const YPluginIdentity& identity) : YAudioPluginWithFX(identity)
{
}

YAudioPluginWithModules::~YAudioPluginWithModules() = default;

YModuleType& YAudioPluginWithModules::AddModuleType(const YString& shortName, const YString& name,
                                                    const YString& fullName, const YString& category,
                                                    YModuleFactory factory, int32_t inputCount,
                                                    int32_t outputCount, bool midiInput)
{
    types.push_back(std::make_unique<YModuleType>(shortName, name, fullName, category, factory, YString(), inputCount,
                                                  outputCount, midiInput));
    return *types.back();
}

const YModuleType* YAudioPluginWithModules::FindModuleType(const YTextView& name) const
{
    for (const std::unique_ptr<YModuleType>& type : types)
        if (SameName(name, type->GetName()))
            return type.get();
    for (const std::unique_ptr<YModuleType>& type : types)
        if (SameName(name, type->GetShortName()) || SameName(name, type->GetFullName()))
            return type.get();
    return nullptr;
}

const YModuleType* YAudioPluginWithModules::FindModuleTypeByAlias(const YTextView& name) const
{
    if (const YModuleType* type = FindModuleType(name))
        return type;
    YTextView current = name;
    for (size_t step = 0; step < types.size(); ++step)
    {
        const YString* target = aliases.Find(current);
        if (!target || SameName(name, *target))
            return nullptr;
        current = target->View();
        if (const YModuleType* type = FindModuleType(current))
            return type;
    }
    return nullptr;
}
