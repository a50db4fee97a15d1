#include "controls/YOrderControl.h"

#include "controls/YOrderGeometry.h"
#include "core/YEventDispatcher.h"
#include "core/YException.h"
#include "core/YSaturate.h"
#include "graphics/YColorHSV.h"
#include "graphics/YControlDrawer.h"
#include "graphics/YDrawer.h"
#include "graphics/YShape.h"
#include "gui/YControlEvent.h"
#include "params/YMultiParameter.h"
#include "params/YParameter.h"
#include "params/YValueObject.h"
#include "platform/YWindowMessages.h"
#include "plugin/YAudioPlugin.h"

#include <algorithm>
#include <array>
#include <span>

namespace
{
// Holds the control's backdrop switch on while an item paints and gives it back after.
class BackdropGuard
{
public:
    explicit BackdropGuard(YControl& control) : control(control), was(control.HasBackdrop())
    {
        control.SetBackdrop(true);
    }
    ~BackdropGuard() { control.SetBackdrop(was); }
    BackdropGuard(const BackdropGuard&) = delete;
    BackdropGuard& operator=(const BackdropGuard&) = delete;

private:
    YControl& control;
    bool was;
};

constexpr bool IsGrey(YColor colour)
{
    return colour.GetRed() == colour.GetGreen() && colour.GetGreen() == colour.GetBlue();
}

// A switch is on from the middle of its range up.
bool IsOn(const YParameter& itemSwitch) { return itemSwitch.GetNormalized() >= 0.5; }
} // namespace

YOrderControl::YOrderControl(YControl* parent, const YString& identifier, YValueObject* orderValue)
    : YValueControl(parent, identifier), orderValue(orderValue)
{
    SetControlType(5);
    SetFlag(Flag::RepaintOnMouseState, true);
}

void YOrderControl::SetItemCount(int32_t n)
{
    orderRecord.SetItemCount(n);
    if (GetItemCount() > n)
        items.resize(size_t(n));
}

void YOrderControl::AddItem(const YItemContentRef& content, YColor colour)
{
    if (GetItemCount() >= orderRecord.GetCount())
        throw YException(YString("The order control has no place for another item."), YErrorInvalidArgument);
    Item item;
    item.content = content;
    item.content.GetForWriting()->alignment = 0;
    item.colour = colour;
    items.push_back(std::move(item));
}

YParameter* YOrderControl::GetItemSwitch(int32_t itemIndex) const
{
    return itemIndex >= 0 && itemIndex < int32_t(itemSwitches.size()) ? itemSwitches[size_t(itemIndex)] : nullptr;
}

void YOrderControl::RepaintOnChange(YParameter& parameter)
{
    parameter.ValueChangedAsync.SubscribeUnique(this, &YOrderControl::OnWatchedParameterChanged);
}

void YOrderControl::OnWatchedParameterChanged(YParameterEventArgs& /*args*/)
{
    Invalidate();
}

void YOrderControl::UpdateFromValue()
{
    if (orderValue)
        orderRecord.SetFromValue(orderValue->GetNormalized());
}

void YOrderControl::SetCurrentItem(const YValueBinding<int32_t>& assignment, bool notify)
{
    if (!currentPosition.Assign(assignment))
        return;
    const int32_t last = std::max(orderRecord.GetCount() - 1, 0);
    currentPosition.Set(std::clamp(currentPosition.Get(), 0, last));
    UpdateLayout();
    if (notify)
        PostChange();
}

void YOrderControl::PostChange()
{
    YControlEventArgs changed;
    changed.Control = this;
    OnChange.Post(&GlobalEventDispatcher(), changed);
}

bool YOrderControl::IsItemEnabled(int32_t position)
{
    const YParameter* itemSwitch = GetItemSwitch(ItemAt(position));
    return !itemSwitch || IsOn(*itemSwitch);
}

bool YOrderControl::SetItemEnabled(int32_t position, bool on)
{
    const int32_t itemIndex = ItemAt(position);
    if (itemIndex < 0 || itemIndex >= int32_t(itemSwitches.size()))
        return false;
    YParameter* itemSwitch = itemSwitches[size_t(itemIndex)];
    if (!itemSwitch)
        return true;
    if (IsOn(*itemSwitch) == on)
        return false;
    itemSwitch->SetNormalized(on ? 1.0 : 0.0);
    itemSwitch->SetChanged(true, false, true);
    if (owner)
    {
        for (int32_t i = 0; i < owner->GetMultiParameterCount(); ++i)
            if (YMultiParameter* multiParameter = owner->GetMultiParameter(i))
                multiParameter->UpdateControls();
        owner->UpdateEditorLayout();
    }
    return true;
}

int32_t YOrderControl::ItemAt(int32_t position) const
{
    if (position < 0 || position >= orderRecord.GetCount())
        return -1;
    const int32_t itemIndex = orderRecord.GetItem(position);
    return itemIndex < GetItemCount() ? itemIndex : -1;
}

int32_t YOrderControl::HitPosition(int32_t coordinate) const
{
    for (int32_t p = 0; p < orderRecord.GetCount(); ++p)
    {
        const int32_t itemIndex = ItemAt(p);
        if (itemIndex < 0)
            continue;
        const YRect& rect = items[size_t(itemIndex)].rect;
        const int32_t first = IsVertical() ? rect.top : rect.left;
        const int32_t last = IsVertical() ? rect.bottom : rect.right;
        if (coordinate >= first && coordinate <= last)
            return p;
    }
    return -1;
}

void YOrderControl::ArrangeItems()
{
    YStyleInterface& look = GetLook();
    const int32_t gap = IsVertical() ? look.ScaleY(spacing) : look.ScaleX(spacing);
    std::array<YRect, YOrderRecord::MaxItems> rects{};
    const int32_t count = orderRecord.GetCount();
    YOrderGeometry::ArrangeItems(GetControlRect(), gap, IsVertical(), std::span(rects.data(), size_t(count)));
    for (int32_t p = 0; p < count; ++p)
        if (const int32_t itemIndex = ItemAt(p); itemIndex >= 0)
            items[size_t(itemIndex)].rect = rects[size_t(p)];
}

void YOrderControl::PaintContents(YDrawer& drawer)
{
    if (items.empty())
        return;
    UpdateFromValue();
    ArrangeItems();
    const int32_t current = GetCurrentItem();
    for (int32_t p = 0; p < orderRecord.GetCount(); ++p)
    {
        const int32_t itemIndex = ItemAt(p);
        if (p != current && itemIndex >= 0 && !items[size_t(itemIndex)].rect.IsEmpty())
            PaintItem(drawer, p, itemIndex, items[size_t(itemIndex)].rect, false);
    }
    const int32_t currentIndex = ItemAt(current);
    if (currentIndex < 0)
        return;
    YRect rect = items[size_t(currentIndex)].rect;
    if (dragPosition >= 0)
        rect = YOrderGeometry::PlaceDragged(rect, dragPosition, GetControlRect(), IsVertical());
    if (!rect.IsEmpty())
        PaintItem(drawer, current, currentIndex, rect, true);
}

void YOrderControl::PaintItem(YDrawer& drawer, int32_t position, int32_t itemIndex, const YRect& rect, bool current)
{
    Item& item = items[size_t(itemIndex)];
    const bool enabled = IsItemEnabled(position);
    YStyleInterface& look = GetLook();
    YColor colour = item.colour;
    if (IsGrey(colour))
    {
        uint8_t state = 0;
        GetDrawState(state);
        colour = look.GetStdColor(1, this, state);
    }
    if (!enabled)
        colour.SetAlpha(uint8_t((colour.GetAlpha() * 80 + 80) >> 8));
    BackdropGuard backdrop(*this);

    YColor background = colour;
    background.SetAlpha(uint8_t(((colour.GetAlpha() + 1) * (current ? currentAlpha : otherAlpha)) >> 8));
    drawer.FillRectangle(rect, background, YBlendMode::AlphaBlend);

    if (current && (orderFlags & FrameCurrent))
    {
        uint8_t hue = 0, saturation = 0, value = 0;
        RGBToHSV(colour, hue, saturation, value);
        HSVToRGB(colour, hue, saturation, uint8_t(value >= 128 ? value - 60 : value + 60));
        YShape frame;
        frame.rect = rect;
        frame.borderWidth = look.ScaleX(4);
        frame.borderColor = colour;
        frame.fillColor = YColor(0);
        frame.fillColor2 = YColor(0);
        frame.cornerSize = 0;
        frame.kind = 1;
        frame.borderMode = YBlendMode::AlphaBlend;
        frame.fillMode = YBlendMode::AlphaBlend;
        frame.gradientType = 2;
        drawer.PaintShape(frame);
    }

    YItemContent* shown = item.content.GetForWriting();
    shown->alpha = shown->imageAlpha = enabled ? 255 : 80;
    item.content.Paint(drawer, rect, -1, 255);
}

void YOrderControl::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    YStyleInterface& look = GetLook();
    YControlDrawer measuring(nullptr, 0, 0, 0, 0, this, &look);
    YPoint largest{};
    for (const Item& item : items)
    {
        YPoint size{};
        item.content.GetSize(measuring, size.x, size.y);
        largest = YPoint{std::max(largest.x, size.x), std::max(largest.y, size.y)};
    }
    const YPoint extent = YOrderGeometry::ComputeExtent(GetItemCount(), largest, 3 * look.ScaleX(4),
                                                        YPoint{look.ScaleX(8), look.ScaleY(8)}, IsVertical());
    contentWidth = extent.x;
    contentHeight = extent.y;
}

int32_t YOrderControl::OnPress(int32_t position, int32_t coordinate)
{
    SetCurrentItem(position, true);
    if (dragPosition < 0)
    {
        const YRect& rect = items[size_t(ItemAt(position))].rect;
        dragPosition = IsVertical() ? rect.top : rect.left;
        grabOffset = dragPosition - coordinate;
    }
    return 1;
}

int32_t YOrderControl::OnDrag(int32_t position, int32_t coordinate)
{
    // Pointer coordinates come from outside: the sum is held to the int32 range.
    dragPosition = SaturateInt32(int64_t(coordinate) + grabOffset);
    const int32_t current = GetCurrentItem();
    if (position >= 0 && position != current && orderRecord.MoveItem(current, position))
    {
        // The next move hit-tests the new order, not the rectangles of the last paint.
        ArrangeItems();
        SetCurrentItem(position, false);
        if (orderValue)
            orderValue->SetNormalized(orderRecord.GetValue());
        YControlEventArgs reordered;
        reordered.Control = this;
        OnReorder.ExecuteImmediately(reordered);
    }
    Invalidate();
    return 1;
}

void YOrderControl::StopDrag()
{
    dragPosition = -1;
    grabOffset = 0;
}

int32_t YOrderControl::ProcessEvent(YControlEvent& event)
{
    const YPoint point{event.X - GetWindowX(), event.Y - GetWindowY()};
    const int32_t coordinate = IsVertical() ? point.y : point.x;
    const YRect& hit = GetControlRect();
    const bool onItems = !items.empty() && point.x >= hit.left && point.x <= hit.right && point.y >= hit.top &&
                         point.y <= hit.bottom;
    switch (event.Type)
    {
    case YControlEventType::LeftDoubleClick:
        if (const int32_t position = onItems ? HitPosition(coordinate) : -1; position >= 0)
        {
            if (SetItemEnabled(position, !IsItemEnabled(position)))
            {
                StopDrag();
                PostChange();
                Invalidate();
                return 1;
            }
            return OnPress(position, coordinate);
        }
        break;
    case YControlEventType::LeftButtonDown:
        if (const int32_t position = onItems ? HitPosition(coordinate) : -1; position >= 0)
            return OnPress(position, coordinate);
        break;
    case YControlEventType::MouseMove:
        if (!HasFlag(Flag::LeftPressed) || dragPosition < 0)
            return 1;
        return OnDrag(HitPosition(coordinate), coordinate);
    case YControlEventType::LeftButtonUp:
        StopDrag();
        Invalidate();
        break;
    case YControlEventType::KeyDown:
        if (event.Key == VK_LEFT)
        {
            if (GetCurrentItem() >= 1)
                SetCurrentItem(GetCurrentItem() - 1, true);
            return 1;
        }
        if (event.Key == VK_RIGHT)
        {
            if (GetCurrentItem() < orderRecord.GetCount() - 1)
                SetCurrentItem(GetCurrentItem() + 1, true);
            return 1;
        }
        break;
    case YControlEventType::KeyUp:
        if (event.Key == VK_LEFT || event.Key == VK_RIGHT)
            return 1;
        break;
    default:
        break;
    }
    return YControl::ProcessEvent(event);
}

int32_t YOrderControl::GetCursorShape(int32_t /*pointX*/, int32_t /*pointY*/, const void*& /*cursor*/)
{
    return YCursorKind::Arrow;
}
