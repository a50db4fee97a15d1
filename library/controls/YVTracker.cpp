/*
 * Sets up a drag value control as a vertical slider with its own look and least height, lets the
 * style decide where a click opens text entry, and adds its help texts after those of the base.
 */
#include "controls/YVTracker.h"

#include "data/YDataNode.h"
#include "data/YVariant.h"

YVTracker::YVTracker(YControl* parent, const YString& identifier) : YDragValueControl(parent, identifier)
{
    SetControlType(VTrackerLook);
    SetFlag(Flag::RepaintOnMouseState, true);
    SetLayoutRatio(0, GetLayoutRatioY());
    // Only the height gets a new minimum; the width keeps the one the base set.
    SetMinClientSize(GetMinClientWidth(), MinimumClientHeight);
}

bool YVTracker::IsTextEntryPoint(YPoint point)
{
    return YRectContainsPoint(GetLook().GetVTrackerValueButtonRect(*this), point.x, point.y);
}

void YVTracker::StoreHelpInfo(YDataNode& node)
{
    YDragValueControl::StoreHelpInfo(node);
    SetHelpPurpose(node, "Vertical slider is used in special cases, where the value has vertical "
                         "meaning. It's operated the same way as knobs and value buttons, mainly using "
                         "vertical dragging.");
    SetHelpName(node, "Vertical slider");
}
