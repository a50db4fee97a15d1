// A 2 KB help text with tags, a table and icons: parsing it, and laying it out and
// painting it through the software drawer, beside the plain text layout and drawing of
// the same characters.
#include "PaintBenchSupport.h"

#include "core/YTextReader.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YTextLayout.h"
#include "gui/YControl.h"
#include "guidesc/YMarkupText.h"
#include "raster/YDrawerToYBitmap.h"

#include <benchmark/benchmark.h>

namespace
{
// Holds the one font and the one icon that the drawer below hands out for every index, so both
// paint benchmarks measure with the same 13-unit face. The icon is a solid 12 x 12 mask.
struct BenchFont
{
    BenchFont()
    {
        StartFontLibrary();
        const std::string file = InstalledFontFile("DejaVu Sans:style=Book");
        // With an empty path the load is skipped and the font stays as constructed.
        if (!file.empty())
        {
            YFileStream stream(YString::FromUtf8(file.c_str()), YFileStream::ReadAccess);
            font.LoadFromStream(stream, false, false, 13, 0);
        }
        icon.SetSize(12, 12);
        icon.Fill(255);
    }
    YFont font;
    YAlphaMask icon;
};

BenchFont& Shared()
{
    // Built on the first call and kept until the program ends, so the font file is read once and
    // not during static initialisation.
    static BenchFont shared;
    return shared;
}

// Draws into the given bitmap with neither a control nor a style behind it, and answers the style
// queries itself with fixed values. Scaling is the identity, so layout widths are plain pixels.
class BenchDrawer : public YDrawerToYBitmap
{
public:
    explicit BenchDrawer(YBitmap* target) : YDrawerToYBitmap(target, nullptr, nullptr) {}
    YFont* GetStdFont(int32_t) override { return &Shared().font; }
    YAlphaMask* GetStdBitmap(int32_t) override { return &Shared().icon; }
    YBitmap* GetStyleBitmap(int32_t) override { return nullptr; }
    // Only the low two bits of the index count: 0 gives 0xFF202020, 1 gives 0xFF604020, 3 gives
    // 0xFFE08020, and 4 is the same as 0. Alpha stays at 0xFF.
    YColor GetStdColor(int32_t index) override { return YColor(0xFF202020u + uint32_t(index & 3) * 0x00402000u); }
    YColor AdjustColor(YColor colour) override { return colour; }
    int32_t GetMetric(int32_t) override { return 16; }
    int32_t ScaleX(int32_t value) override { return value; }
    int32_t ScaleY(int32_t value) override { return value; }
};

YString HelpText()
{
    YString text = YControl::GetHelpTagSetPrefix();
    const char* section =
        "<name>Compressor</name><p>The <control>Threshold</control> knob sets the level above which the "
        "<reference>compressor</reference> reduces the gain; <img icon=close> resets it. Turn "
        "<b>Ratio</b> for a <i>stronger</i> effect.<hline><li>Attack: <range>0.1 to 100 ms</range></li>"
        "<li>Release: <range>10 to 1000 ms</range></li><tr cellspaces=4><td width=30%>Knee</td><td>"
        "<value>soft</value> or <value>hard</value> <img icon=help></td></tr>";
    // Whole sections are appended, so no tag is cut off. The result has at least 2048 characters,
    // prefix included, and exceeds that by less than one section.
    while (text.GetLength() < 2048)
        text.Append(YTextView(section));
    return text;
}

// The characters of the text without its tags.
YString PlainCharacters(const YString& markup)
{
    YString plain;
    // Everything from '<' through '>' is dropped and nothing is put in its place, so
    // "Knee</td><td><value>soft" becomes "Kneesoft".
    bool inTag = false;
    for (int32_t i = 0; i < markup.GetLength(); ++i)
    {
        const char16_t c = markup[i];
        if (c == u'<')
            inTag = true;
        else if (c == u'>')
            inTag = false;
        else if (!inTag)
            plain.Append(YString(&c, 1).View());
    }
    return plain;
}

void MarkupSetText(benchmark::State& state)
{
    const YString text = HelpText();
    for (auto _ : state)
    {
        // A new object each pass, so the time covers construction, parsing and destruction.
        YMarkupText markup;
        markup.SetText(text);
        benchmark::DoNotOptimize(markup.GetElementCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.GetLength());
}
BENCHMARK(MarkupSetText);

void MarkupLayoutAndPaint(benchmark::State& state)
{
    // Parsed once before the loop; only layout and painting are timed.
    YMarkupText markup;
    markup.SetText(HelpText());
    YBitmap picture(400, 1600);
    BenchDrawer drawer(&picture);
    for (auto _ : state)
    {
        int32_t used = 0;
        benchmark::DoNotOptimize(markup.GetHeightForWidth(drawer, 0, 400, used));
        // The rectangle's edges are inclusive: 0 to 399 is the 400 pixels used for the layout
        // above.
        markup.Paint(drawer, YRect{0, 0, 399, 1599}, 0, YColor(0));
    }
}
BENCHMARK(MarkupLayoutAndPaint);

void PlainLayoutAndPaint(benchmark::State& state)
{
    // The tags are stripped before timing starts. Width, font and bitmap size match the markup
    // benchmark, so the two times can be compared.
    const YString plain = PlainCharacters(HelpText());
    YBitmap picture(400, 1600);
    BenchDrawer drawer(&picture);
    YFont& font = Shared().font;
    for (auto _ : state)
    {
        int32_t used = 0;
        // A new reader each pass, so that each layout starts at the beginning of the text.
        YTextReader reader(plain, &font);
        benchmark::DoNotOptimize(YTextLayout::GetHeightForWidth(reader, 400, used, 0));
        YRect rect{0, 0, 399, 1599};
        drawer.AlignedTextOut(font, rect, plain, 0, YColor(0xFF202020u), YBlendMode::AlphaBlend);
    }
}
BENCHMARK(PlainLayoutAndPaint);
} // namespace
