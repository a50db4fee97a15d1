#include "gui/YPaintTarget.h"

#include "graphics/YControlDrawer.h"
#include "gui/YControl.h"

bool YPaintTarget::AddDirtyRect(YControl& control, const YRect& rect)
{
    if (YRectContains(control.dirtyRect, rect))
        return false;
    control.dirtyRect = YRectUnion(control.dirtyRect, rect);
    control.dirty = true;

    YControl& window = *control.GetWindowControl();
    const YRect inWindow = YRectIntersection(
        YRectOffset(rect, control.GetWindowX(), control.GetWindowY()), window.GetVisibleRect());
    if (!YRectContains(window.dirtyRect, inWindow))
    {
        window.dirtyRect = YRectUnion(window.dirtyRect, inWindow);
        window.dirty = true;
    }
    return true;
}

void YPaintTarget::PaintControl(YControl& control, const YRect& rect, YDrawer& windowDrawer)
{
    if (control.GetControlType() == 0)
        return;
    int32_t width = 0;
    int32_t height = 0;
    control.GetCollapseAwareSize(width, height);
    YControlDrawer drawer(&windowDrawer, control.GetWindowX(), control.GetWindowY(), width, height, &control,
                          &control.GetLook());
    drawer.SetClipRect(rect);
    if (control.Paint(drawer) && !control.IsCollapsed())
        control.PaintContents(drawer);
}

std::unique_ptr<YControlDrawer> YPaintTarget::CreateControlDrawer(YControl& control)
{
    return std::make_unique<YControlDrawer>(nullptr, 0, 0, 0, 0, &control, &control.GetLook());
}
