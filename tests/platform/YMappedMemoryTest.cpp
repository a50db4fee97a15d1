#include "platform/YMappedMemory.h"

#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

namespace
{
constexpr size_t Page = 65536;

// Three pages of a file mapped whole, the file then cut to its first 100 bytes by "another
// program": what lies beyond the new end faults when touched.
class ShrunkMapping : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.WriteFile("shrinking.bin", std::string(3 * Page, 'm'));
        file = ::open(folder.Native("shrinking.bin").c_str(), O_RDONLY);
        ASSERT_GE(file, 0);
        mapped = ::mmap(nullptr, 3 * Page, PROT_READ, MAP_SHARED, file, 0);
        ASSERT_NE(mapped, MAP_FAILED);
        ASSERT_EQ(::truncate(folder.Native("shrinking.bin").c_str(), 100), 0);
    }
    void TearDown() override
    {
        if (mapped != MAP_FAILED)
            ::munmap(mapped, 3 * Page);
        if (file >= 0)
            ::close(file);
    }
    const char* At(size_t offset) const { return static_cast<const char*>(mapped) + offset; }

    TemporaryFolder folder;
    int file = -1;
    void* mapped = MAP_FAILED;
};
}

// The optimised build's own check: the fault inside Copy must come back as false, however
// the compiler arranges the copy around the handler's resume point.
TEST_F(ShrunkMapping, CopiesBeyondTheEndFailAndTheProcessGoesOn)
{
    char buffer[256] = {};
    EXPECT_TRUE(YMappedMemory::Copy(buffer, At(0), 100)); // inside the file
    EXPECT_EQ(buffer[99], 'm');
    for (int attempt = 0; attempt < 3; ++attempt) // each fault alike, not the first one only
        EXPECT_FALSE(YMappedMemory::Copy(buffer, At(2 * Page), sizeof buffer)) << "attempt " << attempt;
    EXPECT_TRUE(YMappedMemory::Copy(buffer, At(10), 10));
    EXPECT_EQ(buffer[9], 'm');
}
