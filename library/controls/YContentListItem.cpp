#include "controls/YContentListItem.h"

#include "graphics/YMeasuringDrawer.h"

int32_t MeasureListRowHeight(YControl* list, const YItemContentRef& content, int32_t width)
{
    const YMeasuringDrawer measuring(list);
    YDrawer* const drawer = measuring.Get();
    if (!drawer)
        return 0;
    return width < 1 ? content.GetMinimumHeight(*drawer) : content.GetHeight(*drawer, width, nullptr);
}

YContentListItem::YContentListItem(const YItemContentRef& content_) : content(content_)
{
    YItemContent* record = content.GetForWriting();
    record->SetTextFlags(YTextFlags(record->GetTextFlags() | TextSingleLine));
}

YContentListItem::~YContentListItem()
{
    for (YAttachedValue& object : userObjects)
        object.Release();
}

void YContentListItem::SetUserObject(int32_t slot, YAttachedObject* object, bool owned)
{
    YAttachedValue& value = userObjects[slot];
    if (value.Object != object)
        value.Release();
    value = owned ? YAttachedValue::Owning(object) : YAttachedValue::FromPointer(object);
}

int32_t YContentListItem::GetHeight(YControl* list, int32_t width, bool /*isCurrent*/)
{
    return MeasureListRowHeight(list, content, width);
}

YItemContentRef YContentListItem::GetContent(YControl* /*list*/, int32_t& /*state*/) { return content; }

int32_t YContentListItem::Compare(const YListItem& other) const
{
    return CompareNoCase(GetText().View(), other.GetText().View(), 0x7FFFFFFF);
}

int32_t YContentListItem::CompareText(const YString& text) const
{
    return CompareNoCase(GetText().View(), text.View(), 0x7FFFFFFF);
}
