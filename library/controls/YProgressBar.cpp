/*
 * Draws a percentage over a bar and reports how much of the bar is filled. GetFraction and
 * GetPercentageText both work from the same public minimum, maximum and value, so the fill and the
 * text agree except for rounding. Nothing is cached, so changed numbers show at the next paint.
 */
#include "controls/YProgressBar.h"

#include "data/YDataNode.h"
#include "graphics/YDrawer.h"
#include "graphics/YFont.h"

#include <cmath>
#include <cstdio>

namespace
{
constexpr double NarrowestRange = 1e-10;

// An absent key leaves the target alone, so the member defaults 0, 100 and 0 survive a description
// that omits them.
void ReadDouble(const YDataNode& element, const char* key, double& target)
{
    if (const YDataNode::Attribute* attribute = element.GetAttributes().Find(YHashedString(YString(key))))
        target = attribute->Value.ToDouble();
}
} // namespace

YProgressBar::YProgressBar(YControl* parent, const YString& identifier) : YControl(parent, identifier)
{
    SetControlType(ProgressBarLook);
    SetLayoutRatio(GetLayoutRatioX(), 0);
    SetFlag(Flag::TabStop, false);
    SetRepaintOnFocusChange(false);
}

double YProgressBar::GetFraction(double x) const
{
    const double range = maximum - minimum;
    // The width is tested by magnitude, so a reversed range works: from 100 down to 0, x = 25
    // gives -75 / -100 = 0.75.
    return std::fabs(range) >= NarrowestRange ? (x - minimum) / range : 1.0;
}

YString YProgressBar::GetPercentageText() const
{
    const double range = maximum - minimum;
    const double percent = std::fabs(range) >= NarrowestRange ? std::rint((value - minimum) * 100 / range) : 100.0;
    // Adding 0 turns a rounded -0 into 0; any magnitude (and NaN) prints without overflow.
    char digits[400];
    // The largest finite double has 309 digits, so sign, percent sign and terminator still fit.
    std::snprintf(digits, sizeof digits, "%.0f%%", percent + 0.0);
    return YString::FromUtf8(digits);
}

void YProgressBar::LoadProperties(const YDataNode& element)
{
    YControl::LoadProperties(element);
    ReadDouble(element, "min", minimum);
    ReadDouble(element, "max", maximum);
    ReadDouble(element, "value", value);
}

YFont* YProgressBar::GetFont()
{
    uint8_t state = 0;
    GetDrawState(state);
    return GetLook().GetStdFont(GetFontIndex(), this, state);
}

void YProgressBar::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    // Without a font both outputs keep whatever the caller put in them.
    if (YFont* font = GetFont())
        font->MeasureText(YString("100%"), contentWidth, contentHeight);
}

void YProgressBar::PaintContents(YDrawer& drawer)
{
    YFont* font = GetFont();
    if (!font)
        return;
    YColor colour = drawer.GetStdColor(1);
    // Adding 1 lets a full alpha pass the metric through unchanged: (255 + 1) * 128 >> 8 = 128.
    colour.SetAlpha(uint8_t(((colour.GetAlpha() + 1) * drawer.GetMetric(MetricTextAlpha)) >> 8));
    YRect rect = GetControlRect();
    drawer.AlignedTextOut(*font, rect, GetPercentageText(), TextHCenter | TextVCenter | TextSingleLine, colour,
                          YBlendMode::AlphaBlend);
}

void YProgressBar::StoreHelpInfo(YDataNode& node)
{
    YControl::StoreHelpInfo(node);
    SetHelpName(node, "Progress-bar");
    SetHelpPurpose(node, "Progress bar shows the state during a time-consuming operation. The operation "
                         "is finished when the progress percentage reaches 100%.");
}
