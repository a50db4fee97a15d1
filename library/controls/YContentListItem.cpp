#include "controls/YContentListItem.h"

int32_t MeasureListRowHeight(YDrawer& measure, const YItemContentRef& content, int32_t width)
{
    return width < 1 ? content.GetMinimumHeight(measure) : content.GetHeight(measure, width, nullptr);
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

int32_t YContentListItem::GetHeight(YControl* /*list*/, YDrawer& measure, int32_t width, bool /*isCurrent*/)
{
    return MeasureListRowHeight(measure, content, width);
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
