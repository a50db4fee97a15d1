/*
 * Runs YZlibStream and YBzip2Stream through the same tests by way of their common base
 * YCompressingStream, then checks each against its plain library. Data goes through Compress into
 * a YMemoryStream, which is rewound or copied into a ShortReadStream, and comes back through
 * Decompress. A compressing stream has to be opened, written, finished and closed in that order.
 * Failures are compared by message and code, where code 0 means the source ran out and 256 a
 * failure found by the stream itself.
 */
#include "data/YBzip2Stream.h"
#include "data/YZlibStream.h"

#include <bzlib.h>
#include <zlib.h>

#include <memory>

#include "StreamTestSupport.h"

namespace
{
// Gives the same bytes on every run, because the seed is fixed. Each block of 200 holds 100 bytes
// of a short repeating pattern and 100 of noise, so a compressor meets both kinds of data.
std::vector<uint8_t> SampleBytes(size_t count)
{
    std::vector<uint8_t> bytes(count);
    uint32_t state = 12345;
    for (size_t i = 0; i < count; ++i)
    {
        // The unsigned arithmetic wraps by definition. The noise uses the top byte of the state,
        // since the low bits of such a generator repeat after short periods.
        state = state * 1103515245u + 12345u;
        bytes[i] = static_cast<uint8_t>((i % 200 < 100) ? i % 7 : state >> 24); // half compressible
    }
    return bytes;
}

std::unique_ptr<YCompressingStream> MakeStream(bool bzip2)
{
    if (bzip2)
        return std::make_unique<YBzip2Stream>();
    return std::make_unique<YZlibStream>();
}

// Compresses the bytes through a stream of the kind into the target.
void Compress(YCompressingStream& stream, YMemoryStream& target, const std::vector<uint8_t>& bytes,
              int32_t quality = 100)
{
    // Finish has to come before Close, which raises on an unterminated stream. The position counts
    // the uncompressed bytes written, not those that reached the target. The target is left at its
    // end, so callers rewind it before reading.
    stream.Open(&target, true, quality);
    stream.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(stream.GetPosition(), static_cast<int64_t>(bytes.size()));
    stream.Finish();
    stream.Close();
}

// Decompresses everything through the stream, in reads of the given size.
std::vector<uint8_t> Decompress(YCompressingStream& stream, YStream& source, int64_t piece)
{
    stream.Open(&source, false, 100);
    std::vector<uint8_t> result;
    std::vector<uint8_t> buffer(static_cast<size_t>(piece));
    // A read may return fewer bytes than asked, so only the first got bytes are kept; 0 ends the
    // loop. The end-of-stream check after it then tells a proper end from a read that merely gave
    // nothing.
    for (int64_t got = 0; (got = stream.Read(buffer.data(), piece)) > 0;)
        result.insert(result.end(), buffer.begin(), buffer.begin() + got);
    EXPECT_TRUE(stream.IsEndOfStream());
    EXPECT_EQ(stream.GetPosition(), static_cast<int64_t>(result.size()));
    return result;
}

// The parameter selects the format: false for zlib, true for bzip2.
class CompressingStreams : public testing::TestWithParam<bool>
{
};
}

INSTANTIATE_TEST_SUITE_P(ZlibAndBzip2, CompressingStreams, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Bzip2" : "Zlib"; });

TEST_P(CompressingStreams, RoundTripInAnyPieceSize)
{
    const std::vector<uint8_t> bytes = SampleBytes(100000);
    YMemoryStream compressed;
    Compress(*MakeStream(GetParam()), compressed, bytes);
    EXPECT_LT(compressed.GetSize(), 100000);
    // The sizes cover single bytes, both sides of 4096, and a request larger than the whole data,
    // which must come back short rather than fail.
    for (int64_t piece : {1, 4095, 4096, 65536, 1000000})
    {
        compressed.Seek(0, YStream::FromStart);
        auto stream = MakeStream(GetParam());
        EXPECT_EQ(Decompress(*stream, compressed, piece), bytes) << "piece " << piece;
    }
}

TEST_P(CompressingStreams, EmptyDataGivesAValidStreamThatEndsAtTheFirstRead)
{
    YMemoryStream compressed;
    Compress(*MakeStream(GetParam()), compressed, {});
    EXPECT_GT(compressed.GetSize(), 0);
    compressed.Seek(0, YStream::FromStart);
    auto stream = MakeStream(GetParam());
    stream->Open(&compressed, false, 100);
    uint8_t buffer[16];
    EXPECT_EQ(stream->Read(buffer, sizeof(buffer)), 0);
    EXPECT_TRUE(stream->IsEndOfStream());
    // Further reads return 0 without touching the target.
    const int64_t consumed = compressed.GetPosition();
    // The write itself moves the position by 7, so finding it at consumed + 7 afterwards shows
    // that the read took nothing from the target.
    compressed.Write("garbage", 7);
    EXPECT_EQ(stream->Read(buffer, sizeof(buffer)), 0);
    EXPECT_EQ(compressed.GetPosition(), consumed + 7);
}

TEST_P(CompressingStreams, TruncatedDataFailsWithCode0AndDamagedDataWithCode256)
{
    const std::vector<uint8_t> bytes = SampleBytes(50000);
    YMemoryStream compressed;
    Compress(*MakeStream(GetParam()), compressed, bytes);
    std::vector<uint8_t> data = BytesOf(compressed);

    // The first half is copied out before the bytes are altered below, so this stream is intact
    // but incomplete and must fail with code 0.
    ShortReadStream truncated(std::vector<uint8_t>(data.begin(), data.begin() + data.size() / 2), 1 << 20);
    auto first = MakeStream(GetParam());
    ExpectYException([&] { Decompress(*first, truncated, 4096); }, "Source compressed stream has invalid content.", 0);

    // XOR with a nonzero value is certain to change a byte. The spot lies a third of the way in,
    // well past the header, so the failure comes from the compressed data.
    data[data.size() / 3] ^= 0x55;
    data[data.size() / 3 + 1] ^= 0xAA;
    ShortReadStream damaged(data, 1 << 20);
    auto second = MakeStream(GetParam());
    ExpectYException([&] { Decompress(*second, damaged, 4096); }, "Source compressed stream has invalid content.",
                     256);
}

TEST_P(CompressingStreams, ClosingAnUnfinishedCompressorFailsButDestroyingItDoesNot)
{
    const char* message = GetParam() ? "BZIP2 stream has not been terminated." : "ZLIB stream has not been terminated.";
    YMemoryStream target;
    {
        // After the refused Close the stream is still unfinished when the block ends. Its
        // destructor must not throw, as that would end the program; the target is declared outside
        // the block and so outlives it.
        auto stream = MakeStream(GetParam());
        stream->Open(&target, true, 100);
        stream->Write("abc", 3);
        ExpectYException([&] { stream->Close(); }, message, 256);
        EXPECT_EQ(stream->GetSubStream(), &target); // still open
    }
    auto stream = MakeStream(GetParam());
    stream->Open(&target, true, 100);
    // Finishing without having written anything is allowed, and Close then succeeds and lets go of
    // the target.
    stream->Finish();
    stream->Close();
    EXPECT_EQ(stream->GetSubStream(), nullptr);
}

TEST_P(CompressingStreams, OutputLimitStopsADecompressionBomb)
{
    const std::vector<uint8_t> zeros(4 << 20, 0);
    YMemoryStream compressed;
    Compress(*MakeStream(GetParam()), compressed, zeros);
    EXPECT_LT(compressed.GetSize(), 20000);

    compressed.Seek(0, YStream::FromStart);
    auto limited = MakeStream(GetParam());
    // The data expands to 4 MiB, four times this limit, so reading must stop with an error
    // although the compressed input is valid.
    limited->SetOutputLimit(1 << 20);
    ExpectYException([&] { Decompress(*limited, compressed, 65536); }, "Decompressed data exceeds the allowed size.",
                     256);

    compressed.Seek(0, YStream::FromStart);
    auto exact = MakeStream(GetParam());
    exact->SetOutputLimit(4 << 20); // a limit of exactly the size is enough
    // One read can take all 4 MiB and reach the limit exactly; the next must report the end of the
    // data and not an exceeded limit.
    EXPECT_EQ(Decompress(*exact, compressed, 1 << 22).size(), zeros.size());
}

TEST_P(CompressingStreams, AnOwnedTargetIsDestroyedWithTheStream)
{
    const std::vector<uint8_t> bytes = SampleBytes(1000);
    auto* target = new YMemoryStream;
    auto stream = MakeStream(GetParam());
    // Ownership passes to the stream, so the target must come from new and must not be deleted
    // here. Its size is read before the reset, after which the pointer is no longer valid.
    stream->SetOwnsTarget(true);
    stream->Open(target, true, 100);
    stream->Write(bytes.data(), 1000);
    stream->Finish();
    EXPECT_GT(target->GetSize(), 0);
    stream.reset(); // no leak under the address sanitizer
}

TEST_P(CompressingStreams, ManyWritesOfEverySizeRoundTrip)
{
    // Half-incompressible data written in pieces of every size from 1 to 400 bytes, stored
    // (deflate level 0) and compressed.
    for (int32_t quality : {1, 100})
    {
        // The pieces 1 + 2 + ... + 400 add up to 400 * 401 / 2 = 80200, so the loop uses up the
        // data exactly with its last piece.
        const std::vector<uint8_t> bytes = SampleBytes(80200);
        YMemoryStream compressed;
        auto writer = MakeStream(GetParam());
        // Quality 1 would leave bzip2 without a valid block size and Open would fail. The loop
        // variable is a copy, so the change lasts for this pass only.
        if (GetParam() && quality == 1)
            quality = 11; // the smallest bzip2 block size
        writer->Open(&compressed, true, quality);
        size_t done = 0;
        for (size_t piece = 1; done + piece <= bytes.size(); ++piece)
        {
            writer->Write(bytes.data() + done, static_cast<int64_t>(piece));
            done += piece;
        }
        writer->Finish();
        writer->Close();
        compressed.Seek(0, YStream::FromStart);
        auto reader = MakeStream(GetParam());
        EXPECT_EQ(Decompress(*reader, compressed, 65536), std::vector<uint8_t>(bytes.begin(), bytes.begin() + done));
    }
}

TEST(YZlibStream, InteroperatesWithPlainZlibData)
{
    const std::vector<uint8_t> bytes = SampleBytes(30000);
    // compressBound gives the largest size the output can need; compress2 replaces it with the
    // size actually used, and the buffer is cut to that so no trailing zeros reach the reader.
    uLongf size = compressBound(bytes.size());
    std::vector<uint8_t> packed(size);
    ASSERT_EQ(compress2(packed.data(), &size, bytes.data(), bytes.size(), 6), Z_OK);
    packed.resize(size);
    ShortReadStream source(packed, 1 << 20);
    YZlibStream reader;
    EXPECT_EQ(Decompress(reader, source, 777), bytes);

    YMemoryStream ours;
    YZlibStream writer;
    Compress(writer, ours, bytes);
    uLongf unpackedSize = bytes.size();
    std::vector<uint8_t> unpacked(unpackedSize);
    // The other direction: plain zlib must accept what the stream wrote, with its header and
    // checksum.
    ASSERT_EQ(uncompress(unpacked.data(), &unpackedSize, ours.GetData(), ours.GetSize()), Z_OK);
    EXPECT_EQ(unpacked, bytes);
}

TEST(YZlibStream, QualityChoosesTheDeflateLevel)
{
    // The second byte of the zlib header records the level class: 0xDA for level 9, 0x5E
    // for levels 2 to 5, 0x01 for levels 0 and 1.
    const struct
    {
        int32_t quality;
        uint8_t flags;
    } cases[] = {{100, 0xDA}, {50, 0x5E}, {10, 0x01}, {1, 0x01}};
    for (const auto& test : cases)
    {
        YMemoryStream target;
        YZlibStream stream;
        Compress(stream, target, SampleBytes(100), test.quality);
        // 0x78 stands for deflate with a 32 KiB window and does not depend on the level. The flags
        // byte also holds check bits that make the pair a multiple of 31: 0x78DA is 30938, or 31 *
        // 998.
        EXPECT_EQ(target.GetData()[0], 0x78);
        EXPECT_EQ(target.GetData()[1], test.flags) << "quality " << test.quality;
    }
}

TEST(YZlibStream, ScrambledDataRoundTripsOnlyWhenBothSidesScramble)
{
    const std::vector<uint8_t> bytes = SampleBytes(20000);
    YMemoryStream plain;
    YZlibStream plainWriter;
    Compress(plainWriter, plain, bytes);

    YMemoryStream scrambled;
    YZlibStream writer;
    writer.SetScrambled(true);
    Compress(writer, scrambled, bytes);
    EXPECT_NE(BytesOf(scrambled), BytesOf(plain));

    scrambled.Seek(0, YStream::FromStart);
    YZlibStream reader;
    // Scrambling has to be switched on for the reader as well. The unaware reader below does not
    // detect it and fails on the data instead.
    reader.SetScrambled(true);
    EXPECT_EQ(Decompress(reader, scrambled, 1000), bytes);

    scrambled.Seek(0, YStream::FromStart);
    YZlibStream unaware;
    EXPECT_THROW(Decompress(unaware, scrambled, 1000), YException);
}

TEST(YBzip2Stream, InteroperatesWithPlainBzip2Data)
{
    std::vector<uint8_t> bytes = SampleBytes(30000);
    // Twice the input plus 600 bytes is ample, as bzip2 expands noise by only about one percent.
    // The call then sets size to the bytes used, and only those are passed on.
    unsigned size = static_cast<unsigned>(bytes.size() * 2 + 600);
    std::vector<char> packed(size);
    ASSERT_EQ(BZ2_bzBuffToBuffCompress(packed.data(), &size, reinterpret_cast<char*>(bytes.data()),
                                       static_cast<unsigned>(bytes.size()), 5, 0, 30),
              BZ_OK);
    ShortReadStream source(std::vector<uint8_t>(packed.begin(), packed.begin() + size), 1 << 20);
    YBzip2Stream reader;
    EXPECT_EQ(Decompress(reader, source, 999), bytes);

    YMemoryStream ours;
    YBzip2Stream writer;
    Compress(writer, ours, bytes);
    std::vector<char> unpacked(bytes.size());
    unsigned unpackedSize = static_cast<unsigned>(unpacked.size());
    ASSERT_EQ(BZ2_bzBuffToBuffDecompress(unpacked.data(), &unpackedSize, const_cast<char*>(reinterpret_cast<const char*>(ours.GetData())),
                                         static_cast<unsigned>(ours.GetSize()), 0, 0),
              BZ_OK);
    EXPECT_EQ(std::vector<uint8_t>(unpacked.begin(), unpacked.end()), bytes);
}

TEST(YBzip2Stream, QualityChoosesTheBlockSize)
{
    // The digit after "BZh" is the block size in units of 100 kB, from 1 to 9.
    for (const auto& [quality, header] : {std::pair{100, "BZh9"}, std::pair{50, "BZh4"}, std::pair{11, "BZh1"}})
    {
        YMemoryStream target;
        YBzip2Stream stream;
        Compress(stream, target, SampleBytes(100), quality);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(target.GetData()), 4), header);
    }
    YMemoryStream target;
    YBzip2Stream stream;
    // One step below the smallest quality tried above, no valid block size is left, and the
    // failure comes from Open before any data is written.
    ExpectYException([&] { stream.Open(&target, true, 10); }, "Could not initialize deflating.", 257);
}
