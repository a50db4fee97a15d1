#include "graphics/YDrawerStyleContext.h"

#include "graphics/YControlInterface.h"
#include "graphics/YStyleInterface.h"

YDrawerStyleContext::YDrawerStyleContext(YControlInterface* control_, YStyleInterface* style_)
    : control(control_), styleContext(control_ ? control_->GetControl() : nullptr), style(style_)
{
    if (control)
        control->GetDrawState(drawState);
}

uint8_t YDrawerStyleContext::GetTextShadowAlpha() const
{
    return control && control->HasTextShadow() && style ? style->GetTextShadowAlpha(styleContext) : 0;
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
        index = control ? control->GetFontIndex() : 0;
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
