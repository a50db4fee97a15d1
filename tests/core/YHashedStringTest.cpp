/*
 * Checks that a key gets the same hash whichever way it is made: from a C string, from a literal,
 * at build time or from UTF-16 text. Comparison goes by the hash, which folds A-Z, and turns to
 * the text when two hashes agree. The storage tests tell keys that point at the caller's
 * characters from keys with inline text or a counted block.
 */
#include "core/YHashedString.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Being constexpr, the key is hashed by the compiler, so a wrong hash stops the build at the
// static_assert. The run-time table below expects the same number for "size".
constexpr YHashedString SizeKey = YHashedString::Constant("size");
static_assert(SizeKey.GetHash() == 0xC052DEA7, "build-time hash");
} // namespace

TEST(YHashedString, WorkedHashValues)
{
    const std::pair<const char*, uint32_t> cases[] = {
        {"min", 0xfe30e6f3},    {"value", 0x1e720953},     {"filter", 0x49dc73b3},  {"VALUE", 0x1e720953},
        {"", 0},                {"abc", 0xED131F5B},       {"ABC", 0xED131F5B},     {"name", 0xE6E17F14},
        {"Name", 0xE6E17F14},   {"size", 0xC052DEA7},      {"offset", 0xA13C79EF},  {"id", 0x1B60404D},
        {"filestart", 0x398E1AA6}, {"filesize", 0x217168D8},
    };
    for (const auto& [text, hash] : cases)
    {
        EXPECT_EQ(YHashedString(text).GetHash(), hash) << text;
        EXPECT_EQ(YHashedString::FromLiteral(text).GetHash(), hash) << text;
        EXPECT_EQ(YHashedString::HashLiteral(text), hash) << text;
        EXPECT_EQ(YHashedString(YString(text)).GetHash(), hash) << text; // UTF-16 storage
    }
}

TEST(YHashedString, BuildTimeAndLiteralKeysPointAtTheLiteral)
{
    static const char literal[] = "offset";
    const YHashedString key = YHashedString::FromLiteral(literal);
    EXPECT_EQ(key.GetText().GetStorageMode(), YString24::Constant);
    // Two char pointers are compared by address here, so a copy of the same characters would fail.
    EXPECT_EQ(key.GetText().Get8(), literal);
    EXPECT_EQ(SizeKey.GetText().GetStorageMode(), YString24::Constant);
    EXPECT_TRUE(SizeKey == YHashedString("Size"));
}

TEST(YHashedString, EqualityFoldsCaseOnlyInTheHash)
{
    EXPECT_EQ(YHashedString("Gain").Compare(YHashedString("gain")), 0);
    EXPECT_NE(YHashedString("Gain").Compare(YHashedString("Gains")), 0);
    EXPECT_EQ(YHashedString("").Compare(YHashedString(YString())), 0);
    // Letters outside A-Z are not folded by the hash: 'É' and 'é' make different keys.
    const YHashedString capital(u"\u00c9t\u00e9"), small(u"\u00e9t\u00e9");
    EXPECT_NE(capital.GetHash(), small.GetHash());
    EXPECT_NE(YHashedString::Compare(capital, small), 0);
    const YHashedString a("abc"), b("ABD");
    // The unsigned difference wraps and is then read as signed: 0xC052DEA7 - 0 is negative
    // although the left hash is larger. The sign gives neither alphabetical nor numerical order.
    EXPECT_EQ(a.Compare(b), static_cast<int32_t>(a.GetHash() - b.GetHash()));
}

TEST(YHashedString, CollidingHashesAreToldApartByText)
{
    const YHashedString first("aqaa"), second("elue"); // both hash to 0x18bed31f
    // Has to hold first: with different hashes the checks below would pass without the texts being
    // compared.
    ASSERT_EQ(first.GetHash(), second.GetHash());
    EXPECT_NE(first.Compare(second), 0);
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(first == YHashedString("AQAA"));
}

TEST(YHashedString, TextStorageAndAssignment)
{
    // The two lengths lie on either side of the inline limit: 23 characters still fit, 24 need a
    // block.
    const std::string inlineText(23, 'k'), heapText(24, 'k');
    const YHashedString inlineKey(inlineText.c_str()), heapKey(heapText.c_str());
    EXPECT_EQ(inlineKey.GetText().GetStorageMode(), YString24::Inline);
    EXPECT_EQ(heapKey.GetText().GetStorageMode(), YString24::Shared);
    EXPECT_EQ(inlineKey.GetHash(), YHashedString::FromLiteral(inlineText.c_str()).GetHash());
    EXPECT_EQ(heapKey.GetHash(), YHashedString::HashText(YString(heapText.c_str())));

    const YString longName(std::string(80, 'n').c_str());
    YHashedString key;
    const uint32_t hash = key.Assign(longName);
    EXPECT_EQ(hash, key.GetHash());
    EXPECT_EQ(key.GetText().Get16(), longName.Get16()); // shares the block
    EXPECT_EQ(longName.GetReferenceCount(), 2);
    const YHashedString copy(key);
    EXPECT_EQ(longName.GetReferenceCount(), 3);
    EXPECT_EQ(copy.GetHash(), hash);

    key.Assign(key.GetText()); // its own text
    EXPECT_EQ(key.GetHash(), hash);
    EXPECT_TRUE(key.GetText() == longName);
    key.Assign(YString("short"));
    // The block had three holders: longName, key and copy. Taking "short" makes key let go of it,
    // which leaves two.
    EXPECT_EQ(longName.GetReferenceCount(), 2);
    EXPECT_EQ(key.GetHash(), YHashedString("SHORT").GetHash());
    key.Assign(copy);
    EXPECT_TRUE(key == copy);
}
