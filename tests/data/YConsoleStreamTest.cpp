/*
 * Checks that destroying a YConsoleStream at the end of its block leaves stdin and stdout as valid
 * descriptors that the process can still use.
 */
#include "data/YConsoleStream.h"

#include <fcntl.h>
#include <unistd.h>

#include "StreamTestSupport.h"

TEST(YConsoleStream, LeavesStandardInputAndOutputOpen)
{
    {
        YConsoleStream console;
        EXPECT_TRUE(console.IsOpen());
        console.WriteLine(YString(u"console stream test \u00e9"));
        console.Flush();
    }
    EXPECT_NE(fcntl(fileno(stdout), F_GETFD), -1);
    EXPECT_NE(fcntl(fileno(stdin), F_GETFD), -1);
    EXPECT_EQ(std::fflush(stdout), 0);
}
