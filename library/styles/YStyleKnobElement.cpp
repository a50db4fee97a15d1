#include "styles/YStyleKnobElement.h"

#include "controls/YKnob.h"
#include "core/YScopedLock.h"
#include "data/YDataNode.h"
#include "graphics/YColorHSV.h"
#include "graphics/YDrawer.h"
#include "graphics/YFont.h"
#include "params/YValueObject.h"
#include "styles/YStyleCaptionElement.h"
#include "styles/YStyleElementLoader.h"
#include "styles/YStyleElementPainter.h"
#include "styles/YStyleFontIndex.h"
#include "styles/YStyleLength.h"
#include "styles/YStyleNamedValues.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint8_t FillImageMode = 1;
constexpr int32_t ResampleQuality = 1;
// The value text is painted at this share (of 256) of its alpha.
constexpr int32_t ValueTextFade = 180;
// Single line, centred both ways; single line, vertically centred, left.
constexpr YTextFlags CentredTextFlags = YTextFlags(TextSingleLine | TextVCenter | TextHCenter);
constexpr YTextFlags LeftTextFlags = YTextFlags(TextSingleLine | TextVCenter);

// A number attribute; the default when it is absent or not a finite number.
double ReadDouble(YDataNode& node, const char* key, double defaultValue)
{
    const double value = node.HasAttribute(key) ? node.GetAttribute().ToDouble() : defaultValue;
    return std::isfinite(value) ? value : defaultValue;
}

uint8_t ReadFlag(YDataNode& node, const char* key)
{
    return uint8_t(ReadStyleInt(node, key, 0));
}

// The state's first image's Oversampling, at least 1.
int32_t FirstOversampling(const YStyleElementState& state)
{
    return state.images.empty() ? 1 : std::max(state.images[0]->layout.oversampling, 1);
}

YColor ColourText(const YStyleColorization& colorization, YColor base, YColor colorize,
                  const YColor (&mainColours)[YStyleColorization::MainColourCount])
{
    if (colorization.changeColorByColorize > 0 && colorize.GetAlpha() != 0)
        return colorization.ColorizeByControl(base, colorize, colorization.changeColorByColorize);
    return colorization.MapColor(base, 0, mainColours);
}

void DrawText(YDrawer& drawer, YFont* font, YRect rect, const YString& text, YTextFlags flags, YColor colour)
{
    if (font)
        drawer.AlignedTextOut(*font, rect, text, flags, colour, YBlendMode::AlphaBlend);
}

// The main strip's frame at its shown size, square by the strip's width where the value
// picks the frame; 0 x 0 without images.
YPoint KnobImageSize(const YStyleElementState& mainNormal)
{
    if (mainNormal.images.empty())
        return YPoint{0, 0};
    const int32_t factor = FirstOversampling(mainNormal);
    return YPoint{mainNormal.naturalWidth / factor,
                  (mainNormal.value ? mainNormal.naturalWidth : mainNormal.naturalHeight) / factor};
}

// The image fitted into the box of the side's height and the box's width, its aspect kept.
YPoint FitImage(YPoint image, int32_t side, int32_t boxWidth)
{
    if (image.y == 0 || image.x == 0 || side == 0 || boxWidth <= 0)
        return image;
    const double factor = 1.0 / std::max(double(image.y) / double(side), double(image.x) / double(boxWidth));
    return YPoint{int32_t(double(image.x) * factor), int32_t(double(image.y) * factor)};
}
} // namespace

void YStyleKnobElement::Clear()
{
    for (YStyleElement* element : {&main, &centre, &selector, &valueButton})
        ClearStyleElement(*element);
}

void YStyleKnobElement::Load(YDataNode& node, const YStyleElementLoader& loader, bool rotator)
{
    const YStyleElementContext& style = loader.GetContext();
    LoadKnobImages(node, loader);
    enabled = ReadStyleInt(node, "enabled", 0);
    LoadArcAndBackground(node, loader);
    ReadKnobSettings(node);
    WireValueStates(ReadFlag(node, "enablerotation"));
    FitKnobImagesToZoom(style);
    ReadTextSettings(node, rotator);
    if (enableValueButton)
        LoadValueButton(node, loader, style);
}

void YStyleKnobElement::LoadKnobImages(YDataNode& node, const YStyleElementLoader& loader)
{
    hasCenterImage = 0;
    if (node.HasSubItem(YString("image")))
    {
        loader.Load(main, *node.FindSubItem(YString("image")), YStyleElementState::LoadUnscaled);
        if (ReadStyleInt(node, "hascenterimage", 0) != 0 && node.HasSubItem(YString("imagecenter")))
        {
            hasCenterImage = 1;
            loader.Load(centre, *node.FindSubItem(YString("imagecenter")), YStyleElementState::LoadUnscaled);
        }
    }
    if (node.HasSubItem(YString("selector")))
        loader.Load(selector, *node.FindSubItem(YString("selector")), YStyleElementState::LoadUnscaled);
}

void YStyleKnobElement::LoadArcAndBackground(YDataNode& node, const YStyleElementLoader& loader)
{
    hasArc = ReadFlag(node, "hasarc");
    if (hasArc)
        loader.Load(arc, *node.GetOrAddSubItem(YString("imagearc")), YStyleElementState::LoadZoomed);
    hasBackground = ReadFlag(node, "hasbackground");
    if (hasBackground)
        loader.Load(background, *node.GetOrAddSubItem(YString("imagebackground")), YStyleElementState::LoadZoomed);
}

void YStyleKnobElement::ReadKnobSettings(YDataNode& node)
{
    baseAngle = ReadDouble(node, "baseangle", DefaultBaseAngle);
    selectorRatio = ReadDouble(node, "selectorratio", 0.5);
    enableValueButton = ReadFlag(node, "enablevaluebutton");
    enablePointer = ReadFlag(node, "enablepointer");
    enableMultiImage = ReadFlag(node, "enablemultiimage");
}

void YStyleKnobElement::WireValueStates(uint8_t rotation)
{
    value = 0;
    arcStart = 0;
    WireStates(main, 0, rotation);
    if (hasCenterImage)
        WireStates(centre, 0, rotation);
    if (hasArc)
        WireStates(arc, 1, 0);
}

// A multi-image knob's oversampled images come to their shown size at 100 % or below;
// other knobs' images are resampled to any zoom but 100 %.
void YStyleKnobElement::FitKnobImagesToZoom(const YStyleElementContext& style)
{
    const int32_t zoomed = style.ScaleX(100);
    YStyleElementState& mainNormal = main.states[YStyleElement::Normal];
    YStyleElementState& centreNormal = centre.states[YStyleElement::Normal];
    if (enableMultiImage)
    {
        if (zoomed <= 100)
        {
            ApplyOversampling(mainNormal);
            if (hasCenterImage)
                ApplyOversampling(centreNormal);
        }
    }
    else if (zoomed != 100)
    {
        ZoomImages(mainNormal, style);
        if (hasCenterImage)
            ZoomImages(centreNormal, style);
    }
}

void YStyleKnobElement::ReadTextSettings(YDataNode& node, bool rotator)
{
    centerText = uint8_t(ReadStyleInt(node, "centertext", 1));
    upperCaseName = uint8_t(ReadStyleInt(node, "uppercasename", 1));
    valueButtonOffsetX = ReadStyleLength(node, "valuebuttonoffsetx", 0);
    valueButtonOffsetY = ReadStyleLength(node, "valuebuttonoffsety", 0);
    fontLabel = ReadStyleFontIndex(node, "fontlabel", rotator ? 4 : 1);
    fontUnits = ReadStyleFontIndex(node, "fontunits", 0);
    const YStyleColorization textDefaults;
    labelColorization.Load(node, textDefaults, YString("label"));
    unitsColorization.Load(node, textDefaults, YString("units"));
    valueAlpha = ReadStyleInt(node, "valuealpha", 255);
    valueLightness = ReadStyleLength(node, "valuelightness", 0);
}

void YStyleKnobElement::LoadValueButton(YDataNode& node, const YStyleElementLoader& loader,
                                        const YStyleElementContext& style)
{
    loader.Load(valueButton, *node.GetOrAddSubItem(YString("valuebutton")), YStyleElementState::LoadOversampledOnly);
    YStyleElementState& buttonNormal = valueButton.states[YStyleElement::Normal];
    if (!buttonNormal.images.empty())
    {
        int32_t& minw = buttonNormal.images[0]->layout.minw;
        minw = style.ScaleX(std::max(minw, MinimumValueButtonWidth));
    }
    buttonNormal.rectangle.width = style.ScaleX(std::max(buttonNormal.rectangle.width, MinimumValueButtonWidth));
}

void YStyleKnobElement::WireStates(YStyleElement& element, uint8_t arcFlag, uint8_t rotationFlag)
{
    for (YStyleElementState& state : element.states)
    {
        state.value = &value;
        state.arcStart = &arcStart;
        state.arc = arcFlag;
        state.rotation = rotationFlag;
        state.baseAngle = baseAngle;
    }
}

void YStyleKnobElement::ApplyOversampling(YStyleElementState& state)
{
    for (size_t index = 0; index < state.images.size(); ++index)
    {
        YStyleImage& image = *state.images[index];
        const int32_t factor = image.layout.oversampling;
        if (factor <= 1)
            continue;
        image.bitmap.Resample(image.bitmap.GetWidth() / factor, image.bitmap.GetHeight() / factor, ResampleQuality);
        image.layout.hcorner /= factor;
        image.layout.vcorner /= factor;
        image.layout.minw /= factor;
        image.layout.minh /= factor;
        image.layout.oversampling = 1;
        if (index == 0)
        {
            state.naturalWidth /= factor;
            state.naturalHeight /= factor;
        }
    }
}

void YStyleKnobElement::ZoomImages(YStyleElementState& state, const YStyleElementContext& style)
{
    for (const std::unique_ptr<YStyleImage>& image : state.images)
    {
        const int32_t factor = image->layout.oversampling >= 2 ? image->layout.oversampling : 1;
        image->bitmap.Resample(style.ScaleX(image->bitmap.GetWidth() / factor),
                               style.ScaleY(image->bitmap.GetHeight() / factor), ResampleQuality);
    }
}

YPoint YStyleKnobElement::GetPointerOffset(double position, double base, double ratio, int32_t width, int32_t height)
{
    position = std::isnan(position) ? 0.0 : std::clamp(position, 0.0, 1.0);
    // The knob's own pointer geometry around the centre (0, 0), whole pixels towards it.
    const double angle = YKnob::GetPointerAngle(position, base);
    const YPointF pointer = YKnob::GetPointerPosition(YPointF{}, double(width / 2), double(height / 2), angle);
    const double dx = std::trunc(pointer.x) * ratio;
    const double dy = std::trunc(pointer.y) * ratio;
    // Offsets are held far inside the int range, whatever ratio a description gives.
    constexpr double Limit = 1 << 30;
    return YPoint{int32_t(std::clamp(std::nearbyint(dx), -Limit, Limit)),
                  int32_t(std::clamp(std::nearbyint(dy), -Limit, Limit))};
}

void YStyleKnobElement::Paint(const YStyleElementContext& style, YDrawer& drawer, YControl& control, uint8_t drawState)
{
    auto* valueControl = dynamic_cast<YValueControl*>(&control);
    const YValueObject* valueObject = valueControl ? valueControl->GetValueObject() : nullptr;
    // The position the value shows: on its nearest snap position when it has them, as the
    // value bars show it.
    const double position = valueObject ? valueObject->GetNormalizedQuantized() : 0.0;

    // The knob frame: square by the strip's width, at its shown size.
    const YPoint image = KnobImageSize(main.states[YStyleElement::Normal]);
    const int32_t side = drawer.ScaleY(image.y);
    const int32_t top0 = (control.GetHeight() - side) / 2;
    const int32_t bottom0 = top0 + side - 1;
    const int32_t centreY = (top0 + bottom0) / 2;

    int32_t left = (control.GetWidth() - side) / 2;
    if (enableValueButton)
    {
        PaintValueButton(drawer, control, drawState, side, centreY);
        left = 0;
    }
    const int32_t right = left + side - 1;
    if (hasBackground)
        YStyleElementPainter::PaintElementState(background, control, drawer, YRect{left, top0, right, bottom0},
                                                drawState, FillImageMode);

    const YPoint fitted = FitImage(image, side, right - left + 1);
    const int32_t knobTop = std::max(centreY - fitted.y / 2, top0);
    value = position;
    arcStart = valueObject ? valueObject->GetReferenceNormalized() : 0.0;
    PaintKnob(drawer, control, drawState, YRect{left, knobTop, right, knobTop + fitted.y - 1});
    if (enablePointer)
        PaintPointer(drawer, control, drawState, position, YPoint{(left + right) / 2, centreY}, fitted);
    PaintTexts(style, drawer, control);
}

// The value button right of the knob, to the control's right edge, centred on the knob
// at its offsets.
void YStyleKnobElement::PaintValueButton(YDrawer& drawer, YControl& control, uint8_t drawState, int32_t side,
                                         int32_t centreY)
{
    const YStyleElementState& buttonNormal = valueButton.states[YStyleElement::Normal];
    const int32_t buttonHeight =
        drawer.ScaleY(buttonNormal.value ? buttonNormal.rectangle.width : buttonNormal.rectangle.height);
    const int32_t buttonTop = centreY + valueButtonOffsetY - buttonHeight / 2;
    YStyleElementPainter::PaintElementState(
        valueButton, control, drawer,
        YRect{side - 1 + valueButtonOffsetX, buttonTop, control.GetWidth() - 1, buttonTop + buttonHeight - 1},
        drawState, FillImageMode);
}

// The centre image for an arc that starts in the middle, else the main one; the arc over it.
void YStyleKnobElement::PaintKnob(YDrawer& drawer, YControl& control, uint8_t drawState, const YRect& knobRect)
{
    YStyleElement& knob = hasCenterImage && std::fabs(arcStart - 0.5) < 1e-5 ? centre : main;
    YStyleElementPainter::PaintElementState(knob, control, drawer, knobRect, drawState, FillImageMode);
    if (hasArc)
        YStyleElementPainter::PaintElementState(arc, control, drawer, knobRect, drawState, FillImageMode);
}

// The pointer around the knob's centre at the value's angle; a pointer without images has
// no size and nothing to paint.
void YStyleKnobElement::PaintPointer(YDrawer& drawer, YControl& control, uint8_t drawState, double position,
                                     YPoint knobCentre, YPoint fitted)
{
    const YStyleElementState& pointerNormal = selector.states[YStyleElement::Normal];
    if (pointerNormal.images.empty())
        return;
    const int32_t pointerWidth = pointerNormal.naturalWidth;
    const int32_t pointerHeight = pointerNormal.value ? pointerNormal.naturalWidth : pointerNormal.naturalHeight;
    const YPoint offset = GetPointerOffset(position, baseAngle, selectorRatio, fitted.x, fitted.y);
    const int32_t pointerLeft = knobCentre.x - pointerWidth / 2 + offset.x;
    const int32_t pointerTop = knobCentre.y - pointerHeight / 2 + offset.y;
    YStyleElementPainter::PaintElementState(
        selector, control, drawer,
        YRect{pointerLeft, pointerTop, pointerLeft + pointerWidth - 1, pointerTop + pointerHeight - 1}, drawState,
        FillImageMode);
}

void YStyleKnobElement::PaintTexts(const YStyleElementContext& style, YDrawer& drawer, YControl& control)
{
    auto* knob = dynamic_cast<YKnob*>(&control);
    if (!knob)
        return;
    knob->UpdateText();
    const YRect content = control.GetClientRect();
    YScopedLock lock(knob->GetContentLock());
    const YItemContentRef& label = *knob->GetLabelRef();
    const YItemContentRef& valueText = *knob->GetContentRef();
    const int32_t margin = label.IsEmpty() ? drawer.GetMetric(2) : label.Get()->GetBorderX(drawer);
    const YColor colorize = control.GetColorize();
    const YColor base = drawer.GetStdColor(1);
    const YTextFlags flags = centerText ? CentredTextFlags : LeftTextFlags;
    const int32_t middle = (content.top + content.bottom) / 2;
    // The label keeps the control's upper case only where the knob allows it; the value
    // text never has it.
    const bool upperCase = control.HasUpperCaseText();
    control.SetUpperCaseText(upperCase && upperCaseName);

    DrawText(drawer, drawer.GetStdFont(fontLabel),
             YRect{content.left + margin, content.top, content.right - margin, middle}, label.GetText(), flags,
             ColourText(labelColorization, base, colorize, style.mainColours));

    YColor unitsColour = base;
    unitsColour.SetAlpha(uint8_t(((base.GetAlpha() + 1) * (valueAlpha & 0xFF)) >> 8));
    if (valueLightness != 0)
    {
        uint8_t hue = 0;
        uint8_t saturation = 0;
        uint8_t brightness = 0;
        RGBToHSV(unitsColour, hue, saturation, brightness);
        HSVToRGB(unitsColour, hue, saturation, uint8_t(std::clamp(brightness + valueLightness, 0, 255)));
    }
    unitsColour.SetAlpha(uint8_t((unitsColour.GetAlpha() * ValueTextFade + ValueTextFade) >> 8));
    control.SetUpperCaseText(false);
    DrawText(drawer, drawer.GetStdFont(fontUnits),
             YRect{content.left + margin, middle, content.right - margin, content.bottom}, valueText.GetText(), flags,
             ColourText(unitsColorization, unitsColour, colorize, style.mainColours));
    control.SetUpperCaseText(upperCase);
}
