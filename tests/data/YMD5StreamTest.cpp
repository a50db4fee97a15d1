/*
 * Checks MD5 digests against known values and checks how the YHashStream base cuts its input into
 * blocks. Data goes in through Write after Reset, Finish ends the message, and then Digest puts
 * sixteen bytes into another stream for comparison as hex text. Two small subclasses that do no
 * hashing expose the base's own behaviour.
 */
#include "data/YMD5Stream.h"

#include "StreamTestSupport.h"
#include "data/YStreamUtilities.h"

namespace
{
// A piece of 0 sends the message in one Write; otherwise the min shortens the last piece. An empty
// message with piece 1 makes no Write at all, so Finish directly follows Reset.
std::string Md5Hex(const std::string& message, size_t piece = 0)
{
    YMD5Stream md5;
    md5.SetSeed(0);
    md5.Reset();
    if (piece == 0)
        md5.Write(message.data(), static_cast<int64_t>(message.size()));
    else
        for (size_t i = 0; i < message.size(); i += piece)
            md5.Write(message.data() + i, static_cast<int64_t>(std::min(piece, message.size() - i)));
    md5.Finish();
    YMemoryStream digest;
    md5.Digest(digest);
    EXPECT_EQ(digest.GetSize(), 16);
    return StreamToHexText(digest, true).ToUtf8();
}
}

TEST(YMD5Stream, GivesTheDigestsOfRfc1321)
{
    // The 62-character message leaves no room in its 64-byte block for MD5's marker byte and
    // 8-byte length, so the padding spills into a second block. The 80-character one crosses a
    // block boundary with its data.
    const std::pair<const char*, const char*> vectors[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& [message, digest] : vectors)
    {
        EXPECT_EQ(Md5Hex(message), digest) << '"' << message << '"';
        EXPECT_EQ(Md5Hex(message, 1), digest) << '"' << message << "\" byte by byte";
    }
}

TEST(YMD5Stream, PiecesDoNotChangeTheDigest)
{
    std::string message(200, 0);
    for (size_t i = 0; i < message.size(); ++i)
        message[i] = static_cast<char>(i * 31 + 5);
    const std::string whole = Md5Hex(message);
    YMD5Stream md5;
    // No seed is set here, yet the digest must equal the one Md5Hex gets with seed 0.
    md5.Reset();
    md5.Write(message.data(), 1);
    // 1 + 63 bytes fill the first 64-byte block exactly; the next 136 hold two whole blocks and
    // leave 8 bytes for Finish.
    md5.Write(message.data() + 1, 63);
    md5.Write(message.data() + 64, 136);
    md5.Finish();
    YMemoryStream digest;
    md5.Digest(digest);
    EXPECT_EQ(StreamToHexText(digest, true).ToUtf8(), whole);
    EXPECT_EQ(md5.GetDigestSize(), 16);

    md5.Reset(); // a reset starts over
    md5.Finish();
    YMemoryStream empty;
    md5.Digest(empty);
    EXPECT_EQ(StreamToHexText(empty, true).ToUtf8(), "D41D8CD98F00B204E9800998ECF8427E");
}

TEST(YMD5Stream, IsWriteOnly)
{
    YMD5Stream md5;
    char buffer[4];
    ExpectYException([&] { md5.GetPosition(); }, "Service \"get stream position\" is not implemented.", 1);
    ExpectYException([&] { md5.Read(buffer, 4); }, "Service \"read from stream\" is not implemented.", 1);
    ExpectYException([&] { md5.GetSize(); }, "Service \"stream size detection\" is not implemented.", 1);
}

namespace
{
// Never calls SetBlockSize, so its first Write must throw.
class UnsetHash : public YHashStream
{
public:
    void Digest(YStream&) override {}
    int32_t GetDigestSize() const override { return 0; }
};

// Collects the blocks that the base hands over.
class BlockRecorder : public YHashStream
{
public:
    BlockRecorder() { SetBlockSize(4); }
    void Digest(YStream&) override {}
    int32_t GetDigestSize() const override { return 0; }
    void ProcessBlock(const uint8_t* block) override { blocks.emplace_back(block, block + 4); }
    std::vector<std::string> blocks;
};
}

TEST(YHashStream, CutsTheDataIntoBlocksAndPadsTheLastWithZeros)
{
    UnsetHash unset;
    ExpectYException([&] { unset.Write("x", 1); }, "Cryptographic hash stream has not been initialized.", 0);

    BlockRecorder recorder;
    recorder.Write("ab", 2);
    // "cd" completes the block begun by "ab", "efgh" passes as a whole block, and "ij" waits for
    // Finish to pad it.
    recorder.Write("cdefghij", 8);
    recorder.Finish();
    EXPECT_EQ(recorder.blocks, (std::vector<std::string>{"abcd", "efgh", std::string("ij\0\0", 4)}));
}
