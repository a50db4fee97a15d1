#include "graphics/YDrawerStyleContext.h"

#include "gui/YControl.h"
#include "styles/YStyle.h"

YDrawerStyleContext::YDrawerStyleContext(YControl* control, YStyle* style_) : styleContext(control), style(style_)
{
    if (control)
        control->GetDrawState(drawState);
}

uint8_t YDrawerStyleContext::GetTextShadowAlpha() const
{
    return styleContext && styleContext->HasTextShadow() && style ? style->GetTextShadowAlpha(styleContext) : 0;
}

YAlphaMask* YDrawerStyleContext::GetStdBitmap(int32_t index) const
{
    return style->GetStdBitmap(index, styleContext, drawState);
}

YBitmap* YDrawerStyleContext::GetStyleBitmap(int32_t index) const
{
    return style->GetStyleBitmap(index, styleContext, drawState);
}

YFont* YDrawerStyleContext::GetStdFont(int32_t index) const
{
    if (index == -1)
        index = styleContext ? styleContext->GetFontIndex() : 0;
    return style->GetStdFont(index, styleContext, drawState);
}

YColor YDrawerStyleContext::GetStdColor(int32_t index) const
{
    return style->GetStdColor(index, styleContext, drawState);
}

YColor YDrawerStyleContext::AdjustColor(YColor colour) const
{
    return style->AdjustColor(colour, styleContext, drawState);
}

int32_t YDrawerStyleContext::GetMetric(int32_t index) const
{
    return style->GetMetric(index);
}

int32_t YDrawerStyleContext::ScaleX(int32_t value) const
{
    return style->ScaleX(value);
}

int32_t YDrawerStyleContext::ScaleY(int32_t value) const
{
    return style->ScaleY(value);
}
