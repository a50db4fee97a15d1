/*
 * Exercises reading a file through a memory mapping: the direct view, positioned reads, the empty
 * file, failed opens and a file that shrinks while mapped. Each test writes its own file in a
 * temporary folder and opens the stream on it. Errors are expected as exceptions with exact texts,
 * and the stream must stay usable after them.
 */
#include "data/YMemoryMappedFileStream.h"

#include <cerrno>
#include <unistd.h>

#include "StreamTestSupport.h"
#include "data/YFileStream.h"

TEST(YMemoryMappedFileStream, ReadsTheWholeFileFromTheView)
{
    TemporaryFolder folder;
    const std::string path = folder.File("large.yrf");
    WriteWholeFile(path, "mapped bytes");
    YMemoryMappedFileStream stream;
    stream.Open(YString::FromUtf8(path.c_str()));
    EXPECT_TRUE(stream.IsOpen());
    EXPECT_EQ(stream.GetSize(), 12);
    // The view holds just the file's bytes with no terminating zero, so the length is given
    // explicitly.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream.GetView()), 12), "mapped bytes");
    char buffer[32] = {};
    stream.Seek(7, YStream::FromStart);
    // Only 12 - 7 = 5 bytes remain, so the read is cut short; the next one returns 0 instead of
    // throwing.
    EXPECT_EQ(stream.Read(buffer, 32), 5);
    EXPECT_EQ(std::string(buffer, 5), "bytes");
    EXPECT_EQ(stream.Read(buffer, 32), 0);
    EXPECT_TRUE(stream.IsEndOfStream());
    stream.Seek(-1, YStream::FromStart);
    EXPECT_EQ(stream.GetPosition(), 0);
    ExpectYException([&] { stream.Read(buffer, -1); }, "Trying to read a block of negative size.", 0);
    ExpectYException([&] { stream.Write("x", 1); }, "Service \"write to stream\" is not implemented.", 1);
    stream.Close();
    EXPECT_FALSE(stream.IsOpen());
}

TEST(YMemoryMappedFileStream, AnEmptyFileOpensWithoutAView)
{
    TemporaryFolder folder;
    const std::string path = folder.File("empty");
    WriteWholeFile(path, "");
    YMemoryMappedFileStream stream;
    // mmap refuses a length of zero, so an empty file has to count as open without any mapping.
    stream.Open(YString::FromUtf8(path.c_str()));
    EXPECT_TRUE(stream.IsOpen());
    EXPECT_EQ(stream.GetSize(), 0);
    char buffer[4];
    EXPECT_EQ(stream.Read(buffer, 4), 0);
    EXPECT_TRUE(stream.IsEndOfStream());
}

TEST(YMemoryMappedFileStream, FailuresNameTheFile)
{
    TemporaryFolder folder;
    const std::string path = folder.File("absent");
    YMemoryMappedFileStream stream;
    ExpectYException([&] { stream.Open(YString::FromUtf8(path.c_str())); },
                     "Could not open file " + path + " for mapping. Error: " + GetErrnoText(ENOENT).ToUtf8(), 0);
    // A directory can be opened for reading on POSIX systems, so this failure is reported from the
    // size step and not from the open step.
    ExpectYException([&] { stream.Open(YString::FromUtf8(folder.path.c_str())); },
                     "Could not retrieve size of file " + folder.path + " for mapping. Error: " +
                         GetErrnoText(EISDIR).ToUtf8(),
                     0);
    EXPECT_FALSE(stream.IsOpen());
}

TEST(YMemoryMappedFileStream, AFileShrunkByAnotherProgramIsAReadError)
{
    TemporaryFolder folder;
    const std::string path = folder.File("shrinking.bin");
    // 65536 is a multiple of the usual page sizes, so the offset read later lies on a page wholly
    // past the 100 bytes that remain.
    WriteWholeFile(path, std::string(3 * 65536, 'm'));
    YMemoryMappedFileStream stream;
    stream.Open(YString::FromUtf8(path.c_str()));
    ASSERT_EQ(stream.GetSize(), 3 * 65536);
    ASSERT_EQ(truncate(path.c_str(), 100), 0); // another program cuts the file
    char buffer[256] = {};
    EXPECT_EQ(stream.Read(buffer, 100), 100); // still inside the file
    EXPECT_EQ(buffer[99], 'm');
    // The seek still succeeds because the stream keeps the size it had at opening, 196608.
    stream.Seek(2 * 65536, YStream::FromStart);
    // Touching a mapped page beyond the end of the file raises SIGBUS, which would end the process
    // by default; the stream must turn it into an exception and leave its position alone.
    ExpectYException([&] { stream.Read(buffer, sizeof buffer); }, "Could not read the required data from stream.", 256);
    EXPECT_EQ(stream.GetPosition(), 2 * 65536); // nothing was taken
    // The process goes on, and so do later reads of what is left.
    stream.Seek(0, YStream::FromStart);
    EXPECT_EQ(stream.Read(buffer, 10), 10);
}
