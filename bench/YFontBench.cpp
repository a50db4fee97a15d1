// Text measuring and layout on warm glyph caches beside FreeType loading the same glyphs,
// and the system font scan with an up-to-date cache beside a cold one.
#include "core/YTextReader.h"
#include "data/YDataPaths.h"
#include "data/YFileStream.h"
#include "graphics/YFont.h"
#include "graphics/YFontLibrary.h"
#include "graphics/YSystemFontList.h"
#include "graphics/YTextLayout.h"

#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// The installed DejaVu files, through the machine's fontconfig.
std::vector<std::string> DejaVuFiles()
{
    std::vector<std::string> files;
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* set = FcFontList(config, pattern, objects);
    for (int i = 0; set && i < set->nfont; ++i)
    {
        FcChar8* file = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            files.push_back(reinterpret_cast<const char*>(file));
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return files;
}

YString ThousandCharacters()
{
    const char* words[] = {"measure ", "the ", "width ", "of ", "glyphs ", "quickly, ", "Zebra ", "quartz! "};
    YString text;
    for (int32_t i = 0; text.GetLength() < 1000; ++i)
        text += YString(words[i % 8]);
    return text.Mid(0, 1000);
}

struct LoadedFont
{
    LoadedFont()
    {
        StartFontLibrary();
        path = DejaVuFiles().front();
        YFileStream file(YString::FromUtf8(path.c_str()), YFileStream::ReadAccess);
        font.LoadFromStream(file, false, false, 13, 0);
        font.GetTextWidth(ThousandCharacters());
    }
    std::string path;
    YFont font;
};

LoadedFont& Loaded()
{
    static LoadedFont loaded;
    return loaded;
}

void BM_GetTextWidthWarm(benchmark::State& state)
{
    YFont& font = Loaded().font;
    const YString text = ThousandCharacters();
    for (auto _ : state)
        benchmark::DoNotOptimize(font.GetTextWidth(text));
}
BENCHMARK(BM_GetTextWidthWarm);

void BM_LayoutWarm(benchmark::State& state)
{
    YFont& font = Loaded().font;
    const YString text = ThousandCharacters();
    for (auto _ : state)
    {
        YTextReader reader(text, &font);
        YTextLayout layout(YRect{0, 0, 299, 0x7FFFFFF}, &reader, TextJustify);
        YLayoutGlyph glyph;
        int32_t count = 0;
        while (layout.NextGlyph(glyph))
            ++count;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_LayoutWarm);

// The anchor: FreeType loading and rendering the same 1,000 glyphs.
void BM_FreeTypeLoadGlyphs(benchmark::State& state)
{
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    FT_Face face = nullptr;
    FT_New_Face(library, Loaded().path.c_str(), 0, &face);
    FT_Set_Char_Size(face, 0, 13 * 64, 0, 0);
    const YString text = ThousandCharacters();
    for (auto _ : state)
    {
        FT_Pos width = 0;
        for (int32_t i = 0; i < text.GetLength(); ++i)
        {
            FT_Load_Glyph(face, FT_Get_Char_Index(face, text[i]), FT_LOAD_RENDER | FT_LOAD_FORCE_AUTOHINT);
            width += face->glyph->advance.x;
        }
        benchmark::DoNotOptimize(width);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_FreeTypeLoadGlyphs);

// A scratch tree with the DejaVu files as the configured system fonts.
struct ScanFolders
{
    ScanFolders()
    {
        const std::vector<std::string> files = DejaVuFiles();
        root = std::filesystem::temp_directory_path() / "ylib-font-bench";
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "system");
        for (const std::string& file : files)
            std::filesystem::copy_file(file, root / "system" / std::filesystem::path(file).filename());
        const std::string conf = (root / "fonts.conf").string();
        FILE* out = std::fopen(conf.c_str(), "w");
        std::fprintf(out, "<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n",
                     (root / "system").c_str(), (root / "fccache").c_str());
        std::fclose(out);
        setenv("FONTCONFIG_FILE", conf.c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "user").c_str(), 1);
        setenv("YLIB_COMMON_DATA_HOME", (root / "common").c_str(), 1);
        SetDataVendorName(YString::Literal("FontBench"));
        ForgetSpecialFolders();
        StartFontLibrary();
        cache = root / "user" / "FontBench" / "SystemFonts11all.cache";
    }
    ~ScanFolders() { std::filesystem::remove_all(root); }
    std::filesystem::path root, cache;
};

ScanFolders& Folders()
{
    static ScanFolders folders;
    return folders;
}

void BM_ReScanWithCache(benchmark::State& state)
{
    Folders();
    YFont::ReScanSystemFonts();
    for (auto _ : state)
        YFont::ReScanSystemFonts();
    state.counters["fonts"] = YSystemFontList::GetCount();
}
BENCHMARK(BM_ReScanWithCache)->Unit(benchmark::kMillisecond);

void BM_ReScanCold(benchmark::State& state)
{
    ScanFolders& folders = Folders();
    for (auto _ : state)
    {
        std::filesystem::remove(folders.cache);
        YFont::ReScanSystemFonts();
    }
    state.counters["fonts"] = YSystemFontList::GetCount();
}
BENCHMARK(BM_ReScanCold)->Unit(benchmark::kMillisecond);
} // namespace
