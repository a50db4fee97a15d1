#include "graphics/YDrawer.h"

#include "core/YEntryGuard.h"
#include "graphics/YFont.h"

void YDrawer::AlphaMaskSecondForm(YRect dst, const YAlphaMask& mask, YPoint maskPos, YColor colour, YBlendMode mode)
{
    AlphaMask(dst, mask, maskPos, colour, mode);
}

void YDrawer::BitBltSecondForm(YRect dst, const YBitmap& src, YPoint srcPos, uint8_t opacity, YBlendMode mode)
{
    BitBlt(dst, src, srcPos, opacity, mode);
}

int32_t YDrawer::AlignedTextOut(YFont& font, YRect& rect, const YString& text, YTextFlags flags, YColor colour,
                                YBlendMode mode)
{
    return RunGuarded(
        "YDrawer::AlignedTextOut",
        [&]() -> int32_t {
            if (colour.GetAlpha() == 0 || !font.HasFace())
                return 0;
            rect.left += originX;
            rect.right += originX;
            rect.top += originY;
            rect.bottom += originY;
            const int32_t shadow = (colour.GetAlpha() + 1) * shadowAlpha;
            if (font.GetLineHeight() > 10 && shadow >= 256)
            {
                const YColor inverted(((colour.value & 0x00FFFFFFu) ^ 0x00FFFFFFu) | uint32_t(shadow >> 8) << 24);
                PaintAlignedText(font, YRect{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1}, text, flags,
                                 inverted, mode);
            }
            PaintAlignedText(font, rect, text, flags, colour, mode);
            return 1;
        },
        0);
}
