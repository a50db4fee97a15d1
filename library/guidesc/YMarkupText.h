#pragma once

#include "core/YString.h"
#include "graphics/YColor.h"
#include "graphics/YItemContent.h"
#include "graphics/YRect.h"

#include <cstdint>
#include <memory>
#include <vector>

class YDrawer;

// One element of a mark-up text: so far a paragraph of plain text in the font of the
// caller's font number, laid out with YTextLayout.
class YMarkupElement
{
public:
    YMarkupElement(const YString& text, bool singleLine);
    YMarkupElement& operator=(const YMarkupElement&) = delete;
    virtual ~YMarkupElement() = default;

    // A new element of the same class holding copies of every field, and copies of what
    // the element owns, so that changing or deleting either leaves the other intact.
    virtual std::unique_ptr<YMarkupElement> Clone() const;

    // The height after the last layout.
    int32_t GetHeight() const { return height; }
    // Lays the paragraph out for a width and keeps its height.
    void Layout(YDrawer& drawer, int32_t fontNumber, int32_t width);
    // The height at a width; writes the width the paragraph uses there.
    int32_t GetHeightForWidth(YDrawer& drawer, int32_t fontNumber, int32_t width, int32_t& usedWidth) const;
    int32_t GetMinimumWidth(YDrawer& drawer, int32_t fontNumber) const;
    // The height of the paragraph unwrapped.
    int32_t GetNaturalHeight(YDrawer& drawer, int32_t fontNumber) const;
    void Paint(YDrawer& drawer, const YRect& row, int32_t fontNumber, YColor colour) const;
    bool CanWrap() const { return !singleLine; }

protected:
    YMarkupElement(const YMarkupElement&) = default;

private:
    YString text;
    bool singleLine;
    int32_t height = 0;
};

// A mark-up text of GUI descriptions. This version knows paragraphs (one element per
// line of the text); tags, inline images and the text's frame come with the GUI
// descriptions. Content records show it as their YItemMarkup.
class YMarkupText : public YItemMarkup
{
public:
    YMarkupText() = default;
    YMarkupText(const YMarkupText& other);
    YMarkupText& operator=(const YMarkupText&) = delete;

    // The content records' mark-up maker (YItemContent::SetMarkupMaker): the text with
    // the single-line flag.
    static std::unique_ptr<YItemMarkup> Make(const YString& text, bool singleLine);

    void SetText(const YString& text);
    void SetSingleLine(bool on) { singleLine = on; }
    bool IsSingleLine() const { return singleLine; }

    // Lays every element out for the width (the height is for elements that fill it).
    void Layout(YDrawer& drawer, int32_t fontNumber, int32_t width, int32_t height);

    int32_t GetElementCount() const { return int32_t(elements.size()); }
    YMarkupElement& GetElement(int32_t index) { return *elements[size_t(index)]; }

    // YItemMarkup: the elements stacked one below the other (font number -1 counts as 0).
    std::unique_ptr<YItemMarkup> Clone() const override;
    int32_t Paint(YDrawer& drawer, const YRect& rect, int32_t fontNumber, YColor colour) override;
    int32_t GetHeightForWidth(YDrawer& drawer, int32_t fontNumber, int32_t width, int32_t& usedWidth) override;
    int32_t GetWidthForHeight(YDrawer& drawer, int32_t fontNumber, int32_t height) override;
    int32_t GetNaturalHeight(YDrawer& drawer, int32_t fontNumber) override;
    int32_t GetMinimumWidth(YDrawer& drawer, int32_t fontNumber) override;
    bool CanWrap() const override;

private:
    std::vector<std::unique_ptr<YMarkupElement>> elements;
    bool singleLine = false;
};

// Paints a mark-up text into rect: its elements one below the other.
int32_t PaintMarkupText(YMarkupText& markup, YDrawer& drawer, const YRect& rect, int32_t fontNumber, YColor colour);
// The narrowest width at which the mark-up text's elements fit into the height.
int32_t GetMarkupWidthForHeight(YMarkupText& markup, YDrawer& drawer, int32_t height, int32_t fontNumber);
