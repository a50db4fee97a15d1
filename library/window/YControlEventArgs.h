#pragma once

#include "core/YEvent.h"

class YControl;

// The argument of a control's events: the control that raised it.
struct YControlEventArgs : YEventArgs
{
    YControl* Control = nullptr;
};
