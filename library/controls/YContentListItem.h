#pragma once

#include "graphics/YItemContent.h"
#include "graphics/YListItem.h"
#include "gui/YAttachedValue.h"

#include <cstdint>

// A row whose content is a rich content record shown on one line (preset and editor
// lists). It finds and sorts by the content's text, without regard to case, and carries
// two objects for its owner, each owned (deleted with the item) or not.
class YContentListItem : public YListItem
{
public:
    static constexpr int32_t UserObjectCount = 2;

    // Shares the content, which becomes single-line.
    explicit YContentListItem(const YItemContentRef& content);
    ~YContentListItem() override;

    // The object in slot (0 or 1); an owned object that was there is deleted.
    void SetUserObject(int32_t slot, YAttachedObject* object, bool owned);
    YAttachedObject* GetUserObject(int32_t slot) const { return userObjects[slot].Object; }

    // The content's least height for a width below 1, else its height at the width.
    int32_t GetHeight(YControl* list, YDrawer& measure, int32_t width, bool isCurrent) override;
    YItemContentRef GetContent(YControl* list, int32_t& state) override;
    bool IsIdentifiedByText() const override { return true; }
    YString GetText() const override { return content.GetText(); }
    int32_t Compare(const YListItem& other) const override;
    int32_t CompareText(const YString& text) const override;

private:
    YItemContentRef content;
    YAttachedValue userObjects[UserObjectCount];
};

// The row height of a content: its least height for a width below 1, else its height at
// the width, measured through the list's measuring drawer.
int32_t MeasureListRowHeight(YDrawer& measure, const YItemContentRef& content, int32_t width);
