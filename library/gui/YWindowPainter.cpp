#include "gui/YWindowPainter.h"

#include "graphics/YControlDrawer.h"
#include "gui/YControl.h"

namespace
{
// Whether inner lies inside outer by its bounds alone: an empty rectangle cut off outside
// the window is not inside, so the window still hears that something changed.
bool LiesInside(const YRect& inner, const YRect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Adds rect to a dirty rectangle: false when it held it already. An empty dirty rectangle
// takes rect as it is, even an empty one; otherwise an empty rect adds nothing.
bool AddTo(YRect& dirtyRect, bool& dirty, const YRect& rect)
{
    if (LiesInside(rect, dirtyRect))
        return false;
    dirtyRect = dirtyRect.IsEmpty() ? rect : YRectUnion(dirtyRect, rect);
    dirty = true;
    return true;
}
} // namespace

bool YWindowPainter::AddDirtyRect(YControl& control, const YRect& rect)
{
    if (!AddTo(control.dirtyRect, control.dirty, rect))
        return false;
    YControl& window = *control.GetWindowControl();
    AddTo(window.dirtyRect, window.dirty,
          YRectIntersection(YRectOffset(rect, control.GetWindowX(), control.GetWindowY()), window.GetVisibleRect()));
    return true;
}

void YWindowPainter::PaintControlArea(YControl& control, const YRect& rect, YDrawer& windowDrawer)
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

YDrawer* YWindowPainter::CreateDrawer(YControl& control)
{
    return new YControlDrawer(nullptr, 0, 0, 0, 0, &control, &control.GetLook());
}

void YWindowPainter::ReleaseDrawer(YControl&, YDrawer* drawer)
{
    delete drawer;
}
