#include "graphics/YFont.h"

#include "core/YException.h"
#include "data/YFileStream.h"
#include "data/YMemoryStream.h"
#include "graphics/YFontFace.h"
#include "graphics/YFontLibrary.h"
#include "graphics/YGlyph.h"

#include "FontFixture.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <thread>

namespace
{
class YFontTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(DejaVuFiles::Get().sans.empty()) << "fonts-dejavu-core is not installed";
        fonts.Copy(DejaVuFiles::Get().sans, "system");
        fonts.Copy(DejaVuFiles::Get().sansBold, "system");
    }

    static YFontDescription Sans(double height, bool bold = false, bool italic = false)
    {
        YFontDescription description;
        description.faceName = YString("DejaVu Sans");
        description.height = height;
        description.bold = bold;
        description.italic = italic;
        return description;
    }

    FontFolders fonts;
};

// FreeType's own rendering of one code, for comparing the glyph records with it.
struct FreeTypeGlyph
{
    FT_Pos advance = 0;
    int left = 0, top = 0;
    unsigned width = 0, rows = 0;
    std::vector<uint8_t> coverage;
};

FreeTypeGlyph RenderDirectly(const std::string& path, double height, const FT_Matrix* matrix, char16_t code)
{
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    FT_Face face = nullptr;
    FT_New_Face(library, path.c_str(), 0, &face);
    FT_Set_Char_Size(face, 0, FT_F26Dot6(height * 64), 0, 0);
    FT_Set_Transform(face, const_cast<FT_Matrix*>(matrix), nullptr);
    FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_RENDER | FT_LOAD_FORCE_AUTOHINT);
    FreeTypeGlyph glyph;
    glyph.advance = face->glyph->advance.x;
    glyph.left = face->glyph->bitmap_left;
    glyph.top = face->glyph->bitmap_top;
    glyph.width = face->glyph->bitmap.width;
    glyph.rows = face->glyph->bitmap.rows;
    for (unsigned y = 0; y < glyph.rows; ++y)
        for (unsigned x = 0; x < glyph.width; ++x)
            glyph.coverage.push_back(face->glyph->bitmap.buffer[y * face->glyph->bitmap.pitch + x]);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return glyph;
}

void ExpectSameGlyph(const YGlyph& glyph, const FreeTypeGlyph& expected)
{
    EXPECT_EQ(glyph.advanceX, expected.advance);
    EXPECT_EQ(glyph.leftBearing, expected.left);
    EXPECT_EQ(glyph.topBearing, expected.top);
    ASSERT_TRUE(glyph.mask);
    ASSERT_EQ(glyph.mask->GetWidth(), int32_t(expected.width));
    ASSERT_EQ(glyph.mask->GetHeight(), int32_t(expected.rows));
    EXPECT_TRUE(std::equal(expected.coverage.begin(), expected.coverage.end(), glyph.mask->GetCoverage()));
}
} // namespace

TEST_F(YFontTest, GlyphsAreFreeTypesOwnForTheSameSizeAndTransform)
{
    YFont font;
    font.SetFont(Sans(13));
    ASSERT_TRUE(font.HasFace());
    EXPECT_EQ(font.GetFace()->faceName.ToUtf8(), "DejaVu Sans");
    ExpectSameGlyph(*font.GetCharGlyph(u'g'), RenderDirectly(DejaVuFiles::Get().sans, 13, nullptr, u'g'));
    ExpectSameGlyph(*font.GetCharGlyph(u'\u0416'), RenderDirectly(DejaVuFiles::Get().sans, 13, nullptr, u'\u0416'));

    // Italic asked of a family without an italic file: the upright face sheared.
    YFont italic;
    italic.SetFont(Sans(13, false, true));
    EXPECT_TRUE(italic.GetFace()->italic);
    EXPECT_NE(italic.GetFace(), font.GetFace());
    const FT_Matrix shear{0x10000, 0x4000, 0, 0x10000};
    ExpectSameGlyph(*italic.GetCharGlyph(u'H'), RenderDirectly(DejaVuFiles::Get().sans, 13, &shear, u'H'));
    YFont italicBold;
    italicBold.SetFont(Sans(13, true, true));
    // No bold italic file: the family's first (regular) file stands in, stretched and sheared.
    EXPECT_TRUE(italicBold.GetFace()->bold);
    const FT_Matrix both{0x14000, 0x4000, 0, 0x10000};
    ExpectSameGlyph(*italicBold.GetCharGlyph(u'H'), RenderDirectly(DejaVuFiles::Get().sans, 13, &both, u'H'));
}

TEST_F(YFontTest, SharedFacesAreFoundAgainAndCountedOut)
{
    YFont first, second;
    first.SetFont(Sans(11, false, true));
    second.SetFont(Sans(11, false, true));
    EXPECT_EQ(first.GetFace(), second.GetFace());
    EXPECT_EQ(first.GetFace()->GetReferenceCount(), 2);
    const YGlyph* glyph = first.GetCharGlyph(u'a');
    YFontDescription sameOtherCase = Sans(11, false, true);
    sameOtherCase.faceName = YString("dejavu SANS");
    second.SetFont(sameOtherCase);
    EXPECT_EQ(second.GetCharGlyph(u'a'), glyph);
    EXPECT_EQ(YFontFace::GetSharedFaceCount(), 1);
    first.Clear();
    second.Clear();
    EXPECT_EQ(YFontFace::GetSharedFaceCount(), 0);
}

TEST_F(YFontTest, CodesFromTwoHundredFiftySixUpHaveRecordsOfTheirOwn)
{
    YFont font;
    font.SetFont(Sans(10));
    YFontFace& face = *font.GetFace();
    const YGlyph* zero = face.GetGlyph(0);
    const YGlyph* big = face.GetGlyph(256);
    EXPECT_NE(zero, big);
    EXPECT_EQ(face.GetGlyph(256), big);
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    FT_Face reference = nullptr;
    FT_New_Face(library, DejaVuFiles::Get().sans.c_str(), 0, &reference);
    std::vector<const YGlyph*> records;
    for (char16_t code = 0x100; code < 0x100 + 600; code += 3)
        records.push_back(face.GetGlyph(code));
    size_t i = 0;
    for (char16_t code = 0x100; code < 0x100 + 600; code += 3, ++i)
    {
        EXPECT_EQ(face.GetGlyph(code), records[i]);
        EXPECT_EQ(records[i]->index, int32_t(FT_Get_Char_Index(reference, code))) << int(code);
    }
    FT_Done_Face(reference);
    FT_Done_FreeType(library);
}

TEST_F(YFontTest, StringWidthsUseEachGlyphsAdvanceWithSpacing)
{
    YFont font;
    font.SetFont(Sans(12));
    font.letterSpacing = 40;
    auto w = [&](char16_t c) { return (font.GetCharGlyph(c)->advanceX + 40) / 64; };
    EXPECT_EQ(font.GetTextWidth(YString("Ab c\n")), w('A') + w('b') + w(' ') + w('c') + w('\n'));
    int32_t width = 0;
    const YString text("ab cd ef");
    EXPECT_EQ(font.GetLineBreak(text, 100000, width), 8);
    EXPECT_EQ(font.GetLineBreak(text, w('a') + w('b') + w(' ') + w('c'), width), 3);
    EXPECT_EQ(width, w('a') + w('b'));
    EXPECT_EQ(font.GetLineBreak(YString("ab\ncd"), 100000, width), 3);
    EXPECT_EQ(width, w('a') + w('b'));
    EXPECT_EQ(font.GetLineBreak(YString("abcd"), w('a') + w('b'), width), 2);
    EXPECT_EQ(font.GetFittingLength(YString("ab\x01" "cd"), w('a') + w('b') + w('c'), width), 4);
    EXPECT_EQ(width, w('a') + w('b') + w('c'));
    font.upperCase = true;
    EXPECT_EQ(font.GetTextWidth(YString("ab")), font.GetTextWidth(YString("AB")));
}

TEST_F(YFontTest, StreamFontsForgetTheDescriptionAndDamagedOnesAreRefused)
{
    YFont font;
    font.SetFont(Sans(12));
    YFileStream file(YString::FromUtf8(DejaVuFiles::Get().sansBold.c_str()), YFileStream::ReadAccess);
    font.LoadFromStream(file, false, true, 12, 0);
    EXPECT_FALSE(font.GetFace()->IsShared());
    EXPECT_TRUE(font.GetFace()->italic);
    font.SetFont(Sans(12));
    EXPECT_TRUE(font.GetFace()->IsShared());
    EXPECT_FALSE(font.GetFace()->bold);

    YMemoryStream damaged;
    damaged.Write("\0\1\0\0garbage", 11);
    damaged.Seek(0, 0);
    EXPECT_THROW(font.LoadFromStream(damaged, false, false, 12, 0), YException);
    EXPECT_TRUE(font.HasFace());
    EXPECT_EQ(font.GetLineHeight(), 0);
    EXPECT_EQ(font.GetCharGlyph(u'a')->advanceX, 0);
}

TEST_F(YFontTest, SizesAreRetriedSmallerAndMetricsComeFromTheFace)
{
    YFontFace face;
    face.LoadFile(YString::FromUtf8(DejaVuFiles::Get().sans.c_str()));
    face.SetSize(-20, 0);
    EXPECT_GT(face.GetLineHeight(), 0);
    EXPECT_GE(face.GetLineHeight(), face.GetAscent() + face.GetDescent());
    try
    {
        face.SetSize(1.1, 1e12);
        FAIL() << "an impossible width was accepted";
    }
    catch (const YException& error)
    {
        EXPECT_EQ(error.GetMessage().ToUtf8(), "Unable to accept required font size.");
    }
}

TEST_F(YFontTest, TwoThreadsMeasureWithOneSharedFace)
{
    YFont font;
    font.SetFont(Sans(14));
    YString text;
    for (char16_t c = 0x20; c < 0x600; ++c)
        text += c;
    int32_t widths[2] = {0, 0};
    std::thread first([&] { widths[0] = font.GetTextWidth(text); });
    std::thread second([&] { widths[1] = font.GetTextWidth(text); });
    first.join();
    second.join();
    EXPECT_EQ(widths[0], widths[1]);
    EXPECT_EQ(widths[0], font.GetTextWidth(text));
}

TEST_F(YFontTest, StoppingTheLibraryDeletesTheSharedFaces)
{
    StartFontLibrary();
    {
        YFont font;
        font.SetFont(Sans(9));
        font.Clear();
    }
    YFont kept;
    kept.SetFont(Sans(9));
    EXPECT_EQ(YFontFace::GetSharedFaceCount(), 1);
    StopFontLibrary();
    EXPECT_EQ(YFontFace::GetSharedFaceCount(), 1);
    EXPECT_TRUE(IsFontLibraryStarted());
}
