#include "editor/elements/YCustomSwitch.h"

#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "editor/elements/YElementAttributes.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawer.h"
#include "graphics/YImage.h"
#include "gui/YControlEvent.h"
#include "params/YValueObject.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
constexpr YHashedString HeightKey = YHashedString::Constant("height");
constexpr YHashedString SizeKey = YHashedString::Constant("size");
constexpr YHashedString RectEnableKey = YHashedString::Constant("rectenable");
constexpr YHashedString RectColorKeys[2] = {YHashedString::Constant("rectcolor0"),
                                            YHashedString::Constant("rectcolor1")};
constexpr YHashedString RectFilledKeys[2] = {YHashedString::Constant("rectfilled0"),
                                             YHashedString::Constant("rectfilled1")};
constexpr YHashedString RectRoundKey = YHashedString::Constant("rectround");
constexpr YHashedString SpacingKey = YHashedString::Constant("spacing");
constexpr YHashedString BlendKey = YHashedString::Constant("blend");
constexpr YHashedString ClickSwitchKey = YHashedString::Constant("clickswitch");
constexpr YHashedString ArrowsKey = YHashedString::Constant("arrows");
constexpr YHashedString VerticalKey = YHashedString::Constant("vertical");
constexpr YHashedString BitmapAlphaKey = YHashedString::Constant("bitmapalpha");
constexpr YHashedString AlphaKeys[2] = {YHashedString::Constant("alpha0"), YHashedString::Constant("alpha1")};
constexpr YHashedString MinClickAlphaKey = YHashedString::Constant("minclickalpha");
constexpr YHashedString ValueKey = YHashedString::Constant("value");
constexpr YHashedString PosKey = YHashedString::Constant("pos");
constexpr YColor OpaqueBlack = YColor(0xFF000000u);

// Rounded half to even and held to the integer range.
int32_t Round(double x)
{
    return ScaleLength(x, 1.0);
}

// A pair given as a required attribute.
YPoint RequiredPair(YDataNode& element, const YHashedString& key)
{
    return ReadPair(element.GetRequiredAttribute(key).ToText());
}

// The last pixel of a run of the length from the start, held to the integer range.
int32_t LastOf(int32_t start, int32_t length)
{
    return int32_t(std::clamp<int64_t>(int64_t(start) + length - 1, INT32_MIN, INT32_MAX));
}

bool IsCtrlAlone(uint8_t modifiers)
{
    constexpr uint8_t keys = YControl::ModifierCtrl | YControl::ModifierAlt | YControl::ModifierShift;
    return (modifiers & keys) == YControl::ModifierCtrl;
}
} // namespace

YCustomSwitch::YCustomSwitch(YControl* parent, const YString& identifier, YValueObject* value, bool owned)
    : YCustomKnob(parent, identifier, value, owned)
{
    SetSquareFrames(false);
}

void YCustomSwitch::Load(YDataNode& element, YImageLibrary* library)
{
    YCustomKnob::Load(element, library);
    YImageSet& main = GetMainImage();
    if (element.GetAttributes().Find(HeightKey))
        SetFrameHeight(HoldLength(ReadIntAttribute(element, HeightKey, 0)));
    else if (main.GetCount() > 0)
        SetFrameHeight(main.GetImage(main.GetCount() - 1)->GetStoredBitmap().GetHeight() / GetStateCount());
    if (element.GetAttributes().Find(SizeKey))
    {
        const YPoint size = GetPointAttribute(element, SizeKey, YPoint{0, 0});
        SetSize(HoldLength(size.x), HoldLength(size.y));
    }
    rectangleMode = ReadIntAttribute(element, RectEnableKey, 0) != 0;
    if (rectangleMode)
    {
        for (int32_t i = 0; i < 2; ++i)
        {
            colors[i] = GetColorAttribute(element, RectColorKeys[i], OpaqueBlack);
            fills[i] = uint8_t(ReadIntAttribute(element, RectFilledKeys[i], 255));
        }
        cornerRadius = ReadIntAttribute(element, RectRoundKey, 0);
    }
    // A gap below 0 would pile the cells onto each other.
    spacing = std::clamp(ReadIntAttribute(element, SpacingKey, 0), 0, MaxLength);
    SetBlend(ReadFlagAttribute(element, BlendKey, false));
    clickSwitching = ReadFlagAttribute(element, ClickSwitchKey, true);
    arrows = ReadFlagAttribute(element, ArrowsKey, false);
    vertical = ReadFlagAttribute(element, VerticalKey, false);
    SetBitmapAlpha(uint8_t(ReadIntAttribute(element, BitmapAlphaKey, 255)));
    for (int32_t i = 0; i < 2; ++i)
        alphas[i] = uint8_t(ReadIntAttribute(element, AlphaKeys[i], 255));
    minimumClickAlpha = uint8_t(ReadIntAttribute(element, MinClickAlphaKey, 0));

    items.clear();
    YDataNode::NamedIterator children;
    children.Begin(&element, YString("item"));
    while (children.Next())
    {
        YDataNode* child = children.GetCurrent();
        Item item;
        item.value = child->GetRequiredAttribute(ValueKey).ToDouble();
        const YPoint pos = RequiredPair(*child, PosKey);
        const YPoint size = RequiredPair(*child, SizeKey);
        item.area = YRect{pos.x, pos.y, LastOf(pos.x, size.x), LastOf(pos.y, size.y)};
        items.push_back(item);
    }
}

int32_t YCustomSwitch::GetCurrentState() const
{
    const YValueObject* bound = GetValueObject();
    const int32_t count = GetStateCount();
    if (!bound || count < 2)
        return 0;
    return std::clamp(Round(bound->GetNormalized() * (count - 1)), 0, count - 1);
}

void YCustomSwitch::SwitchTo(double position, bool announce)
{
    SetNormalizedValue(position, false);
    Invalidate();
    const YValueObject* bound = GetValueObject();
    if (announce && bound && bound->GetNormalized() > 0.5)
    {
        YControlEventArgs switched;
        switched.Control = this;
        OnSwitchedOn.ExecuteImmediately(switched, "YCustomSwitch::OnSwitchedOn");
    }
}

void YCustomSwitch::SetState(int32_t state, bool announce)
{
    SwitchTo(double(state) / std::max(GetStateCount() - 1, 1), announce);
}

void YCustomSwitch::StepState(int32_t steps, bool announce)
{
    const int32_t count = GetStateCount();
    SetState(((GetCurrentState() + steps) % count + count) % count, announce);
}

const YCustomSwitch::Item* YCustomSwitch::FindItem(YPoint point) const
{
    const YPoint scaled{Round(point.x / GetZoom().x), Round(point.y / GetZoom().y)};
    for (const Item& item : items)
        if (scaled.x >= item.area.left && scaled.x <= item.area.right && scaled.y >= item.area.top &&
            scaled.y <= item.area.bottom)
            return &item;
    return nullptr;
}

bool YCustomSwitch::HitTestAlpha(YPoint point)
{
    YImageSet& main = GetMainImage();
    if (minimumClickAlpha == 0 || rectangleMode || main.GetCount() == 0)
        return true;
    const YBitmap* bitmap = main.GetBitmapForSize(GetWidth(), false);
    if (!bitmap || bitmap->IsEmpty())
        return true;
    const int32_t count = GetStateCount();
    const int32_t frame = bitmap->GetHeight() / (count < 2 ? 1 : count);
    const int32_t start = count > 1 ? frame : 0;
    const double width = std::max(GetWidth(), 1);
    const double height = std::max(GetHeight(), 1);
    const int32_t column = std::clamp(Round((bitmap->GetWidth() - 1) * double(point.x) / width), 0, bitmap->GetWidth() - 1);
    const int64_t offset = Round((frame - 1) * double(point.y) / height);
    const int32_t row = int32_t(std::clamp<int64_t>(start + offset, 0, bitmap->GetHeight() - 1));
    return bitmap->GetPixel(column, row).GetAlpha() >= minimumClickAlpha;
}

int32_t YCustomSwitch::PassPress(YControlEvent& event)
{
    if (YControl* sibling = FindNextSiblingAt(event.X, event.Y, true))
        return sibling->HandleEvent(event, false);
    return YControl::ProcessEvent(event);
}

bool YCustomSwitch::ResetWithCtrl(const YControlEvent& event)
{
    if (!IsCtrlAlone(event.Modifiers))
        return false;
    ResetToDefaults();
    Invalidate();
    return true;
}

int32_t YCustomSwitch::ProcessLeftPress(YControlEvent& event, YPoint point)
{
    const int32_t count = GetStateCount();
    if (count == 1)
    {
        if (!HitTestAlpha(point))
            return PassPress(event);
        SwitchTo(GetValueObject()->GetNormalized() >= 0.5 ? 0.0 : 1.0, true);
        return 1;
    }
    if (!items.empty())
    {
        const Item* item = FindItem(point);
        SwitchTo(item ? item->value / (count - 1) : -1.0, true);
    }
    else if (arrows)
        StepState(point.x < GetWidth() / 2 ? -1 : 1, true);
    else if (clickSwitching)
    {
        if (!HitTestAlpha(point))
            return PassPress(event);
        StepState(1, true);
    }
    else
    {
        const int32_t extent = vertical ? GetHeight() : GetWidth();
        const double fraction = std::clamp(double(vertical ? point.y : point.x) / (extent < 2 ? 1 : extent), 0.0, 1.0);
        SetState(std::min(count - 1, int32_t(count * fraction)), true);
    }
    return 1;
}

int32_t YCustomSwitch::ProcessRightRelease(YControlEvent& event)
{
    if (!items.empty() || arrows || !clickSwitching)
        return ResetWithCtrl(event) ? 1 : YControl::ProcessEvent(event);
    StepState(-1, false);
    return 1;
}

int32_t YCustomSwitch::ProcessEvent(YControlEvent& event)
{
    const bool press = event.Type == YControlEventType::LeftButtonDown;
    if (!GetValueObject())
        return press || event.Type == YControlEventType::RightButtonDown ? 1 : YControl::ProcessEvent(event);
    const YPoint point{event.X - GetWindowX(), event.Y - GetWindowY()};
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
        return ProcessLeftPress(event, point);
    case YControlEventType::LeftButtonUp:
        return 1;
    case YControlEventType::RightButtonDown:
        if (GetStateCount() == 1)
        {
            ResetWithCtrl(event);
            return 1;
        }
        return YControl::ProcessEvent(event);
    case YControlEventType::RightButtonUp:
        if (GetStateCount() > 1)
            return ProcessRightRelease(event);
        return YControl::ProcessEvent(event);
    default:
        return YControl::ProcessEvent(event);
    }
}

int32_t YCustomSwitch::GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor)
{
    const YPoint point{pointX, pointY};
    if (!HitTestAlpha(point))
        return YCursorKind::Undecided;
    if (items.empty() || FindItem(point))
        return YCursorKind::Hand;
    return YControl::GetCursorShape(pointX, pointY, cursor);
}

bool YCustomSwitch::Paint(YDrawer& drawer)
{
    if (!rectangleMode)
        return YCustomKnob::Paint(drawer);
    PaintCells(drawer);
    return false;
}

void YCustomSwitch::PaintCells(YDrawer& drawer)
{
    if (GetWidth() <= 0 || GetHeight() <= 0)
        return;
    const int32_t count = GetStateCount();
    const double position = GetDisplayedPosition();
    const int32_t current = count == 1 ? (position >= 0.5 ? 0 : -1) : Round(position * (count - 1));
    const int32_t gap = Round(spacing * GetZoom().x);
    const int32_t radius = Round(cornerRadius * GetZoom().x);
    const int64_t length = int64_t(vertical ? GetHeight() : GetWidth()) + gap;
    const YRect clip = drawer.GetClipRect();
    for (int32_t k = 0; k < count; ++k)
    {
        YRect cell{0, 0, GetWidth() - 1, GetHeight() - 1};
        if (count > 1)
        {
            const int64_t from = k * length / count;
            const int64_t to = (k + 1) * length / count - gap - 1;
            (vertical ? cell.top : cell.left) = int32_t(std::clamp<int64_t>(from, INT32_MIN, INT32_MAX));
            (vertical ? cell.bottom : cell.right) = int32_t(std::clamp<int64_t>(to, INT32_MIN, INT32_MAX));
        }
        if (YRectIntersection(cell, clip).IsEmpty())
            continue; // nothing of it shows: not worth its corner walks
        const int32_t on = k == current ? 1 : 0;
        const YColor colour = colors[on];
        const uint8_t fill = fills[on];
        const uint32_t effective = (uint32_t(alphas[on]) * (uint32_t(colour.GetAlpha()) + 1)) >> 8;
        YColor paint = colour;
        if (fill != 0)
        {
            paint.SetAlpha(uint8_t(((effective + 1) * fill) >> 8));
            drawer.FillRoundRectangle(cell, radius, paint, YBlendMode::AlphaBlend);
        }
        if (fill != 255)
        {
            paint.SetAlpha(uint8_t(effective));
            drawer.RoundRectangle(cell, radius, paint, YBlendMode::AlphaBlend);
        }
    }
}
