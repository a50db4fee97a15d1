/*
 * Builds WAV files byte by byte in memory, lets YSampleBuffer read them and checks the decoded
 * samples, the frame count, the source format or the exact refusal message. Most tests go through
 * ReadWav, and WavFailure turns a thrown YException into text, so that tables of broken files can
 * be compared row by row. The tests for cut data call ReadWAV themselves because they need its
 * second argument and its result. The custom chunk tests write a temporary file and load it by
 * path. No state passes from one test to the next.
 */
#include "AudioTestFiles.h"

#include "core/YException.h"
#include "data/YCustomChunkList.h"
#include "data/YMemoryStream.h"
#include "data/YSampleBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr double Pi = 3.14159265358979323846;

// Leaves out ReadWAV's second argument, so a data chunk that claims more bytes than the file holds
// is refused here, not shortened. Exceptions pass through to the caller. The buffer may already
// hold audio, which the new file then replaces.
void ReadWav(YSampleBuffer& buffer, const Bytes& bytes)
{
    YMemoryStream stream;
    stream.AttachBuffer(bytes.data(), int64_t(bytes.size()));
    buffer.ReadWAV(stream);
}

// The message of the YException a WAV read throws, or "" when it loads.
std::string WavFailure(const Bytes& bytes)
{
    YSampleBuffer buffer;
    try
    {
        ReadWav(buffer, bytes);
        return "";
    }
    catch (const YException& e)
    {
        // Only YException becomes text. An exception of another type leaves this function and
        // fails the test that called it.
        return e.GetMessage().ToUtf8();
    }
}

// Packs the values as 16-bit samples, low byte first. The cast keeps the bit pattern of a negative
// value, so -1 would become FF FF.
Bytes Samples16(std::initializer_list<int16_t> values)
{
    Bytes out;
    for (int16_t v : values)
        AppendLittle(out, uint16_t(v), 2);
    return out;
}
}

TEST(YWAVReader, SixteenBitStereoDataSizeGivesFrames)
{
    // A frame is 2 channels of 2 bytes, so 1000 bytes make the 250 frames expected below.
    Bytes samples(1000, 0);
    samples[0] = 0xFF, samples[1] = 0x7F; // left sample 0: 32767
    samples[2] = 0x00, samples[3] = 0x80; // right sample 0: -32768
    YSampleBuffer buffer;
    ReadWav(buffer, SimpleWav(1, 2, 44100, 16, samples));
    EXPECT_EQ(buffer.GetChannelCount(), 2);
    EXPECT_EQ(buffer.GetLength(), 250);
    EXPECT_EQ(buffer.GetSampleRate(), 44100.0);
    EXPECT_EQ(buffer.GetSourceBits(), 16);
    EXPECT_FALSE(buffer.IsFloatSource());
    EXPECT_EQ(buffer.GetChannel(0)[0], 1.0f);
    // Samples are divided by 32767, not 32768, so the lowest value lands just below -1 and is not
    // limited: -32768 / 32767 = -1.0000305.
    EXPECT_FLOAT_EQ(buffer.GetChannel(1)[0], -1.0000305f);
}

TEST(YWAVReader, EightBitIsCentredAndPartialFramesDropped)
{
    YSampleBuffer buffer;
    // Eight-bit samples are unsigned with 128 as silence, and full scale is 127 steps above it:
    // (255 - 128) / 127 = 1. The five bytes form the frames (128, 255) and (0, 128); the 7 is half
    // a frame and is dropped.
    ReadWav(buffer, SimpleWav(1, 2, 8000, 8, Bytes{128, 255, 0, 128, 7}));
    EXPECT_EQ(buffer.GetSourceBits(), 8);
    EXPECT_FALSE(buffer.IsFloatSource());
    ASSERT_EQ(buffer.GetLength(), 2);
    EXPECT_EQ(buffer.GetChannel(0)[0], 0.0f);
    EXPECT_EQ(buffer.GetChannel(1)[0], 1.0f);
    EXPECT_EQ(buffer.GetChannel(1)[1], 0.0f);
}

TEST(YWAVReader, ExtensibleFilesAreReadByTheirSubFormat)
{
    // Three channels of 32-bit float in the extensible format, as multichannel DAW
    // exports write them.
    Bytes floats;
    for (int n = 0; n < 100; ++n)
        for (int c = 0; c < 3; ++c)
        {
            // The phase shift by c gives each channel its own curve, so mixed-up channels can't
            // pass. The check below repeats the same expression in double and rounds once to
            // float, which is why exact comparison works.
            const float v = float(0.5 * std::sin(2 * Pi * n / 50.0 + c));
            Append(floats, &v, 4);
        }
    Bytes chunks;
    AppendChunk(chunks, "fmt ", WavExtensibleFormat(3, 3, 96000, 32));
    AppendChunk(chunks, "data", floats);
    YSampleBuffer buffer;
    ReadWav(buffer, RiffWave(chunks));
    ASSERT_EQ(buffer.GetChannelCount(), 3);
    ASSERT_EQ(buffer.GetLength(), 100);
    EXPECT_TRUE(buffer.IsFloatSource());
    for (int c = 0; c < 3; ++c)
        for (int n = 0; n < 100; n += 7)
            EXPECT_EQ(buffer.GetChannel(c)[n], float(0.5 * std::sin(2 * Pi * n / 50.0 + c)));

    // Extensible integer PCM of 24 bits; a sub-format that is neither is refused.
    Bytes pcm;
    AppendChunk(pcm, "fmt ", WavExtensibleFormat(1, 1, 48000, 24));
    // Two samples, low byte first: 0x7FFFFF is the highest 24-bit value and gives exactly 1.
    // 0xC00000 is -4194304, and divided by 8388607 it lies a hair below -0.5, hence the tolerance
    // for the second one.
    AppendChunk(pcm, "data", Bytes{0xFF, 0xFF, 0x7F, 0x00, 0x00, 0xC0});
    // Reading into the buffer that just held float audio also shows that the float mark is cleared
    // by the next file.
    ReadWav(buffer, RiffWave(pcm));
    EXPECT_FALSE(buffer.IsFloatSource());
    EXPECT_EQ(buffer.GetChannel(0)[0], 1.0f);
    EXPECT_NEAR(buffer.GetChannel(0)[1], -0.5f, 1e-6);
    Bytes other;
    AppendChunk(other, "fmt ", WavExtensibleFormat(2, 1, 48000, 16));
    AppendChunk(other, "data", Bytes{0, 0});
    EXPECT_EQ(WavFailure(RiffWave(other)), "Invalid file contents. Invalid WAVe file format tag contents.");
}

TEST(YWAVReader, StereoFloatFastPathAndLongFormatChunk)
{
    Bytes floats;
    for (int n = 0; n < 1500; ++n) // several 512-frame pieces
    {
        // Dividing by a power of two is exact in float, so the results can be compared without
        // tolerance. The right channel is the negative of the left, which would expose a swap.
        const float pair[2] = {float(n) / 2048, float(-n) / 2048};
        Append(floats, pair, 8);
    }
    Bytes format = WavFormat(3, 2, 44100, 32);
    // The two zero bytes are the size field of an empty format extension, which follows the 16
    // basic bytes.
    format.push_back(0); // an 18-byte format chunk
    format.push_back(0);
    Bytes chunks;
    AppendChunk(chunks, "fmt ", format);
    // If the pad byte were not skipped, the header of the data chunk would be read one byte too
    // early and its identifier missed.
    AppendChunk(chunks, "odd ", Bytes{1, 2, 3}); // odd size, skipped with its pad byte
    AppendChunk(chunks, "data", floats);
    YSampleBuffer buffer;
    ReadWav(buffer, RiffWave(chunks));
    ASSERT_EQ(buffer.GetLength(), 1500);
    // 1500 frames split into 512 + 512 + 476. Frame 1499 is the last of the short final piece, and
    // frame 513 lies just inside the second piece, so a wrong offset between pieces shows up.
    EXPECT_EQ(buffer.GetChannel(0)[1499], 1499.0f / 2048);
    EXPECT_EQ(buffer.GetChannel(1)[513], -513.0f / 2048);
}

TEST(YWAVReader, NonFiniteFloatsAreLimitedOnEveryPath)
{
    const float inf = std::numeric_limits<float>::infinity();
    for (uint16_t channels : {1, 2}) // the mono path reads straight into the channel
    {
        Bytes floats;
        // NaN becomes silence, the infinities become plus and minus 100, and an ordinary value
        // stays as it is. A NaN left in the buffer would fail the comparison, because it equals
        // nothing.
        for (float x : {NAN, inf, -inf, 0.5f})
            for (uint16_t c = 0; c < channels; ++c)
                Append(floats, &x, 4);
        YSampleBuffer buffer;
        ReadWav(buffer, SimpleWav(3, channels, 44100, 32, floats));
        ASSERT_EQ(buffer.GetLength(), 4);
        for (uint16_t c = 0; c < channels; ++c)
        {
            const float* x = buffer.GetChannel(c);
            EXPECT_EQ(std::vector<float>(x, x + 4), (std::vector<float>{0.0f, 100.0f, -100.0f, 0.5f})) << channels;
        }
    }
}

// Taking cut data: a data chunk that claims more than the file holds (cut short, or a
// stream's header written before its length was known) gives the whole frames there are
// and says so; a chunk that holds what it claims is not cut; no frame at all is empty.
TEST(YWAVReader, CutDataGivesTheWholeFramesTheFileHolds)
{
    const struct
    {
        const char* name;
        // Signed and 64 bits wide, so that -1 can stand for "write the true size" beside the full
        // 32-bit range of declared sizes.
        int64_t declared;
        Bytes samples;
        // Whole stereo frames of 4 bytes. Five samples are 10 bytes, which give 2 frames and 2
        // bytes left over.
        int32_t frames;
        bool cut;
    } cases[] = {
        {"cut short", 400, Samples16({1, 2, 3, 4, 5}), 2, true},
        {"streamed", 0xFFFFFFFF, Samples16({1, 2, 3, 4}), 2, true},
        {"streamed, no length", 0, Samples16({1, 2}), 1, true},
        {"whole", -1, Samples16({1, 2, 3, 4}), 2, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bytes chunks;
        AppendChunk(chunks, "fmt ", WavFormat(1, 2, 44100, 16));
        AppendChunk(chunks, "data", c.samples, c.declared);
        const Bytes file = RiffWave(chunks);
        YMemoryStream stream;
        stream.AttachBuffer(file.data(), int64_t(file.size()));
        YSampleBuffer buffer;
        // With true as second argument ReadWAV accepts a short data chunk and returns whether it
        // had to cut it.
        EXPECT_EQ(buffer.ReadWAV(stream, true), c.cut);
        ASSERT_EQ(buffer.GetLength(), c.frames);
        EXPECT_FLOAT_EQ(buffer.GetChannel(1)[0], 2.0f / 32767.0f); // the right channel of the first frame
        // The row with the true size loads either way, so only rows with a false size must be
        // refused by the plain read. A declared size of 0 counts as false too.
        if (c.declared >= 0)
        {
            EXPECT_NE(WavFailure(file), "") << "refused when cut data is not taken";
        }
    }
    Bytes none;
    AppendChunk(none, "fmt ", WavFormat(1, 2, 44100, 16));
    // One 16-bit sample is only half a stereo frame. Even when cut data is accepted, nothing
    // playable remains, so the read throws.
    AppendChunk(none, "data", Samples16({1}), 0xFFFFFFFF);
    const Bytes file = RiffWave(none);
    YMemoryStream stream;
    stream.AttachBuffer(file.data(), int64_t(file.size()));
    YSampleBuffer buffer;
    EXPECT_THROW(buffer.ReadWAV(stream, true), YException);
}

TEST(YWAVReader, MalformedFilesAreRefusedCleanly)
{
    const std::string prefix = "Invalid file contents. ";
    // Only the size field changes; the 16 format bytes stay in place. Read as signed, 0xFFFFFFF8
    // is -8, exactly the length of a chunk header, so following it would reach the same chunk
    // again and again. A size of 8 is too small for the basic format.
    auto withFmtSize = [](uint32_t size) {
        Bytes chunks;
        AppendChunk(chunks, "fmt ", WavFormat(1, 1, 44100, 16), size);
        AppendChunk(chunks, "data", Samples16({1, 2}));
        return RiffWave(chunks);
    };
    Bytes dataFirst;
    AppendChunk(dataFirst, "data", Samples16({1, 2}));
    Bytes tooLong;
    AppendChunk(tooLong, "fmt ", WavFormat(1, 1, 44100, 16));
    // Still positive as a signed 32-bit number, so it fails for exceeding the file. The 0xFFFFFFFF
    // below is -1 and fails for its sign, with the same message.
    AppendChunk(tooLong, "data", Samples16({1, 2}), 0x7FFFFFF0);
    Bytes negativeData;
    AppendChunk(negativeData, "fmt ", WavFormat(1, 1, 44100, 16));
    AppendChunk(negativeData, "data", Samples16({1, 2}), 0xFFFFFFFF);
    Bytes negativeOther;
    AppendChunk(negativeOther, "LIST", Bytes{}, 0xFFFFFFF0);
    Bytes noChannels;
    // No data chunk follows, yet the complaint is about the channels: the format is checked as
    // soon as it is read.
    AppendChunk(noChannels, "fmt ", WavFormat(1, 0, 44100, 16));
    Bytes shortId = RiffWave(Bytes{'f', 'm'});
    Bytes wrongBlockAlign = WavFormat(1, 1, 44100, 16);
    // Byte 12 is the low byte of the block align, which would be 2 for one 16-bit channel. The 140
    // data bytes are two whole frames of 70, so their length gives no other reason to refuse the
    // file.
    wrongBlockAlign[12] = 70; // 35 channels of 16 bits
    Bytes wrongAlign;
    AppendChunk(wrongAlign, "fmt ", wrongBlockAlign);
    AppendChunk(wrongAlign, "data", Bytes(140, 0));

    const struct
    {
        Bytes file;
        // The full text, because the message for a bad bit depth comes without the prefix.
        std::string message;
    } cases[] = {
        {Bytes{'R', 'I', 'F', 'F'}, prefix + "No WAVe header found."},
        {Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, prefix + "The stream is not a RIFF standard file."},
        {Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'X'}, prefix + "Note a WAVe file."},
        {shortId, prefix + "No chunk identifier found."},
        {withFmtSize(0xFFFFFFF8), prefix + "No format chunk found."}, // would seek back onto itself
        {withFmtSize(8), prefix + "No format chunk found."},
        {RiffWave(dataFirst), prefix + "No format chunk found."},
        {RiffWave(tooLong), prefix + "Invalid data chunk length."},
        {RiffWave(negativeData), prefix + "Invalid data chunk length."},
        {RiffWave(negativeOther), prefix + "Invalid unknown chunk length."},
        {RiffWave(noChannels), prefix + "Invalid channel count."},
        {SimpleWav(1, 0xFFFE, 44100, 16, Bytes(4, 0)), prefix + "Invalid channel count."},
        {SimpleWav(1, YSampleBuffer::MaxChannels + 1, 44100, 8, Bytes(65, 0)), prefix + "Invalid channel count."},
        {SimpleWav(1, 1, 0, 16, Bytes(4, 0)), prefix + "Invalid sample rate."},
        {SimpleWav(1, 1, 0xAC440000, 16, Bytes(4, 0)), prefix + "Invalid sample rate."}, // -1.4e9 as signed
        {RiffWave(wrongAlign), prefix + "Invalid block align."},
        {SimpleWav(1, 1, 44100, 20, Bytes(30, 0)), "Invalid source bitrate."},
        {SimpleWav(7, 1, 44100, 16, Bytes(4, 0)), prefix + "Invalid WAVe file format tag contents."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WavFailure(c.file), c.message);
}

// A file that gives no sample frame is refused: no data chunk, a chunk running past the
// end before one, or a data chunk shorter than one frame.
TEST(YWAVReader, FilesWithoutAFrameAreEmptyAudioFiles)
{
    Bytes formatOnly;
    AppendChunk(formatOnly, "fmt ", WavFormat(1, 2, 22050, 16));
    Bytes pastTheEnd;
    AppendChunk(pastTheEnd, "fmt ", WavFormat(1, 1, 44100, 16));
    // A size beyond the end in a chunk other than "data" just ends the search and is no length
    // error, unlike the negative size of "LIST" in the test above.
    AppendChunk(pastTheEnd, "junk", Bytes(4, 0), 0x7FFFFFFE);
    Bytes partialFrame;
    AppendChunk(partialFrame, "fmt ", WavFormat(1, 2, 44100, 16));
    // The chunk holds the 2 bytes it claims, so its length is valid, but a stereo frame needs 4.
    AppendChunk(partialFrame, "data", Bytes{1, 2});
    for (const Bytes& chunks : {formatOnly, pastTheEnd, partialFrame, Bytes{}})
        EXPECT_EQ(WavFailure(RiffWave(chunks)), "Empty audio file.") << chunks.size();
}

TEST(YCustomChunkList, KeepsChunksUpToOneMebibyte)
{
    // A sampler chunk is a 36-byte header followed by loops of 24 bytes, so 60 bytes hold one
    // loop. The offsets count from the chunk's content, and byte 8 of the first loop is byte 44
    // here.
    Bytes smpl(60, 0);
    smpl[12] = 60;  // unity note
    smpl[28] = 1;   // one loop
    smpl[36 + 8] = 100; // loop start
    Bytes inst{64, 0, 0, 10, 90, 1, 127};
    Bytes chunks;
    AppendChunk(chunks, "fmt ", WavFormat(1, 1, 44100, 8));
    AppendChunk(chunks, "data", Bytes{128, 128, 128}); // odd size
    AppendChunk(chunks, "smpl", smpl);
    AppendChunk(chunks, "inst", inst);
    // Exactly one mebibyte is still kept. The next chunk is two bytes larger, and it ends the
    // collecting, so the small "last" is lost with it.
    AppendChunk(chunks, "LIST", Bytes(1048576, 'a'));
    AppendChunk(chunks, "big ", Bytes(1048578, 'b'));
    AppendChunk(chunks, "last", Bytes(4, 'c'));
    const std::string path = WriteTempFile("chunks.wav", RiffWave(chunks));
    YSampleBuffer buffer;
    buffer.LoadWAV(YString::FromUtf8(path.c_str()));
    EXPECT_EQ(buffer.GetLength(), 3);
    YCustomChunkList* list = buffer.GetCustomChunks();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 3); // smpl, inst, LIST; "big " and what follows are dropped
    EXPECT_EQ(std::memcmp(list->GetChunk(2).GetData(), "LIST", 4), 0);
    // A kept chunk includes its 8-byte header of identifier and size, which is why its data begins
    // with "LIST".
    EXPECT_EQ(list->GetChunk(2).GetSize(), 1048576 + 8);
    EXPECT_TRUE(list->HasSampler());
    EXPECT_TRUE(list->HasSamplerLoop());
    EXPECT_EQ(list->GetSamplerHeader()[12], 60);
    EXPECT_EQ(list->GetFirstLoop()[8], 100);
    EXPECT_TRUE(list->HasInstrument());
    EXPECT_EQ(list->GetInstrument()[6], 127);
}

TEST(YCustomChunkList, BrokenChunkKeepsSamplesAndEarlierChunks)
{
    Bytes chunks;
    AppendChunk(chunks, "fmt ", WavFormat(1, 1, 44100, 16));
    AppendChunk(chunks, "data", Samples16({100, 200}));
    AppendChunk(chunks, "inst", Bytes{1, 2, 3, 4, 5, 6, 7});
    // The file ends inside this chunk's header. The load must not throw here, since the samples
    // and "inst" were already read in full.
    AppendText(chunks, "bad "); // the size is missing
    const std::string path = WriteTempFile("broken.wav", RiffWave(chunks));
    YSampleBuffer buffer;
    buffer.LoadWAV(YString::FromUtf8(path.c_str()));
    EXPECT_EQ(buffer.GetLength(), 2);
    ASSERT_NE(buffer.GetCustomChunks(), nullptr);
    EXPECT_EQ(buffer.GetCustomChunks()->GetCount(), 1);
}
