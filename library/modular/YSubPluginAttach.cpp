/*
 * Links a child plug-in to its parent, whose shared state it then uses.
 */
#include "plugin/YAudioPlugin.h"

void YAudioPlugin::AttachSubPlugin(YAudioPlugin& child)
{
    child.parent = this;
    child.SetParentPlugin(this);
    child.SetUnitFlag(UnitIsSubPlugin, true);
    child.UseSharedState(&GetSharedState());
}
