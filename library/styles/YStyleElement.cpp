/*
 * Holds an element's looks as parallel arrays of states and alphas, with borders, offsets and an
 * inversion setting shared by them all. Painting code passes draw-state bits to ChooseState, which
 * falls back from the most specific look to the normal one. Assign, Clear and Rotate90 treat the
 * images and the shared figures together, so that the two stay matched.
 */
#include "styles/YStyleElement.h"

#include <utility>

const char* const YStyleElement::StateNames[StateCount] = {"normal",  "focused",   "HL",      "focusedhl",
                                                           "clicked", "clickedhl", "disabled"};
// Entry i belongs to the same state as entry i of StateNames; a change of order has to be made in
// both.
const char* const YStyleElement::AlphaKeys[StateCount] = {"normalalpha",    "Focusedalpha",   "HLalpha",
                                                          "FocusedHLalpha", "Clickedalpha",   "ClickedHLalpha",
                                                          "Disabledalpha"};

namespace
{
constexpr uint8_t EnabledBit = 1;
constexpr uint8_t FocusedBit = 2;
constexpr uint8_t HighlightedBit = 4;
constexpr uint8_t ClickedBit = 8;
} // namespace

void YStyleElement::Assign(const YStyleElement& source)
{
    if (&source == this)
        return;
    for (int32_t i = 0; i < StateCount; ++i)
    {
        states[i] = source.states[i];
        alphas[i] = source.alphas[i];
    }
    borderx = source.borderx;
    bordery = source.bordery;
    contentoffsetx = source.contentoffsetx;
    contentoffsety = source.contentoffsety;
    deflayoutborderx = source.deflayoutborderx;
    deflayoutbordery = source.deflayoutbordery;
    invertclicked = source.invertclicked;
}

void YStyleElement::Clear()
{
    for (YStyleElementState& state : states)
        state.ClearImages();
    borderx = bordery = 0;
    contentoffsetx = contentoffsety = 0;
    deflayoutborderx = deflayoutbordery = 0;
    invertclicked = 0;
}

void YStyleElement::Rotate90()
{
    for (YStyleElementState& state : states)
        state.Rotate90();
    // The horizontal and vertical figures trade places with the turned images: borders of 3 and 7
    // become 7 and 3.
    std::swap(borderx, bordery);
    std::swap(contentoffsetx, contentoffsety);
    std::swap(deflayoutborderx, deflayoutbordery);
}

// The alpha belongs to the state asked for, even when the images come from a fallback. Draw state
// 13 (enabled, highlighted, clicked) takes the clicked-highlighted alpha, then tries the
// clicked-highlighted, clicked, highlighted and normal images in that order.
YStyleElementState& YStyleElement::ChooseState(uint8_t drawState, uint8_t& alpha)
{
    const bool highlighted = (drawState & HighlightedBit) != 0;
    const auto defined = [&](int32_t index) { return states[index].defined != 0; };
    if (!(drawState & EnabledBit))
    {
        alpha = alphas[Disabled];
        return defined(Disabled) ? states[Disabled] : states[Normal];
    }
    if (drawState & ClickedBit)
        alpha = alphas[highlighted ? ClickedHighlighted : Clicked];
    else if (drawState & FocusedBit)
        alpha = alphas[highlighted ? FocusedHighlighted : Focused];
    else
        alpha = alphas[highlighted ? Highlighted : Normal];
    if (drawState & ClickedBit)
    {
        if (highlighted && defined(ClickedHighlighted))
            return states[ClickedHighlighted];
        if (defined(Clicked))
            return states[Clicked];
    }
    if (drawState & FocusedBit)
    {
        if (highlighted && defined(FocusedHighlighted))
            return states[FocusedHighlighted];
        if (defined(Focused))
            return states[Focused];
    }
    if (highlighted && defined(Highlighted))
        return states[Highlighted];
    // Returned without a test for being defined, so the caller gets a state in every case.
    return states[Normal];
}

const YStyleElementState& YStyleElement::ChooseState(uint8_t drawState, uint8_t& alpha) const
{
    // The cast is sound because the other overload changes nothing in the element; it writes only
    // to alpha.
    return const_cast<YStyleElement*>(this)->ChooseState(drawState, alpha);
}
