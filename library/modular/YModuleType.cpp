/*
 * Fills a registry entry's names, letting empty ones fall back.
 */
#include "modular/YModuleType.h"

YModuleType::YModuleType(const YString& shortName, const YString& name, const YString& fullName,
                         const YString& category, YModuleFactory factory, const YString& extra, int32_t inputCount,
                         int32_t outputCount, bool midiInput)
    : shortName(shortName), name(name.IsEmpty() ? shortName : name), fullName(fullName), category(category),
      extra(extra), inputCount(inputCount), outputCount(outputCount), midiInput(midiInput), factory(factory)
{
    // Runs after name is settled, so an entry given just a short name uses it for all three.
    if (this->fullName.IsEmpty())
        this->fullName = this->name;
}
