// Parses arbitrary bytes as a mark-up text (the help texts, captions and message texts of
// descriptions and presets), lays it out at two widths and paints it into a bitmap through
// the software drawer. Malformed mark-up may throw YException; nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/YException.h"
#include "data/YFileStream.h"
#include "graphics/YBitmap.h"
#include "graphics/YFont.h"
#include "graphics/YFontLibrary.h"
#include "guidesc/YMarkupText.h"
#include "raster/YDrawerToYBitmap.h"

namespace
{
// DejaVu Sans when the machine has it (fonts-dejavu-core), else a font without a face.
YFont& FuzzFont()
{
    static YFont* font = [] {
        StartFontLibrary();
        auto* loaded = new YFont;
        try
        {
            YFileStream file(YString("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), YFileStream::ReadAccess);
            loaded->LoadFromStream(file, false, false, 13, 0);
        }
        catch (const YException&)
        {
        }
        return loaded;
    }();
    return *font;
}

// The software drawer with fixed colours, metrics and font (no style here).
class PlainDrawer : public YDrawerToYBitmap
{
public:
    explicit PlainDrawer(YBitmap* target) : YDrawerToYBitmap(target, nullptr, nullptr) {}
    YFont* GetStdFont(int32_t) override { return &FuzzFont(); }
    YAlphaMask* GetStdBitmap(int32_t) override { return nullptr; }
    YBitmap* GetStyleBitmap(int32_t) override { return nullptr; }
    YColor AdjustColor(YColor colour) override { return colour; }
    YColor GetStdColor(int32_t index) override { return YColor(0xFF203040u + uint32_t(index) * 0x00302010u); }
    int32_t GetMetric(int32_t index) override { return index % 20; }
    int32_t ScaleX(int32_t value) override { return value; }
    int32_t ScaleY(int32_t value) override { return value; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 14)
        return 0;
    YMarkupText markup;
    markup.SetSingleLine(size % 2 == 1);
    try
    {
        markup.SetText(YString::FromUtf8(reinterpret_cast<const char*>(data), int32_t(size)));
    }
    catch (const YException&)
    {
    }
    YBitmap picture(256, 256);
    PlainDrawer drawer(&picture);
    int32_t used = 0;
    for (int32_t width : {37, 256})
        if (markup.GetHeightForWidth(drawer, 0, width, used) < 0)
            std::abort();
    markup.GetMinimumWidth(drawer, 0);
    markup.Paint(drawer, YRect{0, 0, 255, 255}, -1, YColor(0));
    markup.Paint(drawer, YRect{3, 5, 40, 250}, 0, YColor(0xFF00FF00u));
    return 0;
}
