#include "core/YException.h"
#include "data/YMemoryStream.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "styles/YStyleBuiltInTables.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int32_t IconCount = 138;
constexpr int32_t CursorCount = 16;
constexpr int32_t CursorSize = 64;

// The whole inflated content of a zlib stream; fails the test when the stream is damaged.
std::vector<uint8_t> Inflate(const uint8_t* bytes, int32_t count)
{
    std::vector<uint8_t> out;
    z_stream stream{};
    EXPECT_EQ(inflateInit(&stream), Z_OK);
    stream.next_in = const_cast<uint8_t*>(bytes);
    stream.avail_in = uInt(count);
    int result = Z_OK;
    uint8_t chunk[4096];
    while (result == Z_OK)
    {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
    }
    EXPECT_EQ(result, Z_STREAM_END);
    EXPECT_EQ(stream.avail_in, 0u) << "bytes after the end of the zlib stream";
    inflateEnd(&stream);
    return out;
}

int32_t Int32At(const std::vector<uint8_t>& bytes, size_t offset)
{
    return int32_t(uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 | uint32_t(bytes[offset + 2]) << 16 |
                   uint32_t(bytes[offset + 3]) << 24);
}

// Checks one icon's stream and mask; the coverage bytes come out when all holds.
void CheckIconStream(const YBuiltInIcon& icon, int32_t size, std::vector<uint8_t>& coverage)
{
    ASSERT_GT(icon.ByteCount, 0);
    ASSERT_NE(icon.Bytes, nullptr);
    const std::vector<uint8_t> stream = Inflate(icon.Bytes, icon.ByteCount);
    ASSERT_EQ(stream.size(), size_t(20 + size * size));
    EXPECT_EQ(std::string(stream.begin(), stream.begin() + 4), "MASK");
    EXPECT_EQ(Int32At(stream, 4), size);
    EXPECT_EQ(Int32At(stream, 8), size);
    EXPECT_EQ(Int32At(stream, 12), 0);
    EXPECT_EQ(Int32At(stream, 16), 0);

    // The mask reader takes it as it is, and the icon covers something without filling all.
    YMemoryStream memory;
    memory.AttachBuffer(stream.data(), int64_t(stream.size()));
    YAlphaMask mask;
    mask.ReadStream(memory);
    ASSERT_EQ(mask.GetWidth(), size);
    ASSERT_EQ(mask.GetHeight(), size);
    int32_t covered = 0;
    for (int32_t i = 0; i < size * size; ++i)
        covered += mask.GetCoverage()[i] >= 128 ? 1 : 0;
    EXPECT_GT(covered, 0);
    EXPECT_LT(covered, size * size);
    coverage.assign(mask.GetCoverage(), mask.GetCoverage() + size * size);
}

// The icon's coverage bytes after checking its stream; empty when the stream is wrong.
std::vector<uint8_t> CheckIcon(const YBuiltInIcon& icon, int32_t size, int32_t index)
{
    SCOPED_TRACE("icon " + std::to_string(index) + " at " + std::to_string(size));
    std::vector<uint8_t> coverage;
    CheckIconStream(icon, size, coverage);
    return coverage;
}

// Both sizes come from one drawing: the large icon reduced to 13 x 13 (means of 2 x 2 cells)
// differs from the small one by little on average, while different icons differ by more.
double MeanDifferenceOfReducedLarge(const std::vector<uint8_t>& small, const std::vector<uint8_t>& large)
{
    double sum = 0;
    for (int32_t y = 0; y < 13; ++y)
        for (int32_t x = 0; x < 13; ++x)
        {
            const auto at = [&](int32_t dx, int32_t dy) { return double(large[size_t((2 * y + dy) * 26 + 2 * x + dx)]); };
            sum += std::abs((at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1)) / 4 - small[size_t(y * 13 + x)]);
        }
    return sum / (13 * 13);
}

TEST(YStyleBuiltInTablesTest, EveryIconIsAMaskStreamOfItsSizeWithCoverage)
{
    for (int32_t i = 0; i < IconCount; ++i)
    {
        const std::vector<uint8_t> small = CheckIcon(SmallStyleIcons[i], 13, i);
        const std::vector<uint8_t> large = CheckIcon(LargeStyleIcons[i], 26, i);
        if (!small.empty() && !large.empty())
            EXPECT_LT(MeanDifferenceOfReducedLarge(small, large), 30.0) << "icon " << i;
    }
    // The measure tells different drawings apart: "left" against "record".
    const std::vector<uint8_t> left = CheckIcon(SmallStyleIcons[0], 13, 0);
    const std::vector<uint8_t> record = CheckIcon(LargeStyleIcons[68], 26, 68);
    EXPECT_GT(MeanDifferenceOfReducedLarge(left, record), 30.0);
}

// Hot spots by cursor kind: arrow, wait, cross, ibeam, link, no, pen, eraser, selection,
// move, size, arrowud, arrowlr, hollow and the two dragging cursors.
struct HotSpot
{
    int32_t x;
    int32_t y;
};
constexpr HotSpot HotSpots[CursorCount] = {{1, 1},   {14, 22}, {25, 22}, {13, 19}, {19, 1},  {25, 18},
                                           {8, 0},   {14, 5},  {10, 0},  {35, 33}, {30, 18}, {30, 23},
                                           {36, 16}, {10, 0},  {1, 1},   {1, 1}};

TEST(YStyleBuiltInTablesTest, EveryCursorIsATopDownTGAWithOpaquePixelsAndItsHotSpot)
{
    for (int32_t kind = 0; kind < CursorCount; ++kind)
    {
        SCOPED_TRACE("cursor " + std::to_string(kind));
        const YBuiltInCursor& cursor = StyleCursors[kind];
        EXPECT_EQ(cursor.HotSpotX, HotSpots[kind].x);
        EXPECT_EQ(cursor.HotSpotY, HotSpots[kind].y);
        ASSERT_GT(cursor.ByteCount, 0);
        const std::vector<uint8_t> tga = Inflate(cursor.Bytes, cursor.ByteCount);
        ASSERT_EQ(tga.size(), size_t(18 + CursorSize * CursorSize * 4));
        EXPECT_EQ(tga[1], 0) << "no colour map";
        EXPECT_EQ(tga[2], 2) << "uncompressed true colour";
        EXPECT_EQ(tga[16], 32);
        EXPECT_EQ(tga[17] & 0x20, 0x20) << "origin top-left";

        YMemoryStream memory;
        memory.AttachBuffer(tga.data(), int64_t(tga.size()));
        YBitmap image;
        image.ReadTGA(memory);
        ASSERT_EQ(image.GetWidth(), CursorSize);
        ASSERT_EQ(image.GetHeight(), CursorSize);
        int32_t opaque = 0;
        for (int32_t y = 0; y < CursorSize; ++y)
            for (int32_t x = 0; x < CursorSize; ++x)
                opaque += image.GetPixel(x, y).GetAlpha() >= 50 ? 1 : 0;
        EXPECT_GT(opaque, 0);
        EXPECT_LT(opaque, CursorSize * CursorSize);
        ASSERT_GE(cursor.HotSpotX, 0);
        ASSERT_LT(cursor.HotSpotX, CursorSize);
        ASSERT_GE(cursor.HotSpotY, 0);
        ASSERT_LT(cursor.HotSpotY, CursorSize);
        // The hot spot lies on the drawing: an opaque pixel within 2 pixels of it.
        bool nearShape = false;
        for (int32_t y = std::max(0, cursor.HotSpotY - 2); y <= std::min(CursorSize - 1, cursor.HotSpotY + 2); ++y)
            for (int32_t x = std::max(0, cursor.HotSpotX - 2); x <= std::min(CursorSize - 1, cursor.HotSpotX + 2); ++x)
                nearShape = nearShape || image.GetPixel(x, y).GetAlpha() >= 128;
        EXPECT_TRUE(nearShape);
    }
}

TEST(YStyleBuiltInTablesTest, TheTwoDraggingCursorsShareOneImage)
{
    EXPECT_EQ(StyleCursors[14].Bytes, StyleCursors[15].Bytes);
    EXPECT_EQ(StyleCursors[14].ByteCount, StyleCursors[15].ByteCount);
}

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The committed tables are what the generator makes of the committed sources.
TEST(YStyleBuiltInTablesTest, CommittedFilesMatchTheGenerator)
{
    const std::filesystem::path root = std::filesystem::path(YLIB_TEST_DATA_DIR).parent_path().parent_path().parent_path();
    const std::filesystem::path script = root / "scripts" / "generate-style-icons.py";
    ASSERT_TRUE(std::filesystem::exists(script)) << script;
    const std::filesystem::path output =
        std::filesystem::temp_directory_path() / ("ylib-style-icons-" + std::to_string(getpid()));
    std::filesystem::remove_all(output);
    const std::string command = "python3 '" + script.string() + "' --output '" + output.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const char* name : {"YStyleBuiltInTables.h", "YStyleBuiltInTables.cpp"})
    {
        const std::string made = ReadText(output / name);
        EXPECT_FALSE(made.empty()) << name;
        EXPECT_TRUE(made == ReadText(root / "library" / "styles" / name))
            << name << " differs from the generator's output: run scripts/generate-style-icons.py";
    }
    std::filesystem::remove_all(output);
}
} // namespace
