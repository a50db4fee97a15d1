#pragma once

#include "graphics/YItemContent.h"
#include "graphics/YListItem.h"

class YDataNode;

// The row of a described list box: a caption (single line, vertically centred),
// identified by its text; enabled, with a check box, unchecked and unselected at first.
class YTextListItem : public YListItem
{
public:
    // An empty caption (the description fills it).
    YTextListItem();

    const YItemContentRef& GetCaption() const { return caption; }
    YItemContentRef GetContent(YControl* /*list*/, int32_t& /*state*/) override { return caption; }
    // The caption's height for the width; its minimum height for widths below 1.
    int32_t GetHeight(YControl* list, YDrawer& measure, int32_t width, bool isCurrent) override;
    bool IsIdentifiedByText() const override { return true; }
    YString GetText() const override { return caption.GetText(); }
    // The texts compared without regard to case.
    int32_t Compare(const YListItem& other) const override;
    int32_t CompareText(const YString& text) const override;

    // The caption from the element's content attributes ("text", "icon", "stml", ...),
    // then "check", "hascheckbox", "enabled" and "selected" where present.
    void LoadProperties(const YDataNode& node);

private:
    YItemContentRef caption;
};
