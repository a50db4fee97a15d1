#pragma once

#include "graphics/YOffsetDrawer.h"
#include "raster/YDrawerToYBitmap.h"

// Whether the drawer, through any offset drawers, ends at the software drawer.
inline bool DrawsInSoftware(YDrawer& drawer)
{
    YDrawer* inner = &drawer;
    while (auto* offset = dynamic_cast<YOffsetDrawer*>(inner))
        inner = offset->GetInner();
    return dynamic_cast<YDrawerToYBitmap*>(inner) != nullptr;
}
