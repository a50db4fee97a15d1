/*
 * Sets up a plug-in unit's identity, locks and state, and passes storing on to each of its
 * parameters.
 */
#include "plugin/YPluginUnit.h"

#include "data/YStoreContext.h"
#include "params/YParameter.h"

// Both state pointers start at the unit's own shared state, so it works alone until they are
// pointed elsewhere.
YPluginUnit::YPluginUnit(const YPluginIdentity& identity)
    : ownAudioLock(std::make_unique<YCriticalSection>()), ownProcessingLock(std::make_unique<YCriticalSection>()),
      settingsState(&ownSharedState), sharedState(&ownSharedState), description(identity.Description),
      identifier(identity.Identifier), secondIdentity(identity.Category)
{
    // SetIdentity overwrites the category with the empty text given here, so the real one must be
    // assigned afterwards.
    SetIdentity(identifier, YString());
    category = secondIdentity;
}

YPluginUnit::~YPluginUnit()
{
    RemoveFromAllEvents();
}

void YPluginUnit::SetIdentity(const YString& name, const YString& newCategory)
{
    for (YString& text : names)
        text = name;
    category = newCategory;
}

void YPluginUnit::SetStateFlag(uint8_t flag, bool on)
{
    // An atomic read-modify-write keeps bits that another thread changes at the same time; relaxed
    // order publishes no other data.
    if (on)
        stateFlags.fetch_or(flag, std::memory_order_relaxed);
    else
        stateFlags.fetch_and(uint8_t(~flag), std::memory_order_relaxed);
}

void YPluginUnit::Shutdown()
{
    ClearParameters();
}

void YPluginUnit::Store(YStoreContext& context)
{
    for (YParameterBase* parameter : GetParameters())
        parameter->Store(context, false);
}

bool YPluginUnit::StoreParameterSection(YParameter& parameter, YStoreContext& context)
{
    return YParameterOwner::StoreParameterSection(parameter, context);
}
