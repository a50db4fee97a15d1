#pragma once

#include "gui/YControl.h"

// A plain container: framed it has the "panel" look; unframed it paints nothing ("empty")
// and its help is its parent's.
class YPanel : public YControl
{
public:
    YPanel(YControl* parent, const YString& identifier, bool framed);
};
