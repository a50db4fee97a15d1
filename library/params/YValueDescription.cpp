// Values made from GUI description elements.
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "params/YRangedValue.h"

#include <algorithm>
#include <limits>
#include <type_traits>

namespace
{
constexpr YHashedString IdKey = YHashedString::Constant("id");
constexpr YHashedString MinKey = YHashedString::Constant("min");
constexpr YHashedString MaxKey = YHashedString::Constant("max");
constexpr YHashedString DefaultKey = YHashedString::Constant("default");
constexpr YHashedString ValueKey = YHashedString::Constant("value");
constexpr YHashedString IncKey = YHashedString::Constant("inc");
constexpr YHashedString MaxIncKey = YHashedString::Constant("maxinc");
constexpr YHashedString FormatKey = YHashedString::Constant("format");

template <typename T>
bool ReadNumber(YDataNode& element, const YHashedString& key, T& number)
{
    if (!element.HasAttribute(key))
        return false;
    if constexpr (std::is_integral_v<T>)
    {
        // Read in 64 bits and held to T's range.
        const int64_t read = element.GetAttribute().ToInt64();
        number = T(std::clamp<int64_t>(read, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    }
    else
        number = T(element.GetAttribute().ToDouble());
    return true;
}
}

bool ReadDescriptionText(YDataNode& element, const char* key, YString& text)
{
    if (!element.HasAttribute(YHashedString::FromLiteral(key)))
        return false;
    text = element.GetAttribute().ToText();
    return true;
}

void YValueObject::LoadDescription(YDataNode& element)
{
    if (element.HasAttribute(IdKey))
        SetName(element.GetAttribute().ToText());
}

template <typename T>
void YRangedValue<T>::LoadDescription(YDataNode& element)
{
    YValueObject::LoadDescription(element);
    ReadNumber(element, MinKey, min);
    ReadNumber(element, MaxKey, max);
    const bool hasDefault = ReadNumber(element, DefaultKey, defaultValue);
    if (hasDefault)
        value.Set(defaultValue);
    T x = 0;
    if (ReadNumber(element, ValueKey, x))
    {
        value.Set(x);
        if (!hasDefault)
            defaultValue = x;
    }
    T givenInc = 0;
    T givenMaxInc = 0;
    const bool hasInc = ReadNumber(element, IncKey, givenInc) && givenInc > 0;
    const bool hasMaxInc = ReadNumber(element, MaxIncKey, givenMaxInc) && givenMaxInc > 0;
    if (element.HasAttribute(FormatKey))
        format = element.GetAttribute().ToText();
    UpdateRange();
    // Steps that the description gives outlast the ones derived from the range.
    if (hasInc)
        inc = givenInc;
    if (hasMaxInc)
        maxinc = givenMaxInc;
    else
        maxinc = std::max(maxinc, inc);
}

template void YRangedValue<double>::LoadDescription(YDataNode&);
template void YRangedValue<float>::LoadDescription(YDataNode&);
template void YRangedValue<int32_t>::LoadDescription(YDataNode&);
template void YRangedValue<int64_t>::LoadDescription(YDataNode&);
template void YRangedValue<int16_t>::LoadDescription(YDataNode&);
