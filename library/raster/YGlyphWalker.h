#pragma once

#include "graphics/YAlphaMask.h"
#include "raster/YRasterClip.h"

#include <cstdint>

// The glyph loop of the text output: draw(rect, mask) for every glyph with a mask, in
// the order the layout hands them out; the rectangle is the mask's own size at the
// glyph's mask position. Layout: NextGlyph(Glyph&) filling maskX, maskY and mask.
template <typename Layout, typename Glyph, typename DrawMask>
void WalkGlyphs(Layout& layout, Glyph& glyph, DrawMask&& draw)
{
    for (glyph.mask = nullptr; layout.NextGlyph(glyph); glyph.mask = nullptr)
    {
        const YAlphaMask* mask = glyph.mask;
        if (mask == nullptr || mask->IsEmpty())
            continue;
        draw(YRect{glyph.maskX, glyph.maskY, SaturateInt32(int64_t(glyph.maskX) + mask->GetWidth() - 1),
                   SaturateInt32(int64_t(glyph.maskY) + mask->GetHeight() - 1)},
             *mask);
    }
}
