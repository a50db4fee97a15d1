#include "params/YOnOffValue.h"

#include <limits>

YString YOnOffValue::PositionToText(double normalized)
{
    return YString::Literal(normalized >= 0.5 ? "On" : "Off");
}

double YOnOffValue::TextToPosition(const YString& text)
{
    const int32_t whole = std::numeric_limits<int32_t>::max();
    const bool off = CompareNoCase(text, YTextView("0"), whole) == 0 || CompareNoCase(text, YTextView("Off"), whole) == 0;
    return off ? 0.0 : 1.0;
}

bool YOnOffValue::Step(int32_t count, int32_t /*shift*/)
{
    if (count == 0)
        return false;
    return holder.Change(count > 0);
}

YItemContentRef YOnOffValue::GetStepContent(int32_t index) const
{
    return YItemContentRef::MakeText(PositionToText(index > 0 ? 1.0 : 0.0));
}
