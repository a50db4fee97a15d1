/*
 * Parses mark-up text into a tree of paragraphs, table rows and drawn elements, then measures and
 * paints that tree. SetText resets the parse state and runs the XML parser, which reports to
 * OnElement and OnText; tags go through ProcessTag, which changes the style stacks or opens and
 * closes parts of the tree. `container` receives new elements and is null inside a row but outside
 * its cells. `paragraph` receives text and is null until something needs a new one. Painting lays
 * out the whole tree for the rectangle first, while measuring asks the root directly.
 */
#include "guidesc/YMarkupText.h"

#include "core/YException.h"
#include "core/YKeywordSet.h"
#include "core/YNameIndex.h"
#include "data/YModule.h"
#include "graphics/YColorText.h"
#include "graphics/YDrawer.h"
#include "guidesc/YMarkupParagraph.h"
#include "guidesc/YMarkupSizedElement.h"
#include "guidesc/YMarkupTable.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string>

namespace
{
// Content records make their mark-up texts with this class while any module lives.
void InstallMarkupMaker() { YItemContent::SetMarkupMaker(&YMarkupText::Make); }
void RemoveMarkupMaker() { YItemContent::SetMarkupMaker(nullptr); }

// The order must match TagNames, because a tag is the position of its name there. ProcessTag also
// calculates with neighbours, so Large1 to Large4, ColourRed to ColourBlue and AlignLeft to
// AlignJustify must stay consecutive.
enum Tag
{
    TagSet, Bold, Italic, Small, Large1, Large2, Large3, Large4, Normal, ColourDefault, ColourRed, ColourGreen,
    ColourBlue, Colour, Highlight, Alpha, AlignLeft, AlignCenter, AlignRight, AlignJustify, Paragraph, Header1,
    Header2, Row, Cell, Image, HLine, Rectangle, Indicator, ListItem, Spacer, TagCount
};
const char* const TagNames[] = {"tagset", "b", "i", "s", "l1", "l2", "l3", "l4", "normal", "cd", "cred",
                                "cgreen", "cblue", "c", "ci", "alpha", "left", "center", "right", "justify",
                                "p", "header1", "header2", "tr", "td", "img", "hline", "rectangle",
                                "indicator", "li", "spacer"};
// Catches a tag added to just one of the two lists, but not a difference in their order.
static_assert(std::size(TagNames) == TagCount);
const YKeywordSet<TagCount> tagNames(TagNames);

// Positions are used directly as YMarkupSizedElement::Align values, and those of the vertical
// names as valign.
const char* const AlignNames[] = {"Left", "Center", "Right"};
const YKeywordSet3 alignNames(AlignNames);
const char* const ValignNames[] = {"Top", "Center", "Bottom"};
const YKeywordSet3 valignNames(ValignNames);
const char* const ColourNames[] = {"text", "shape", "red", "green", "blue"};
const YKeywordSet5 colourNames(ColourNames);
const char* const BitmapNames[] = {"yes", "no", "notice", "question", "exclamation"};
const YKeywordSet5 bitmapNames(BitmapNames);
// The position of a name is the number passed to YDrawer::GetMetric, so inserting or moving a name
// changes what existing texts mean.
const char* const MetricNames[] = {
    "XSpaceInYContent", "YSpaceInYContent", "XBorderInYContent", "YBorderInYContent", "DefLayoutSpace",
    "DefGridLayoutSpace", "ScrollerLayoutSpace", "LabelSpace", "DefaultListBoxItemHeight",
    "ListBoxItemCheckBoxSize", "DefaultTreeItemHeight", "TreeItemCheckBoxSize", "TabSetLeftSize",
    "TabSetRightSize", "TabSetOverlapSize", "MenuBarLeftSize", "MenuBarRightSize", "MenuBarOverlapSize",
    "MaxStdIconSizeX", "MaxStdIconSizeY", "MaxStdBitmapSizeX", "MaxStdBitmapSizeY", "HSplitterSize",
    "VSplitterSize", "WindowBorderSizeX", "WindowBorderSizeY", "NoColor2ForTextAndShapes", "AutoColorInvertLimit",
    "AutoColorInvertPhysical", "BarMeterLineSize", "BarMeterAlpha", "BarMeterBackgroundAlpha", "BarMeterColorize",
    "BarMeterMinLightness", "SelectorGradient", "SelectorAlpha", "ValueButtonAlpha", "ValueButtonColorize",
    "GraphGridAlpha", "GraphGridSmallAlpha", "GraphUnitsAlpha", "PointGraphAlpha", "PointGraphAxisAlpha",
    "UnitAlphaValueButton", "UnitAlphaSwitcher", "UnitAlphaTracker", "UnitAlphaProgressBar",
    "UnitColorizeValueButton", "UnitColorizeSwitcher", "UnitColorizeTracker"};
const YKeywordSet<50> metricNames(MetricNames);

bool Is(const YString& text, const char* name)
{
    const YTextView view(name);
    // The lengths are compared first, since the comparison covers only view.Length characters and
    // would accept a longer text with the same beginning.
    return text.GetLength() == view.Length && CompareNoCase(text.View(), view, view.Length) == 0;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// An optional '-', then digits up to the first other character; no digits give 0.
int64_t Decimal(const YString& text)
{
    int32_t i = 0;
    const bool negative = text.GetLength() > 0 && text[0] == u'-';
    i += negative;
    int64_t value = 0;
    // The limit of 2^40 is applied after each digit, so value * 10 cannot overflow however many
    // digits follow. Callers narrow the result to their own range.
    for (; i < text.GetLength() && IsDigit(text[i]); ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - u'0'), int64_t(1) << 40);
    return negative ? -value : value;
}

// A padding, border or gap in pixels: never negative, so that insets only ever shrink what
// they surround, and within 16 bits.
int16_t Thickness(const YString& text)
{
    return int16_t(std::clamp<int64_t>(Decimal(text), 0, INT16_MAX));
}

// An optional '-', then hexadecimal digits accumulated into 8 bits.
uint8_t HexByte(const YString& text)
{
    int32_t i = text.GetLength() > 0 && text[0] == u'-';
    const bool negative = i == 1;
    uint8_t value = 0;
    for (; i < text.GetLength(); ++i)
    {
        const char16_t c = text[i];
        int digit = IsDigit(c) ? c - u'0' : c >= u'a' && c <= u'f' ? c - u'a' + 10 : c >= u'A' && c <= u'F' ? c - u'A' + 10 : -1;
        if (digit < 0)
            break;
        // Only the low 8 bits survive, so the last two digits decide: 1FF gives 255.
        value = uint8_t(value * 16 + digit);
    }
    // The negation wraps within 8 bits: -1 gives 255.
    return negative ? uint8_t(-value) : value;
}

double Number(const YString& text)
{
    std::string utf8 = text.ToUtf8();
    // Accepts a decimal comma, so 1,5 gives 1.5. std::from_chars does not depend on the locale and
    // leaves the 0 in place when the text does not start with a number. It also reads inf and nan,
    // which the indicator checks for before painting.
    std::replace(utf8.begin(), utf8.end(), ',', '.');
    double value = 0;
    std::from_chars(utf8.data(), utf8.data() + utf8.size(), value);
    return value;
}

// A leading digit makes a number and anything else a metric name: 12 keeps the default kind, 50%
// is a percentage, and 150% is limited to 100. Empty text returns the default size.
YMarkupSize ParseMarkupSize(const YString& text)
{
    YMarkupSize size;
    if (text.IsEmpty())
        return size;
    if (IsDigit(text[0]))
    {
        // The limit leaves a factor of 128 for later scaling before int32_t would overflow.
        size.value = int32_t(std::min<int64_t>(Decimal(text), INT_MAX / 128));
        for (int32_t i = 0; i < text.GetLength(); ++i)
            if (text[i] == u'%')
                size.kind = YMarkupSize::Percent;
        // A cell or row takes at most the whole of what it shares.
        if (size.kind == YMarkupSize::Percent)
            size.value = std::min(size.value, 100);
        return size;
    }
    size.kind = YMarkupSize::Metric;
    // An unknown name, or one that starts with '-', falls back to metric 0.
    size.metric = text[0] == u'-' ? 0 : std::max(0, metricNames.IndexOf(text));
    return size;
}

int32_t NameOr(int32_t index, int32_t fallback) { return index < 0 ? fallback : index; }

// Takes the attributes common to all sized elements and ignores others, so callers can pass every
// attribute through and then test for their own names. An unknown alignment name centres.
void ReadSizedAttribute(YMarkupSizedElement& element, const YMarkupAttribute& attribute)
{
    if (Is(attribute.name, "width"))
        element.width = ParseMarkupSize(attribute.value);
    else if (Is(attribute.name, "height"))
        element.height = ParseMarkupSize(attribute.value);
    else if (Is(attribute.name, "align"))
        element.align = NameOr(alignNames.IndexOf(attribute.value), YMarkupSizedElement::Center);
    else if (Is(attribute.name, "valign"))
        element.valign = NameOr(valignNames.IndexOf(attribute.value), YMarkupSizedElement::Center);
}

// Each of the four picture attributes sets source and index together, so the last one in the text
// wins.
void ReadImageAttributes(YMarkupImage& image, const std::vector<YMarkupAttribute>& attributes)
{
    for (const YMarkupAttribute& a : attributes)
    {
        ReadSizedAttribute(image, a);
        if (Is(a.name, "id"))
        {
            image.source = YMarkupImage::Table;
            uint32_t key = 0;
            // Packs up to four characters into the key, the first in the lowest byte and each cut
            // to 8 bits: AB gives 0x4241. The image has to be stored in the table under the same
            // key.
            for (int32_t i = 0; i < std::min(a.value.GetLength(), 4); ++i)
                key |= uint32_t(uint8_t(a.value[i])) << (8 * i);
            image.index = int32_t(key);
        }
        else if (Is(a.name, "number"))
        {
            image.source = YMarkupImage::Table;
            image.index = int32_t(Decimal(a.value));
        }
        else if (Is(a.name, "icon"))
        {
            image.source = YMarkupImage::Icon;
            image.index = NameOr(YNameIndex::StandardIcons().Find(a.value), 0);
        }
        else if (Is(a.name, "bitmap"))
        {
            image.source = YMarkupImage::StyleBitmap;
            image.index = NameOr(bitmapNames.IndexOf(a.value), 0);
        }
    }
}

void ReadHLineAttributes(YMarkupHLine& line, const std::vector<YMarkupAttribute>& attributes)
{
    for (const YMarkupAttribute& a : attributes)
    {
        ReadSizedAttribute(line, a);
        // The limits on size and vspace keep the natural height, 2 * vspace + size, at 196608 or
        // less. hspace may be negative, which lengthens the line beyond its box.
        if (Is(a.name, "size"))
            line.size = int32_t(std::clamp<int64_t>(Decimal(a.value), 0, 1 << 16));
        else if (Is(a.name, "color"))
            line.colourIndex = NameOr(colourNames.IndexOf(a.value), 1);
        else if (Is(a.name, "alpha"))
            line.alpha = uint8_t(Decimal(a.value));
        else if (Is(a.name, "hspace"))
            line.hspace = int32_t(std::clamp<int64_t>(Decimal(a.value), -(1 << 16), 1 << 16));
        else if (Is(a.name, "vspace"))
            line.vspace = int32_t(std::clamp<int64_t>(Decimal(a.value), 0, 1 << 16));
    }
}

template <typename Shape>
void ReadShapeAttributes(Shape& shape, const std::vector<YMarkupAttribute>& attributes)
{
    for (const YMarkupAttribute& a : attributes)
    {
        ReadSizedAttribute(shape, a);
        if (Is(a.name, "color"))
            shape.colour = ParseColorHex(a.value.View());
        else if (Is(a.name, "bordercolor"))
            shape.borderColour = ParseColorHex(a.value.View());
        // The condition is resolved at compile time, because a rectangle has no value, min, max or
        // middle and the branch would not compile for it.
        if constexpr (std::is_same_v<Shape, YMarkupIndicator>)
        {
            if (Is(a.name, "value"))
                shape.value = Number(a.value);
            else if (Is(a.name, "min"))
                shape.min = Number(a.value);
            else if (Is(a.name, "max"))
                shape.max = Number(a.value);
            else if (Is(a.name, "middle"))
                shape.middle = Number(a.value);
        }
    }
}

// The fill attributes of paragraphs and cells.
bool ReadFillAttribute(YMarkupElement& element, const YMarkupAttribute& a)
{
    // The result tells the caller whether the attribute was taken or its own names are still to be
    // tried. fillalpha is hexadecimal, so 80 means 128, whereas the alpha of a line is decimal.
    if (Is(a.name, "invert"))
        element.invert = Decimal(a.value) != 0;
    else if (Is(a.name, "fillalpha"))
        element.fillAlpha = HexByte(a.value);
    else if (Is(a.name, "fill"))
        element.fill = ParseColorHex(a.value.View());
    else
        return false;
    return true;
}

void ReadRowAttributes(YMarkupTableRow& row, const std::vector<YMarkupAttribute>& attributes)
{
    for (const YMarkupAttribute& a : attributes)
        if (Is(a.name, "height"))
            row.rowHeight = ParseMarkupSize(a.value);
        else if (Is(a.name, "padding"))
            row.padding = Thickness(a.value);
        else if (Is(a.name, "cellspaces"))
            row.cellSpaces = Thickness(a.value);
        else if (Is(a.name, "border"))
            row.border = Thickness(a.value);
        else if (Is(a.name, "borderalpha"))
            row.borderAlpha = HexByte(a.value);
}

// A vertical alignment with an unknown name centres the contents; without the attribute they stay
// at the top.
void ReadCellAttributes(YMarkupTableCell& cell, const std::vector<YMarkupAttribute>& attributes)
{
    for (const YMarkupAttribute& a : attributes)
        if (ReadFillAttribute(cell, a))
            continue;
        else if (Is(a.name, "width"))
            cell.width = ParseMarkupSize(a.value);
        else if (Is(a.name, "valign"))
            cell.valign = NameOr(valignNames.IndexOf(a.value), 1);
        else if (Is(a.name, "padding"))
            cell.padding = Thickness(a.value);
        else if (Is(a.name, "autosize"))
            cell.autosize = uint8_t(Decimal(a.value));
        else if (Is(a.name, "border"))
            cell.border = Thickness(a.value);
        else if (Is(a.name, "borderalpha"))
            cell.borderAlpha = HexByte(a.value);
}

// An inline image: left-aligned unless its attributes say otherwise.
std::unique_ptr<YMarkupImage> MakeImage(const std::vector<YMarkupAttribute>& attributes)
{
    auto image = std::make_unique<YMarkupImage>();
    image->align = YMarkupSizedElement::Left;
    ReadImageAttributes(*image, attributes);
    return image;
}

std::unique_ptr<YMarkupHLine> MakeHLine(const std::vector<YMarkupAttribute>& attributes)
{
    auto line = std::make_unique<YMarkupHLine>();
    ReadHLineAttributes(*line, attributes);
    return line;
}

template <typename Shape>
std::unique_ptr<Shape> MakeShape(const std::vector<YMarkupAttribute>& attributes)
{
    auto shape = std::make_unique<Shape>();
    ReadShapeAttributes(*shape, attributes);
    return shape;
}

template <typename T>
void Pop(std::vector<T>& stack)
{
    // The bottom entry is the default from Reset and stays, so back() remains valid even when a
    // text closes more tags than it opened.
    if (stack.size() > 1)
        stack.pop_back();
}

// Includes tabs, line breaks and the other control characters below the space.
bool IsWhiteSpace(char16_t c) { return c <= 32; }
} // namespace

const YModulePart MarkupMakerPart(&InstallMarkupMaker, &RemoveMarkupMaker);

int32_t YMarkupImageTable::HomeSlot(int32_t key)
{
    // Folds the four bytes of the key together and keeps six bits for the 64 slots: 0x4241 gives
    // 0x41 ^ 0x42 = 3. Unsigned shifts keep the sign of a negative key out of the result.
    const uint32_t k = uint32_t(key);
    return int32_t((k ^ (k >> 8) ^ (k >> 16) ^ (k >> 24)) & 63);
}

// Probes from the home slot onwards, wrapping after slot 63, and takes the first one that holds
// the key or is free, which a key of -1 marks. Storing a key again therefore replaces its images.
// The result is false when other keys occupy all 64 slots.
bool YMarkupImageTable::Store(int32_t key, const YBitmap* bitmap, YAlphaMask* mask)
{
    const int32_t home = HomeSlot(key);
    for (int32_t i = 0; i < 64; ++i)
    {
        Entry& entry = slots[(home + i) & 63];
        if (entry.key == key || entry.key == -1)
        {
            entry = Entry{key, bitmap, mask};
            return true;
        }
    }
    return false;
}

const YMarkupImageTable::Entry* YMarkupImageTable::Find(int32_t key) const
{
    const int32_t home = HomeSlot(key);
    for (int32_t i = 0; i < 64; ++i)
    {
        const Entry& entry = slots[(home + i) & 63];
        // -1 marks a free slot, so it must not be found as a key.
        if (entry.key == key && key != -1)
            return &entry;
    }
    return nullptr;
}

YMarkupText::YMarkupText() { Reset(); }

YMarkupText::YMarkupText(const YMarkupText& other) : YItemMarkup(other), YXMLHandler(other), singleLine(other.singleLine)
{
    for (int32_t i = 0; i < other.GetElementCount(); ++i)
        root.Append(other.GetElement(i).Clone());
    // The parse state is not copied, since its pointers would lead into the other object's tree;
    // Reset points container at this object's own root.
    Reset();
}

YMarkupText::~YMarkupText() = default;

std::unique_ptr<YItemMarkup> YMarkupText::Make(const YString& text, bool singleLine)
{
    auto markup = std::make_unique<YMarkupText>();
    // Must come before SetText, because paragraphs take over the flag when they are created.
    markup->SetSingleLine(singleLine);
    markup->SetText(text);
    return markup;
}

std::unique_ptr<YItemMarkup> YMarkupText::Clone() const { return std::make_unique<YMarkupText>(*this); }

// Gives every style stack one default entry that Pop never removes. Elements already in the root
// stay, which the copy constructor relies on when it calls this after filling the tree.
void YMarkupText::Reset()
{
    fonts.assign(1, -1);
    colourIndices.assign(1, -1);
    colours.assign(1, YColor(0));
    opacities.assign(1, 255);
    highlight = 0;
    container = &root;
    paragraph = nullptr;
    rows.clear();
    alignment = 0;
    tagSets.clear();
    currentTagSet = nullptr;
    replayDepth = 0;
    refusedRows = 0;
    replayedTags = 0;
}

void YMarkupText::SetText(const YString& text)
{
    Reset();
    YXMLTokenizer tokenizer(text);
    ParseXML(*this, tokenizer);
}

bool YMarkupText::OnElement(const YString& name, YDataNode::AttributeList& list, bool end)
{
    // Attributes are copied into a plain list because a tag set may record them and replay them
    // after the parser has moved on.
    std::vector<YMarkupAttribute> attributes;
    for (const YDataNode::Attribute* a = list.GetFirst(); a; a = a->Next)
        attributes.push_back(YMarkupAttribute{YString(a->Key.GetText().View()), a->Value.ToText()});
    ProcessTag(name, attributes, end);
    return false;
}

bool YMarkupText::OnText(const YString& text, bool spaceBefore, bool spaceAfter)
{
    YString data;
    // Empty text stands for white space alone and gives one space, even when both flags are set.
    if (spaceBefore || (text.IsEmpty() && spaceAfter))
        data.Append(YTextView(" "));
    data.Append(text.View());
    if (spaceAfter && !text.IsEmpty())
        data.Append(YTextView(" "));
    if (!data.IsEmpty())
        AddText(data);
    return false;
}

void YMarkupText::StartParagraph()
{
    auto created = std::make_unique<YMarkupParagraph>(uint8_t(alignment | (singleLine ? YMarkupParagraph::SingleLineFlag : 0)));
    // Must be set before RefreshRunStyle, which would otherwise find no paragraph and start
    // another one. The container owns the paragraph; this is only a reference to it.
    paragraph = created.get();
    container->Append(std::move(created));
    RefreshRunStyle();
}

// Makes the last run carry the styles on top of the stacks. A run that has text is finished and a
// new one follows, while an empty run is restyled in place, so a bold tag directly followed by an
// italic one leaves no empty run between them.
void YMarkupText::RefreshRunStyle()
{
    // The stacks have already changed at this point, so a style set between cells still applies in
    // the next cell.
    if (!container)
        return;
    if (!paragraph)
        StartParagraph();
    if (!paragraph->runs.back().text.IsEmpty())
        paragraph->runs.emplace_back();
    YMarkupRun& run = paragraph->runs.back();
    run.font = fonts.back();
    run.colourIndex = colourIndices.back();
    run.explicitColour = colours.back();
    run.opacity = opacities.back();
    run.highlight = highlight > 0;
}

// Gives the element a run of its own, in the current style. The single space stands for it in the
// text and makes the run count as filled, so the second refresh opens a new run and later text
// does not join the element's.
void YMarkupText::AddInlineElement(std::unique_ptr<YMarkupElement> element)
{
    if (!container)
        return;
    RefreshRunStyle();
    YMarkupRun& run = paragraph->runs.back();
    run.element = std::move(element);
    run.text = YString(" ");
    RefreshRunStyle();
}

void YMarkupText::AddText(const YString& text)
{
    // Text inside a row but outside a cell has no place to go and is dropped.
    if (!container)
        return;
    if (!paragraph)
        StartParagraph();
    int32_t start = 0;
    // White space is dropped only at the start of a paragraph, while its first run is still empty;
    // after a picture or any text it is kept.
    if (paragraph->runs.size() == 1 && paragraph->runs.front().text.IsEmpty())
        while (start < text.GetLength() && IsWhiteSpace(text[start]))
            ++start;
    if (start < text.GetLength())
        paragraph->runs.back().text.Append(text.View().From(start));
}

void YMarkupText::PushFont(int32_t font, bool closing)
{
    // The closing tag removes the top entry whatever it holds, so wrongly nested tags still keep
    // the depth right.
    if (closing)
        Pop(fonts);
    else
        fonts.push_back(font);
    RefreshRunStyle();
}

void YMarkupText::PushColour(int32_t index, YColor colour, bool closing)
{
    if (closing)
    {
        // The two colour stacks are pushed and popped together, so an index always pairs with the
        // explicit colour of the same tag.
        Pop(colourIndices);
        Pop(colours);
    }
    else
    {
        colourIndices.push_back(index);
        colours.push_back(colour);
    }
    RefreshRunStyle();
}

void YMarkupText::ReadParagraphAttributes(const std::vector<YMarkupAttribute>& attributes)
{
    // Needs an open paragraph, which OpenParagraph provides. A singleline value of 0 clears the
    // flag even if the whole text was made single-line.
    for (const YMarkupAttribute& a : attributes)
        if (!ReadFillAttribute(*paragraph, a) && Is(a.name, "singleline"))
        {
            if (Decimal(a.value) != 0)
                paragraph->flags |= YMarkupParagraph::SingleLineFlag;
            else
                paragraph->flags &= uint8_t(~YMarkupParagraph::SingleLineFlag);
        }
}

void YMarkupText::OpenRow(const std::vector<YMarkupAttribute>& attributes)
{
    // Inside a row outside any cell nothing opens, as for every other element tag there.
    if (!container || RefusesRow())
        return;
    auto row = std::make_unique<YMarkupTableRow>();
    ReadRowAttributes(*row, attributes);
    // The pointer is noted before the container takes the row over; the row itself does not move,
    // so the pointer stays valid.
    rows.push_back(row.get());
    container->Append(std::move(row));
    // Nothing can be placed in the row until a cell opens.
    container = nullptr;
    paragraph = nullptr;
}

// Not a plain query: each refusal is counted, so that CloseRow can match the closing tag to it
// instead of closing an outer row. It must therefore be called once per opening tag.
bool YMarkupText::RefusesRow()
{
    if (int32_t(rows.size()) < MaxRowNesting)
        return false;
    ++refusedRows;
    return true;
}

void YMarkupText::CloseRow()
{
    // A refused row opened nothing: what follows goes on in the cell that took its text.
    if (refusedRows > 0)
        --refusedRows;
    else if (!rows.empty())
        rows.pop_back();
    else
        return;
    // Output goes on in the last cell of the outer row, the one that holds the row just closed, or
    // in the root when no row is left.
    container = rows.empty() ? &root : static_cast<YMarkupTextBase*>(rows.back()->GetLastCell());
    paragraph = nullptr;
}

void YMarkupText::OpenCell(const std::vector<YMarkupAttribute>& attributes)
{
    if (rows.empty())
        return;
    // The previous cell needs no closing tag, since opening a cell simply moves container on.
    YMarkupTableCell& cell = rows.back()->AddCell();
    ReadCellAttributes(cell, attributes);
    container = &cell;
    paragraph = nullptr;
}

// Builds a list item as a row of two cells: an autosize cell with the bullet, centred vertically,
// and a text cell whose default percentage of 0 takes the width that remains. The closing tag ends
// it like a table row.
void YMarkupText::OpenListItem(const std::vector<YMarkupAttribute>& attributes)
{
    if (!container || RefusesRow())
        return;
    int64_t size = 2;
    for (const YMarkupAttribute& a : attributes)
        if (Is(a.name, "size"))
            size = Decimal(a.value);
    auto row = std::make_unique<YMarkupTableRow>();
    YMarkupTableCell& bulletCell = row->AddCell();
    bulletCell.autosize = 1;
    bulletCell.valign = 1;
    auto bullet = std::make_unique<YMarkupImage>();
    bullet->source = YMarkupImage::Icon;
    // Sizes 1 and 2 choose their own bullets, and any other number the third; without the
    // attribute the size is 2.
    bullet->index = YNameIndex::StandardIcons().Find(YString(size == 1 ? "bullet1" : size == 2 ? "bullet2" : "bullet3"));
    auto bulletParagraph = std::make_unique<YMarkupParagraph>(uint8_t(singleLine ? YMarkupParagraph::SingleLineFlag : 0));
    bulletParagraph->runs.back().element = std::move(bullet);
    bulletParagraph->runs.back().text = YString(" ");
    bulletCell.Append(std::move(bulletParagraph));
    // Growing the row's cell list does not disturb the cells already handed out, because each is a
    // separate heap object. The reference also stays valid when the row moves into the container.
    YMarkupTableCell& textCell = row->AddCell();
    rows.push_back(row.get());
    container->Append(std::move(row));
    container = &textCell;
    paragraph = nullptr;
}

// Runs the tags recorded under a name that is no built-in tag. Opening replays them in order;
// closing walks back and closes each opening tag, so a recorded b, i is closed as i, b. Every set
// with the name takes part.
void YMarkupText::ReplayTagSets(const YString& name, bool closing)
{
    // The depth limit stops a set that contains its own name. The tag count, kept for the whole
    // text, bounds the work when sets name each other several times.
    if (replayDepth >= MaxReplayDepth || replayedTags >= MaxReplayedTags)
        return;
    ++replayDepth;
    // Recorded tags never hold `tagset`, so the sets stay as they are while replaying.
    for (const YMarkupTagSet& set : tagSets)
    {
        if (set.name.GetLength() != name.GetLength() || CompareNoCase(set.name.View(), name.View(), name.GetLength()) != 0)
            continue;
        const size_t count = set.tags.size();
        for (size_t t = 0; t < count && replayedTags < MaxReplayedTags; ++t)
        {
            const YMarkupTagSet::Tag& tag = closing ? set.tags[count - 1 - t] : set.tags[t];
            // A recorded closing tag already ran when the set was opened and must not pop a second
            // time.
            if (closing && tag.closing)
                continue;
            ++replayedTags;
            ProcessTag(tag.name, tag.attributes, closing || tag.closing);
        }
    }
    --replayDepth;
}

void YMarkupText::ProcessTag(const YString& name, const std::vector<YMarkupAttribute>& attributes, bool closing)
{
    const int32_t tag = tagNames.IndexOf(name);
    // Tested before recording; otherwise the closing tagset tag would itself be recorded and the
    // recording would never end.
    if (tag == TagSet)
    {
        if (closing)
            currentTagSet = nullptr;
        else
            BeginTagSet(attributes);
        return;
    }
    // While a set is being recorded, tags are only stored and change neither the styles nor the
    // tree.
    if (currentTagSet)
    {
        currentTagSet->tags.push_back(YMarkupTagSet::Tag{name, attributes, closing});
        return;
    }
    switch (tag)
    {
    case Bold: PushFont(1, closing); break;
    case Italic: PushFont(2, closing); break;
    case Small: PushFont(3, closing); break;
    // The font number follows from the order of the tags: Large3 gives 4 + 2 = 6.
    case Large1: case Large2: case Large3: case Large4: PushFont(4 + tag - Large1, closing); break;
    case Normal: PushFont(0, closing); break;
    case ColourDefault: PushColour(0, YColor(0), closing); break;
    // Red, green and blue become the standard colours 2, 3 and 4.
    case ColourRed: case ColourGreen: case ColourBlue: PushColour(2 + tag - ColourRed, YColor(0), closing); break;
    case Colour: PushColourAttribute(attributes, closing); break;
    case Highlight: PushHighlight(closing); break;
    case Alpha: PushOpacity(attributes, closing); break;
    case AlignLeft: case AlignCenter: case AlignRight: case AlignJustify:
        // The alignment outlives the closing tag: later paragraphs keep it until another alignment
        // tag opens. The tag then acts as a paragraph tag.
        if (!closing)
            alignment = uint8_t(tag - AlignLeft);
        [[fallthrough]];
    case Paragraph:
        if (closing)
            paragraph = nullptr;
        else
            OpenParagraph(attributes);
        break;
    case Header1: case Header2: ProcessHeader(tag == Header1 ? 4 : 5, attributes, closing); break;
    case Row:
        if (closing)
            CloseRow();
        else
            OpenRow(attributes);
        break;
    case Cell:
        if (closing)
            CloseCell();
        else
            OpenCell(attributes);
        break;
    case Image:
        if (!closing && container)
            AddInlineElement(MakeImage(attributes));
        break;
    case HLine:
        if (!closing && container)
        {
            container->Append(MakeHLine(attributes));
            // Ends the paragraph, so the text that follows starts a new one below the line.
            paragraph = nullptr;
        }
        break;
    case Rectangle:
        // Unlike with a line, the current paragraph stays open, and following text is added to it
        // above the shape.
        if (!closing && container)
            container->Append(MakeShape<YMarkupRectangle>(attributes));
        break;
    case Indicator:
        if (!closing && container)
            container->Append(MakeShape<YMarkupIndicator>(attributes));
        break;
    case ListItem:
        if (closing)
            CloseListItem();
        else
            OpenListItem(attributes);
        break;
    case Spacer: AddText(YString(" ")); break;
    default: ReplayTagSets(name, closing); break;
    }
}

void YMarkupText::BeginTagSet(const std::vector<YMarkupAttribute>& attributes)
{
    YMarkupTagSet& set = tagSets.emplace_back();
    for (const YMarkupAttribute& a : attributes)
        if (Is(a.name, "name"))
            set.name = a.value;
    // Points into tagSets and is set anew after each insertion, so no pointer from before the list
    // grew is used.
    currentTagSet = &set;
}

void YMarkupText::PushColourAttribute(const std::vector<YMarkupAttribute>& attributes, bool closing)
{
    if (closing)
        PushColour(0, YColor(0), true);
    else
        for (const YMarkupAttribute& a : attributes)
            if (Is(a.name, "color"))
                PushColour(0, ParseColorHex(a.value.View()), false);
}

void YMarkupText::PushHighlight(bool closing)
{
    // A counter rather than a flag, so nested highlights end with the outermost closing tag.
    highlight += closing ? -1 : 1;
    RefreshRunStyle();
}

void YMarkupText::PushOpacity(const std::vector<YMarkupAttribute>& attributes, bool closing)
{
    if (closing)
        Pop(opacities);
    else
    {
        uint8_t opacity = 255;
        // Reading backwards lets the first value attribute win. Without one the text is fully
        // opaque, and a nested value replaces the outer one instead of multiplying with it.
        for (auto a = attributes.rbegin(); a != attributes.rend(); ++a)
            if (Is(a->name, "value"))
                opacity = uint8_t(Decimal(a->value));
        opacities.push_back(opacity);
    }
    RefreshRunStyle();
}

void YMarkupText::OpenParagraph(const std::vector<YMarkupAttribute>& attributes)
{
    if (!container)
        return;
    // The paragraph must exist before its attributes are read into it.
    StartParagraph();
    ReadParagraphAttributes(attributes);
}

void YMarkupText::ProcessHeader(int32_t font, const std::vector<YMarkupAttribute>& attributes, bool closing)
{
    if (!closing)
    {
        // Two paragraphs are opened: the first stays empty as a space above, the second takes the
        // heading. When none is open, as at the start of the text, the heading needs no space and
        // PushFont starts its paragraph.
        if (paragraph)
        {
            OpenParagraph(attributes);
            OpenParagraph(attributes);
        }
        PushFont(font, false);
    }
    else
    {
        // The font is removed first, so both the empty paragraph and the one for the text below
        // the heading begin in the previous style.
        PushFont(0, true);
        OpenParagraph(attributes);
        OpenParagraph(attributes);
    }
}

void YMarkupText::CloseCell()
{
    // A closing tag without an open cell changes nothing, so text outside tables keeps its
    // container.
    if (rows.empty() || !rows.back()->GetLastCell())
        return;
    container = nullptr;
    paragraph = nullptr;
}

void YMarkupText::CloseListItem()
{
    // A closing list item without an open row is an error of the text, as the row
    // stack's removal reports it.
    if (rows.empty())
        throw YException(YString(), YString::Literal("Index out of range."), YErrorInvalidArgument);
    CloseRow();
}

YMarkupContext YMarkupText::MakeContext(YDrawer& drawer, int32_t fontNumber, YColor colour)
{
    // A negative font number becomes 0, and a colour with alpha 0 means none was given, so
    // standard colour 0 takes its place.
    return YMarkupContext{this, &drawer, std::max(fontNumber, 0),
                          colour.GetAlpha() == 0 ? drawer.GetStdColor(0) : colour};
}

int32_t YMarkupText::Paint(YDrawer& drawer, const YRect& rect, int32_t fontNumber, YColor colour)
{
    return PaintMarkupText(*this, drawer, rect, fontNumber, colour);
}

int32_t YMarkupText::GetHeightForWidth(YDrawer& drawer, int32_t fontNumber, int32_t width, int32_t& usedWidth)
{
    YMarkupContext context = MakeContext(drawer, fontNumber, YColor(0));
    return root.Measure(context, width, usedWidth);
}

int32_t YMarkupText::GetWidthForHeight(YDrawer& drawer, int32_t fontNumber, int32_t height)
{
    return GetMarkupWidthForHeight(*this, drawer, height, fontNumber);
}

int32_t YMarkupText::GetNaturalHeight(YDrawer& drawer, int32_t fontNumber)
{
    int32_t used = 0;
    // The width is large enough that the text is not wrapped for lack of room, and half of INT_MAX
    // leaves space for adding insets.
    return GetHeightForWidth(drawer, fontNumber, INT_MAX / 2, used);
}

int32_t YMarkupText::GetMinimumWidth(YDrawer& drawer, int32_t fontNumber)
{
    YMarkupContext context = MakeContext(drawer, fontNumber, YColor(0));
    return root.GetMinWidth(context);
}

int32_t PaintMarkupText(YMarkupText& markup, YDrawer& drawer, const YRect& rect, int32_t fontNumber, YColor colour)
{
    YMarkupContext context = markup.MakeContext(drawer, fontNumber, colour);
    // Runs for every painting, because the heights it stores depend on the rectangle and Paint
    // reads them.
    markup.GetRoot().Layout(context, rect.GetWidth(), rect.GetHeight());
    markup.GetRoot().Paint(context, rect, false);
    return 1;
}

// Searches by halving for a narrow width at which the text is no taller than `height`, which
// presumes that a wider text does not get taller. If even the unwrapped text is too tall, its
// natural width is returned.
int32_t GetMarkupWidthForHeight(YMarkupText& markup, YDrawer& drawer, int32_t height, int32_t fontNumber)
{
    if (markup.GetElementCount() == 0)
        return 0;
    int32_t high = 0;
    markup.GetHeightForWidth(drawer, fontNumber, INT_MAX / 2, high);
    // The minimum can exceed the natural width, and the search needs low <= high.
    int32_t low = std::min(markup.GetMinimumWidth(drawer, fontNumber), high);
    while (high - low > 1)
    {
        const int32_t middle = low + (high - low) / 2;
        int32_t used = 0;
        // low moves up past widths that are too narrow, and high comes down to widths that fit.
        // From 100 and 104, with 102 as the first fit, it tries 102 and then 101 and returns 102.
        if (height < markup.GetHeightForWidth(drawer, fontNumber, middle, used))
            low = middle;
        else
            high = middle;
    }
    return high;
}
