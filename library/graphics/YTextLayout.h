#pragma once

#include "graphics/YRect.h"
#include "graphics/YTextFlags.h"

#include <cstdint>

class YAlphaMask;
class YTextSource;
struct YGlyph;

// One positioned item that YTextLayout hands out.
struct YLayoutGlyph
{
    bool isObject = false;
    // Where the mask's top-left pixel goes; written only when there is a mask.
    int32_t maskX = 0;
    int32_t maskY = 0;
    // The glyph's coverage, owned by the face; none for objects, spaces, empty glyphs.
    const YAlphaMask* mask = nullptr;
    // The glyph's cell: pen position, advance wide, line height high.
    YRect cell;
};

// Places a text from a text source inside a rectangle: breaks it into lines at spaces,
// tabs, control characters and line feeds, aligns the lines horizontally and the block
// vertically, and hands out one positioned glyph after another. It draws nothing. All
// metrics come from the faces: ascent and line height, and each glyph's own advance.
// A value object made on the stack for one pass; the source must outlive it. Nothing
// is allocated while laying out.
class YTextLayout
{
public:
    // Measures the whole text and places the block; the first line starts with the first
    // NextGlyph.
    YTextLayout(const YRect& rect, YTextSource* source, YTextFlags flags);

    // The next glyph or object in reading order; false when the text is exhausted or the
    // next line would start below the rectangle. Lines are not clipped.
    bool NextGlyph(YLayoutGlyph& glyph);

    int32_t GetTotalHeight() const { return totalHeight; }
    int32_t GetWidestLine() const { return widestLine; }
    int32_t GetLineCount() const { return lineCount; }
    // The glyph record last handed out (null for objects and empty cells).
    const YGlyph* GetCurrentGlyph() const { return currentGlyph; }

    // The widest run of characters between break characters.
    static int32_t GetWidestWord(YTextSource& source);
    // The height of the text wrapped at width; writes its widest line.
    static int32_t GetHeightForWidth(YTextSource& source, int32_t width, int32_t& widest, YTextFlags flags);
    static int32_t GetMinimumWidth(YTextSource& source, YTextFlags flags);
    // The narrowest width whose wrapped text is not taller than height.
    static int32_t GetWidthForHeight(YTextSource& source, int32_t height, YTextFlags flags);

private:
    struct Line
    {
        int32_t ascent = 0;
        int32_t width = 0;
        int32_t height = 0;
        int32_t advance = 0;
        int32_t faceLineHeight = 0;
        int32_t charactersLeft = 0;
        int32_t consumed = 0;
        bool endedByLineFeed = false;
        bool endOfText = false;
    };

    struct LineMaxima;

    void ResetLine();
    // The line's ascent, height and advance from the maxima over its items.
    void TakeLineMetrics(const LineMaxima& maxima);
    void MeasureLine(int32_t widthLimit);
    void MeasureSingleLine();
    void StartLine();
    bool NextGlyphInLine(YLayoutGlyph& glyph);

    int32_t penX = 0;
    int32_t penY = 0;
    Line line;
    const YGlyph* currentGlyph = nullptr;
    YTextSource* source;
    int32_t spacesLeft = 0;
    int32_t extraPixelsLeft = 0;
    int32_t extraPerCharacter = 0;
    YRect rect;
    int32_t rectWidth;
    int32_t rectHeight;
    int32_t nextLineTop = 0;
    int32_t consumedItems = 0;
    int32_t totalHeight = 0;
    int32_t widestLine = 0;
    int32_t lineCount = 0;
    int32_t currentLine = 0;
    bool firstLineStarted = false;
    YTextFlags flags;
};
