#include "params/YByteValueParameter.h"

namespace
{
// Empty or starting with "0": 0; anything else: 1.
int32_t SwitchValueOfText(const YString& text)
{
    return text.IsEmpty() || text[0] == u'0' ? 0 : 1;
}
}

YByteValueParameter::YByteValueParameter(const YValueRef<int32_t>& holder, int8_t min, int8_t max)
    : YValueParameterEx(holder, min, max)
{
}

void YByteValueParameter::SetText(const YString& text)
{
    GetValueRef().Set(SwitchValueOfText(text));
    Clamp();
}

bool YByteValueParameter::IsDefault() const
{
    return (GetValue() == 0) == (GetDefault() == 0);
}

bool YByteValueParameter::ParseValue(const YString& text, int32_t& x) const
{
    if (!GetFormat().IsEmpty())
        return YValueParameterEx::ParseValue(text, x);
    x = SwitchValueOfText(text);
    return true;
}
