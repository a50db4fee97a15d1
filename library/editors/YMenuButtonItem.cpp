/*
 * Builds a command button whose caption and description form one mark-up text, put together by
 * MarkupText and given to the button through the ShowMarkup that the check items use.
 */
#include "editors/YMenuButtonItem.h"

#include "core/YFormat.h"
#include "editors/YMenuCheckItem.h"

YMenuButtonItem::YMenuButtonItem(YControl* parent, const YString& identifier, const YString& caption,
                                 const YString& description)
    : YButton(parent, identifier, YItemContentRef::MakeNew())
{
    YMenuCheckItem::ShowMarkup(*this, MarkupText(caption, description));
}

YString YMenuButtonItem::MarkupText(const YString& caption, const YString& description)
{
    return YFormat(YString("<p><b>{0}</b><p>{1}")).InsertArg(caption).InsertArg(description).GetText();
}
