/*
 * Binds the software drawer to the window's back buffer.
 */
#include "gui/YDrawerCPUEmulated.h"

YDrawerCPUEmulated::YDrawerCPUEmulated(YBitmap* backBuffer)
    : YParentStyleQueries<YDrawerToYBitmap>(backBuffer, nullptr, nullptr)
{
}
