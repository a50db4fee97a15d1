#pragma once

#include "graphics/YItemContent.h"
#include "params/YListValue.h"

#include <cstdint>
#include <vector>

// A list value whose items are the shared contents of an outside list (a multiparameter's
// captions for its list-style controls) instead of a table of fixed texts. The list
// belongs to its owner and may be emptied while the value lives: the texts are then empty.
class YContentListValue : public YListValue
{
public:
    using ItemList = std::vector<YItemContentRef>;

    YContentListValue(const ItemList* items, int32_t defaultIndex, int32_t currentIndex);

    // The text of the item at the index; empty outside the list or without one.
    YString GetItemContentText(int32_t index) const;

    // --- YValueObject ---
    YString FormatValue() const override;
    YItemContentRef GetDisplayContent() const override;
    YString NormalizedToText(double normalized) const override;
    YItemContentRef NormalizedToContent(double normalized) const override;
    double TextToNormalized(const YString& text) const override;
    YItemContentRef GetStepContent(int32_t index) const override;

protected:
    // The first item whose text equals the text, ASCII case-insensitively; -1.
    int32_t IndexOfText(const YString& text) const override;

private:
    bool HasItems() const { return items && !items->empty() && GetItemCount() > 0; }
    // The content at an index inside the list, or a new empty one.
    YItemContentRef ContentAt(int32_t index) const;

    const ItemList* items;
};
