#include "styles/YCaptionItems.h"

#include "gui/YCaptionButton.h"
#include "gui/YControl.h"

YCaptionItems::~YCaptionItems()
{
    for (YCaptionButton* item : items)
        delete item;
}

YCaptionItems* YCaptionItems::Find(const YControl& control)
{
    const YAttachedValue* attached = control.GetAttachments().Get(AttachmentKey);
    return attached ? static_cast<YCaptionItems*>(attached->Object) : nullptr;
}

YCaptionItems& YCaptionItems::Get(YControl& control)
{
    if (YCaptionItems* found = Find(control))
        return *found;
    auto made = std::make_unique<YCaptionItems>();
    YCaptionItems& record = *made;
    control.GetAttachments().Set(AttachmentKey, YAttachedValue::Owning(made.release()));
    return record;
}

YCaptionButton& YCaptionItems::Add(YControl& control, std::unique_ptr<YCaptionButton> item)
{
    YCaptionItems& record = Get(control);
    if (item->Colour.GetAlpha() == 0)
        item->Colour = control.GetColorize();
    record.items.push_back(item.get());
    return *item.release();
}

bool YCaptionItems::Offers(const YControl& control, ButtonSwitch button)
{
    const YCaptionItems* record = Find(control);
    return ((record ? record->ButtonSwitches : AllButtons) & button) != 0;
}
