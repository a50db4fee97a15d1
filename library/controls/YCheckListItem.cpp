#include "controls/YCheckListItem.h"

#include "controls/YContentListItem.h"

YCheckListItem::YCheckListItem(const YString& name_) : name(name_) {}

YCheckListItem::~YCheckListItem() { userObject.Release(); }

void YCheckListItem::BindCheck(bool* variable)
{
    checked = variable ? YValueBinding<bool>::Bind(variable) : YValueBinding<bool>(false);
    YListItem::SetCheck(checked.Get() ? 1 : 0);
}

void YCheckListItem::SetUserObject(YAttachedObject* object, bool owned)
{
    if (userObject.Object != object)
        userObject.Release();
    userObject = owned ? YAttachedValue::Owning(object) : YAttachedValue::FromPointer(object);
}

bool YCheckListItem::SetCheck(uint8_t value)
{
    YListItem::SetCheck(value);
    const bool on = value != 0;
    if (checked.Get() != on)
        checked.Set(on);
    return on;
}

int32_t YCheckListItem::GetHeight(YControl* /*list*/, YDrawer& measure, int32_t width, bool /*isCurrent*/)
{
    return MeasureListRowHeight(measure, YItemContentRef::MakeText(name), width);
}

YItemContentRef YCheckListItem::GetContent(YControl* /*list*/, int32_t& /*state*/)
{
    return YItemContentRef::MakeText(name);
}

int32_t YCheckListItem::Compare(const YListItem& other) const
{
    return CompareNoCase(name.View(), other.GetText().View(), 0x7FFFFFFF);
}

int32_t YCheckListItem::CompareText(const YString& text) const
{
    return CompareNoCase(name.View(), text.View(), 0x7FFFFFFF);
}
