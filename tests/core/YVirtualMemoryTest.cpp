#include "core/YVirtualMemory.h"

#include "core/YException.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(YVirtualMemory, NonPositiveSizesReserveNothing)
{
    EXPECT_EQ(ReserveVirtualMemory(0), nullptr);
    EXPECT_EQ(ReserveVirtualMemory(-4096), nullptr);
    FreeVirtualMemory(nullptr);
}

TEST(YVirtualMemory, GrowsInPlaceAndRecommittedPagesReadAsZero)
{
    const int64_t page = GetVirtualMemoryPageSize();
    char* block = static_cast<char*>(ReserveVirtualMemory(16 * page));
    ASSERT_NE(block, nullptr);
    ResizeVirtualMemory(block, 0, 3 * page + 1);
    std::memset(block, 0x5A, 4 * page);             // four pages are committed
    ResizeVirtualMemory(block, 3 * page + 1, 10 * page);
    EXPECT_EQ(block[4 * page - 1], 0x5A);           // contents kept while growing
    EXPECT_EQ(block[4 * page], 0);                  // new pages start as zero
    ResizeVirtualMemory(block, 10 * page, page);
    ResizeVirtualMemory(block, page, 16 * page);
    EXPECT_EQ(block[page - 1], 0x5A);               // the page that stayed keeps its bytes
    EXPECT_EQ(block[page], 0);                      // decommitted pages come back zeroed
    EXPECT_EQ(block[16 * page - 1], 0);
    FreeVirtualMemory(block);
}

TEST(YVirtualMemory, ResizeWithinOnePageCommitsNothingNew)
{
    const int64_t page = GetVirtualMemoryPageSize();
    char* block = static_cast<char*>(ReserveVirtualMemory(4 * page));
    ASSERT_NE(block, nullptr);
    ResizeVirtualMemory(block, 0, 1);
    ResizeVirtualMemory(block, 1, page);            // still one page: no change
    block[page - 1] = 1;
    EXPECT_DEATH(block[page] = 1, "");              // the second page is not committed
    FreeVirtualMemory(block);
}

TEST(YVirtualMemory, GrowingBeyondTheReservationThrows)
{
    const int64_t page = GetVirtualMemoryPageSize();
    char* block = static_cast<char*>(ReserveVirtualMemory(2 * page));
    ASSERT_NE(block, nullptr);
    ResizeVirtualMemory(block, 0, page);
    block[0] = 7;
    try
    {
        ResizeVirtualMemory(block, page, 3 * page);
        FAIL() << "no exception";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetCode(), 0);
        const YString prefix("Error reallocating virtual memory: ");
        EXPECT_EQ(e.GetMessage().Mid(0, prefix.GetLength()), prefix);
        EXPECT_GT(e.GetMessage().GetLength(), prefix.GetLength()); // the system's text follows
    }
    EXPECT_EQ(block[0], 7);                         // the block keeps its pages
    FreeVirtualMemory(block);
}
