// Font files from user folders and style streams: opening, style emulation, sizing,
// glyph rendering and a text layout either work or throw YException.
//
// Input: byte 0 holds the styles (bit 0 italic, bit 1 bold) and the form (bit 7: the rest
// patches the installed DejaVu Sans, else the rest is a font file); byte 1 the pixel
// height; bytes 2 and 3 the first of 16 extra character codes. Patches are five bytes
// each: a little-endian offset into the font and the byte to write there.
// The installed DejaVu Sans is found through fontconfig at start-up, so the patch form
// (an empty patch list is the whole font) starts from a real font without any font file
// in the corpus.
#include "FuzzInstalledFont.h"
#include "core/YException.h"
#include "data/YMemoryStream.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YFont.h"
#include "graphics/YFontLibrary.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
std::vector<uint8_t> g_DejaVu;

void Exercise(const uint8_t* font, size_t size, uint8_t styles, uint8_t height, char16_t firstCode)
{
    YMemoryStream stream;
    stream.AttachBuffer(font, int64_t(size));
    YFont face;
    try
    {
        face.LoadFromStream(stream, (styles & 2) != 0, (styles & 1) != 0, -double(height % 96 + 1), 0);
    }
    catch (const YException&)
    {
        return;
    }
    YString text("Wrap me, please: fi ffl 0123\nAVAW\t.");
    for (char16_t c = 0; c < 16; ++c)
        text += char16_t(firstCode + c);
    int32_t width = 0, lines = 0;
    face.GetLineBreak(text, 40, width);
    face.MeasureText(text, width, lines);
    YAlphaMask mask;
    mask.SetSize(64, 48);
    mask.PaintText(YRect{0, 0, 63, 47}, text, face, TextJustify | TextVCenter, 255);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFontLibrary();
    std::ifstream file(InstalledFontFile("DejaVu Sans:style=Book"), std::ios::binary);
    g_DejaVu.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4 || size > (4u << 20))
        return 0;
    const uint8_t styles = data[0];
    const char16_t firstCode = char16_t(data[2] | data[3] << 8);
    if (!(styles & 0x80))
    {
        Exercise(data + 4, size - 4, styles, data[1], firstCode);
        return 0;
    }
    if (g_DejaVu.empty())
        return 0;
    std::vector<uint8_t> patched = g_DejaVu;
    for (size_t i = 4; i + 5 <= size; i += 5)
    {
        uint32_t offset = 0;
        std::memcpy(&offset, data + i, 4);
        patched[offset % patched.size()] = data[i + 4];
    }
    Exercise(patched.data(), patched.size(), styles, data[1], firstCode);
    return 0;
}
