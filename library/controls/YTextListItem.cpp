#include "controls/YTextListItem.h"

#include "data/YDataNode.h"
#include "data/YVariant.h"

#include <limits>

namespace
{
int32_t CompareTexts(const YString& a, const YString& b)
{
    return CompareNoCase(a.View(), b.View(), std::numeric_limits<int32_t>::max());
}
} // namespace

YTextListItem::YTextListItem() : caption(YItemContentRef::MakeText(YString())) {}

int32_t YTextListItem::GetHeight(YControl* /*list*/, YDrawer& measure, int32_t width, bool /*isCurrent*/)
{
    return width < 1 ? caption.GetMinimumHeight(measure) : caption.GetHeight(measure, width, nullptr);
}

int32_t YTextListItem::Compare(const YListItem& other) const
{
    return CompareTexts(GetText(), other.GetText());
}

int32_t YTextListItem::CompareText(const YString& text) const
{
    return CompareTexts(GetText(), text);
}

void YTextListItem::LoadProperties(const YDataNode& node)
{
    caption.GetForWriting()->Load(node);
    const auto& attributes = node.GetAttributes();
    if (const YDataNode::Attribute* check = attributes.Find(YHashedString::Constant("check")))
        SetCheck(uint8_t(check->Value.ToInt() & 3));
    if (const YDataNode::Attribute* box = attributes.Find(YHashedString::Constant("hascheckbox")))
        SetShowCheckBox(box->Value.ToBool());
    if (const YDataNode::Attribute* enabled = attributes.Find(YHashedString::Constant("enabled")))
        SetEnabled(enabled->Value.ToBool());
    if (const YDataNode::Attribute* selected = attributes.Find(YHashedString::Constant("selected")))
        SetSelected(selected->Value.ToBool());
}
