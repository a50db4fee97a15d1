/*
 * Checks an 8-bit coverage mask by loading byte strings built in memory and by stretching,
 * resizing and drawing on small masks. MakeMask builds a stream, Load feeds it in and turns an
 * exception into text, and CoverageOf, Row and Rows copy the coverage out for comparison. Expected
 * values follow integer arithmetic in which a strength s enters as s + 1 and the product is
 * shifted right by 8, so strength 255 leaves a byte as it is. The tests build their own masks and
 * share only constants, so their order does not matter.
 */
#include "core/YException.h"
#include "data/YMemoryStream.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "support/ImageFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Goes through uint32_t so that a negative value splits into plain bits: -1 gives four 0xFF bytes.
// The low byte comes first.
std::string Int32LE(int32_t value)
{
    const uint32_t v = uint32_t(value);
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

// The header takes 20 bytes: the signature and four words, the last two left 0. The sizes are not
// checked against the coverage, so a test can claim 4096 x 4096 and supply three bytes.
std::string MakeMask(int32_t width, int32_t height, const std::string& coverage)
{
    return "MASK" + Int32LE(width) + Int32LE(height) + Int32LE(0) + Int32LE(0) + coverage;
}

// Loads the bytes; returns the exception's message, or "" on success.
std::string Load(YAlphaMask& mask, const std::string& bytes, bool compressed)
{
    // Only YException becomes text; an exception of another type escapes and fails the test.
    try
    {
        mask.LoadFromMemory(bytes.data(), int32_t(bytes.size()), compressed);
    }
    catch (const YException& e)
    {
        return e.GetMessage().ToUtf8();
    }
    return "";
}

// Reads width x height bytes in one run, which relies on rows that follow each other without
// padding.
std::string CoverageOf(const YAlphaMask& mask)
{
    return std::string(reinterpret_cast<const char*>(mask.GetCoverage()), size_t(mask.GetWidth() * mask.GetHeight()));
}

// The length is given because the first byte is 0: read as a C string, the literal would end there
// and give an empty string.
const std::string SampleCoverage{"\x00\x40\x80\xFF\x10\x20", 6};
} // namespace

TEST(YAlphaMask, ReadsPlainAndCompressedStreams)
{
    const std::string plain = MakeMask(3, 2, SampleCoverage);
    // The second pair passes plain bytes with the flag set: the flag permits compression but does
    // not demand it.
    for (const auto& [bytes, compressed] : {std::pair{plain, false}, std::pair{plain, true},
                                            std::pair{ZlibCompress(plain), true}})
    {
        YAlphaMask mask;
        ASSERT_EQ(Load(mask, bytes, compressed), "");
        EXPECT_EQ(mask.GetWidth(), 3);
        EXPECT_EQ(mask.GetHeight(), 2);
        // Clip edges are inclusive, so 3 x 2 pixels give right 2 and bottom 1.
        EXPECT_EQ(mask.GetClip(), (YRect{0, 0, 2, 1}));
        EXPECT_EQ(CoverageOf(mask), SampleCoverage);
    }
}

TEST(YAlphaMask, RefusedStreamsLeaveTheMaskUnchanged)
{
    const std::string shortRead = "Could not read the required data from stream.";
    const std::string tooLarge = "Image is too large.";
    // "MASX" is followed by 16 zero bytes so that its header is complete and only the signature
    // can be at fault. The cut at 12 bytes keeps signature, width and height but loses the last
    // two words. 65536 x 65537 is 2^32 + 65536, which would pass as a mere 65536 if the product
    // were kept in 32 bits.
    const struct
    {
        std::string Bytes;
        std::string Message;
    } cases[] = {
        {"MAS", shortRead},
        {"MASX" + std::string(16, '\0'), "Alphamask stream content is invalid."},
        {MakeMask(3, 2, "").substr(0, 12), shortRead},
        {MakeMask(3, 2, SampleCoverage.substr(0, 5)), shortRead},
        {MakeMask(-1, 2, ""), tooLarge},
        {MakeMask(2, -1, ""), tooLarge},
        // A product that wraps in 32 bits, and one just above the allowed block.
        {MakeMask(65536, 65537, ""), tooLarge},
        {MakeMask(0x7FFFFFFF, 1, ""), tooLarge},
        // A size that may be allocated but whose coverage is missing.
        {MakeMask(4096, 4096, "abc"), shortRead},
    };
    for (const auto& c : cases)
    {
        YAlphaMask mask;
        // A known 2 x 1 mask of 7s exposes a loader that sets the size or writes coverage before
        // the whole stream has been read and accepted.
        mask.SetSize(2, 1);
        mask.Fill(7);
        EXPECT_EQ(Load(mask, c.Bytes, false), c.Message);
        EXPECT_EQ(Load(mask, c.Bytes, true), c.Message);
        ASSERT_EQ(mask.GetWidth(), 2);
        EXPECT_EQ(mask.GetHeight(), 1);
        EXPECT_EQ(CoverageOf(mask), std::string(2, '\x07'));
    }
}

TEST(YAlphaMask, ZeroSizeStreamGivesAnEmptyMask)
{
    YAlphaMask mask;
    mask.SetSize(2, 2);
    // A width of 0 empties the mask whatever the height: the clip's bottom becomes -1, not 4, and
    // the earlier 2 x 2 size is gone.
    ASSERT_EQ(Load(mask, MakeMask(0, 5, ""), false), "");
    EXPECT_TRUE(mask.IsEmpty());
    EXPECT_EQ(mask.GetClip(), (YRect{0, 0, -1, -1}));
}

TEST(YAlphaMask, ColoredBitmapIsCachedPerColour)
{
    YAlphaMask mask;
    ASSERT_EQ(Load(mask, MakeMask(3, 2, SampleCoverage), false), "");
    const YColor colour(0x80102030u);
    YBitmap* first = mask.GetColoredBitmap(colour);
    ASSERT_NE(first, nullptr);
    // Comparing pointers shows that the same bitmap comes back, not an equal copy. The test
    // borrows it and never frees it.
    EXPECT_EQ(mask.GetColoredBitmap(colour), first);
    for (int32_t i = 0; i < 6; ++i)
    {
        // The colour's alpha 128 enters as 129: coverage 0x40 gives 129 * 64 >> 8 = 32, so pixel 1
        // is 0x20102030. The colour channels stay as they are and are not multiplied by alpha.
        const uint32_t expectedAlpha = (129u * uint8_t(SampleCoverage[size_t(i)])) >> 8;
        EXPECT_EQ(first->GetPixels()[i], YColor(expectedAlpha << 24 | 0x102030u)) << i;
    }
    EXPECT_EQ(first->GetPixels()[3].GetAlpha(), 128); // alpha 128, coverage 255
    const YBitmap* opaque = mask.GetColoredBitmap(YColor(0xFF000000u));
    EXPECT_EQ(opaque->GetPixels()[0].GetAlpha(), 0);   // coverage 0
    EXPECT_EQ(opaque->GetPixels()[3].GetAlpha(), 255); // coverage 255
    // Filling rewrites the coverage: the next call makes a fresh bitmap.
    mask.Fill(255);
    // Pixel 0 had alpha 0 in the earlier bitmap of this same colour, so 255 proves that bitmap's
    // content is not served again.
    EXPECT_EQ(mask.GetColoredBitmap(YColor(0xFF000000u))->GetPixels()[0].GetAlpha(), 255);
    EXPECT_EQ(CoverageOf(mask), std::string(6, '\xFF'));
}

TEST(YAlphaMask, StretchScalesCoverageByOpacity)
{
    YAlphaMask source;
    // Two rows: a source one pixel high would always be sampled nearest.
    ASSERT_EQ(Load(source, MakeMask(2, 2, std::string("\x00\xFF\x00\xFF", 4)), false), "");
    // Four target pixels span two source pixels end to end, in steps of a third: bilinear gives 0,
    // 85, 170, 255. Opacity 128 turns 255 into 255 * 129 >> 8 = 128.
    const struct
    {
        uint8_t Opacity;
        int32_t Filter;
        std::string Expected;
    } cases[] = {
        {255, 0, std::string("\x00\x00\xFF\xFF", 4)}, // nearest, halves to even
        {255, 1, std::string("\x00\x55\xAA\xFF", 4)}, // bilinear thirds
        {128, 0, std::string("\x00\x00\x80\x80", 4)},
        {255, 3, std::string("\x07\x07\x07\x07", 4)}, // unknown filter: untouched
    };
    for (const auto& c : cases)
    {
        YAlphaMask target;
        target.SetSize(4, 1);
        // The 7s tell the outcomes apart: a 0 in the result shows that stretching replaces the old
        // coverage instead of adding to it.
        target.Fill(7);
        // The call can shrink dst, so each case needs a fresh one.
        YRect dst{0, 0, 3, 0};
        target.StretchFrom(dst, source, 0, 0, 1, 0, c.Opacity, c.Filter);
        EXPECT_EQ(CoverageOf(target), c.Expected) << int(c.Opacity) << " " << c.Filter;
    }
    // A source rectangle beyond the source is cut to it; dst reports what was drawn.
    YAlphaMask target;
    target.SetSize(4, 1);
    YRect dst{0, 0, 3, 0};
    // Four source columns are asked for at 1:1 but only 0 and 1 exist, so dst shrinks with them to
    // columns 0 to 1; the two columns are not spread over four.
    target.StretchFrom(dst, source, 0, 0, 3, 0, 255, 1);
    EXPECT_EQ(dst, (YRect{0, 0, 1, 0}));
}

TEST(YAlphaMask, ResizeKeepsOrScalesTheCoverage)
{
    YAlphaMask mask;
    ASSERT_EQ(Load(mask, MakeMask(3, 2, SampleCoverage), false), "");
    // At an unchanged size the bytes must survive exactly.
    mask.Resize(3, 2, 1);
    EXPECT_EQ(CoverageOf(mask), SampleCoverage);
    mask.Resize(6, 4, 0);
    ASSERT_EQ(mask.GetWidth(), 6);
    ASSERT_EQ(mask.GetHeight(), 4);
    EXPECT_EQ(mask.GetClip(), (YRect{0, 0, 5, 3}));
    // Corners keep the source's corner coverage.
    EXPECT_EQ(mask.GetValue(0, 0), 0);
    EXPECT_EQ(mask.GetValue(5, 0), 0x80);
    EXPECT_EQ(mask.GetValue(5, 3), 0x20);
    mask.Resize(1, 1, 2);
    EXPECT_EQ(mask.GetWidth(), 1);
}

namespace
{
// The coverage of one row as a text of decimal values.
std::string Row(const YAlphaMask& mask, int32_t y)
{
    std::string text;
    for (int32_t x = 0; x < mask.GetWidth(); ++x)
        text += (x ? " " : "") + std::to_string(mask.GetValue(x, y));
    return text;
}

void Blank(YAlphaMask& mask, int32_t width, int32_t height)
{
    mask.SetSize(width, height);
    mask.Fill(0);
}
} // namespace

TEST(YAlphaMaskAddLineF, HorizontalLineCoversItsEndPointsAndSaturates)
{
    YAlphaMask mask;
    Blank(mask, 10, 6);
    YPointF a{2.0, 3.0}, b{6.0, 3.0};
    mask.AddLineF(a, b, 255);
    // Both ends count: 2 to 6 is five pixels. A whole-number y puts nothing on the rows next to
    // it.
    EXPECT_EQ(Row(mask, 3), "0 0 255 255 255 255 255 0 0 0");
    EXPECT_EQ(Row(mask, 4), "0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(Row(mask, 2), "0 0 0 0 0 0 0 0 0 0");

    YAlphaMask half;
    Blank(half, 10, 6);
    a = {6.0, 3.0}; // drawn from right to left: the clipper orders the points
    b = {2.0, 3.0};
    // The first call swaps a and b, so the next two get them from left to right; all three must
    // hit the same pixels.
    half.AddLineF(a, b, 100);
    half.AddLineF(a, b, 100);
    half.AddLineF(a, b, 100);
    EXPECT_EQ(a, (YPointF{2.0, 3.0}));
    EXPECT_EQ(Row(half, 3), "0 0 255 255 255 255 255 0 0 0"); // 3 x 100 saturates at 255
}

TEST(YAlphaMaskAddLineF, SplatsBetweenPixelsByBilinearWeights)
{
    // A point at (1.5, 2.0): fx = 127, fy = 0; weights (128 * 255) and (129 * 255).
    YAlphaMask mask;
    Blank(mask, 4, 4);
    YPointF a{1.5, 2.0}, b{1.5, 2.0};
    mask.AddLineF(a, b, 255);
    // v is the strength 255 plus 1. The right pixel gets 128 * 255 >> 8 = 127 and the left one 129
    // * 255 >> 8 = 128, together the sample's full 255.
    const uint32_t v = 256;
    EXPECT_EQ(mask.GetValue(2, 2), (v * ((128u * 255u) >> 8)) >> 8);
    EXPECT_EQ(mask.GetValue(1, 2), (v * ((129u * 255u) >> 8)) >> 8);
    EXPECT_EQ(Row(mask, 3), "0 0 0 0"); // a length-0 line is one sample
}

TEST(YAlphaMaskAddLineF, VerticalOutsideAndNonFiniteLines)
{
    YAlphaMask mask;
    Blank(mask, 8, 12);
    YPointF a{4.0, 9.0}, b{4.0, 1.0};
    mask.AddLineF(a, b, 255);
    // A vertical line is ordered by y, so b now holds the end on row 9.
    EXPECT_EQ(b.y, 9.0);
    for (int32_t y = 0; y < 12; ++y)
        EXPECT_EQ(mask.GetValue(4, y), y >= 1 && y <= 9 ? 255 : 0) << y;

    YAlphaMask untouched;
    Blank(untouched, 8, 8);
    // The last four lines have a NaN or infinite coordinate. Some start inside the mask, yet they
    // are dropped whole, not drawn up to the bad end.
    const std::vector<std::pair<YPointF, YPointF>> lines = {
        {{-5, 2}, {-1, 3}}, {{20, 2}, {30, 3}}, {{1, -9}, {2, -3}}, // outside the clip
        {{NAN, 2}, {5, 3}}, {{1, 2}, {5, NAN}}, {{NAN, NAN}, {NAN, NAN}}, {{1, 2}, {INFINITY, 2}}};
    // The points are copied because the table is const and AddLineF writes to its arguments.
    for (auto [p, q] : lines)
        untouched.AddLineF(p, q, 255);
    for (int32_t y = 0; y < 8; ++y)
        EXPECT_EQ(Row(untouched, y), "0 0 0 0 0 0 0 0") << y;
}

namespace
{
// The area includes its right and bottom edges: {1, 1, 7, 7} gives seven rows of seven.
std::vector<std::vector<int32_t>> Rows(const YAlphaMask& mask, YRect area)
{
    std::vector<std::vector<int32_t>> rows;
    for (int32_t y = area.top; y <= area.bottom; ++y)
    {
        rows.emplace_back();
        for (int32_t x = area.left; x <= area.right; ++x)
            rows.back().push_back(mask.GetValue(x, y));
    }
    return rows;
}
} // namespace

// A disc of radius 2: rim rows of three pixels, full rows with edge pixels at their ends,
// the strength scaling every byte; nothing outside the 5 x 5 square.
TEST(YAlphaMaskAddFilledCircle, RadiusTwoDiscAtEachStrength)
{
    struct Case
    {
        uint8_t value;
        // A rim byte of 195 scales like a full one: at strength 127 it is 195 * 128 >> 8 = 97, and
        // 255 becomes 127.
        int32_t full, edge;
    } cases[] = {{255, 255, 195}, {127, 127, 97}, {0, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.value));
        YAlphaMask mask;
        // No Fill follows, so the zeros expected around the disc also rely on SetSize clearing the
        // coverage.
        mask.SetSize(9, 9);
        mask.AddFilledCircle(4, 4, 2, c.value);
        const int32_t f = c.full, e = c.edge;
        const std::vector<std::vector<int32_t>> expected = {{0, 0, 0, 0, 0, 0, 0},
                                                            {0, 0, e, f, e, 0, 0},
                                                            {0, e, f, f, f, e, 0},
                                                            {0, f, f, f, f, f, 0},
                                                            {0, e, f, f, f, e, 0},
                                                            {0, 0, e, f, e, 0, 0},
                                                            {0, 0, 0, 0, 0, 0, 0}};
        EXPECT_EQ(Rows(mask, YRect{1, 1, 7, 7}), expected);
        EXPECT_TRUE(mask.IsChanged());
    }
}

// The disc adds to what is there and saturates; a centre more than the radius outside the
// clip changes nothing; a disc cut by the clip keeps its pixels inside only.
TEST(YAlphaMaskAddFilledCircle, AddsSaturatesAndKeepsToTheClip)
{
    YAlphaMask mask;
    mask.SetSize(9, 9);
    mask.Fill(100);
    mask.AddFilledCircle(4, 4, 2, 255);
    EXPECT_EQ(mask.GetValue(4, 4), 255);
    EXPECT_EQ(mask.GetValue(3, 2), 255) << "100 + 195 saturates";
    EXPECT_EQ(mask.GetValue(0, 0), 100);
    mask.Fill(50);
    // Fill replaces the saturated bytes, so the disc starts from 50. The centre adds 255 * 65 >> 8
    // = 64 and the rim 49, giving 114 and 99.
    mask.AddFilledCircle(4, 4, 2, 64);
    EXPECT_EQ(mask.GetValue(4, 4), 50 + 64);
    EXPECT_EQ(mask.GetValue(3, 2), 50 + ((195 * 65) >> 8));

    YAlphaMask clipped;
    clipped.SetSize(9, 9);
    clipped.SetClipRect(YRect{2, 2, 6, 6});
    // Both centres lie 3 beyond a clip edge (9 against 6, -1 against 2). Part of each disc still
    // falls on pixels the mask has, so it is the clip that keeps them at 0.
    clipped.AddFilledCircle(9, 4, 2, 255);
    clipped.AddFilledCircle(4, -1, 2, 255);
    EXPECT_EQ(Rows(clipped, YRect{0, 0, 8, 8}), std::vector<std::vector<int32_t>>(9, std::vector<int32_t>(9, 0)));
    // The disc spans 0 to 4 both ways; the clip leaves its lower right quarter, 2 to 4.
    clipped.AddFilledCircle(2, 2, 2, 255);
    const std::vector<std::vector<int32_t>> corner = {{255, 255, 255, 0}, {255, 255, 195, 0}, {255, 195, 0, 0},
                                                      {0, 0, 0, 0}};
    EXPECT_EQ(Rows(clipped, YRect{2, 2, 5, 5}), corner);
    EXPECT_EQ(clipped.GetValue(1, 2), 0);
    EXPECT_EQ(clipped.GetValue(2, 1), 0);
}
