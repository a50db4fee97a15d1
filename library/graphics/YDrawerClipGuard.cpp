#include "graphics/YDrawerClipGuard.h"

#include "graphics/YDrawer.h"

#include <algorithm>

YDrawerClipGuard::YDrawerClipGuard(YDrawer& drawer_, const YRect& rect, bool intersect)
    : drawer(drawer_), saved(drawer_.GetClipRect())
{
    SetClip(rect, intersect);
}

YDrawerClipGuard::~YDrawerClipGuard()
{
    Restore();
}

void YDrawerClipGuard::Restore() noexcept
{
    if (!armed)
        return;
    armed = false;
    drawer.SetClipRect(saved);
}

YRect YDrawerClipGuard::Intersect(const YRect& a, const YRect& b)
{
    return YRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
}

void YDrawerClipGuard::SetClip(const YRect& rect, bool intersect)
{
    const YRect clip = intersect ? Intersect(rect, saved) : rect;
    empty = clip.IsEmpty();
    if (empty)
        return;
    armed = true;
    drawer.SetClipRect(clip);
}
