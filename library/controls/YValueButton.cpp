/*
 * Sets up a drag value control as a small button with its value bar switched on and its caption
 * softened by the style, and adds its help texts.
 */
#include "controls/YValueButton.h"

#include "data/YDataNode.h"
#include "data/YVariant.h"

YValueButton::YValueButton(YControl* parent, const YString& identifier, YValueObject* value, bool owned)
    : YDragValueControl(parent, identifier, value, owned)
{
    SetControlType(ValueButtonLook);
    SetFlag(Flag::RepaintOnMouseState, true);
    SetLayoutRatio(GetLayoutRatioX(), 0);
    // The value control's painting only tests this word for being non-zero.
    SetBar(int16_t(-1)); // every bit of the bar word
    // A metric of 0 or more takes the place of the fixed caption alpha. The base may already have
    // built a caption without it; the next measure or paint rebuilds that caption.
    SetAlphaMetric(AlphaMetric);
    SetTintMetric(TintMetric);
    SetTextAlpha(ValueButtonTextAlpha);
}

void YValueButton::StoreHelpInfo(YDataNode& node)
{
    YDragValueControl::StoreHelpInfo(node);
    node.SetAttribute(YHashedString::Constant("control"),
                      YVariant(YString("Value button is an alternative to the knobs and its main advantage is that "
                                       "it is very small. In some cases the button simply serves as a clickable item "
                                       "and a menu is shown when clicked. However the mouse wheel and other controls "
                                       "still do work.")));
    node.SetAttribute(YHashedString::Constant("controlname"), YVariant(YString("Value button")));
}
