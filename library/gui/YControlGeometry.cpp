// YControl: the layout pass, the geometry update, window relayout and showing, collapsing,
// visibility, captions and sizes.
#include "gui/YControl.h"

#include "core/YSaturate.h"
#include "gui/YLayout.h"
#include "gui/YNativeWindow.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindowPainter.h"
#include "gui/YWindows.h"
#include "window/YWorkArea.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace
{
// As maxWidth or maxHeight it means no limit, and such a value is never scaled.
constexpr int32_t Unlimited = 0x7FFFFFFF;
// The step to which UpdateNativeWindowRect rounds native window sizes up, shared by the whole
// process. Values below 2 switch the rounding off.
std::atomic<int32_t> windowSizeGrid{1};

// Nothing fills the area the layouts leave: the gaps towards it are no part of the frame.
void DropTrailingGaps(YLayoutExtent& extent)
{
    // A frame of 20 with gaps of 4 on both sides becomes 12. The difference is taken in 64 bits
    // and saturated, as frame sizes may lie near the limits of the type.
    extent.FrameWidth = SaturateInt32(int64_t(extent.FrameWidth) - extent.GapLeft - extent.GapRight);
    extent.FrameHeight = SaturateInt32(int64_t(extent.FrameHeight) - extent.GapTop - extent.GapBottom);
}
} // namespace

// Prefers the system that holds the native window of this control's window, then the global one.
// The result may be null, so callers test it.
YWin32WindowSystem* YControl::GetWindowSystem() const
{
    const YNativeWindow* record = YWin32WindowSystem::FindNativeWindow(windowControl ? windowControl : this);
    if (record && record->GetSystem())
        return record->GetSystem();
    YWindows* windows = YWindows::GetGlobal();
    return windows ? windows->GetWindowSystem() : nullptr;
}

// Rectangles here include their last pixel, hence the - 1 and + 1. The size is limited first, then
// the rectangle moves back from the right and bottom edges, and the left and top edges have the
// last word. In an area from 0 to 99, left 90 with width 30 would end at 119, so left becomes 99 -
// 30 + 1 = 70.
YRect YControl::FitIntoArea(int64_t left, int64_t top, int64_t fitWidth, int64_t fitHeight, const YRect& area)
{
    fitWidth = std::clamp<int64_t>(fitWidth, 1, std::max(area.GetWidth(), 1));
    fitHeight = std::clamp<int64_t>(fitHeight, 1, std::max(area.GetHeight(), 1));
    if (left + fitWidth - 1 > area.right)
        left = int64_t(area.right) - fitWidth + 1;
    if (top + fitHeight - 1 > area.bottom)
        top = int64_t(area.bottom) - fitHeight + 1;
    left = std::max<int64_t>(left, area.left);
    top = std::max<int64_t>(top, area.top);
    return YRect{int32_t(left), int32_t(top), int32_t(left + fitWidth - 1), int32_t(top + fitHeight - 1)};
}

// ---------------------------------------------------------------------------------------
// Layout pass

void YControl::Layout()
{
    // Children come before the measuring below, because that reads the minimum and collapsed sizes
    // their own passes store.
    UpdateLayoutBorders();
    for (YControl* child : children)
        child->Layout();

    YLayoutExtent extent;
    if (HasFlag(Flag::UsesLayouts))
        for (YLayout* layout : layouts)
            layout->ComputeMinimumExtent(*this, extent);
    YStyleInterface& look = GetLook();
    ApplyMinimumClientSize(look, extent);
    const YControl* passesMinimum = nullptr;
    // A false result means nothing takes up the client area, so the gaps the layouts reserved
    // towards it are removed from the frame.
    if (!MeasureClientArea(extent.ContentWidth, extent.ContentHeight, passesMinimum))
        DropTrailingGaps(extent);
    int32_t newMinWidth = SaturateInt32(int64_t(extent.FrameWidth) + extent.ContentWidth);
    int32_t newMinHeight = SaturateInt32(int64_t(extent.FrameHeight) + extent.ContentHeight);
    ConstrainMinimumSize(look, passesMinimum, newMinWidth, newMinHeight);
    StoreMinimumSize(newMinWidth, newMinHeight);
    // Runs after the minimum is stored, as it sizes the control from minWidth and minHeight.
    if (HasFlag(Flag::AutoSize))
        ApplyAutoSize();
}

// Raises the content so that frame and content together reach the scaled minimum: with a minimum
// of 200, a frame of 30 and content of 100, the content becomes 170. A frame already larger than
// the minimum gives a negative remainder, which the 0 in the maximum absorbs. A minimum of 0
// counts as not set.
void YControl::ApplyMinimumClientSize(YStyleInterface& look, YLayoutExtent& extent) const
{
    // Sizes set by code may be as large as the type holds: the sums below saturate.
    if (minClientWidth != 0)
        extent.ContentWidth = std::max(
            {0, extent.ContentWidth, SaturateInt32(int64_t(look.ScaleX(minClientWidth)) - extent.FrameWidth)});
    if (minClientHeight != 0)
        extent.ContentHeight = std::max(
            {0, extent.ContentHeight, SaturateInt32(int64_t(look.ScaleY(minClientHeight)) - extent.FrameHeight)});
}

// Raises the content size to what the client area needs and tells whether something occupies it.
// The sources add up by maximum, so the order matters only for the plastic case, which starts from
// the sizes found so far and replaces the plain content measurement.
bool YControl::MeasureClientArea(int32_t& contentWidth, int32_t& contentHeight, const YControl*& passesMinimum)
{
    // What the client area needs: the client-layout child, else the free children, else
    // the control's own content.
    bool keepsMargins = false;
    if (HasFlag(Flag::UsesLayouts) && clientLayoutControl && clientLayoutControl->IsVisible())
    {
        MeasureClientLayoutChild(contentWidth, contentHeight);
        keepsMargins = true;
    }
    if (HasFlag(Flag::FreeChildrenExtent) && MeasureFreeChildren(contentWidth, contentHeight, passesMinimum))
        keepsMargins = true;
    if (HasFlag(Flag::PlasticAdaptSize))
    {
        AdaptPlasticSize(contentWidth, contentHeight);
        return keepsMargins;
    }
    int32_t extentWidth = 0;
    int32_t extentHeight = 0;
    GetContentExtent(extentWidth, extentHeight);
    contentWidth = std::max(contentWidth, extentWidth);
    contentHeight = std::max(contentHeight, extentHeight);
    // Content counts as filling the area only with both extents non-zero. An extent of 50 by 0
    // still widens the content, but lets the trailing gaps go.
    return keepsMargins || (extentWidth != 0 && extentHeight != 0);
}

// Takes the furthest right and bottom edges of the visible children that stand at their own
// positions: a child at x 10 and 80 wide asks for a content width of 90. Children placed by a
// layout, the client-layout child and overlays are left out, since their position does not say
// what space is needed.
bool YControl::MeasureFreeChildren(int32_t& contentWidth, int32_t& contentHeight,
                                   const YControl*& passesMinimum) const
{
    bool measured = false;
    for (const YControl* child : children)
    {
        if (!child->IsVisible() || child == clientLayoutControl || child->ownerLayout ||
            child->HasFlag(Flag::OverlayControl))
            continue;
        int32_t childWidth = 0;
        int32_t childHeight = 0;
        child->GetCollapseAwareSize(childWidth, childHeight);
        contentWidth = std::max(contentWidth, SaturateInt32(int64_t(child->x) + childWidth));
        contentHeight = std::max(contentHeight, SaturateInt32(int64_t(child->y) + childHeight));
        measured = true;
        // With several such children the last one counts; ConstrainMinimumSize then applies its
        // minimum to this control too.
        if (child->noBackground)
            passesMinimum = child;
    }
    return measured;
}

// Lower bounds are applied first and the maximum last, so a maximum wins over every minimum: a
// needed width of 300 under a scaled maximum of 200 gives 200.
void YControl::ConstrainMinimumSize(YStyleInterface& look, const YControl* passesMinimum, int32_t& newMinWidth,
                                    int32_t& newMinHeight)
{
    look.ApplyDecorationMinimum(*this, newMinWidth, newMinHeight);
    if (IsCollapsed())
    {
        // Refreshes the stored collapsed size as well, which the parent's measuring reads when
        // this control is its client-layout child.
        look.GetCollapsedSize(*this, collapsedWidth, collapsedHeight);
        newMinWidth = std::max(newMinWidth, collapsedWidth);
        newMinHeight = std::max(newMinHeight, collapsedHeight);
    }
    if (passesMinimum)
    {
        newMinWidth = std::max(newMinWidth, passesMinimum->minWidth);
        newMinHeight = std::max(newMinHeight, passesMinimum->minHeight);
    }
    AdjustMinimumSize(newMinWidth, newMinHeight);
    if (maxWidth != Unlimited)
        newMinWidth = std::min(newMinWidth, look.ScaleX(maxWidth));
    if (maxHeight != Unlimited)
        newMinHeight = std::min(newMinHeight, look.ScaleY(maxHeight));
}

// Writes only the axes whose minimum is automatic, and none under FixedMinimum, so sizes set by
// code survive a layout pass.
void YControl::StoreMinimumSize(int32_t newMinWidth, int32_t newMinHeight)
{
    if (!HasFlag(Flag::FixedMinimum))
    {
        if (HasFlag(Flag::AutoMinimalSizeX))
            minWidth = newMinWidth;
        if (HasFlag(Flag::AutoMinimalSizeY))
            minHeight = newMinHeight;
    }
    // The ratio follows the stored minimum, not the computed one, so a fixed minimum determines it
    // as well.
    if (HasFlag(Flag::RatioFromMinimum))
    {
        layoutRatioX = minWidth;
        layoutRatioY = minHeight;
    }
}

// Grows the control to its minimum but does not shrink it, unless the axis takes its size from the
// minimum. That is why callers that want a smaller result zero width and height before the pass.
void YControl::ApplyAutoSize()
{
    int32_t newWidth = HasFlag(Flag::WidthFromMinimum) ? minWidth : std::max(width, minWidth);
    int32_t newHeight = HasFlag(Flag::HeightFromMinimum) ? minHeight : std::max(height, minHeight);
    if (IsWindowControl() && !HasFlag(Flag::PlasticExempt) && HasFlag(Flag::PlasticAxesDecideResizing))
    {
        // Bit 1 stands for the horizontal axis and bit 2 for the vertical one. A window takes
        // exactly its minimum along an axis that is not plastic.
        const uint8_t axes = GetPlasticAxes();
        if (!(axes & 1))
            newWidth = minWidth;
        if (!(axes & 2))
            newHeight = minHeight;
    }
    SetSize(newWidth, newHeight);
}

// Needs a client-layout child to be set; MeasureClientArea tests that before the call.
void YControl::MeasureClientLayoutChild(int32_t& contentWidth, int32_t& contentHeight)
{
    YControl& child = *clientLayoutControl;
    int32_t childWidth = 0;
    int32_t childHeight = 0;
    if (child.HasFlag(Flag::Plastic))
    {
        // Measured from the height and from the width; the smaller growth wins, the
        // width-based one on a tie.
        const int32_t fromHeight = std::max(contentHeight, child.minHeight);
        const int32_t widthA = SaturateInt32(YLayout::PlasticLength(child, fromHeight, 1));
        const int32_t fromWidth = std::max(contentWidth, child.minWidth);
        const int32_t heightB = SaturateInt32(YLayout::PlasticLength(child, fromWidth, 0));
        // Growth is the sum of what both axes exceed the content by. For content and child minimum
        // of 100 by 50, where height 50 needs width 180 and width 100 needs height 90, the growths
        // are 80 and 40, so 100 by 90 is taken.
        const int64_t growthA = int64_t(std::max(0, widthA - contentWidth)) + std::max(0, fromHeight - contentHeight);
        const int64_t growthB = int64_t(std::max(0, fromWidth - contentWidth)) + std::max(0, heightB - contentHeight);
        if (growthA < growthB)
        {
            childWidth = widthA;
            childHeight = fromHeight;
        }
        else
        {
            childWidth = fromWidth;
            childHeight = heightB;
        }
    }
    else
    {
        childWidth = std::max(contentWidth, child.IsCollapsed() ? child.collapsedWidth : child.minWidth);
        childHeight = std::max(contentHeight, child.IsCollapsed() ? child.collapsedHeight : child.minHeight);
    }
    // The child's border lies on both sides of it, so it counts twice per axis.
    contentWidth = childWidth + 2 * child.effectiveBorderX;
    contentHeight = childHeight + 2 * child.effectiveBorderY;
}

// Does nothing until the window has been laid out, because the first RelayoutWindow covers the
// whole tree anyway. A window control runs the full relayout; another control only gets its
// geometry and that of its children renewed, without measuring minimum sizes.
void YControl::UpdateLayout()
{
    YControl* const window = windowControl;
    if (!window || !window->HasFlag(Flag::LaidOut))
        return;
    if (IsWindowControl())
    {
        RelayoutWindow();
    }
    else if (IsVisible())
    {
        Invalidate();
        UpdateGeometryTree();
    }
}

void YControl::InvalidateLayout()
{
    // Without the reset an automatic size could not shrink: ApplyAutoSize takes max(300, 200) =
    // 300 for an old width of 300 and a new minimum of 200, but max(0, 200) = 200 after it.
    if (HasFlag(Flag::AutoSize))
        width = height = 0;
    if (!windowControl || !windowControl->HasFlag(Flag::LaidOut))
    {
        Layout();
        return;
    }
    SetFlag(Flag::LayoutValid, false);
    UpdateLayout();
}

// Searches the whole subtree and resets the automatic sizes of client-layout controls, so the next
// pass can make them smaller. The fields are written directly, since SetSize would start geometry
// updates in a laid-out window.
void YControl::ClearClientLayoutSizes()
{
    if (HasFlag(Flag::ClientLayout) && HasFlag(Flag::AutoSize))
        width = height = 0;
    for (YControl* child : children)
        child->ClearClientLayoutSizes();
}

void YControl::EndHoverAndChain()
{
    EndHover();
    if (windowControl)
        windowControl->focusChild = nullptr;
}

// Only prepares the control: LayoutValid is off afterwards, and the measuring is left to a later
// relayout.
void YControl::ReleaseForRelayout()
{
    EndHoverAndChain();
    if (YWin32WindowSystem* system = GetWindowSystem())
        system->ForgetLayoutState(this);
    UpdateStyle();
    ClearClientLayoutSizes();
    SetFlag(Flag::LayoutValid, false);
}

// Scales the shown size by the quotient of the scales and cuts off fractions: 101 going from scale
// 1.0 to 1.5 becomes 151. oldScale must not be 0. The old size is read before anything changes, as
// SizeChanged reports it at the end.
void YControl::Rescale(double oldScale, double newScale)
{
    EndHoverAndChain();
    ReleaseStyleData();
    int32_t oldWidth = 0;
    int32_t oldHeight = 0;
    GetCollapseAwareSize(oldWidth, oldHeight);
    const double factor = newScale / oldScale;
    const int32_t newWidth = int32_t(oldWidth * factor);
    const int32_t newHeight = int32_t(oldHeight * factor);
    if (HasFlag(Flag::HasNativeWindow))
        if (YWin32WindowSystem* system = GetWindowSystem())
        {
            // The position is read back from the native window, so that the relayout below does
            // not place the window at older coordinates. An empty rectangle leaves the position as
            // it is.
            YRect screen;
            system->GetWindowScreenRect(screen, this);
            if (!screen.IsEmpty())
                SetPosition(screen.left, screen.top);
        }
    width = newWidth;
    height = newHeight;
    SetFlag(Flag::LayoutValid, false);
    UpdateLayout();
    SizeChanged(oldWidth, oldHeight, newWidth, newHeight);
}

// ---------------------------------------------------------------------------------------
// Geometry

YRect YControl::GetVisibleRect() const
{
    // A window control is clipped by no parent, so its rectangle comes straight from its current
    // size, and is right even before any geometry update. Other controls return what
    // ComputeVisibleRect last stored, in their own coordinates.
    if (!IsWindowControl())
        return visibleRect;
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    GetCollapseAwareSize(shownWidth, shownHeight);
    return YRect{0, 0, shownWidth - 1, shownHeight - 1};
}

// Only stores the values; they show in GetRectInParent, and so in the window coordinates from the
// next geometry update on. ignore matters just for client-layout controls.
void YControl::SetOffset(int32_t newX, int32_t newY, bool ignore)
{
    offsetX = newX;
    offsetY = newY;
    ignoreOffset = ignore;
}

// A ratio above 0 makes PlaceInRect stretch the control along that axis. Under RatioFromMinimum
// the next layout pass overwrites both values.
void YControl::SetLayoutRatio(int32_t ratioX, int32_t ratioY)
{
    layoutRatioX = ratioX;
    layoutRatioY = ratioY;
}

void YControl::SetLayoutBorder(int32_t borderX, int32_t borderY)
{
    layoutBorderX = borderX;
    layoutBorderY = borderY;
}

// Overlay controls stay put when an offset is set, and so do client-layout controls that ignore
// it. Elsewhere x 10 with offset -30 and width 50 gives the edges -20 and 29.
YRect YControl::GetRectInParent() const
{
    int64_t left = x;
    int64_t top = y;
    const bool withOffset = !HasFlag(Flag::OverlayControl) && !(HasFlag(Flag::ClientLayout) && ignoreOffset);
    if (withOffset)
    {
        left += offsetX;
        top += offsetY;
    }
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    GetCollapseAwareSize(shownWidth, shownHeight);
    // Edges saturate: a huge control at a far position must not wrap round.
    return YRect{SaturateInt32(left), SaturateInt32(top), SaturateInt32(left + shownWidth - 1),
                 SaturateInt32(top + shownHeight - 1)};
}

// The parent must have been updated before, because the window coordinates and the clipping build
// on its values. Within the control the placement has to precede the visible rectangle, which is
// cut from the rectangles it sets.
void YControl::UpdateGeometry()
{
    UpdateLayoutBorders();
    GetLook().AttachCaptionPanel(*this);
    if (YWindowPainter* painter = GetPainterOfWindow())
        painter->OnStyleAttach(*this);
    SetFlag(Flag::GeometryDone, true);
    UpdatePlacement();
    ComputeVisibleRect();
}

void YControl::UpdatePlacement()
{
    if (!IsVisible())
        return;
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    GetCollapseAwareSize(shownWidth, shownHeight);
    YStyleInterface& look = GetLook();
    look.GetContentRects(*this, shownWidth, shownHeight, controlRect, clientRect);
    // Keeps the client area as it was before the layouts take their parts; ComputeVisibleRect
    // clips the children outside the client-layout slot with it.
    outerClientRect = clientRect;
    if (IsWindowControl())
    {
        windowX = windowY = 0;
    }
    else if (parent)
    {
        const YRect inParent = GetRectInParent();
        windowX = SaturateInt32(int64_t(parent->windowX) + inParent.left);
        windowY = SaturateInt32(int64_t(parent->windowY) + inParent.top);
    }
    // The collapsed sizes must be current before the layouts arrange these children below.
    for (YControl* child : children)
        if (child->IsCollapsed())
            look.GetCollapsedSize(*child, child->collapsedWidth, child->collapsedHeight);
    // Each layout takes its share and returns what is left for the next, so the order of the
    // layouts decides who gets space first. The client-layout child receives the remainder.
    for (YLayout* layout : layouts)
        clientRect = layout->Arrange(*this, clientRect);
    controlRect.left = std::max(controlRect.left, clientRect.left);
    controlRect.top = std::max(controlRect.top, clientRect.top);
    controlRect.right = std::min(controlRect.right, clientRect.right);
    controlRect.bottom = std::min(controlRect.bottom, clientRect.bottom);
    if (clientLayoutControl)
        clientLayoutControl->PlaceInRect(clientRect);
}

// Clips the control by its parent and shifts the result into its own coordinates. A child from 50
// to 149 in a parent visible up to 119 shows 50 to 119, stored as 0 to 69. Overlays may leave the
// client area, but not the parent's visible rectangle.
void YControl::ComputeVisibleRect()
{
    if (IsWindowControl() || !parent)
    {
        visibleRect = GetVisibleRect();
        return;
    }
    const YRect inParent = GetRectInParent();
    YRect shown = inParent;
    if (!HasFlag(Flag::OverlayControl))
        shown = YRectIntersection(shown, parent->clientLayoutControl == this ? parent->clientRect : parent->outerClientRect);
    shown = YRectIntersection(shown, parent->GetVisibleRect());
    visibleRect = shown.IsEmpty() ? YRect() : YRectOffset(shown, -inParent.left, -inParent.top);
}

// Places one axis in the cell from first to last, both included. In a cell from 0 to 99 with
// border 5 and length 20, placement bit 1 gives position 5, bit 2 gives 75 and neither bit gives
// 40, as centring ignores the border. Stretching gives position 5 and length 90, and is the only
// case that changes length.
void YControl::PlaceAxis(int32_t first, int32_t last, int32_t border, bool stretches, uint8_t placement,
                         int32_t& position, int32_t& length) const
{
    // In 64 bits: cells and borders from descriptions may span the whole 32-bit range.
    const int64_t cell = int64_t(last) - first + 1;
    int64_t start = 0;
    if (stretches)
    {
        start = int64_t(first) + border;
        length = SaturateInt32(std::max<int64_t>(0, cell - 2 * int64_t(border)));
    }
    else if (placement & 1)
        start = int64_t(first) + border;
    else if (placement & 2)
        start = int64_t(last) + 1 - border - length;
    else
        start = first + (cell - length) / 2;
    position = SaturateInt32(start);
}

// Chooses among three ways: keep the proportions when both ratio flags are set, align by
// layoutPlacement when neither is, and fill the rectangle otherwise. One ratio flag alone
// therefore means filling.
void YControl::PlaceInRect(const YRect& rect)
{
    const int32_t bx = effectiveBorderX;
    const int32_t by = effectiveBorderY;
    const bool saveX = HasFlag(Flag::LayoutSaveRatioX);
    const bool saveY = HasFlag(Flag::LayoutSaveRatioY);
    const auto fill = [&] {
        PlaceAxis(rect.left, rect.right, bx, true, 0, x, width);
        PlaceAxis(rect.top, rect.bottom, by, true, 0, y, height);
    };
    if (saveX && saveY)
    {
        // Without a positive minimum size there are no proportions to keep, and the divisions
        // below would have a zero divisor.
        if (minWidth <= 0 || minHeight <= 0)
        {
            fill();
        }
        else
        {
            // The aspect ratio of the minimum size, centred.
            const int64_t areaWidth = int64_t(rect.right) - rect.left + 1 - 2 * int64_t(bx);
            const int64_t areaHeight = int64_t(rect.bottom) - rect.top + 1 - 2 * int64_t(by);
            // The smaller product marks the axis that limits the size. For a minimum of 100 by 50
            // in an area of 300 by 100 the products are 15000 and 10000, so the control becomes
            // 10000 / 50 = 200 wide and 10000 / 100 = 100 high. A negative area counts as 0.
            const int64_t k = std::max<int64_t>(0, std::min(areaWidth * minHeight, areaHeight * minWidth));
            width = int32_t(k / minHeight);
            height = int32_t(k / minWidth);
            x = SaturateInt32(std::max((int64_t(rect.left) + rect.right) / 2 - (width + 1) / 2, int64_t(rect.left) + bx));
            y = SaturateInt32(std::max((int64_t(rect.top) + rect.bottom) / 2 - (height + 1) / 2, int64_t(rect.top) + by));
        }
    }
    else if (!saveX && !saveY && layoutPlacement != PlacementFill)
    {
        const bool plastic = HasFlag(Flag::Plastic);
        int32_t placedWidth = IsCollapsed() ? std::max(width, collapsedWidth) : width;
        int32_t placedHeight = IsCollapsed() ? collapsedHeight : height;
        PlaceAxis(rect.left, rect.right, bx, layoutRatioX > 0 || plastic, layoutPlacement, x, placedWidth);
        // The vertical placement uses the next two bits, shifted down so that PlaceAxis can test
        // the same ones.
        PlaceAxis(rect.top, rect.bottom, by, layoutRatioY > 0 || plastic, uint8_t(layoutPlacement >> 2), y,
                  placedHeight);
        width = placedWidth;
        // A collapsed control's height stays its own: the collapsed one is not stored.
        if (!IsCollapsed() || layoutRatioY > 0 || plastic)
            height = placedHeight;
    }
    else
    {
        fill();
    }
    if (parent)
    {
        // The position has just changed, so the window coordinates are derived anew here.
        const YRect inParent = GetRectInParent();
        windowX = SaturateInt32(int64_t(parent->windowX) + inParent.left);
        windowY = SaturateInt32(int64_t(parent->windowY) + inParent.top);
    }
}

// Works from the parent down, because each child's geometry reads the finished rectangles of its
// parent. Hidden subtrees are skipped and keep their old values.
void YControl::UpdateGeometryTree()
{
    if (!windowControl || !windowControl->HasFlag(Flag::LaidOut))
        return;
    UpdateGeometry();
    for (YControl* child : children)
        if (child->IsVisible())
            child->UpdateGeometryTree();
}

// Measures the window if its layout is no longer valid, settles its state and position, then
// updates the geometry and the native window. RelayoutRunning stops calls that come back here
// during the measuring phase.
void YControl::RelayoutWindow()
{
    if (HasFlag(Flag::RelayoutRunning))
        return;
    // While LaidOut is off, SetSize and UpdateLayout calls made during the pass only store values
    // instead of starting another relayout.
    SetFlag(Flag::LaidOut, false);
    SetFlag(Flag::RelayoutRunning, true);
    YWin32WindowSystem* const system = HasFlag(Flag::HasNativeWindow) ? GetWindowSystem() : nullptr;
    if (system)
        system->UpdateDpiScale(this);
    if (controlType != 1 && controlType != 2 && controlType != MenuControlType)
        controlType = 2;
    bool stateFileReadNow = false;
    // The state file is read once per window, and before the measuring, so what it loads can take
    // part in this pass.
    if (HasFlag(Flag::AutoSaveState) && !stateFileRead)
    {
        LoadStateFile();
        stateFileRead = true;
        stateFileReadNow = true;
    }
    // Remembered to find out below whether the style was exchanged during the pass; its
    // measurements would then be outdated.
    YStyleInterface* const styleTaken = GetStyle();
    if (IsCollapsed())
        GetLook().GetCollapsedSize(*this, collapsedWidth, collapsedHeight);
    BuildTabOrder();
    // A window whose minimum is automatic on neither axis, as after SetFixedSize, skips the
    // measuring.
    if (!HasFlag(Flag::LayoutValid) && (HasFlag(Flag::AutoMinimalSizeX) || HasFlag(Flag::AutoMinimalSizeY)))
    {
        ClearClientLayoutSizes();
        Layout();
        SetFlag(Flag::LayoutValid, true);
        if (HasFlag(Flag::PlasticAxesDecideResizing))
        {
            const uint8_t axes = GetPlasticAxes();
            SetFlag(Flag::ResizableX, axes & 1);
            SetFlag(Flag::ResizableY, axes & 2);
        }
    }
    SetFlag(Flag::LaidOut, true);
    // A maximized window stays maximized only with display flag 0x02, not collapsed and resizable
    // on both axes. Otherwise it is restored, and a drag in progress ends with it.
    if (system && system->IsMaximized(this) &&
        !((displayFlags & 0x02) && !IsCollapsed() && HasFlag(Flag::ResizableX) && HasFlag(Flag::ResizableY)))
    {
        system->SetMouseCapture(this, false);
        system->Restore(this);
        dragBorders = 0;
        SetFlag(Flag::WindowDragActive, false);
    }
    if (HasFlag(Flag::MoveToScreenCenter))
    {
        // A position loaded in this very pass takes precedence over centring. The request is
        // cleared either way, so later relayouts do not move the window.
        if (!(stateFileReadNow && HasFlag(Flag::StateLoaded)))
            CentreInWorkArea();
        SetFlag(Flag::MoveToScreenCenter, false);
    }
    // Must be off before the repeated call, which would otherwise return at once, and before
    // UpdateNativeWindowRect, which may have to relayout for a changed size.
    SetFlag(Flag::RelayoutRunning, false);
    if (GetStyle() != styleTaken)
    {
        RelayoutWindow();
        return;
    }
    UpdateGeometryTree();
    Invalidate();
    if (system)
        UpdateNativeWindowRect();
    RefreshHover();
}

void YControl::CentreInWorkArea()
{
    YRect area;
    YWin32WindowSystem* const system = GetWindowSystem();
    if (system)
        system->GetWorkArea(area, ownerWindow);
    else
        GetWorkArea(area);
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    GetCollapseAwareSize(shownWidth, shownHeight);
    // Centres by whole pixels: a window 800 wide in an area from 0 to 1919 gets 959 - 400 = 559.
    SetPosition(std::max(0, (area.left + area.right) / 2 - shownWidth / 2),
                std::max(0, (area.top + area.bottom) / 2 - shownHeight / 2));
    if (system && HasFlag(Flag::HasNativeWindow))
        system->SetPosition(this, YPoint{x, y});
}

void YControl::ShowWindow()
{
    YWin32WindowSystem* const system = GetWindowSystem();
    if (!system || !HasFlag(Flag::HasNativeWindow))
        return;
    SetFlag(Flag::ShowPending, true);
    SetFlag(Flag::Visible, true);
    YControl* const window = windowControl;
    {
        // LaidOut is off only while the native position is taken over and then gets its former
        // value back, so the test below still sees whether the window had been laid out.
        const bool laidOut = window->HasFlag(Flag::LaidOut);
        window->SetFlag(Flag::LaidOut, false);
        YRect screen;
        system->GetWindowScreenRect(screen, this);
        if (!screen.IsEmpty())
            SetPosition(screen.left, screen.top);
        window->SetFlag(Flag::LaidOut, laidOut);
    }
    if (!window->HasFlag(Flag::LaidOut) || IsWindowControl())
    {
        RelayoutWindow();
    }
    else if (IsVisible())
    {
        Invalidate();
        UpdateGeometryTree();
    }
    if (!window->focusedControl)
    {
        // Without a focused control the first one that can take the focus gets it, searched from
        // here along the tab order. The search ends at the end of the chain or when it comes round
        // to this control.
        YControl* candidate = this;
        do
        {
            if (candidate->CanTakeFocus())
            {
                candidate->SetFocus();
                break;
            }
            candidate = candidate->nextInTabOrder;
        } while (candidate && candidate != this);
    }
    system->Show(this);
    // Iterates over a copy, so that showing a window may change the list. Every owned window
    // activates itself as it shows, hence this window's own activation comes last.
    YArray<YControl*> owned(ownedWindows);
    for (YControl* ownedWindow : owned)
        if (ownedWindow->HasFlag(Flag::ShowPending))
            ownedWindow->ShowWindow();
    ActivateWindow();
}

void YControl::SetCollapsed(bool value)
{
    if (*collapsed == value)
        return;
    *collapsed = value;
    NotifyChange();
    YControl* const window = windowControl;
    if (!window || !window->HasFlag(Flag::LaidOut))
        return;
    if (IsWindowControl())
    {
        SetFlag(Flag::LayoutValid, false);
        RelayoutWindow();
        if (HasFlag(Flag::HasNativeWindow))
            UpdateNativeWindowRect();
        return;
    }
    // The window's size before the change serves both directions: as the base to shrink from when
    // collapsing, and for comparison when expanding.
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;
    window->GetCollapseAwareSize(windowWidth, windowHeight);
    if (value)
    {
        // Collapsing gives back what expanding this control had added to the window.
        int32_t shrunkWidth = windowWidth;
        int32_t shrunkHeight = windowHeight;
        // With a width of 300 and a collapsed width of 100 the window gives back 200, but only on
        // an axis that had grown. The size is set before the relayout, since an automatic size
        // alone would keep the larger one.
        if (grewWindowX)
            shrunkWidth -= std::max(0, width - collapsedWidth);
        if (grewWindowY)
            shrunkHeight -= std::max(0, height - collapsedHeight);
        window->width = shrunkWidth;
        window->height = shrunkHeight;
    }
    window->SetFlag(Flag::LayoutValid, false);
    window->RelayoutWindow();
    if (window->HasFlag(Flag::HasNativeWindow))
        window->UpdateNativeWindowRect();
    if (!value)
    {
        int32_t grownWidth = 0;
        int32_t grownHeight = 0;
        window->GetCollapseAwareSize(grownWidth, grownHeight);
        // Compared after the relayout, so space the window already had is not taken away by the
        // next collapse.
        grewWindowX = grownWidth > windowWidth;
        grewWindowY = grownHeight > windowHeight;
    }
}

// Measures at once, without touching the rest of the window: LaidOut is off meanwhile and is put
// back afterwards. With grow the control ends no smaller than it was; without it an automatic size
// may shrink to the new minimum.
void YControl::RelayoutKeepSize(bool grow)
{
    int32_t keptWidth = 0;
    int32_t keptHeight = 0;
    GetCollapseAwareSize(keptWidth, keptHeight);
    if (HasFlag(Flag::AutoSize))
        width = height = 0;
    SetFlag(Flag::LayoutValid, false);
    YControl* const window = windowControl ? windowControl : this;
    const bool laidOut = window->HasFlag(Flag::LaidOut);
    window->SetFlag(Flag::LaidOut, false);
    Layout();
    if (grow)
        SetSize(std::max(width, keptWidth), std::max(height, keptHeight));
    window->SetFlag(Flag::LaidOut, laidOut);
}

// Takes effect when a window's native rectangle is next updated; existing windows are not resized
// here.
void YControl::SetWindowSizeGrid(int32_t grid)
{
    windowSizeGrid.store(grid, std::memory_order_relaxed);
}

void YControl::UpdateNativeWindowRect()
{
    // A refused entry leaves everything as it is. After a successful one the function must reach
    // LeaveWindowUpdate, so no early return may be added in between.
    if (!TryEnterWindowUpdate())
        return;
    YWin32WindowSystem* const system = HasFlag(Flag::HasNativeWindow) ? GetWindowSystem() : nullptr;
    if (system)
    {
        int32_t oldWidth = 0;
        int32_t oldHeight = 0;
        GetCollapseAwareSize(oldWidth, oldHeight);
        YRect rect{x, y, x + oldWidth - 1, y + oldHeight - 1};
        YRect area;
        system->GetWorkArea(area, this);
        // Only a window larger than the work area is fitted. One that would fit but lies partly
        // outside keeps its position.
        if (area.GetWidth() < rect.GetWidth() || area.GetHeight() < rect.GetHeight())
            rect = FitIntoArea(rect.left, rect.top, rect.GetWidth(), rect.GetHeight(), area);
        const int32_t grid = windowSizeGrid.load(std::memory_order_relaxed);
        int32_t newWidth = rect.GetWidth();
        int32_t newHeight = rect.GetHeight();
        if (grid >= 2)
        {
            // Rounds up to a multiple of the grid: with 8, a width of 101 becomes 108 / 8 * 8 =
            // 104.
            newWidth = (newWidth + grid - 1) / grid * grid;
            newHeight = (newHeight + grid - 1) / grid * grid;
        }
        // The fields are written only on a real change, because for a collapsed window the size
        // read above is not the one in width and height.
        if (newWidth != oldWidth || newHeight != oldHeight)
        {
            width = newWidth;
            height = newHeight;
        }
        x = rect.left;
        y = rect.top;
        system->SetRect(this, YRect{x, y, x + newWidth - 1, y + newHeight - 1});
        SizeChanged(oldWidth, oldHeight, newWidth, newHeight);
        // The layout was made for the old size, so a size changed by fitting or rounding needs
        // another pass.
        if ((newWidth != oldWidth || newHeight != oldHeight) && HasFlag(Flag::LaidOut))
            RelayoutWindow();
    }
    LeaveWindowUpdate();
}

// ---------------------------------------------------------------------------------------
// Visibility, captions and sizes

bool YControl::IsShown() const
{
    for (const YControl* control = this; control; control = control->parent)
        if (!control->IsVisible())
            return false;
    return true;
}

bool YControl::SetVisible(bool on)
{
    if (IsVisible() == on)
        return false;
    // Read before the flag changes; afterwards it could no longer tell whether the control had
    // been on display, which decides about the Hidden event.
    const bool wasShown = IsShownWithSize();
    SetFlag(Flag::Visible, on);
    if (linkedControl)
        linkedControl->SetFlag(Flag::Visible, on);
    if (!on && wasShown)
        NotifyHidden();
    YControl* const window = windowControl;
    if (!window || !window->HasFlag(Flag::LaidOut))
        return true;
    if (!on)
        MoveFocusAway();
    if (!parent)
    {
        Invalidate();
        return true;
    }
    // A parent that is not on display is left alone, as there is nothing to rearrange on screen.
    if (parent->IsShownWithSize())
        parent->UpdateLayout();
    return true;
}

// Tells the painter and then the control itself, and goes on through the visible children.
// Children that were already hidden disappear from nothing and get no event.
void YControl::NotifyHidden()
{
    if (YWindowPainter* painter = GetPainterOfWindow())
        painter->OnControlHidden(*this);
    YControlEvent hidden;
    hidden.Control = windowControl;
    hidden.Type = YControlEventType::Hidden;
    DispatchEvent(hidden);
    for (YControl* child : children)
        if (child->IsVisible())
            child->NotifyHidden();
}

void YControl::SetCaption(const YString& text, int32_t type)
{
    captionContent = YItemContentRef();
    if (type == captionType && text.GetLength() == caption.GetLength() &&
        text.CompareNoCase(0, caption.View(), 0, text.GetLength()) == 0)
        return;
    caption = text;
    captionType = type;
    if (IsWindowControl() && HasFlag(Flag::HasNativeWindow))
        if (YWin32WindowSystem* system = GetWindowSystem())
            system->UpdateTitle(this);
    UpdateLayout();
}

void YControl::SetCaptionType(int32_t type)
{
    captionType = type;
    UpdateLayout();
}

// Stores the size without regard to the minimum; Resize is the one that respects it. A window
// control is laid out for the new size and, with a native window, limited to the work area.
void YControl::SetSize(int32_t newWidth, int32_t newHeight)
{
    if (newWidth == width && newHeight == height)
        return;
    width = newWidth;
    height = newHeight;
    YControl* const window = windowControl;
    if (IsWindowControl())
    {
        if (HasFlag(Flag::LaidOut))
            RelayoutWindow();
        YWin32WindowSystem* const system = HasFlag(Flag::HasNativeWindow) ? GetWindowSystem() : nullptr;
        if (!system)
            return;
        YRect area;
        system->GetWorkArea(area, this);
        width = std::min(width, area.GetWidth());
        height = std::min(height, area.GetHeight());
        if (HasFlag(Flag::LaidOut))
            UpdateNativeWindowRect();
    }
    else if (window && window->HasFlag(Flag::LaidOut))
    {
        // A client-layout child gets its size from the parent's remaining rectangle, so the
        // parent's geometry is run again. For other children a repaint is enough.
        if (parent && parent->clientLayoutControl == this)
        {
            parent->UpdateGeometryTree();
            parent->Invalidate();
        }
        else
        {
            Invalidate();
        }
    }
}

// The flags change before SetSize, because that may relayout the window at once, and the pass
// would otherwise compute its own minimum and resizability.
void YControl::SetFixedSize(int32_t newWidth, int32_t newHeight)
{
    SetFlag(Flag::AutoMinimalSizeX, false);
    SetFlag(Flag::AutoMinimalSizeY, false);
    SetFlag(Flag::FixedMinimum, true);
    SetFlag(Flag::ResizableX, false);
    SetFlag(Flag::ResizableY, false);
    SetFlag(Flag::PlasticAxesDecideResizing, false);
    SetSize(newWidth, newHeight);
    minWidth = newWidth;
    minHeight = newHeight;
}

// A size of 0 or less on either axis asks for the minimum. Otherwise each axis is raised to its
// minimum: 50 by 400 with a minimum of 100 by 100 gives 100 by 400. A collapsed control keeps its
// stored size but is still updated.
void YControl::Resize(int32_t newWidth, int32_t newHeight)
{
    if (newWidth <= 0 || newHeight <= 0)
    {
        width = minWidth;
        height = minHeight;
    }
    else
    {
        if (newWidth == width && newHeight == height)
            return;
        if (!IsCollapsed())
        {
            width = std::max(newWidth, minWidth);
            height = std::max(newHeight, minHeight);
        }
    }
    UpdateLayout();
}

// Gives the work area in unscaled units: 1920 pixels at scale 1.5 are 1280.
void YControl::GetScreenSize(int32_t& screenWidth, int32_t& screenHeight) const
{
    YRect area;
    double scale = 1.0;
    YWin32WindowSystem* const system = GetWindowSystem();
    if (system)
    {
        system->GetWorkArea(area, windowControl);
        scale = system->GetScale(windowControl);
    }
    else
    {
        GetWorkArea(area);
    }
    // Written as a negation so that a scale that is not a number is replaced too, like 0 and
    // negative ones.
    if (!(scale > 0))
        scale = 1.0;
    screenWidth = int32_t(std::lround(area.GetWidth() / scale));
    screenHeight = int32_t(std::lround(area.GetHeight() / scale));
}

// Looks for a size of flowing content with agreeable proportions by narrowing in between two
// candidates: a starts from the content's own width, b from the shorter side of the screen.
// Plastic is on only while the sizes are being probed.
void YControl::AdaptPlasticSize(int32_t& minimumWidth, int32_t& minimumHeight)
{
    struct Size
    {
        int32_t w = 0;
        int32_t h = 0;
    };
    SetFlag(Flag::Plastic, true);
    const auto heightFor = [this](int32_t w) { return ComputePlasticSize(w, 0); };
    const auto widthFor = [this](int32_t h) { return ComputePlasticSize(h, 1); };
    Size a;
    int32_t ignored = 0;
    a.w = minimumWidth;
    GetContentExtent(a.w, ignored);
    a.h = heightFor(a.w);

    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    GetScreenSize(screenWidth, screenHeight);
    screenHeight = std::max(screenHeight, 1);
    const int32_t m = std::max(1, std::min(screenWidth, screenHeight));
    // The wanted quotient of width to height, at most 1: a screen of 1920 by 1080 gives 1, a
    // square, and one of 1080 by 1920 gives 0.5625.
    const double ratio = double(m) / screenHeight;
    Size b;
    b.h = heightFor(GetLook().OuterToContent(*this, 0, m));
    b.w = widthFor(b.h);
    for (int32_t step = 0; step < 4; ++step)
    {
        Size middle;
        // Turns the mean height into a trial width by the ratio: heights of 600 and 200 at ratio 1
        // try a width of 400.
        middle.h = heightFor(int32_t(std::lround((a.h + b.h) * ratio) / 2));
        middle.w = widthFor(middle.h);
        // A trial that lands on the width of either end brings nothing new, so the mean of the two
        // widths is tried instead.
        if (middle.w == a.w || middle.w == b.w)
        {
            middle.h = heightFor((a.w + b.w) / 2);
            middle.w = widthFor(middle.h);
        }
        const auto deviation = [ratio](const Size& size) {
            // 1 is a perfect match, and quotients below 1 are inverted so that too wide and too
            // tall weigh alike: 200 high by 400 wide and 400 high by 200 wide both give 2 at ratio
            // 1.
            const double d = size.h * ratio / std::max(size.w, 1);
            return d > 0 && d < 1 ? 1 / d : d;
        };
        if (deviation(a) > deviation(b))
            a = middle;
        else
            b = middle;
    }
    SetFlag(Flag::Plastic, false);
    // The result can only raise the minimum that came in, never lower it.
    minimumWidth = std::max(minimumWidth, b.w);
    minimumHeight = std::max(minimumHeight, b.h);
}
