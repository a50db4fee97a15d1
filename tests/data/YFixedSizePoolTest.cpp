/*
 * Checks that the pool cuts equal records from larger blocks, hands freed ones out again and,
 * under AddressSanitizer, keeps unused ones poisoned. POOL_TEST_ASAN decides at compile time
 * whether the poisoning test runs or is skipped.
 */
#include "data/YFixedSizePool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// GCC defines this macro, while Clang answers through __has_feature.
#define POOL_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POOL_TEST_ASAN 1
#endif
#endif
#ifdef POOL_TEST_ASAN
#include <sanitizer/asan_interface.h>
#endif

TEST(YFixedSizePool, RecordsComeFromBlocksAndFreedOnesAreReusedLastFirst)
{
    YFixedSizePool pool(40, 4096); // records of 48 bytes
    std::vector<char*> records;
    for (int i = 0; i < 200; ++i) // several blocks
    {
        auto* record = static_cast<char*>(pool.Allocate());
        // Values up to 199 fit in a byte, so each record has a fill of its own, and a changed byte
        // 39 would reveal an overlap.
        std::memset(record, i, 40);
        records.push_back(record);
    }
    EXPECT_EQ(records[1] - records[0], 48); // one block, records side by side
    EXPECT_EQ(records[2] - records[1], 48);
    EXPECT_EQ(std::set<char*>(records.begin(), records.end()).size(), records.size());
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(records[i][39], static_cast<char>(i)) << i; // no record overlaps another

    pool.Free(records[10]);
    pool.Free(records[20]);
    EXPECT_EQ(pool.Allocate(), records[20]);
    EXPECT_EQ(pool.Allocate(), records[10]);
}

TEST(YFixedSizePool, FreedAndUnusedRecordsArePoisonedUnderAddressSanitizer)
{
#ifndef POOL_TEST_ASAN
    GTEST_SKIP() << "built without AddressSanitizer";
#else
    YFixedSizePool pool(24, 1024);
    void* first = pool.Allocate();
    void* second = pool.Allocate();
    EXPECT_FALSE(__asan_address_is_poisoned(first));
    // Records of 24 bytes lie 32 apart, so this address belongs to the record after second.
    EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(second) + 32)); // not yet handed out
    pool.Free(first);
    // The function returns the first poisoned address, or null if there is none. A result equal to
    // first means that the poison starts at the record's first byte.
    EXPECT_TRUE(__asan_region_is_poisoned(first, 32) == first);
    EXPECT_FALSE(__asan_address_is_poisoned(second));
    EXPECT_EQ(pool.Allocate(), first);
    EXPECT_EQ(__asan_region_is_poisoned(first, 32), nullptr);
#endif
}
