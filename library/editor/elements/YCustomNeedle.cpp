#include "editor/elements/YCustomNeedle.h"

#include "data/YDataNode.h"
#include "editor/elements/YElementAttributes.h"
#include "editor/elements/YFontTemplate.h"
#include "graphics/YDrawer.h"
#include "params/YValueObject.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr YHashedString SizeKey = YHashedString::Constant("size");
constexpr YHashedString CenterKey = YHashedString::Constant("center");
constexpr YHashedString MinKey = YHashedString::Constant("min");
constexpr YHashedString MaxKey = YHashedString::Constant("max");
constexpr YHashedString ColorKey = YHashedString::Constant("color");
constexpr YHashedString LineWidthKey = YHashedString::Constant("linewidth");
// The shortest direction the needle is stretched from.
constexpr double ShortestDirection = 1e-10;

YPoint RequiredPair(YDataNode& element, const YHashedString& key)
{
    return ReadPair(element.GetRequiredAttribute(key).ToText());
}
} // namespace

YCustomNeedle::YCustomNeedle(YControl* parent, const YString& identifier, YValueObject* value_)
    : YControl(parent, identifier), value(value_)
{
    SetControlType(1);
    SetFlag(Flag::MouseTransparent, true);
}

void YCustomNeedle::Load(YDataNode& element, YImageLibrary* /*library*/)
{
    const YPoint size = RequiredPair(element, SizeKey);
    const YPoint place{GetX(), GetY()};
    auto relative = [&](const YHashedString& key) {
        const YPoint point = RequiredPair(element, key);
        return YPoint{point.x - place.x, point.y - place.y};
    };
    centre = relative(CenterKey);
    minimum = relative(MinKey);
    maximum = relative(MaxKey);
    colour = GetColorAttribute(element, ColorKey, YColor(0xFF000000u));
    lineWidth = ReadIntAttribute(element, LineWidthKey, DefaultLineWidth);
    disabledAlpha = uint8_t(YFontTemplate::ReadDisabledAlpha(element));
    SetSize(size.x, size.y);
}

YPointF YCustomNeedle::GetEndPoint(double position) const
{
    const YPointF t{centre.x * zoom.x, centre.y * zoom.y};
    const YPointF a{minimum.x * zoom.x - t.x, minimum.y * zoom.y - t.y};
    const YPointF b{maximum.x * zoom.x - t.x, maximum.y * zoom.y - t.y};
    const YPointF d{position * b.x + (1.0 - position) * a.x, position * b.y + (1.0 - position) * a.y};
    const double k = std::hypot(a.x, a.y) / std::max(std::hypot(d.x, d.y), ShortestDirection);
    return YPointF{t.x + k * d.x, t.y + k * d.y};
}

bool YCustomNeedle::Paint(YDrawer& drawer)
{
    const double position = value ? value->GetNormalized() : 0.0;
    YLinePaint paint;
    paint.colour = IsEnabledInTree() ? colour : FadeColor(colour, disabledAlpha);
    paint.width = std::max(ScaleLength(lineWidth, zoom.x), 1);
    paint.mode = int32_t(YBlendMode::AlphaBlend);
    drawer.Line(YPointF{centre.x * zoom.x, centre.y * zoom.y}, GetEndPoint(std::isfinite(position) ? position : 0.0),
                paint);
    return false;
}
