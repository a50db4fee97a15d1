/*
 * Builds a control and has it read its element before the layout test, because the flag tested
 * there can come from the element.
 */
#include "gui/YDescribedControlCreator.h"

#include "gui/YControl.h"
#include "gui/YLayoutDescription.h"

YDescribedControlCreator::YDescribedControlCreator(const char* name, Make make_)
    : YElementCreator(YString::Literal(name)), make(make_)
{
}

void YDescribedControlCreator::Create(YControl& parent, const YDataNode& element, bool inLayout)
{
    // make must return a control, never null.
    YControl* control = make(parent);
    control->LoadProperties(element);
    if (inLayout && !control->HasFlag(YControl::Flag::ClientLayout))
        PlaceDescribedControl(*control, element);
}
