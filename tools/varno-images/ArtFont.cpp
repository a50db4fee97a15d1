#include "ArtFont.h"

#include "core/YException.h"
#include "data/YFileStream.h"
#include "graphics/YBitmap.h"
#include "graphics/YSystemFontList.h"
#include "graphics/YTextFlags.h"

#include <algorithm>

namespace
{
constexpr int32_t Margin = 4; // room around the line for overhanging glyphs
}

std::string ArtFont::InstalledFile(const char* pattern)
{
    // fontconfig offers some other face when DejaVu is missing: that would change the artwork.
    std::string file, family;
    if (!YSystemFontList::MatchInstalledFont(pattern, file, family) || family != "DejaVu Sans")
        throw YException(YString::FromUtf8(pattern) + YString(" is not installed (package fonts-dejavu-core)."));
    return file;
}

ArtFont::ArtFont(bool bold, double pixelSize, double tracking)
{
    YFileStream file(
        YString::FromUtf8(InstalledFile(bold ? "DejaVu Sans:style=Bold" : "DejaVu Sans:style=Book").c_str()),
        YFileStream::ReadAccess);
    font.LoadFromStream(file, false, false, pixelSize, 0);
    font.letterSpacing = int32_t(tracking * 64);
    // The capital H gives where capitals start and stand in every rendering of the face.
    const TextCoverage reference = Render("H");
    capTop = reference.height;
    baseline = 0;
    for (int32_t y = 0; y < reference.height; ++y)
        for (int32_t x = 0; x < reference.width; ++x)
            if (reference.cover[size_t(y) * reference.width + x] > 128)
            {
                capTop = std::min(capTop, y);
                baseline = std::max(baseline, y + 1);
            }
}

TextCoverage ArtFont::Render(const char* utf8)
{
    const YString text = YString::FromUtf8(utf8);
    TextCoverage out;
    out.width = font.GetTextWidth(text) + 2 * Margin;
    out.height = font.GetLineHeight() + 2 * Margin;
    // White text on opaque black: the red channel is the text's coverage.
    YBitmap scratch(out.width, out.height);
    scratch.Fill(YColor::FromRGBA(0, 0, 0));
    scratch.AlignedTextOut<YBlendMode::AlphaBlend>(
        YRect{Margin, Margin, out.width - Margin - 1, out.height - Margin - 1}, text, font, TextSingleLine,
        YColor::FromRGBA(255, 255, 255));
    out.cover.resize(size_t(out.width) * out.height);
    out.inkLeft = out.width;
    for (int32_t y = 0; y < out.height; ++y)
        for (int32_t x = 0; x < out.width; ++x)
        {
            const uint8_t cover = scratch.GetPixel(x, y).GetRed();
            out.cover[size_t(y) * out.width + x] = cover;
            if (cover)
            {
                out.inkLeft = std::min(out.inkLeft, x);
                out.inkRight = std::max(out.inkRight, x);
            }
        }
    return out;
}
