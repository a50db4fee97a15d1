#pragma once

#include "core/YString.h"
#include "data/YXMLParser.h"
#include "graphics/YColor.h"
#include "graphics/YItemContent.h"
#include "graphics/YRect.h"
#include "guidesc/YMarkupElement.h"

#include <cstdint>
#include <memory>
#include <vector>

class YModulePart;

// Makes the content records' mark-up texts (YItemContent::SetMarkup) with this class while
// any module lives (RegisterDescriptionModuleParts).
extern const YModulePart MarkupMakerPart;

class YAlphaMask;
class YBitmap;
class YDrawer;
class YMarkupParagraph;
class YMarkupTableRow;

// Borrowed images that `img` reaches by `id` and `number`: 64 open-addressed slots.
class YMarkupImageTable
{
public:
    struct Entry
    {
        int32_t key = -1;
        const YBitmap* bitmap = nullptr;
        YAlphaMask* mask = nullptr;
    };
    // Stores or replaces the key's images; false when every slot holds another key.
    bool Store(int32_t key, const YBitmap* bitmap, YAlphaMask* mask);
    const Entry* Find(int32_t key) const;

private:
    static int32_t HomeSlot(int32_t key);
    Entry slots[64];
};

// One attribute of a tag as the tokenizer delivered it.
struct YMarkupAttribute
{
    YString name;
    YString value;
};

// A named macro of tags defined inside a text with `tagset`.
struct YMarkupTagSet
{
    struct Tag
    {
        YString name;
        std::vector<YMarkupAttribute> attributes;
        bool closing = false;
    };
    YString name;
    std::vector<Tag> tags;
};

// A mark-up text: captions, hints, help and message texts written in a small, forgiving
// tag language (fonts, colours, paragraphs, images, lines, indicators, table rows and
// list items, tag sets). SetText parses it into a tree of elements; content records show
// it as their YItemMarkup.
class YMarkupText : public YItemMarkup, private YXMLHandler
{
public:
    // Replaying tag sets stops beyond this nesting and beyond this many replayed tags in
    // one SetText, so sets that name each other cannot recurse or multiply without end.
    static constexpr int32_t MaxReplayDepth = 16;
    static constexpr int32_t MaxReplayedTags = 1 << 14;
    // Rows and list items nest at most this deep. Laying a row out measures its autosized
    // cells for each width it tries, so every level of nesting multiplies the work below
    // it. A row or list item that would open deeper opens nothing (what follows goes on in
    // the cell around it), and the closing tag that matches it closes nothing.
    static constexpr int32_t MaxRowNesting = 6;

    YMarkupText();
    YMarkupText(const YMarkupText& other);
    YMarkupText& operator=(const YMarkupText&) = delete;
    ~YMarkupText() override;

    // The content records' mark-up maker (YItemContent::SetMarkupMaker).
    static std::unique_ptr<YItemMarkup> Make(const YString& text, bool singleLine);

    // Parses the text, appending its elements; malformed mark-up throws YException (the
    // elements made before the fault stay).
    void SetText(const YString& text);
    void Reset();
    void SetSingleLine(bool on) { singleLine = on; }
    bool IsSingleLine() const { return singleLine; }

    // The context for a measure or paint with the owner's font and colour.
    YMarkupContext MakeContext(YDrawer& drawer, int32_t fontNumber, YColor colour);
    YMarkupTextBase& GetRoot() { return root; }
    int32_t GetElementCount() const { return root.GetElementCount(); }
    YMarkupElement& GetElement(int32_t index) const { return root.GetElement(index); }
    YMarkupImageTable& GetImageTable() { return images; }
    int32_t GetTagSetCount() const { return int32_t(tagSets.size()); }

    // YItemMarkup
    std::unique_ptr<YItemMarkup> Clone() const override;
    int32_t Paint(YDrawer& drawer, const YRect& rect, int32_t fontNumber, YColor colour) override;
    int32_t GetHeightForWidth(YDrawer& drawer, int32_t fontNumber, int32_t width, int32_t& usedWidth) override;
    int32_t GetWidthForHeight(YDrawer& drawer, int32_t fontNumber, int32_t height) override;
    int32_t GetNaturalHeight(YDrawer& drawer, int32_t fontNumber) override;
    int32_t GetMinimumWidth(YDrawer& drawer, int32_t fontNumber) override;
    bool CanWrap() const override { return root.CanWrap(); }

    // Applies one tag (the tokenizer's start and end tags).
    void ProcessTag(const YString& name, const std::vector<YMarkupAttribute>& attributes, bool closing);
    void AddText(const YString& text);

private:
    bool OnElement(const YString& name, YDataNode::AttributeList& attributes, bool end) override;
    bool OnText(const YString& text, bool spaceBefore, bool spaceAfter) override;

    void StartParagraph();
    void RefreshRunStyle();
    void AddInlineElement(std::unique_ptr<YMarkupElement> element);
    void PushFont(int32_t font, bool closing);
    void PushColour(int32_t index, YColor colour, bool closing);
    // `c`: each "color" attribute pushes its colour.
    void PushColourAttribute(const std::vector<YMarkupAttribute>& attributes, bool closing);
    void PushHighlight(bool closing);
    // `alpha`: the last "value" attribute, else opaque.
    void PushOpacity(const std::vector<YMarkupAttribute>& attributes, bool closing);
    // A new paragraph with the tag's attributes; none inside a row outside any cell.
    void OpenParagraph(const std::vector<YMarkupAttribute>& attributes);
    void ReadParagraphAttributes(const std::vector<YMarkupAttribute>& attributes);
    // A header, in its font, stands between two paragraph breaks on each side (those before
    // it only after an open paragraph).
    void ProcessHeader(int32_t font, const std::vector<YMarkupAttribute>& attributes, bool closing);
    void OpenRow(const std::vector<YMarkupAttribute>& attributes);
    // Counts a row or list item beyond MaxRowNesting, which opens nothing.
    bool RefusesRow();
    void CloseRow();
    void OpenCell(const std::vector<YMarkupAttribute>& attributes);
    // What follows up to the next cell or the row's end is dropped.
    void CloseCell();
    void OpenListItem(const std::vector<YMarkupAttribute>& attributes);
    // Throws YException without an open row.
    void CloseListItem();
    // Records the tags that follow, up to the closing `tagset`, under the set's "name".
    void BeginTagSet(const std::vector<YMarkupAttribute>& attributes);
    void ReplayTagSets(const YString& name, bool closing);

    YMarkupTextBase root;
    YMarkupImageTable images;
    std::vector<int32_t> fonts;
    std::vector<int32_t> colourIndices;
    std::vector<YColor> colours;
    std::vector<uint8_t> opacities;
    int32_t highlight = 0;
    YMarkupTextBase* container = nullptr;
    YMarkupParagraph* paragraph = nullptr;
    std::vector<YMarkupTableRow*> rows;
    int32_t refusedRows = 0; // opened beyond MaxRowNesting, not yet closed
    uint8_t alignment = 0;
    bool singleLine = false;
    std::vector<YMarkupTagSet> tagSets;
    YMarkupTagSet* currentTagSet = nullptr;
    int32_t replayDepth = 0;
    int32_t replayedTags = 0;
};

// Paints a mark-up text into rect with the owner's font and colour.
int32_t PaintMarkupText(YMarkupText& markup, YDrawer& drawer, const YRect& rect, int32_t fontNumber, YColor colour);
// The narrowest width at which the mark-up text fits into the height.
int32_t GetMarkupWidthForHeight(YMarkupText& markup, YDrawer& drawer, int32_t height, int32_t fontNumber);
