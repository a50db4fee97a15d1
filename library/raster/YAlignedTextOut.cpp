// The glyph loops of the text output on YBitmap.
#include "core/YTextReader.h"
#include "graphics/YFont.h"
#include "graphics/YTextLayout.h"
#include "raster/YBlendModeNames.h"
#include "raster/YGlyphWalker.h"

template <YBlendMode M>
void YBitmap::AlignedTextOut(const YRect& rect, const YString& text, YFont& font, YTextFlags flags, YColor colour)
{
    // A font without a face yields no glyphs, so nothing is drawn and the layout is not built.
    if (!font.HasFace())
        return;
    const YString copy = text;
    YTextReader reader(copy, &font);
    YTextLayout layout(rect, &reader, flags);
    YLayoutGlyph glyph;
    // AlphaMask clips its rectangle in place, so dst is taken by value and the cut stays with this
    // one glyph; the position 0, 0 starts at the mask's first cell.
    WalkGlyphs(layout, glyph, [&](YRect dst, const YAlphaMask& mask) { AlphaMask<M>(dst, mask, YPoint{0, 0}, colour); });
}

#define Y_INSTANTIATE(name)                                                                                      \
    template void YBitmap::AlignedTextOut<YBlendMode::name>(const YRect&, const YString&, YFont&, YTextFlags, YColor);
Y_FOR_EACH_BLEND_MODE(Y_INSTANTIATE)
