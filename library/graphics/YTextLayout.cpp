/*
 * Breaks the characters and inline objects of a text source into lines and hands out their
 * positions one at a time. The constructor walks the whole source to find the line count, total
 * height and widest line. NextGlyph then goes line by line: StartLine measures a wrapped line
 * again and sets the pen, and NextGlyphInLine places its items. Both passes share the source's
 * position and the current line's fields, so the source is rewound before each walk and must not
 * be moved by others between NextGlyph calls. The static functions answer size questions by
 * building layouts only to measure them.
 */
#include "graphics/YTextLayout.h"

#include "core/YTextSource.h"
#include "graphics/YFont.h"
#include "graphics/YFontFace.h"

#include <algorithm>

namespace
{
constexpr char16_t LineFeed = 10;

// Tab, line feed and the other control characters count as places to break, not just the space.
bool IsBreakCharacter(char16_t c)
{
    return c <= 32;
}

// These characters get no width and no cell. Tab is left out, so it is measured and drawn through
// its glyph like a space.
bool IsControlCharacter(char16_t c)
{
    return c < 32 && c != 9;
}

bool IsSpace(char16_t c)
{
    return c == 32 || c == 9;
}

// The layout's sums (the rectangle's size, a line's offset, the pen's steps) stay inside
// 32 bits for rectangles inside this range, far beyond any surface. A rectangle that
// reaches beyond it (a description's extreme offsets) is held to it: what lies inside a
// surface is laid out as before.
constexpr int32_t CoordinateLimit = 1 << 28;

// Callers below pass edges near the 32-bit maximum to mean "unbounded"; without the clamp, right -
// left + 1 could overflow.
YRect HeldToCoordinateLimit(const YRect& r)
{
    const auto hold = [](int32_t v) { return std::clamp(v, -CoordinateLimit, CoordinateLimit); };
    return YRect{hold(r.left), hold(r.top), hold(r.right), hold(r.bottom)};
}
} // namespace

YTextLayout::YTextLayout(const YRect& rect_, YTextSource* source_, YTextFlags flags_)
    : source(source_), rect(HeldToCoordinateLimit(rect_)), rectWidth(rect.right - rect.left + 1),
      rectHeight(rect.bottom - rect.top + 1), flags(flags_)
{
    if (flags & TextSingleLine)
    {
        lineCount = 1;
        source->SetPosition(0);
        MeasureSingleLine();
        totalHeight = line.height;
        widestLine = line.width;
    }
    else
    {
        source->SetPosition(0);
        int32_t consumedSoFar = 0;
        int32_t advances = 0;
        for (;;)
        {
            MeasureLine(rectWidth);
            // Nothing is consumed at the end of the text, or when a line's first character is a
            // non-break one wider than the rectangle. Stopping here keeps the loop from repeating
            // the same position forever.
            if (line.consumed == 0)
                break;
            ++lineCount;
            advances += line.advance;
            // The last line counts with its height, the earlier ones with their advance: three
            // lines of height 12 and advance 15 give 15 + 15 + 12 = 42.
            totalHeight = advances - line.advance + line.height;
            widestLine = std::max(widestLine, line.width);
            consumedSoFar += line.consumed;
            source->SetPosition(consumedSoFar);
        }
    }
    int32_t offset = 0;
    if (flags & TextVCenter)
        offset = std::max(0, (rectHeight - totalHeight) / 2);
    else if (flags & TextBottom)
        offset = std::max(0, rectHeight - totalHeight);
    // The offset is never negative, so text taller than the rectangle starts at its top edge and
    // runs over the bottom only.
    nextLineTop = rect.top + offset;
    // The first line is laid out by the first NextGlyph: a layout made only to measure
    // never walks its text a second time.
    source->SetPosition(0);
}

// Running maxima of a line over the faces of its characters and its objects.
struct YTextLayout::LineMaxima
{
    int32_t ascent = 0;
    int32_t height = 0;
    int32_t advance = 0;
    // Raised by faces only, never by objects, so zero tells TakeLineMetrics that no character with
    // a face was met.
    int32_t faceLineHeight = 0;

    void Raise(const YFont& font)
    {
        const YFontFace& face = *font.GetFace();
        height = std::max(height, face.GetLineHeight());
        faceLineHeight = std::max(faceLineHeight, face.GetLineHeight());
        advance = std::max(advance, face.GetLineHeight() + font.verticalSpace);
        ascent = std::max(ascent, face.GetAscent());
    }
};

void YTextLayout::ResetLine()
{
    line = Line();
    spacesLeft = 0;
    extraPerCharacter = 0;
    // A remainder left from a justified line must not shift the spaces of the next.
    extraPixelsLeft = 0;
}

void YTextLayout::TakeLineMetrics(const LineMaxima& maxima)
{
    line.ascent = maxima.ascent;
    line.height = maxima.height;
    line.advance = maxima.advance;
    line.faceLineHeight = maxima.faceLineHeight;
    // A line of objects alone takes its ascent from its height.
    if (line.faceLineHeight == 0)
        line.ascent = line.height - 1;
}

// Measures one line from the source's current position, leaving the source wherever the walk
// stopped; callers set the position again from line.consumed. With glyphs 10 wide and a limit of
// 50, "abc def" overflows at "e": the line falls back to the space, with width 30, 4 items
// consumed and 3 left to draw.
void YTextLayout::MeasureLine(int32_t widthLimit)
{
    ResetLine();
    if (source->AtEnd())
    {
        line.endedByLineFeed = line.endOfText = true;
        return;
    }
    int32_t w = 0, n = 0, breakCount = 0;
    LineMaxima maxima;
    int32_t savedWidth = 0;
    LineMaxima saved;
    bool overflow = false;
    while (!overflow)
    {
        if (source->IsCharacter())
        {
            char16_t c = 0;
            YFont* font = source->NextCharacter(c);
            if (font && font->HasFace())
            {
                // Done before the line feed test, so an empty line still gets the height of its
                // line feed's font.
                maxima.Raise(*font);
                if (IsBreakCharacter(c))
                {
                    // The width before the break character: a space at the line's end does not
                    // count towards it, and one that no longer fits is swallowed instead of
                    // starting the next line.
                    savedWidth = w;
                    saved = maxima;
                    if (c == LineFeed)
                    {
                        line.endedByLineFeed = true;
                        // The line feed is consumed but not drawn, hence one more item consumed
                        // than left. A line feed at the very end adds no further line, since the
                        // next measurement finds the source at its end.
                        line.consumed = n + 1;
                        line.charactersLeft = n;
                        line.width = w;
                        TakeLineMetrics(maxima);
                        --spacesLeft;
                        break;
                    }
                    breakCount = n + 1;
                }
                if (!IsControlCharacter(c))
                {
                    if (IsSpace(c))
                        ++spacesLeft;
                    const int32_t next = w + font->GetGlyphWidth(font->GetCharGlyph(c));
                    if (next > widthLimit)
                        overflow = true;
                    else
                        w = next;
                }
            }
        }
        else
        {
            int32_t objectWidth = 0, objectHeight = 0;
            source->GetObjectSize(objectWidth, objectHeight);
            if (w + objectWidth > widthLimit)
            {
                // An object too wide for the rest of a line moves to the next one. At zero width
                // there is nothing to gain by moving it, so it is accepted as if it filled the
                // line.
                if (w > 0)
                    overflow = true;
                else
                    objectWidth = widthLimit;
            }
            if (!overflow)
            {
                w += objectWidth;
                maxima.height = std::max(maxima.height, objectHeight);
            }
        }
        if (overflow)
            break;
        ++n;
        if (source->AtEnd())
        {
            line.endedByLineFeed = line.endOfText = true;
            break;
        }
    }
    if (!line.endedByLineFeed || line.endOfText)
    {
        if (overflow && breakCount > 0)
        {
            line.width = savedWidth;
            // Back to the maxima at the break, so that a taller font in the word that moves down
            // does not raise this line.
            maxima = saved;
            line.consumed = breakCount;
            line.charactersLeft = breakCount - 1;
            // When the break is a space it was counted but is not drawn, so it must not take a
            // share of the justification remainder.
            --spacesLeft;
        }
        else
        {
            line.width = w;
            line.consumed = line.charactersLeft = n;
        }
        TakeLineMetrics(maxima);
    }
}

// Ignores the rectangle's width and stops at the first line feed. StartLine does not measure again
// in this mode, so the results must stay in place from the constructor until drawing.
void YTextLayout::MeasureSingleLine()
{
    ResetLine();
    int32_t w = 0, n = 0;
    LineMaxima maxima;
    bool lastWasBreak = false;
    while (!source->AtEnd())
    {
        if (source->IsCharacter())
        {
            char16_t c = 0;
            YFont* font = source->NextCharacter(c);
            if (font && font->HasFace())
            {
                maxima.Raise(*font);
                if (c == LineFeed)
                    break;
                if (!IsControlCharacter(c))
                {
                    if (IsSpace(c))
                        ++spacesLeft;
                    w += font->GetGlyphWidth(font->GetCharGlyph(c));
                }
            }
            lastWasBreak = c >= 1 && IsBreakCharacter(c);
        }
        else
        {
            int32_t objectWidth = 0, objectHeight = 0;
            source->GetObjectSize(objectWidth, objectHeight);
            w += objectWidth;
            maxima.height = std::max(maxima.height, objectHeight);
            maxima.advance = std::max(maxima.advance, objectHeight);
            lastWasBreak = false;
        }
        ++n;
    }
    if (source->AtEnd())
    {
        line.endedByLineFeed = line.endOfText = true;
        // A break character at the end of the text is not handed out as a glyph, though its width
        // stays in the line's width.
        if (lastWasBreak)
            --n;
    }
    line.width = w;
    line.consumed = line.charactersLeft = n;
    TakeLineMetrics(maxima);
}

void YTextLayout::StartLine()
{
    const int32_t firstItem = consumedItems;
    source->SetPosition(firstItem);
    bool last = true;
    if (!(flags & TextSingleLine))
    {
        MeasureLine(rectWidth);
        last = line.endOfText;
    }
    // Nothing left to place: pen and line top stay as they were, and charactersLeft of 0 ends the
    // line at once.
    if (line.consumed == 0)
        return;
    consumedItems += line.consumed;
    // Must be tested before centre and right, because justification has both of their bits set.
    if ((flags & TextJustify) == TextJustify)
    {
        penX = rect.left;
        penY = nextLineTop;
        if (!last && !line.endedByLineFeed)
        {
            const int32_t n = line.consumed;
            const int32_t missing = rectWidth - line.width;
            // Each item takes an equal whole share and the spaces take the rest: 20 missing pixels
            // with 4 items consumed give 6 per item and 2 left over.
            extraPerCharacter = n >= 2 ? missing / (n - 1) : 0;
            extraPixelsLeft = missing - extraPerCharacter * (n - 1);
        }
    }
    else
    {
        int32_t offset = 0;
        if (flags & TextHCenter)
            offset = (rectWidth - line.width + 1) >> 1;
        else if (flags & TextRight)
            offset = rectWidth - line.width;
        penX = rect.left + offset;
        penY = nextLineTop;
    }
    // MeasureLine has moved the source past this line's start; NextGlyphInLine must read the same
    // items again.
    source->SetPosition(firstItem);
    nextLineTop += line.advance;
}

bool YTextLayout::NextGlyphInLine(YLayoutGlyph& glyph)
{
    if (source->AtEnd())
        return false;
    int32_t advance = 0;
    int32_t verticalAdvance = 0;
    for (;;)
    {
        if (line.charactersLeft < 1)
            return false;
        --line.charactersLeft;
        glyph.mask = nullptr;
        glyph.isObject = false;
        if (!source->IsCharacter())
        {
            int32_t objectHeight = 0;
            source->GetObjectSize(advance, objectHeight);
            glyph.isObject = true;
            currentGlyph = nullptr;
            break;
        }
        char16_t c = 0;
        YFont* font = source->NextCharacter(c);
        // A character without a face still yields a glyph, with no mask and no advance of its own,
        // since it was counted as an item when measured.
        if (!font || !font->HasFace())
            break;
        if (IsControlCharacter(c))
        {
            currentGlyph = nullptr;
            if (source->AtEnd())
                return false;
            continue;
        }
        const YGlyph* record = font->GetCharGlyph(c);
        currentGlyph = record;
        if (record->mask)
        {
            glyph.maskX = penX + record->leftBearing;
            // Faces of different sizes share one baseline, at penY plus the line's ascent. With
            // penY 100, ascent 12 and top bearing 9 the mask starts at 103.
            glyph.maskY = penY + line.ascent - record->topBearing - font->verticalShift;
            glyph.mask = record->mask.get();
        }
        advance = font->GetGlyphWidth(record);
        verticalAdvance = record->advanceY;
        // One step of the justification remainder per space, spread from the left.
        if (IsSpace(c) && spacesLeft > 0)
        {
            // Dividing by the spaces still to come uses up the remainder exactly: 7 pixels over 3
            // spaces give 2, 2 and 3.
            const int32_t extra = extraPixelsLeft / spacesLeft;
            advance += extra;
            extraPixelsLeft -= extra;
            --spacesLeft;
        }
        break;
    }
    glyph.cell = YRect{penX, penY, penX + advance - 1, penY + line.height - 1};
    penX += advance + extraPerCharacter;
    penY += verticalAdvance;
    return true;
}

bool YTextLayout::NextGlyph(YLayoutGlyph& glyph)
{
    if (!firstLineStarted)
    {
        firstLineStarted = true;
        StartLine();
    }
    while (currentLine < lineCount)
    {
        if (NextGlyphInLine(glyph))
            return true;
        // StartLine has already moved nextLineTop to the coming line, so this skips lines that
        // begin below the rectangle; one that begins inside it is laid out even if it is cut off.
        if (nextLineTop > rect.bottom)
            return false;
        StartLine();
        ++currentLine;
    }
    return false;
}

// An object does not end a word: its width is added to the characters it touches.
int32_t YTextLayout::GetWidestWord(YTextSource& source)
{
    source.SetPosition(0);
    int32_t sum = 0, best = 0;
    while (!source.AtEnd())
    {
        if (!source.IsCharacter())
        {
            int32_t objectWidth = 0, objectHeight = 0;
            source.GetObjectSize(objectWidth, objectHeight);
            sum += objectWidth;
            continue;
        }
        char16_t c = 0;
        YFont* font = source.NextCharacter(c);
        if (!font || !font->HasFace())
            continue;
        if (IsBreakCharacter(c))
        {
            best = std::max(best, sum);
            sum = 0;
        }
        else
            sum += font->GetGlyphWidth(font->GetCharGlyph(c));
    }
    return std::max(best, sum);
}

int32_t YTextLayout::GetHeightForWidth(YTextSource& source, int32_t width, int32_t& widest, YTextFlags flags)
{
    // Edges are inclusive, so a right edge of width - 1 gives a layout exactly width wide.
    YTextLayout layout(YRect{0, 0, width - 1, 0x7FFFFFFE}, &source, flags);
    widest = layout.GetWidestLine();
    return layout.GetTotalHeight();
}

int32_t YTextLayout::GetMinimumWidth(YTextSource& source, YTextFlags flags)
{
    if (flags & TextSingleLine)
        return YTextLayout(YRect{0, 0, 0x7FFFFFFD, 0x7FFFFFFD}, &source, flags).GetWidestLine();
    return GetWidestWord(source);
}

// Finds a narrow width at which the wrapped text is no taller than height, by bisecting between
// the widest word and the widest unwrapped line. If even the unwrapped text is too tall, the
// unwrapped width is returned.
int32_t YTextLayout::GetWidthForHeight(YTextSource& source, int32_t height, YTextFlags flags)
{
    if (flags & TextSingleLine)
        return YTextLayout(YRect{0, 0, 0x7FFFFFFD, 0x7FFFFFFD}, &source, 0).GetWidestLine();
    int32_t low = GetWidestWord(source);
    int32_t high = YTextLayout(YRect{0, 0, 0x7FFFFFFD, 0x7FFFFFFE}, &source, 0).GetWidestLine();
    while (high - low > 1)
    {
        const int32_t middle = low + (high - low) / 2;
        YTextLayout layout(YRect{0, 0, middle - 1, 0x7FFFFFFE}, &source, 0);
        // A fitting layout lowers high to its widest line, which is at most middle, so the range
        // shrinks at each step. Three words 30 wide with spaces of 10, line height 12 and height
        // 24 start at 30 and 110; 70 fits on two lines, narrower widths need three, and 70 is
        // returned.
        if (layout.GetTotalHeight() > height)
            low = middle;
        else
            high = layout.GetWidestLine();
    }
    return high;
}
