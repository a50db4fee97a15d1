#include "graphics/YControlDrawer.h"

YControlDrawer::YControlDrawer(YDrawer* inner, int32_t originX_, int32_t originY_, int32_t fixedWidth_,
                               int32_t fixedHeight_, YControlInterface* control, YStyleInterface* style)
    : YOffsetDrawer(inner, originX_, originY_, fixedWidth_, fixedHeight_), styleQueries(control, style)
{
    shadowAlpha = styleQueries.GetTextShadowAlpha();
}
