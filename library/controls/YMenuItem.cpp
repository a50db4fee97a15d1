#include "controls/YMenuItem.h"

#include "controls/YMenu.h"
#include "core/YNameIndex.h"
#include "data/YXMLEntities.h"

namespace
{
// The icon cell of a row: the standard icon's image, empty without one.
YString IconCell(int32_t icon)
{
    const YNameIndex& names = YNameIndex::StandardIcons();
    if (icon < 0 || icon >= names.GetCount())
        return YString();
    YString cell("<img icon=");
    cell.Append(YTextView(names.GetName(icon)));
    cell.Append(YTextView(" align=center valign=center>"));
    return cell;
}

// The row's opening and its icon column, the same in every menu row.
YString OpenRowWithIcon(int32_t icon)
{
    YString row("<tr padding=0 cellspaces=0 height=100%><td valign=center width=MaxStdIconSizeX fillalpha=50 "
                "padding=3><center>");
    row.Append(IconCell(icon).View());
    row.Append(YTextView("</center></td>"));
    return row;
}

} // namespace

YString FormatIconTextMarkup(const YString& caption, int32_t icon, bool bold)
{
    YString row = OpenRowWithIcon(icon);
    row.Append(YTextView("<td valign=center><left>"));
    if (bold)
        row.Append(YTextView("<b>"));
    row.Append(EscapeXMLText(caption).View());
    row.Append(YTextView("</td></tr>"));
    return row;
}

YString FormatMenuItemMarkup(const YString& caption, const YString& help, int32_t icon, bool bold)
{
    YString shown = EscapeXMLText(caption);
    if (bold)
        shown = YString("<b>") + shown + YString("</b>");
    YString row = OpenRowWithIcon(icon);
    row.Append(YTextView("<td valign=center autosize=1><left><b>"));
    row.Append(shown.View());
    row.Append(YTextView("</b><p><alpha value=128>"));
    row.Append(help.View());
    row.Append(YTextView("</td></tr>"));
    return row;
}

YMenuItem::YMenuItem(const YString& caption_, const YString& help, int32_t icon, int64_t value_) : value(value_)
{
    ShowMarkup(FormatMenuItemMarkup(caption_, help, icon, false));
}

YMenuItem::YMenuItem(const YItemContentRef& caption_, int64_t value_) : value(value_), caption(caption_) {}

YMenuItem::YMenuItem(const YString& caption_, int32_t icon, int64_t value_, bool bold) : value(value_)
{
    ShowMarkup(FormatIconTextMarkup(caption_, icon, bold));
}

YMenuItem::~YMenuItem() { DeleteOwnedSubMenu(); }

void YMenuItem::ShowMarkup(const YString& markup)
{
    caption = YItemContentRef::MakeNew();
    YItemContent* record = caption.GetForWriting();
    record->SetMarkup(markup, false);
    record->SetBorder(0, 0);
}

void YMenuItem::DeleteOwnedSubMenu()
{
    if (ownsSubMenu)
        delete subMenu;
    subMenu = nullptr;
    ownsSubMenu = false;
}

void YMenuItem::SetSubMenu(YMenu* menu, bool owns)
{
    if (menu != subMenu)
        DeleteOwnedSubMenu();
    subMenu = menu;
    ownsSubMenu = menu && owns;
}

YItemContentRef YMenuItem::GetContent(YControl* /*list*/, int32_t& /*state*/) { return caption; }
