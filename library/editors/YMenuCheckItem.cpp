/*
 * Builds a check box that starts with an empty text and then gets caption and description as
 * mark-up from ShowMarkup, which works on other text controls as well.
 */
#include "editors/YMenuCheckItem.h"

#include "core/YFormat.h"
#include "core/YScopedLock.h"

YMenuCheckItem::YMenuCheckItem(YControl* parent, const YString& identifier, const YString& caption,
                               const YString& description, bool checked)
    : YCheckBox(parent, identifier, YItemContentRef::MakeText(YString(), YItemContent::CenteredItem),
                YValueBinding<uint8_t>(checked ? Checked : Unchecked))
{
    ShowMarkup(*this, MarkupText(caption, description));
}

YString YMenuCheckItem::MarkupText(const YString& caption, const YString& description)
{
    return YFormat(YString("<b>{0}</b><p>{1}")).InsertArg(caption).InsertArg(description).GetText();
}

void YMenuCheckItem::ShowMarkup(YTextControl& item, const YString& markup)
{
    // Each call makes a content of its own, so setting the mark-up cannot change one that another
    // control shows.
    YItemContentRef content = YItemContentRef::MakeNew();
    content.GetForWriting()->SetMarkup(markup, false);
    item.SetContent(content);
    // After the control has taken it: buttons centre whatever content they are given.
    YScopedLock held(item.GetContentLock());
    item.GetContentRef()->GetForWriting()->alignment = 1;
}
