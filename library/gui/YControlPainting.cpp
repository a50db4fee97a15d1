// YControl: invalidation, the paint pass, the draw state and the look lookups.
#include "gui/YControl.h"

#include "core/YCriticalSection.h"
#include "core/YEntryGuard.h"
#include "core/YScopedLock.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindowPainter.h"
#include "gui/YWindowsModule.h"
#include "platform/YLibraryObject.h"

#include <algorithm>

namespace
{
// Guards the dirty areas of all windows: any thread may invalidate. Made on first use, freed at the library's end.
YCriticalSection& GetPaintLock()
{
    static constinit YLibraryObject<YCriticalSection> lock;
    return lock.Get();
}

// A window rectangle with right and bottom exclusive is empty when it has no pixel.
bool IsEmptyArea(const YRect& area)
{
    return area.right <= area.left || area.bottom <= area.top;
}

// The look of controls whose window has no style: the style queries answer nothing and
// the look operations are the interface's neutral ones.
class NeutralStyle : public YStyleInterface
{
public:
    YAlphaMask* GetStdBitmap(int32_t, YControl*, uint8_t) override { return nullptr; }
    YBitmap* GetStyleBitmap(int32_t, YControl*, uint8_t) override { return nullptr; }
    YFont* GetStdFont(int32_t, YControl*, uint8_t) override { return nullptr; }
    YColor GetStdColor(int32_t, YControl*, uint8_t) override { return YColor(); }
    YColor AdjustColor(YColor colour, YControl*, uint8_t) override { return colour; }
    int32_t GetMetric(int32_t) override { return 0; }
    int32_t ScaleX(int32_t value) override { return value; }
    int32_t ScaleY(int32_t value) override { return value; }
    uint8_t GetTextShadowAlpha(YControl*) override { return 0; }
};

// The window's painter; a shared one (it keeps no state) for a window that has none of
// its own yet. The shared one is made on first use, freed at the library's end.
YWindowPainter& PainterOf(const YControl& window)
{
    static constinit YLibraryObject<YWindowPainter> shared;
    YWindowPainter* own = window.GetWindowPainter();
    return own ? *own : shared.Get();
}
} // namespace

// ---------------------------------------------------------------------------------------
// Invalidation and the paint pass

YStyleInterface& YControl::GetLook() const
{
    // The window's style, else the module's, as made for the window's display scale.
    YControl* const window = windowControl ? windowControl : const_cast<YControl*>(this);
    if (YStyleInterface* own = GetStyle())
        return *own->GetWindowLook(*window);
    if (YStyleInterface* moduleStyle = module ? module->GetStyle() : nullptr)
        return *moduleStyle->GetWindowLook(*window);
    // Made on first use, freed at the library's end.
    static constinit YLibraryObject<NeutralStyle> neutral;
    return neutral.Get();
}

std::unique_ptr<YWindowPainter> YControl::SetWindowPainter(std::unique_ptr<YWindowPainter> painter)
{
    std::swap(windowPainter, painter);
    return painter;
}

void YControl::AttachOpenGLWindow()
{
    SetWindowPainter(std::make_unique<YWindowPainter>());
    fullRepaintMode = true;
}

void YControl::Invalidate()
{
    ++invalidations;
    InvalidateRect(GetVisibleRect());
}

void YControl::InvalidateRect(YRect rect)
{
    YControl* const window = windowControl;
    if (!window || !window->HasFlag(Flag::HasNativeWindow) || !window->HasFlag(Flag::LaidOut) || !IsShownWithSize())
        return;
    if (window->fullRepaintMode)
    {
        YScopedLock lock(GetPaintLock());
        window->windowDirty = true;
        return;
    }
    rect = YRectIntersection(rect, GetVisibleRect());
    if (!AddDirtyRect(rect))
        return;
    window->MarkWindowDirty(YRect{rect.left + windowX, rect.top + windowY, rect.right + windowX + 1,
                                  rect.bottom + windowY + 1});
}

bool YControl::AddDirtyRect(const YRect& rect)
{
    YControl* const window = windowControl;
    if (rect.IsEmpty() || !window || window->fullRepaintMode)
        return false;
    YScopedLock lock(GetPaintLock());
    return PainterOf(*window).AddDirtyRect(*this, rect);
}

bool YControl::MarkWholeDirty()
{
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    GetCollapseAwareSize(shownWidth, shownHeight);
    return AddDirtyRect(YRect{0, 0, shownWidth - 1, shownHeight - 1});
}

YRect YControl::GetDirtyRect() const
{
    YScopedLock lock(GetPaintLock());
    return dirtyRect;
}

bool YControl::IsDirty() const
{
    YScopedLock lock(GetPaintLock());
    return dirty;
}

void YControl::MarkWindowDirty(const YRect& area)
{
    YScopedLock lock(GetPaintLock());
    if (!windowDirty || IsEmptyArea(windowDirtyRect))
    {
        windowDirty = true;
        windowDirtyRect = area;
    }
    else if (!IsEmptyArea(area))
    {
        windowDirtyRect.left = std::min(windowDirtyRect.left, area.left);
        windowDirtyRect.top = std::min(windowDirtyRect.top, area.top);
        windowDirtyRect.right = std::max(windowDirtyRect.right, area.right);
        windowDirtyRect.bottom = std::max(windowDirtyRect.bottom, area.bottom);
    }
}

void YControl::FlushInvalidRect()
{
    YControl* const window = windowControl;
    if (!window)
        return;
    YRect area;
    {
        YScopedLock lock(GetPaintLock());
        if (!window->windowDirty)
            return;
        window->windowDirty = false;
        area = window->windowDirtyRect;
        window->windowDirtyRect = YRect();
    }
    YWin32WindowSystem* const system = window->GetWindowSystem();
    if (!system)
        return;
    if (window->fullRepaintMode)
    {
        system->InvalidateWindowRect(window, nullptr);
    }
    else if (!IsEmptyArea(area))
    {
        const YRect inclusive{area.left, area.top, area.right - 1, area.bottom - 1};
        system->InvalidateWindowRect(window, &inclusive);
    }
}

void YControl::RepaintNow()
{
    YControl* const window = windowControl;
    if (!window || !window->HasFlag(Flag::LaidOut))
        return;
    Invalidate();
    if (!window->HasFlag(Flag::HasNativeWindow))
        return;
    window->FlushInvalidRect();
    if (YWin32WindowSystem* system = window->GetWindowSystem())
        system->UpdateNativeWindow(window);
}

void YControl::PerformPaintDispatch(YDrawer& drawer)
{
    PerformPaintDispatch(drawer, GetVisibleRect());
}

void YControl::PerformPaintDispatch(YDrawer& drawer, const YRect& exposed)
{
    RunGuarded("YControl::PerformPaintDispatch", [&] {
        if (!fullRepaintMode)
        {
            YScopedLock lock(GetPaintLock());
            CollectPaintRects(&exposed);
        }
        PaintTree(drawer);
    });
}

void YControl::CollectPaintRects(const YRect* given)
{
    paintClip = dirty;
    paintRect = dirtyRect;
    if (given)
    {
        paintClip = true;
        paintRect = YRectUnion(paintRect, *given);
    }
    for (YControl* child : children)
    {
        if (!child->IsShownWithSize())
        {
            child->dirty = false;
            child->paintClip = false;
            child->dirtyRect = YRect();
            continue;
        }
        const YRect inParent = child->GetRectInParent();
        const YRect shared = YRectIntersection(inParent, paintRect);
        if (shared.IsEmpty())
        {
            child->CollectPaintRects(nullptr);
            continue;
        }
        const YRect local = YRectOffset(shared, -inParent.left, -inParent.top);
        child->CollectPaintRects(&local);
    }
    dirty = false;
    dirtyRect = YRect();
}

void YControl::PaintTree(YDrawer& windowDrawer)
{
    if (!IsShownWithSize())
        return;
    YRect area;
    if (windowControl->fullRepaintMode)
        area = GetVisibleRect();
    else if (paintClip)
        area = YRectIntersection(GetVisibleRect(), paintRect);
    if (!area.IsEmpty())
        PainterOf(*windowControl).PaintControlArea(*this, area, windowDrawer);
    for (YControl* child : children)
        child->PaintTree(windowDrawer);
}

void YControl::GetDrawState(uint8_t& state) const
{
    state = 0;
    bool enabled = true;
    for (const YControl* control = this; control; control = control->parent)
    {
        if (!control->IsEnabled())
        {
            enabled = false;
            break;
        }
        if (control->parent && !control->noBackground && !control->parent->HasFlag(Flag::EnabledSubControls) &&
            !control->ignoresParentSwitch)
        {
            enabled = false;
            break;
        }
    }
    if (enabled)
        state |= 0x01;
    if (IsFocusedControl())
        state |= 0x02;
    if (HasFlag(Flag::RepaintOnMouseState) && HasFlag(Flag::Hovered))
        state |= 0x04;
    if (downLook && HasFlag(Flag::LeftPressed))
        state |= 0x08;
}

int32_t YControl::GetBackgroundKind() const
{
    for (const YControl* ancestor = parent; ancestor; ancestor = ancestor->parent)
        switch (ancestor->controlType)
        {
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 17:
        case 23:
            return ancestor->controlType;
        default:
            break;
        }
    return 2;
}
