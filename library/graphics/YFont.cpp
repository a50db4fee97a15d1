/*
 * Keeps a font's description together with one reference to a YFontFace, and measures or renders
 * text through that face. SetFont looks the description up in the system font list and acquires a
 * shared face, while LoadFromStream builds a private one; Clear gives either back. Measuring walks
 * the text one char16_t at a time through GetCharGlyph and GetGlyphWidth, so the capitals and
 * letter spacing settings act on each result. A font without a face is a valid state, in which
 * glyphs are null and line metrics are 0.
 */
#include "graphics/YFont.h"

#include "core/YEntryGuard.h"
#include "core/YTextReader.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YFontFace.h"
#include "graphics/YSystemFontList.h"
#include "graphics/YTextLayout.h"

#include <cmath>
#include <memory>

YFont::~YFont()
{
    Clear();
}

void YFont::SetFont(const YFontDescription& d)
{
    // The face is tested first, so after Clear or a failed acquisition the same description
    // selects again.
    if (face && bold == d.bold && italic == d.italic && anyStyle == d.anyStyle && std::fabs(height - d.height) < 1e-10 &&
        std::fabs(width - d.width) < 1e-10 && CompareNoCase(faceName, d.faceName, 0x7FFFFFFF) == 0)
        return;
    faceName = d.faceName;
    bold = d.bold;
    italic = d.italic;
    anyStyle = d.anyStyle;
    height = d.height;
    width = d.width;
    YFontEntry found;
    YSystemFontList::FindSystemFont(d.faceName, d.bold, d.italic, d.anyStyle, found);
    // The requested styles replace those of the entry found, which may be another style of the
    // family. AcquireSharedFace then emulates what the file lacks.
    found.italic = d.italic;
    found.bold = d.bold;
    Clear();
    face = YFontFace::AcquireSharedFace(found, d.height, d.width);
}

void YFont::SetFontOrFallback(const YFontDescription& description)
{
    try
    {
        SetFont(description);
        return;
    }
    catch (const YException&)
    {
        // A face that is there stands in.
    }
    YFontEntry fallback;
    try
    {
        if (YSystemFontList::FindFallbackFont(description.bold, description.italic, fallback))
        {
            YFontDescription substitute = description;
            substitute.faceName = fallback.faceName;
            substitute.anyStyle = true;
            SetFont(substitute);
            return;
        }
    }
    catch (const YException&)
    {
        // No face can be opened: the font draws nothing.
    }
    Clear();
}

void YFont::LoadFromStream(YStream& stream, bool bold_, bool italic_, double height_, double width_)
{
    Clear();
    faceName.Clear();
    height = 0;
    width = 0;
    // Stored before loading, so that if a later step throws, the font still owns the face and
    // Clear can release it.
    face = new YFontFace();
    face->LoadStream(stream);
    // Loading sets the styles from the file, so emulation has to follow it to know which are
    // lacking.
    face->EmulateStyles(italic_, bold_);
    face->SetSize(height_, width_);
}

void YFont::Clear()
{
    RunGuarded("YFont::Clear", [&] {
        if (face)
        {
            YFontFace* released = face;
            // The member is emptied before the release, so the font never points to a face it has
            // given up.
            face = nullptr;
            released->Release();
        }
    });
}

int32_t YFont::GetLineHeight() const
{
    return face ? face->GetLineHeight() : 0;
}

int32_t YFont::GetAscent() const
{
    return face ? face->GetAscent() : 0;
}

const YGlyph* YFont::GetCharGlyph(char16_t code) const
{
    if (!face)
        return nullptr;
    if (upperCase && code >= u'a' && code <= u'z')
        code = char16_t(code - 32);
    return face->GetGlyph(code);
}

int32_t YFont::GetGlyphWidth(const YGlyph* glyph) const
{
    // The division cuts each character to whole pixels: an advance of 650 with spacing 32 gives
    // 682 / 64 = 10. A null glyph still takes the spacing.
    return ((glyph ? glyph->advanceX : 0) + letterSpacing) / 64;
}

int32_t YFont::GetTextWidth(const YTextView& text) const
{
    if (!face)
        return 0;
    int32_t total = 0;
    for (int32_t i = 0; i < text.Length; ++i)
        total += GetGlyphWidth(GetCharGlyph(text[i]));
    return total;
}

int32_t YFont::GetFittingLength(const YTextView& text, int32_t maximumWidth, int32_t& widthOut) const
{
    int32_t w = 0;
    int32_t i = 0;
    for (; face && i < text.Length; ++i)
    {
        const char16_t c = text[i];
        if (c == u'\n')
            break;
        // Skipped control characters count in the returned length but add no width.
        if (c < 32 && c != u'\t')
            continue;
        const int32_t next = w + GetGlyphWidth(GetCharGlyph(c));
        if (next > maximumWidth)
            break;
        w = next;
    }
    widthOut = w;
    return i;
}

int32_t YFont::GetLineBreak(const YTextView& text, int32_t maximumWidth, int32_t& widthOut) const
{
    int32_t w = 0;
    // With characters 10 wide and a limit of 35, "ab cd" notes a break at 3 with width 20 when it
    // meets the space. The "c" would reach 40, so the result is 3 and the width leaves out the
    // space.
    int32_t breakIndex = -1;
    int32_t breakWidth = 0;
    for (int32_t i = 0; face && i < text.Length; ++i)
    {
        const char16_t c = text[i];
        if (c == u'\n')
        {
            widthOut = w;
            return i + 1;
        }
        if (c < 32 && c != u'\t')
        {
            breakIndex = i + 1;
            breakWidth = w;
            continue;
        }
        const int32_t next = w + GetGlyphWidth(GetCharGlyph(c));
        if (next > maximumWidth)
        {
            widthOut = breakIndex >= 0 ? breakWidth : w;
            // Without a break the line is cut before the character that does not fit, which gives
            // 0 when that is the first one.
            return breakIndex >= 0 ? breakIndex : i;
        }
        if (c == u' ' || c == u'\t')
        {
            breakIndex = i + 1;
            breakWidth = w;
        }
        w = next;
    }
    widthOut = w;
    return text.Length;
}

void YFont::MeasureText(const YString& text, int32_t& widthOut, int32_t& heightOut)
{
    constexpr int32_t Unlimited = 0x7FFFFFFD;
    // A text without a line feed is one line of the face: its advances added up, as the
    // layout would, without laying it out (lists measure every row this way).
    int32_t width = 0;
    if (!text.IsEmpty() && GetFittingLength(text.View(), Unlimited, width) == text.GetLength())
    {
        widthOut = width;
        heightOut = GetLineHeight();
        return;
    }
    YTextReader reader(text, this);
    YTextLayout layout(YRect{0, 0, Unlimited, Unlimited}, &reader, 0);
    widthOut = layout.GetWidestLine();
    heightOut = layout.GetTotalHeight();
}

void YFont::RenderToAlphaMask(const YString& text, YAlphaMask& out, bool counterClockwise)
{
    int32_t w = 0, h = 0;
    MeasureText(text, w, h);
    YAlphaMask upright;
    upright.SetSize(w, h);
    upright.PaintText(YRect{0, 0, w - 1, h - 1}, text, *this, TextHCenter | TextVCenter | TextSingleLine, 255);
    out.SetSize(h, w);
    if (out.IsEmpty())
        return;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
        {
            const uint8_t value = upright.GetValue(x, y);
            // For w = 3 and h = 2, the upright pixel (0, 0) goes to index 4 counter-clockwise, the
            // lower left corner, and to index 1 clockwise, the upper right.
            if (counterClockwise)
                out.GetCoverage()[size_t(w - 1 - x) * size_t(h) + size_t(y)] = value;
            else
                out.GetCoverage()[size_t(x) * size_t(h) + size_t(h - 1 - y)] = value;
        }
}

void YFont::ReScanSystemFonts()
{
    YSystemFontList::ReScan();
}
