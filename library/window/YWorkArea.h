#pragma once

#include "graphics/YRect.h"

// The work area of the desktop: the part of the primary monitor that windows may cover
// (the monitor without task bars), as an inclusive rectangle. The window system sets it
// when it knows its monitors; until then 1920 x 1080 pixels at the origin.
void GetWorkArea(YRect& area);
void SetWorkArea(const YRect& area);
