#include "params/YListValue.h"

#include "core/YStringCompare.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

int32_t FineIndexStep(int32_t count)
{
    if (count == 0)
        return 0;
    const int32_t steps = std::max(static_cast<int32_t>(std::abs(static_cast<int64_t>(count)) / 4), 1);
    return count > 0 ? steps : -steps;
}

YListValue::YListValue(const YValueRef<int32_t>& holder) : value(holder)
{
}

void YListValue::SetItems(const ItemTable* tableVariable, int32_t count)
{
    items = tableVariable;
    itemCount = count < 0 ? 0 : count;
}

const char* YListValue::GetItemText(int32_t index) const
{
    if (!items || !*items || index < 0 || index >= itemCount || !(*items)[index])
        return "";
    return (*items)[index];
}

int32_t YListValue::FindItem(const YTextView& text) const
{
    for (int32_t i = 0; i < itemCount; ++i)
        if (CompareNoCase(YTextView(GetItemText(i)), text, std::numeric_limits<int32_t>::max()) == 0)
            return i;
    return -1;
}

int32_t YListValue::Limited(int32_t index) const
{
    if (itemCount == 0 || index < 0)
        return 0;
    return index >= itemCount ? itemCount - 1 : index;
}

bool YListValue::SetIndex(int32_t index)
{
    const int32_t old = GetIndex();
    value.Set(index);
    Clamp();
    return GetIndex() != old;
}

void YListValue::Store(YStoreContext& context)
{
    Clamp(); // an index set from outside (SetStep, a shared setting) names no item
    YValueObject::Store(context);
    Clamp();
}

void YListValue::SetText(const YString& text)
{
    ParseText(text);
    Clamp();
}

bool YListValue::ParseText(const YString& text)
{
    const int32_t index = IndexOfText(text);
    if (index < 0)
        return false;
    return value.Change(index);
}

void YListValue::Clamp()
{
    const int32_t index = value.Get();
    const int32_t limited = Limited(index);
    if (limited != index)
        value.Set(limited);
}

bool YListValue::Step(int32_t count, int32_t /*shift*/)
{
    const int64_t index = static_cast<int64_t>(GetIndex()) + count;
    return SetIndex(static_cast<int32_t>(std::clamp<int64_t>(index, INT32_MIN, INT32_MAX)));
}

bool YListValue::StepFine(int32_t count)
{
    return Step(FineIndexStep(count), 0);
}

int32_t YListValue::NormalizedToIndex(double normalized) const
{
    const double position = std::nearbyint(itemCount * normalized - 0.5);
    // A position that no 32-bit index holds (a NaN, or one beyond either end of the range)
    // selects the first item, not the nearer end.
    if (!(position > 0) || position > double(std::numeric_limits<int32_t>::max()))
        return 0;
    return position >= itemCount - 1 ? std::max(itemCount - 1, 0) : static_cast<int32_t>(position);
}

double YListValue::IndexToNormalized(int32_t index) const
{
    if (itemCount < 2)
        return 0;
    return static_cast<double>(std::max(std::min(index, itemCount - 1), 0)) / (itemCount - 1);
}

YString YListValue::NormalizedToText(double normalized) const
{
    return YString::Literal(GetItemText(NormalizedToIndex(normalized)));
}

double YListValue::TextToNormalized(const YString& text) const
{
    const int32_t index = IndexOfText(text);
    return index < 0 ? 0.0 : IndexToNormalized(index);
}

bool YListValue::SetStep(int32_t index)
{
    return value.Change(index);
}
