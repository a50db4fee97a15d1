#pragma once

#include "gui/YParentStyleQueries.h"
#include "raster/YDrawerToYBitmap.h"

// The drawer of a native window without OpenGL: the software drawer on the window's back
// buffer. Size, clip and every drawing operation are the software drawer's; the style
// queries go to the parent drawer (YParentStyleQueries), as they do for the OpenGL drawer.
class YDrawerCPUEmulated : public YParentStyleQueries<YDrawerToYBitmap>
{
public:
    explicit YDrawerCPUEmulated(YBitmap* backBuffer);
};
