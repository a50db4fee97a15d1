#include "editor/elements/YCustomMenu.h"

#include "data/YDataNode.h"
#include "editor/elements/YBoundedCoordinate.h"
#include "editor/elements/YElementAttributes.h"
#include "editor/elements/YElementImages.h"
#include "graphics/YColorize.h"
#include "graphics/YDrawer.h"
#include "gui/YControlEvent.h"
#include "params/YValueObject.h"
#include "platform/YWindowMessages.h"


namespace
{
constexpr uint8_t HeldKeys = YControl::ModifierCtrl | YControl::ModifierAlt | YControl::ModifierShift;
const YString CategorySeparator = YString::Literal(" # ");

}

YCustomMenu::YCustomMenu(YControl* parent, const YString& identifier, YValueObject* value, bool owned)
    : YValueControl(parent, identifier, value, owned)
{
}

YCustomMenu::~YCustomMenu() = default;

void YCustomMenu::ReleasePictures()
{
    YImageSet::ReleasePicturesOf({&image, &disabledImage});
}

void YCustomMenu::Load(YDataNode& element, YImageLibrary* library)
{
    font.Load(element);
    const YColorizeSettings colors = ReadColorizeSettings(element);
    LoadImageSet(image, element, "image", library, colors);
    LoadImageSet(disabledImage, element, "imagedisabled", library, colors);
    if (image.GetCount() == 0)
    {
        const YPoint size = ReadPair(YString(element.GetRequiredAttribute("size").GetText()));
        SetSize(size.x, size.y);
    }
    else
    {
        const YPoint size = GetReferenceSize(image);
        SetSize(size.x, size.y);
    }
    backgroundColor = GetColorAttribute(element, "colorbg", backgroundColor);
    corner = GetPointAttribute(element, "corner", corner);
    contentInset = GetPointAttribute(element, "contentcorner", contentInset);
    arrowZoneWidth = ReadIntAttribute(element, "arrowwidth", 0);
    arrowZoneHeight = ReadIntAttribute(element, "arrowheight", 0);
    disabledAlpha = uint8_t(YFontTemplate::ReadDisabledAlpha(element));
    bitmapAlpha = uint8_t(ReadIntAttribute(element, "bitmapalpha", 255));
    showArrows = ReadFlagAttribute(element, "showarrows", false);
    clickSwitch = ReadFlagAttribute(element, "clickswitch", false);
    hideCategory = ReadFlagAttribute(element, "hidecategory", false);
    if (showArrows)
    {
        arrowColor = GetColorAttribute(element, "arrowcolor", arrowColor);
        arrowFillColor = GetColorAttribute(element, "arrowfillcolor", arrowFillColor);
        arrowX = ReadIntAttribute(element, "arrowx", 0);
        arrowWidth = ReadIntAttribute(element, "arroww", 0);
        arrowHeight = ReadIntAttribute(element, "arrowh", 0);
    }
    resize = ReadNumberAttribute(element, "resize", 1.0);
}

YString YCustomMenu::GetShownText() const
{
    const YValueObject* value = GetValueObject();
    if (!value)
        return YString();
    YString text = value->GetDisplayText();
    if (hideCategory)
    {
        const int32_t separator = text.FindNoCase(CategorySeparator, 0);
        if (separator >= 0)
        {
            const int32_t start = separator + CategorySeparator.GetLength();
            text = text.Mid(start, text.GetLength() - start);
        }
    }
    return text;
}

bool YCustomMenu::Paint(YDrawer& drawer)
{
    int32_t W = 0;
    int32_t H = 0;
    GetCollapseAwareSize(W, H);
    if (W <= 0 || H <= 0 || !IsShown())
        return false;
    const bool enabled = IsEnabledInTree();
    const uint8_t s = enabled ? 255 : disabledAlpha;
    if (backgroundColor.GetAlpha() != 0)
        drawer.FillRectangle(YRect{0, 0, W - 1, H - 1}, FadeColor(backgroundColor, s), YBlendMode::AlphaBlend);
    YImagePaint paint;
    paint.corner = corner;
    paint.resize = resize;
    paint.bitmapAlpha = bitmapAlpha;
    paint.disabledAlpha = disabledAlpha;
    PaintImageSet(drawer, image, disabledImage, paint, W, H, zoom.x, enabled);

    const YString text = GetShownText();
    if (!text.IsEmpty())
    {
        const YString shown = font.FormatText(text);
        font.UpdateFont(zoom);
        const int64_t inset = ScaleLength(contentInset.x, zoom.x * resize);
        const int64_t shiftX = ScaleLength(font.GetShift().x, zoom.x);
        const int64_t top = ScaleLength(font.GetShift().y, zoom.y);
        YRect rect{BoundedCoordinate(inset + shiftX), BoundedCoordinate(top), BoundedCoordinate(W + shiftX - inset - 1),
                   BoundedCoordinate(top + H - 1)};
        const YColor colour = enabled ? font.GetColor() : FadeColor(font.GetColor(), disabledAlpha);
        if (rect.left <= rect.right)
            drawer.AlignedTextOut(font.GetFont(), rect, shown, font.GetLayout(), colour, YBlendMode::AlphaBlend);
    }
    if (showArrows)
        PaintArrows(drawer, W, H, s);
    return false;
}

void YCustomMenu::PaintArrows(YDrawer& drawer, int32_t width, int32_t height, uint8_t s)
{
    const int64_t r = ScaleLength(arrowX, zoom.x);
    const int64_t v = ScaleLength(arrowWidth, zoom.x);
    const int64_t u = ScaleLength(arrowHeight, zoom.y);
    const int64_t middle = (height - 1) / 2;
    const int64_t t = width - 1 - r;
    const YColor fill = FadeColor(arrowFillColor, s);
    const YColor outline = FadeColor(arrowColor, s);
    for (const auto& [tip, base] : {std::pair{r, r + v}, std::pair{t, t - v}})
    {
        const YPoint a{BoundedCoordinate(tip), BoundedCoordinate(middle)};
        const YPoint b{BoundedCoordinate(base), BoundedCoordinate(middle - u)};
        const YPoint c{BoundedCoordinate(base), BoundedCoordinate(middle + u)};
        if (fill.GetAlpha() != 0)
            drawer.FillTriangle(a, b, c, fill, YBlendMode::AlphaBlend);
        if (outline.GetAlpha() != 0)
        {
            const YLinePaint line{outline, 1, int32_t(YBlendMode::AlphaBlend)};
            drawer.Line(a, b, line);
            drawer.Line(b, c, line);
            drawer.Line(c, a, line);
        }
    }
}

void YCustomMenu::SwitchBy(int32_t offset)
{
    YValueObject* value = GetValueObject();
    if (!value)
        return;
    const int32_t n = value->GetStepCount();
    const int32_t current = n >= 2 ? ScaleLength(n - 1, value->GetNormalized()) : 0;
    const int32_t count = n < 2 ? 1 : n;
    const int32_t index = ((current + offset) % count + count) % count;
    value->SetStep(index);
    Actualise();
    ExecuteOnChange();
}

bool YCustomMenu::Step(int32_t direction)
{
    YValueObject* value = GetValueObject();
    return value && value->Step(direction, 0);
}

int32_t YCustomMenu::ZoneAt(YPoint point) const
{
    if (arrowZoneHeight > 0)
    {
        const int32_t z = ScaleLength(arrowZoneHeight, zoom.y);
        const int32_t e = GetHeight() - point.y;
        return e < z ? -1 : int64_t(e) > int64_t(GetHeight()) - z ? 1 : 0;
    }
    const int32_t z = ScaleLength(arrowZoneWidth, zoom.x);
    if (z <= 0)
        return 0;
    return point.x < z ? -1 : int64_t(point.x) > int64_t(GetWidth()) - z ? 1 : 0;
}

bool YCustomMenu::CanListChoices() const
{
    return GetValueObject() && !GetMaxValueObject() && IsDiscrete();
}

int32_t YCustomMenu::ProcessEvent(YControlEvent& event)
{
    const YPoint point{event.X - GetWindowX(), event.Y - GetWindowY()};
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
    case YControlEventType::LeftDoubleClick:
        if (event.Modifiers & HeldKeys)
            break;
        if (clickSwitch)
        {
            SwitchBy(1);
            return 1;
        }
        if (const int32_t zone = ZoneAt(point); zone != 0)
        {
            Step(zone);
            Actualise();
            ExecuteOnChange();
        }
        else
            OpenChoices();
        return 1;
    case YControlEventType::RightButtonDown:
        if (clickSwitch)
            SwitchBy(-1);
        else
            ResetValue(&event);
        return 1;
    case YControlEventType::RightButtonUp:
        return 1;
    case YControlEventType::MouseWheel:
    {
        if (event.Modifiers & HeldKeys)
            break;
        YValueObject* value = GetValueObject();
        if (value && value->Step(WheelNotches(event.WheelDelta), 0))
        {
            Actualise();
            ExecuteOnChange();
        }
        return 1;
    }
    case YControlEventType::KeyDown:
        if (event.Key == VK_RETURN && CanListChoices())
        {
            OpenChoices();
            return 1;
        }
        if (event.Key == VK_UP || event.Key == VK_DOWN)
        {
            if (Step(event.Key == VK_UP ? 1 : -1))
            {
                Actualise();
                ExecuteOnChange();
            }
            return 1;
        }
        break;
    case YControlEventType::KeyUp:
        if (event.Key == VK_UP || event.Key == VK_DOWN || (event.Key == VK_RETURN && CanListChoices()))
            return 1;
        break;
    default:
        break;
    }
    return YControl::ProcessEvent(event);
}

int32_t YCustomMenu::GetCursorShape(int32_t pointX, int32_t pointY, const void*& /*cursor*/)
{
    const int32_t z = arrowZoneHeight > 0 ? ScaleLength(arrowZoneHeight, zoom.y) : ScaleLength(arrowZoneWidth, zoom.x);
    if (z <= 0)
        return YCursorKind::Arrow;
    return ZoneAt(YPoint{pointX, pointY}) != 0 ? YCursorKind::Hand : YCursorKind::Arrow;
}
