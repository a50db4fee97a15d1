#include "data/YBoundedStream.h"
#include "data/YFile.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace
{
constexpr const char* Refusal = "The data is too large (more than 100 bytes are read).";

// A decoder as the readers' libraries are: it takes every failure of its input for
// damaged data and reports that, or takes it for the end of its data and returns.
struct DecoderRow
{
    const char* name;
    std::function<void(YStream&)> decode;
};

void ReadAll(YStream& stream)
{
    uint8_t piece[64];
    while (stream.Read(piece, sizeof piece) > 0)
    {
    }
}

const DecoderRow decoders[] = {
    {"lets the refusal pass", ReadAll},
    {"reports damaged data",
     [](YStream& stream) {
         try
         {
             ReadAll(stream);
         }
         catch (const YException&)
         {
             throw YException(YString("read error"));
         }
     }},
    {"takes it for the end",
     [](YStream& stream) {
         try
         {
             ReadAll(stream);
         }
         catch (const YException&)
         {
         }
     }},
};
} // namespace

// However a decoder treats the failed read, its caller learns that the data was refused,
// and no more than the bound and one byte were asked of the source.
TEST(YBoundedStream, AnEndlessSourceIsRefusedOneBytePastTheBoundWhateverTheDecoderMakesOfIt)
{
    for (const DecoderRow& row : decoders)
    {
        SCOPED_TRACE(row.name);
        EndlessStream endless("", "z");
        YBoundedStream bounded(endless, 100, YString("The data"));
        ExpectYException([&] { bounded.Decode(row.decode); }, Refusal, YErrorTooLarge);
        EXPECT_TRUE(bounded.HasRefused());
        EXPECT_LE(endless.delivered, 101);
    }
}

// Data within the bound is read whole, and a decoder's own failure stays its own.
TEST(YBoundedStream, DataWithinTheBoundReadsWholeAndFailuresOfTheDecoderStayTheirs)
{
    YMemoryStream memory;
    const std::string bytes(100, 'a');
    memory.Write(bytes.data(), int64_t(bytes.size()));
    memory.Seek(0, YStream::FromStart);
    YBoundedStream bounded(memory, 100, YString("The data"));
    YMemoryStream copy;
    bounded.Decode([&](YStream& stream) { CopyStream(stream, copy, INT64_MAX); });
    EXPECT_EQ(copy.GetSize(), 100);
    EXPECT_FALSE(bounded.HasRefused());
    ExpectYException([&] { bounded.Decode([](YStream&) { throw YException(YString("read error")); }); },
                     "read error", 0);
}

// A file that reports more than the bound is refused before a byte is read, named by its
// kind and path; one of exactly the bound opens.
TEST(YBoundedStream, AFileReportingMoreThanTheBoundIsRefusedAtOnce)
{
    TemporaryFolder folder;
    const std::string path = folder.File("picture.png");
    std::ofstream(path, std::ios::binary) << std::string(101, 'x');
    const YString name = YString::FromUtf8(path.c_str());
    ExpectYException([&] { YBoundedStream(name, 100, "image file"); },
                     "The image file \"" + YFile::GetDisplayPath(name).ToUtf8() +
                         "\" is too large (101 bytes; at most 100 are read).",
                     YErrorTooLarge);
    YBoundedStream fits(name, 101, "image file");
    EXPECT_EQ(fits.GetSize(), 101);
}
