/*
 * Turns each control type's source pair into a look and a default layout border, kept in two
 * arrays indexed by type. Build clears both arrays, copies the frames, widens the framed types for
 * the zoom and then the check box, so repeated builds don't add up their widening. Get returns
 * references into the table, so a later Build or Clear changes what a caller still holds.
 */
#include "styles/YStyleLook.h"

#include "styles/YStyleElement.h"

namespace
{
// The looks whose control fills a framed area: their borders follow the zoom.
bool IsFramed(int32_t type)
{
    switch (type)
    {
    case YStyleLook::Window:
    case YStyleLook::Panel:
    case YStyleLook::Control:
    case YStyleLook::Display:
    case YStyleLook::Editor:
    case YStyleLook::Menu:
        return true;
    default:
        return false;
    }
}

// The looks whose default layout border stays zero.
bool KeepsZeroLayoutBorder(int32_t type)
{
    return type == YStyleLook::Window || type == YStyleLook::Menu;
}

// Whether the element's first normal image is drawn for high resolutions already.
bool IsOversampled(const YStyleElement& element)
{
    const auto& images = element.states[YStyleElement::Normal].images;
    // The empty test must come first, as front() on an empty list is undefined.
    return !images.empty() && images.front()->layout.oversampling > 1;
}
} // namespace

void YStyleLook::TakeFrameOf(const YStyleElement& element)
{
    BorderX = element.borderx;
    BorderY = element.bordery;
    ContentOffsetX = element.contentoffsetx;
    ContentOffsetY = element.contentoffsety;
    InvertClicked = element.invertclicked != 0;
}

const YStyleLook& YStyleLooks::Get(int32_t type) const
{
    // Static, so the reference returned for an out-of-range type stays valid after the call.
    static const YStyleLook none;
    return type >= 0 && type < YStyleLook::TypeCount ? looks[size_t(type)] : none;
}

YStyleLooks::Border YStyleLooks::GetDefaultLayoutBorder(int32_t type) const
{
    return type >= 0 && type < YStyleLook::TypeCount ? defaultLayoutBorders[size_t(type)] : Border{};
}

void YStyleLooks::Clear()
{
    looks.fill(YStyleLook{});
    defaultLayoutBorders.fill(Border{});
}

void YStyleLooks::Build(const Sources& sources, int32_t checkWidening, int32_t scaledEightX, int32_t scaledEightY)
{
    Clear();
    for (int32_t type = 0; type < YStyleLook::TypeCount; ++type)
    {
        const Source& source = sources[size_t(type)];
        // Without a frame the look stays as cleared, even if the source names an Element.
        if (!source.Frame)
            continue;
        Set(type, source.Element, *source.Frame, !KeepsZeroLayoutBorder(type));
        if (IsFramed(type))
            Widen(type, *source.Frame, scaledEightX, scaledEightY);
    }
    YStyleLook& checkBox = looks[YStyleLook::CheckBox];
    if (sources[YStyleLook::CheckBox].Frame)
    {
        // Must follow Set, which overwrites the borders. A mark 13 wide with 4 of space gives (13
        // + 4 + 1) / 2 = 9 more on both fields.
        checkBox.BorderX += checkWidening;
        checkBox.ContentOffsetX += checkWidening;
    }
}

void YStyleLooks::Set(int32_t type, const YStyleElement* element, const YStyleElement& frame, bool setsLayoutBorder)
{
    YStyleLook& look = looks[size_t(type)];
    look.Element = element;
    look.TakeFrameOf(frame);
    if (setsLayoutBorder)
        defaultLayoutBorders[size_t(type)] = Border{frame.deflayoutborderx, frame.deflayoutbordery};
}

void YStyleLooks::Widen(int32_t type, const YStyleElement& element, int32_t scaledEightX, int32_t scaledEightY)
{
    // The element tested here is the source's Frame, not its Element.
    if (IsOversampled(element) || (scaledEightX <= 8 && scaledEightY <= 8))
        return;
    YStyleLook& look = looks[size_t(type)];
    // The frame's border is kept and only the growth of 8 pixels is added: with scaledEightX at
    // 12, a border of 3 becomes 7.
    look.BorderX += scaledEightX - 8;
    look.BorderY += scaledEightY - 8;
}
