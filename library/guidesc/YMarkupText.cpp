#include "guidesc/YMarkupText.h"

#include "core/YTextReader.h"
#include "graphics/YDrawer.h"
#include "graphics/YFont.h"
#include "graphics/YTextLayout.h"

namespace
{
YFont* FontOf(YDrawer& drawer, int32_t fontNumber)
{
    YFont* font = drawer.GetStdFont(fontNumber);
    return font && font->HasFace() ? font : nullptr;
}
} // namespace

YMarkupElement::YMarkupElement(const YString& text_, bool singleLine_) : text(text_), singleLine(singleLine_)
{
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
        elements.push_back(std::make_unique<YMarkupElement>(*element));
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

void YMarkupText::PaintFrame(YDrawer& /*drawer*/, const YRect& /*rect*/, int32_t /*fontNumber*/, YColor /*colour*/)
{
}
