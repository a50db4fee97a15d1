/*
 * Keeps one creator function in an atomic pointer and builds plug-in objects through it;
 * registering again replaces the earlier creator.
 */
#include "modular/YPluginCreation.h"

#include "core/YErrorMessages.h"
#include "core/YException.h"
#include "core/YFormat.h"

#include <atomic>

namespace
{
std::atomic<YPluginCreator> registeredCreator{nullptr};
}

void RegisterPluginCreator(YPluginCreator creator)
{
    registeredCreator.store(creator, std::memory_order_release);
}

YAudioPlugin* CreatePluginInstance(const YPluginCreationRecord& record)
{
    try
    {
        // Pairs with the release store, so what was written before registering is visible here.
        const YPluginCreator creator = registeredCreator.load(std::memory_order_acquire);
        if (!creator)
            throw YException("CreatePluginInstance", "No plugin is registered for this product.", YErrorGeneral);
        return creator(record);
    }
    catch (const YException& error)
    {
        ShowErrorMessage(YFormat("Could not create plugin {0}.\n\nError: {1}")
                             .InsertArg(record.ProductName)
                             .InsertArg(error.GetMessage())
                             .GetText());
        // Rethrown after the message, so the caller still learns that there is no object.
        throw;
    }
}
