#pragma once

#include "core/YString.h"
#include "plugin/YPluginUnit.h"

#include <cstdint>

class YAudioPlugin;

// Makes a new module plug-in for a module host; the host owns the result.
using YModuleFactory = YAudioPlugin* (*)(const YPluginIdentity& request);

// One entry of a module host's registry: the names a module type is known by, its
// category, how many input and output buses a slot of it routes (negative: chosen per
// slot and stored with it), whether a new slot takes MIDI, and its factory.
class YModuleType
{
public:
    // An empty name takes the short name, an empty full name the name.
    YModuleType(const YString& shortName, const YString& name, const YString& fullName, const YString& category,
                YModuleFactory factory, const YString& extra, int32_t inputCount, int32_t outputCount,
                bool midiInput);

    const YString& GetShortName() const { return shortName; }
    // The identifier stored as a slot's "Name".
    const YString& GetName() const { return name; }
    // The display name that slot names are made from.
    const YString& GetFullName() const { return fullName; }
    const YString& GetCategory() const { return category; }
    int32_t GetInputCount() const { return inputCount; }
    int32_t GetOutputCount() const { return outputCount; }
    bool HasMIDIInput() const { return midiInput; }
    YAudioPlugin* Create(const YPluginIdentity& request) const { return factory(request); }

private:
    YString shortName;
    YString name;
    YString fullName;
    YString category;
    YString extra;
    int32_t inputCount;
    int32_t outputCount;
    bool midiInput;
    YModuleFactory factory;
};
