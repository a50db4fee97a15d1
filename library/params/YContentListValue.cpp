#include "params/YContentListValue.h"

#include "core/YStringCompare.h"

#include <limits>

YContentListValue::YContentListValue(const ItemList* itemList, int32_t defaultIndex, int32_t currentIndex)
    : items(itemList)
{
    SetName(YString::Literal("value"));
    SetItems(nullptr, itemList ? int32_t(itemList->size()) : 0);
    SetDefault(defaultIndex);
    value.Set(Limited(currentIndex));
}

YItemContentRef YContentListValue::ContentAt(int32_t index) const
{
    if (!HasItems() || index < 0 || index >= int32_t(items->size()))
        return YItemContentRef::MakeNew();
    return (*items)[size_t(index)];
}

YString YContentListValue::GetItemContentText(int32_t index) const
{
    if (!HasItems() || index < 0 || index >= int32_t(items->size()))
        return YString();
    return (*items)[size_t(index)].GetText();
}

YString YContentListValue::FormatValue() const
{
    return GetItemContentText(GetIndex());
}

YItemContentRef YContentListValue::GetDisplayContent() const
{
    return ContentAt(GetIndex());
}

YItemContentRef YContentListValue::NormalizedToContent(double normalized) const
{
    return ContentAt(NormalizedToIndex(normalized));
}

YString YContentListValue::NormalizedToText(double normalized) const
{
    return NormalizedToContent(normalized).GetText();
}

int32_t YContentListValue::IndexOfText(const YString& text) const
{
    if (!HasItems())
        return -1;
    for (int32_t i = 0; i < int32_t(items->size()); ++i)
        if (CompareNoCase((*items)[size_t(i)].GetText(), text, std::numeric_limits<int32_t>::max()) == 0)
            return i;
    return -1;
}

double YContentListValue::TextToNormalized(const YString& text) const
{
    const int32_t index = IndexOfText(text);
    if (index < 0 || GetItemCount() < 2)
        return 0.0;
    return double(index) / (GetItemCount() - 1);
}

YItemContentRef YContentListValue::GetStepContent(int32_t index) const
{
    return ContentAt(index);
}
