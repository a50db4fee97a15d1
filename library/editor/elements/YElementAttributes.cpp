#include "editor/elements/YElementAttributes.h"

#include "core/YFormat.h"
#include "core/YFormatScanner.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "data/YVariant.h"
#include "graphics/YColorText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
const YVariant* Find(const YDataNode& element, const YHashedString& key)
{
    const YDataNode::Attribute* attribute = element.GetAttributes().Find(key);
    return attribute ? &attribute->Value : nullptr;
}
} // namespace

int32_t ReadIntAttribute(const YDataNode& element, const YHashedString& key, int32_t defaultValue)
{
    const YVariant* value = Find(element, key);
    return value ? value->ToInt() : defaultValue;
}

bool ReadFlagAttribute(const YDataNode& element, const YHashedString& key, bool defaultValue)
{
    const YVariant* value = Find(element, key);
    return value ? value->ToInt() != 0 : defaultValue;
}

double ReadNumberAttribute(const YDataNode& element, const YHashedString& key, double defaultValue)
{
    const YVariant* value = Find(element, key);
    return value ? value->ToDouble() : defaultValue;
}

int8_t ReadSignedByte(const YVariant& value)
{
    if (value.GetType() != YVariant::Text)
        return value.ToInt64() != 0 ? 1 : 0;
    const YTextView text = value.GetText().View();
    int32_t i = 0;
    const bool negative = text.Length > 0 && text[0] == u'-';
    if (negative)
        ++i;
    uint8_t accumulated = 0;
    for (; i < text.Length && text[i] >= u'0' && text[i] <= u'9'; ++i)
        accumulated = uint8_t(accumulated * 10 + (text[i] - u'0'));
    return int8_t(negative ? uint8_t(-accumulated) : accumulated);
}

int8_t ReadSignedByteAttribute(const YDataNode& element, const YHashedString& key, int8_t defaultValue)
{
    const YVariant* value = Find(element, key);
    return value ? ReadSignedByte(*value) : defaultValue;
}

YColor GetColorAttribute(const YDataNode& element, const YHashedString& key, YColor defaultColor)
{
    const YVariant* value = Find(element, key);
    return value ? ParseColorHex(value->ToText().View()) : defaultColor;
}

YPoint ReadPair(const YString& text)
{
    YPoint point;
    YFormatScanner comma(YString::Literal("{0},{1}"), text);
    comma.ReadInt(point.x).ReadInt(point.y);
    if (comma.GetCapturedCount() < 2)
    {
        YFormatScanner semicolon(YString::Literal("{0};{1}"), text);
        semicolon.ReadInt(point.x).ReadInt(point.y);
    }
    return point;
}

YPoint GetPointAttribute(const YDataNode& element, const YHashedString& key, YPoint defaultPoint)
{
    const YVariant* value = Find(element, key);
    return value ? ReadPair(value->ToText()) : defaultPoint;
}

YString ReadImageName(const YDataNode& element, const YHashedString& key)
{
    return element.GetAttributeText(key, YString());
}

YIntegerList ReadNumberList(const YString& text, bool semicolons)
{
    YIntegerList numbers;
    if (text.IsEmpty())
        return numbers;
    YString separated = text;
    if (semicolons)
        separated.ReplaceCharacter(u';', YString::Literal(","));
    separated.SplitIntegers(u',', numbers, 0);
    return numbers;
}

YColorizeSettings ReadColorizeSettings(YDataNode& element)
{
    YColorizeSettings settings;
    YStoreContext context{0, &element};
    settings.Store(context);
    return settings;
}

YFormat& ArgPoint(YFormat& format, YPoint point)
{
    const YString text = YFormat(YTextView("{0.6},{1.6}")).ArgInt(point.x).ArgInt(point.y).GetText();
    return format.InsertArg(text.View());
}

YColor FadeColor(YColor color, uint8_t factor)
{
    color.SetAlpha(CombineAlpha(color.GetAlpha(), factor));
    return color;
}

int32_t ScaleLength(double length, double zoom)
{
    const double scaled = std::nearbyint(length * zoom);
    if (std::isnan(scaled))
        return 0;
    return int32_t(std::clamp(scaled, double(std::numeric_limits<int32_t>::min()),
                              double(std::numeric_limits<int32_t>::max())));
}

int32_t ClampToInt32(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

YPoint NonNegativeSize(YPoint size)
{
    return YPoint{std::max(size.x, 0), std::max(size.y, 0)};
}
