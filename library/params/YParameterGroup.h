#pragma once

#include "core/YEventSubscriber.h"

class YMultiParameterOwner;

// A set of a sub-object's parameters (an envelope generator's, a signal generator's)
// that lists them for the host itself: the plug-in runs RegisterParameters of every group
// in its list after its own entries.
class YParameterGroup : public YEventSubscriber
{
public:
    // Adds the group's parameters to the plug-in's host parameter table under path names.
    virtual void RegisterParameters(YMultiParameterOwner* plugin) = 0;
};
