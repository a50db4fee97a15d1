#include "styles/YCaptionItems.h"

#include "gui/YCaptionButton.h"
#include "gui/YControl.h"

#include <algorithm>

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
    record.items.push_back(std::move(item));
    return *record.items.back();
}

bool YCaptionItems::Offers(const YControl& control, ButtonSwitch button)
{
    const YCaptionItems* record = Find(control);
    return ((record ? record->ButtonSwitches : AllButtons) & button) != 0;
}

void YCaptionItems::SortByOrder()
{
    std::stable_sort(items.begin(), items.end(),
                     [](const std::unique_ptr<YCaptionButton>& a, const std::unique_ptr<YCaptionButton>& b) {
                         return a->Order < b->Order;
                     });
}
