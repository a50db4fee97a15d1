/*
 * Lays out, measures and paints a paragraph of styled runs by feeding them to the text layout as
 * one stream. The cursor is that stream: it hands out characters with their font, or the size of
 * an inline element, and remembers which run and colour it served last. Every operation that needs
 * the stream builds a fresh cursor, so no reading position survives between calls. Paint depends
 * on the remembered run and colour to style each glyph the layout returns.
 */
#include "guidesc/YMarkupParagraph.h"

#include "graphics/YAlphaMask.h"
#include "graphics/YDrawer.h"
#include "graphics/YFont.h"
#include "graphics/YTextLayout.h"
#include "guidesc/YMarkupSizedElement.h"

#include <algorithm>
#include <climits>

namespace
{
// A negative index selects the context's default font. A font without a face counts as none, so
// callers must expect null; LineHeightOf turns that into 0.
YFont* FontOf(YMarkupContext& context, int32_t index)
{
    YFont* font = context.drawer->GetStdFont(index < 0 ? context.defaultFont : index);
    return font && font->HasFace() ? font : nullptr;
}

int32_t LineHeightOf(YFont* font) { return font ? font->GetLineHeight() : 0; }
} // namespace

YMarkupRun::YMarkupRun(const YMarkupRun& other)
    : element(other.element ? other.element->Clone() : nullptr), text(other.text), font(other.font),
      colourIndex(other.colourIndex), explicitColour(other.explicitColour), opacity(other.opacity),
      highlight(other.highlight)
{
}

YMarkupRunCursor::YMarkupRunCursor(YMarkupContext& context_, const YMarkupParagraph& paragraph_)
    : context(context_), paragraph(paragraph_)
{
    // Needs at least one run, which the paragraph's constructor puts in.
    ApplyStyle(0);
}

void YMarkupRunCursor::ApplyStyle(int32_t run)
{
    const YMarkupRun& r = paragraph.runs[size_t(run)];
    highlight = r.highlight;
    // A run with an element changes only the highlight; font and colour stay those of the last
    // text run applied.
    if (r.element)
        return;
    YDrawer& drawer = *context.drawer;
    const YColor base = WithOpacity(r.colourIndex < 0 ? context.defaultColour : drawer.GetStdColor(r.colourIndex),
                                    r.opacity);
    colour = base;
    // An explicit colour of alpha 0 means none. Otherwise it gives the hue and the base colour
    // gives the brightness, taken as the largest channel: a base maximum of 200 turns (100, 50, 0)
    // into (200, 100, 0). Black cannot be scaled and becomes a grey of the base's brightness.
    if (r.explicitColour.GetAlpha() != 0)
    {
        const YColor adjusted = drawer.AdjustColor(WithOpacity(r.explicitColour, r.opacity));
        const uint32_t have = std::max({adjusted.GetRed(), adjusted.GetGreen(), adjusted.GetBlue()});
        const uint32_t want = std::max({base.GetRed(), base.GetGreen(), base.GetBlue()});
        if (have == 0)
            colour = YColor::FromRGBA(uint8_t(want), uint8_t(want), uint8_t(want), adjusted.GetAlpha());
        else
        {
            auto scale = [&](uint8_t c) { return uint8_t(std::min<uint32_t>(255, c * want / have)); };
            colour = YColor::FromRGBA(scale(adjusted.GetRed()), scale(adjusted.GetGreen()), scale(adjusted.GetBlue()),
                                      adjusted.GetAlpha());
        }
    }
    font = FontOf(context, r.font);
}

// More than a query: when the current run is used up, it moves to the next run with text and
// applies that run's style. Runs of empty text are skipped, even if they hold an element. The
// last-run fields stay untouched, so the character served before the step can still be styled.
bool YMarkupRunCursor::AtEnd()
{
    if (runIndex < int32_t(paragraph.runs.size()) && charIndex < paragraph.runs[size_t(runIndex)].text.GetLength())
        return false;
    for (int32_t next = runIndex + 1; next < int32_t(paragraph.runs.size()); ++next)
        if (!paragraph.runs[size_t(next)].text.IsEmpty())
        {
            runIndex = next;
            charIndex = 0;
            ApplyStyle(next);
            return false;
        }
    // No text length exceeds this, so later calls answer true again until SetPosition moves the
    // cursor.
    charIndex = INT_MAX;
    return true;
}

bool YMarkupRunCursor::IsCharacter()
{
    return runIndex >= int32_t(paragraph.runs.size()) || !paragraph.runs[size_t(runIndex)].element;
}

YFont* YMarkupRunCursor::NextCharacter(char16_t& character)
{
    const YMarkupRun& run = paragraph.runs[size_t(runIndex)];
    // Past the run's end a space is served; changing runs is left to AtEnd.
    character = charIndex < run.text.GetLength() ? run.text[charIndex] : u' ';
    ++charIndex;
    lastRun = runIndex;
    lastColour = colour;
    return font;
}

void YMarkupRunCursor::GetObjectSize(int32_t& width, int32_t& height)
{
    // An element that is not a sized one, or a missing one, counts as 0 by 0. It still uses up one
    // character position, which keeps indexes in step with the run's text.
    width = height = 0;
    if (auto* sized = dynamic_cast<YMarkupSizedElement*>(paragraph.runs[size_t(runIndex)].element.get()))
        sized->GetNaturalSize(context, width, height);
    ++charIndex;
    lastRun = runIndex;
}

// Turns an index over the whole paragraph into run and offset. With runs of 3 and 4 characters,
// index 3 is the start of the second run and 5 its offset 2. The last run takes whatever exceeds
// the text, which AtEnd then reports as the end.
void YMarkupRunCursor::SetPosition(int32_t index)
{
    int32_t run = 0;
    while (run + 1 < int32_t(paragraph.runs.size()) && index >= paragraph.runs[size_t(run)].text.GetLength())
    {
        index -= paragraph.runs[size_t(run)].text.GetLength();
        ++run;
    }
    runIndex = run;
    charIndex = index;
    ApplyStyle(run);
}

const YMarkupRun& YMarkupRunCursor::GetLastRun() const { return paragraph.runs[size_t(lastRun)]; }

YMarkupParagraph::YMarkupParagraph(uint8_t flags_) : flags(flags_) { runs.emplace_back(); }

std::unique_ptr<YMarkupElement> YMarkupParagraph::Clone() const
{
    return std::unique_ptr<YMarkupElement>(new YMarkupParagraph(*this));
}

int32_t YMarkupParagraph::FirstLineHeight(YMarkupContext& context) const
{
    return LineHeightOf(FontOf(context, runs.front().font));
}

int32_t YMarkupParagraph::Layout(YMarkupContext& context, int32_t width, int32_t maxHeight)
{
    YMarkupRunCursor cursor(context, *this);
    // The rectangle's bounds are inclusive, hence the -1. Measure, GetMinWidth and Paint mask the
    // flags the same way, so that they all work under the same layout rules.
    YTextLayout layout(YRect{0, 0, width - 1, maxHeight - 1}, &cursor, YTextFlags(flags & 0x13));
    height = layout.GetTotalHeight();
    // A paragraph without any laid out height still takes one line in its first run's font.
    if (height == 0)
        height = FirstLineHeight(context);
    return height;
}

int32_t YMarkupParagraph::Measure(YMarkupContext& context, int32_t availableWidth, int32_t& outWidth)
{
    YMarkupRunCursor cursor(context, *this);
    const int32_t measured = YTextLayout::GetHeightForWidth(cursor, availableWidth, outWidth, YTextFlags(flags & 0x13));
    return measured == 0 ? FirstLineHeight(context) : measured;
}

int32_t YMarkupParagraph::GetMinWidth(YMarkupContext& context)
{
    YMarkupRunCursor cursor(context, *this);
    return YTextLayout::GetMinimumWidth(cursor, YTextFlags(flags & 0x13));
}

int32_t YMarkupParagraph::GetMinHeight(YMarkupContext& context)
{
    // The minimum is one line of the tallest font among the runs, not a sum over lines.
    int32_t tallest = 0;
    for (const YMarkupRun& run : runs)
        tallest = std::max(tallest, LineHeightOf(FontOf(context, run.font)));
    return tallest == 0 ? FirstLineHeight(context) : tallest;
}

void YMarkupParagraph::Paint(YMarkupContext& context, const YRect& rect, bool inverted)
{
    YDrawer& drawer = *context.drawer;
    YMarkupRunCursor cursor(context, *this);
    YTextLayout layout(rect, &cursor, YTextFlags(flags & 0x13));
    // The same text colour that PaintBackground derives, used here behind highlighted runs.
    const YColor c0 = inverted ? InvertColour(drawer.GetStdColor(0)) : drawer.GetStdColor(0);
    const bool contents = PaintBackground(context, rect, inverted, 0, 255);
    YLayoutGlyph glyph;
    while (layout.NextGlyph(glyph))
    {
        // Must be read before the next glyph is fetched, as the cursor remembers only the run it
        // served last.
        const YMarkupRun& run = cursor.GetLastRun();
        if (run.highlight)
            drawer.FillRectangle(glyph.cell, c0, YBlendMode::AlphaBlend);
        // Highlight and inversion cancel each other: a highlighted run on inverted contents is
        // painted in its normal colours.
        const bool flip = contents != run.highlight;
        if (glyph.isObject)
        {
            if (run.element)
                run.element->Paint(context, glyph.cell, flip);
        }
        else if (glyph.mask)
        {
            // Inclusive bounds again: a mask 8 pixels wide at x 10 covers 10 to 17.
            const YRect target{glyph.maskX, glyph.maskY, glyph.maskX + glyph.mask->GetWidth() - 1,
                               glyph.maskY + glyph.mask->GetHeight() - 1};
            const YColor colour = cursor.GetColour();
            drawer.AlphaMask(target, *glyph.mask, YPoint{0, 0}, flip ? ContrastFlip(colour) : colour,
                             YBlendMode::AlphaBlend);
        }
    }
}
