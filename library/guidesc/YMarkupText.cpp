#include "guidesc/YMarkupText.h"

#include "core/YTextReader.h"
#include "data/YModule.h"
#include "graphics/YDrawer.h"
#include "graphics/YFont.h"
#include "graphics/YTextLayout.h"

#include <algorithm>

namespace
{
// Content records make their mark-up texts with this class while any module lives.
void InstallMarkupMaker() { YItemContent::SetMarkupMaker(&YMarkupText::Make); }
void RemoveMarkupMaker() { YItemContent::SetMarkupMaker(nullptr); }
const YModulePart markupMakerPart(&InstallMarkupMaker, &RemoveMarkupMaker);

YFont* FontOf(YDrawer& drawer, int32_t fontNumber)
{
    YFont* font = drawer.GetStdFont(fontNumber);
    return font && font->HasFace() ? font : nullptr;
}
} // namespace

YMarkupElement::YMarkupElement(const YString& text_, bool singleLine_) : text(text_), singleLine(singleLine_)
{
}

std::unique_ptr<YMarkupElement> YMarkupElement::Clone() const
{
    return std::unique_ptr<YMarkupElement>(new YMarkupElement(*this));
}

void YMarkupElement::Layout(YDrawer& drawer, int32_t fontNumber, int32_t width)
{
    int32_t used = 0;
    height = GetHeightForWidth(drawer, fontNumber, width, used);
}

int32_t YMarkupElement::GetHeightForWidth(YDrawer& drawer, int32_t fontNumber, int32_t width, int32_t& usedWidth) const
{
    usedWidth = 0;
    YFont* font = FontOf(drawer, fontNumber);
    if (!font)
        return 0;
    YTextReader reader(text, font);
    return YTextLayout::GetHeightForWidth(reader, width, usedWidth, singleLine ? TextSingleLine : 0);
}

int32_t YMarkupElement::GetMinimumWidth(YDrawer& drawer, int32_t fontNumber) const
{
    YFont* font = FontOf(drawer, fontNumber);
    if (!font)
        return 0;
    YTextReader reader(text, font);
    return YTextLayout::GetMinimumWidth(reader, singleLine ? TextSingleLine : 0);
}

int32_t YMarkupElement::GetNaturalHeight(YDrawer& drawer, int32_t fontNumber) const
{
    YFont* font = FontOf(drawer, fontNumber);
    if (!font)
        return 0;
    int32_t width = 0, naturalHeight = 0;
    font->MeasureText(text, width, naturalHeight);
    return text.IsEmpty() ? font->GetLineHeight() : naturalHeight;
}

void YMarkupElement::Paint(YDrawer& drawer, const YRect& row, int32_t fontNumber, YColor colour) const
{
    YFont* font = FontOf(drawer, fontNumber);
    if (!font)
        return;
    YRect rect = row;
    drawer.AlignedTextOut(*font, rect, text, singleLine ? TextSingleLine : 0, colour, YBlendMode::AlphaBlend);
}

YMarkupText::YMarkupText(const YMarkupText& other) : singleLine(other.singleLine)
{
    for (const auto& element : other.elements)
        elements.push_back(element->Clone());
}

void YMarkupText::SetText(const YString& text)
{
    elements.clear();
    int32_t start = 0;
    for (int32_t i = 0; i <= text.GetLength(); ++i)
        if (i == text.GetLength() || text[i] == u'\n')
        {
            elements.push_back(std::make_unique<YMarkupElement>(text.Mid(start, i - start), singleLine));
            start = i + 1;
        }
}

void YMarkupText::Layout(YDrawer& drawer, int32_t fontNumber, int32_t width, int32_t /*height*/)
{
    for (auto& element : elements)
        element->Layout(drawer, fontNumber, width);
}

std::unique_ptr<YItemMarkup> YMarkupText::Make(const YString& text, bool singleLine)
{
    auto markup = std::make_unique<YMarkupText>();
    markup->SetSingleLine(singleLine);
    markup->SetText(text);
    return markup;
}

std::unique_ptr<YItemMarkup> YMarkupText::Clone() const { return std::make_unique<YMarkupText>(*this); }

int32_t YMarkupText::Paint(YDrawer& drawer, const YRect& rect, int32_t fontNumber, YColor colour)
{
    return PaintMarkupText(*this, drawer, rect, fontNumber, colour);
}

int32_t YMarkupText::GetHeightForWidth(YDrawer& drawer, int32_t fontNumber, int32_t width, int32_t& usedWidth)
{
    int32_t height = 0;
    usedWidth = 0;
    for (auto& element : elements)
    {
        int32_t elementWidth = 0;
        height += element->GetHeightForWidth(drawer, std::max(fontNumber, 0), width, elementWidth);
        usedWidth = std::max(usedWidth, elementWidth);
    }
    return height;
}

int32_t YMarkupText::GetWidthForHeight(YDrawer& drawer, int32_t fontNumber, int32_t height)
{
    return GetMarkupWidthForHeight(*this, drawer, height, fontNumber);
}

int32_t YMarkupText::GetNaturalHeight(YDrawer& drawer, int32_t fontNumber)
{
    int32_t height = 0;
    for (auto& element : elements)
        height += element->GetNaturalHeight(drawer, std::max(fontNumber, 0));
    return height;
}

int32_t YMarkupText::GetMinimumWidth(YDrawer& drawer, int32_t fontNumber)
{
    int32_t width = 0;
    for (auto& element : elements)
        width = std::max(width, element->GetMinimumWidth(drawer, std::max(fontNumber, 0)));
    return width;
}

bool YMarkupText::CanWrap() const
{
    return std::any_of(elements.begin(), elements.end(), [](const auto& element) { return element->CanWrap(); });
}

int32_t PaintMarkupText(YMarkupText& markup, YDrawer& drawer, const YRect& rect, int32_t fontNumber, YColor colour)
{
    fontNumber = std::max(fontNumber, 0);
    if (colour.GetAlpha() == 0)
        colour = drawer.GetStdColor(0);
    markup.Layout(drawer, fontNumber, rect.GetWidth(), rect.GetHeight());
    int32_t top = rect.top;
    for (int32_t i = 0; i < markup.GetElementCount(); ++i)
    {
        YMarkupElement& element = markup.GetElement(i);
        element.Paint(drawer, YRect{rect.left, top, rect.right, top + element.GetHeight() - 1}, fontNumber, colour);
        top += element.GetHeight();
    }
    return 1;
}

int32_t GetMarkupWidthForHeight(YMarkupText& markup, YDrawer& drawer, int32_t height, int32_t fontNumber)
{
    fontNumber = std::max(fontNumber, 0);
    if (markup.GetElementCount() == 0)
        return 0;
    int32_t low = 0, high = 0;
    for (int32_t i = 0; i < markup.GetElementCount(); ++i)
    {
        int32_t used = 0;
        markup.GetElement(i).GetHeightForWidth(drawer, fontNumber, 0x7FFFFFFF, used);
        low = std::max(low, markup.GetElement(i).GetMinimumWidth(drawer, fontNumber));
        high = std::max(high, used);
    }
    while (high - low > 1)
    {
        const int32_t middle = low + (high - low) / 2;
        int32_t used = 0;
        if (height < markup.GetHeightForWidth(drawer, fontNumber, middle, used))
            low = middle;
        else
            high = middle;
    }
    return high;
}
