#include "controls/YFileListItem.h"

#include "controls/YContentListItem.h"

YFileListItem::YFileListItem(const YString& fileName_, const YString& shownName_, uint8_t flags_)
    : fileName(fileName_), shownName(shownName_), flags(flags_)
{
}

const YItemContentRef& YFileListItem::MakeContent()
{
    if (content.Get())
        return content;
    YBitmap* shownIcon = iconOverride ? iconOverride : icon.IsEmpty() ? nullptr : &icon;
    if (!shownIcon && IsDirectory())
        return content = YItemContentRef::MakeTextWithIcon(shownName, DirectoryIcon);
    content = YItemContentRef::MakeText(shownName);
    if (shownIcon)
        content.GetForWriting()->SetBitmap(shownIcon);
    return content;
}

int32_t YFileListItem::GetHeight(YControl* /*list*/, YDrawer& measure, int32_t width, bool /*isCurrent*/)
{
    return MeasureListRowHeight(measure, MakeContent(), width);
}

YItemContentRef YFileListItem::GetContent(YControl* /*list*/, int32_t& /*state*/) { return MakeContent(); }

int32_t YFileListItem::CompareText(const YString& text) const
{
    return CompareNatural(fileName.View(), text.View(), 0x7FFFFFFF);
}
