#pragma once

#include "core/YString.h"
#include "data/YStoreContext.h"
#include "data/YStoreValues.h"

// The head of a MIDI or note controller's settings: "Enabled", the target's
// "ParameterName" (found again in the owner's table on load, taking over a newer name),
// "Value" and "MaxValue". False when the store ends there: nothing to save without a
// target, and a load without one resets the controller.
template <typename Controller>
bool StoreControllerTarget(Controller& controller, YStoreContext& context)
{
    controller.Enabled.StoreBool(context, YString("Enabled"), false);
    if (context.IsSaving() && controller.TargetName.IsEmpty())
        return false;
    if (context.IsLoading())
    {
        const YString name = YStoreText(context, "ParameterName", YString());
        if (name.IsEmpty())
        {
            controller.Reset();
            return false;
        }
        controller.TargetName = name;
        controller.TargetIndex =
            controller.Owner ? controller.Owner->FindParameterIndex(name, &controller.TargetName) : -1;
    }
    else
        YStoreText(context, "ParameterName", controller.TargetName);
    controller.Value.StoreDouble(context, YString("Value"), 0.0);
    controller.MaxValue.StoreDouble(context, YString("MaxValue"), 1.0);
    return true;
}
