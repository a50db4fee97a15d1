/*
 * Measures the minimum height of a row's content through a temporary drawer, which goes back when
 * the function returns.
 */
#include "graphics/YListItem.h"

#include "graphics/YMeasuringDrawer.h"

int32_t YListItem::GetHeight(YControl* list, int32_t /*width*/, bool /*isCurrent*/)
{
    int32_t state = 0;
    const YItemContentRef content = GetContent(list, state);
    const YMeasuringDrawer measuring(list);
    return measuring.Get() ? content.GetMinimumHeight(*measuring.Get()) : 0;
}
