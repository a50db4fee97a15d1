#pragma once

#include "core/YString.h"

#include <cstdint>

class YAlphaMask;
class YFontFace;
class YStream;
struct YGlyph;

// What YFont::SetFont asks for. Sizes of 0 or more are points at 72 dpi (pixels); when
// either is negative, minus each is a pixel size. A width of 0 is the height.
struct YFontDescription
{
    YString faceName;
    bool bold = false;
    bool italic = false;
    bool anyStyle = true; // another style of the family may stand in
    double height = 0;
    double width = 0;
};

// A font as styles, controls and editors hold it: a description, a few drawing settings
// and the face that delivers its glyphs (shared between the fonts of one file, style and
// size, or the font's own when read from a stream).
class YFont
{
public:
    YFont() = default;
    YFont(const YFont&) = delete;
    YFont& operator=(const YFont&) = delete;
    virtual ~YFont();

    // Selects a face of the installed fonts (the system font list). Nothing happens when
    // the font already has a face for the same description (the name compared without
    // regard to case). Errors of the lookup and of the face pass on.
    void SetFont(const YFontDescription& description);
    // SetFont, with the system font list's fallback face (YSystemFontList::FindFallbackFont)
    // when the described face cannot be selected, and no face at all when none can: what
    // the font draws is then left out. Never throws.
    void SetFontOrFallback(const YFontDescription& description);
    // Selects a face from a font file in a stream (a style's own font), emulating the
    // requested styles. The description is cleared, so that a later SetFont always
    // selects again. Damaged data throws and leaves an empty face.
    void LoadFromStream(YStream& stream, bool bold, bool italic, double height, double width);
    // Drops the face.
    void Clear();

    bool HasFace() const { return face != nullptr; }
    YFontFace* GetFace() const { return face; }
    int32_t GetLineHeight() const;
    int32_t GetAscent() const;

    // The glyph of a character (lower-case ASCII as capitals when upperCase is on); null
    // without a face.
    const YGlyph* GetCharGlyph(char16_t code) const;
    // A glyph's width in pixels with the letter spacing: (advance + spacing) / 64.
    int32_t GetGlyphWidth(const YGlyph* glyph) const;

    // Texts are views, so that a part of a text is measured without a copy.
    // The widths of every character, control characters and line feeds included; 0
    // without a face.
    int32_t GetTextWidth(const YTextView& text) const;
    // How many characters fit into maximumWidth from the start: a line feed or a
    // character that would not fit ends the walk; writes the width taken.
    int32_t GetFittingLength(const YTextView& text, int32_t maximumWidth, int32_t& width) const;
    // Where a line of at most maximumWidth breaks: after the last space, tab or control
    // character before the first character that would not fit, after a line feed, or at
    // the end of the text. Writes the line's width.
    int32_t GetLineBreak(const YTextView& text, int32_t maximumWidth, int32_t& width) const;
    // The size of the text laid out without wrapping limits.
    void MeasureText(const YString& text, int32_t& width, int32_t& height);
    // The text as a mask turned by a quarter: counter-clockwise reads upwards.
    void RenderToAlphaMask(const YString& text, YAlphaMask& out, bool counterClockwise);

    // Builds the system font list and refreshes its cache file; never throws.
    static void ReScanSystemFonts();

    int32_t letterSpacing = 0; // 26.6, added to every advance
    int32_t verticalShift = 0; // pixels, raises every glyph
    int32_t verticalSpace = 0; // pixels, added between lines
    bool upperCase = false;
    YString faceName;
    bool bold = false;
    bool italic = false;
    bool anyStyle = true;
    double height = 0;
    double width = 0;

private:
    YFontFace* face = nullptr;
};
