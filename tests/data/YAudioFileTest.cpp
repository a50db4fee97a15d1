/*
 * Checks the readers behind YSampleBuffer with WAV, AIFF and YAF files built byte by byte, plus a
 * few fixture files from the test data folder. The builders return whole files as Bytes; these
 * reach a reader either through a temporary file and LoadFile, which picks the reader, or through
 * a YMemoryStream handed straight to LoadAIFF or LoadYAF. Expected samples are worked out by hand
 * from the bytes. Failure tests turn the YException into its message text and compare that, so a
 * changed wording breaks them.
 */
#include "AudioTestFiles.h"

#include "core/YException.h"
#include "data/YAudioFile.h"
#include "data/YMemoryStream.h"
#include "data/YSampleBuffer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double Pi = 3.14159265358979323846;

YString Path(const std::string& path)
{
    return YString::FromUtf8(path.c_str());
}

// Returns the exception's message, or an empty string when the load succeeds, so a load that
// wrongly succeeds shows up as a mismatch with the expected text.
std::string LoadFailure(const std::string& path)
{
    YSampleBuffer buffer;
    try
    {
        buffer.LoadFile(Path(path));
        return "";
    }
    catch (const YException& e)
    {
        return e.GetMessage().ToUtf8();
    }
}

// Two mono frames: the little-endian bytes FF 7F are 32767, which loads as exactly 1.0, and 00 00
// is silence.
Bytes MonoWav16()
{
    return SimpleWav(1, 1, 44100, 16, Bytes{0xFF, 0x7F, 0x00, 0x00});
}

// An AIFF or AIFC file with one COMM chunk and the sample bytes as given.
Bytes Aiff(const char* form, int16_t channels, int16_t bits, const char* compression, const Bytes& samples,
           uint32_t ssndOffset = 0, bool samplesFirst = false)
{
    Bytes comm;
    AppendBig(comm, uint16_t(channels), 2);
    // The frame count stays 0 in these files, yet the tests expect real lengths, so the loader has
    // to take the length from the sample bytes.
    AppendBig(comm, 0, 4);
    AppendBig(comm, uint16_t(bits), 2);
    // AIFF stores the rate as an 80-bit extended float: exponent 0x400E is 16383 + 15, and the
    // mantissa's top 16 bits, 0xAC44, are then the integer 44100.
    const uint8_t rate44100[10] = {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};
    Append(comm, rate44100, 10);
    if (compression)
    {
        AppendText(comm, compression);
        comm.push_back(0); // empty Pascal name
        comm.push_back(0);
    }
    Bytes body;
    AppendText(body, form);
    // An unrelated chunk of odd size comes first, so the loader must skip both its 3 bytes and the
    // pad byte to find the next chunk.
    AppendText(body, "NAME");
    AppendBig(body, 3, 4);
    AppendText(body, "abc");
    body.push_back(0); // pad
    Bytes common;
    AppendText(common, "COMM");
    AppendBig(common, comm.size(), 4);
    Append(common, comm.data(), comm.size());
    Bytes sound;
    AppendText(sound, "SSND");
    // The chunk size covers the offset and block-size fields (8 bytes), the filler and the
    // samples, but not the pad byte. Two sample bytes with no offset give 10.
    AppendBig(sound, samples.size() + 8 + ssndOffset, 4);
    AppendBig(sound, ssndOffset, 4);
    AppendBig(sound, 0, 4);
    // The filler is nonzero, so a loader that ignored the offset would read 0xEE bytes as samples
    // and miss the expected values.
    sound.insert(sound.end(), ssndOffset, 0xEE);
    Append(sound, samples.data(), samples.size());
    if ((samples.size() + ssndOffset) & 1)
        sound.push_back(0); // pad byte
    Append(body, (samplesFirst ? sound : common).data(), (samplesFirst ? sound : common).size());
    Append(body, (samplesFirst ? common : sound).data(), (samplesFirst ? common : sound).size());
    Bytes out;
    AppendText(out, "FORM");
    AppendBig(out, body.size(), 4);
    Append(out, body.data(), body.size());
    return out;
}

void LoadAiffBytes(YSampleBuffer& buffer, const Bytes& bytes)
{
    YMemoryStream stream;
    stream.AttachBuffer(bytes.data(), int64_t(bytes.size()));
    LoadAIFF(buffer, stream);
}

// Builds a 60-byte header (4 of magic, 32 zero, four 4-byte fields, 8 zero) followed by the
// samples as given. Nothing ties the counts in the header to the number of samples, which lets
// tests announce more than the file holds.
Bytes Yaf(int32_t rate, int32_t channels, int32_t frames, float scale, const std::vector<int32_t>& samples)
{
    Bytes out;
    AppendText(out, "YAF1");
    out.insert(out.end(), 32, 0);
    AppendLittle(out, uint32_t(rate), 4);
    AppendLittle(out, uint32_t(channels), 4);
    AppendLittle(out, uint32_t(frames), 4);
    Append(out, &scale, 4);
    out.insert(out.end(), 8, 0);
    for (int32_t s : samples)
        AppendLittle(out, uint32_t(s), 4);
    return out;
}

std::string YafFailure(const Bytes& bytes)
{
    YMemoryStream stream;
    stream.AttachBuffer(bytes.data(), int64_t(bytes.size()));
    YSampleBuffer buffer;
    try
    {
        buffer.LoadYAF(stream);
        return "";
    }
    catch (const YException& e)
    {
        return e.GetMessage().ToUtf8();
    }
}
}

TEST(GetAudioFileExtension, TakesTheFileNamesLastDot)
{
    // The extension keeps its case, and both slash and backslash end the folder part, so a dot in
    // a folder name does not count.
    EXPECT_EQ(GetAudioFileExtension(YString("/a/b.c/file.WAV")), YString("WAV"));
    EXPECT_EQ(GetAudioFileExtension(YString("C:\\a.b\\file")), YString(""));
    EXPECT_EQ(GetAudioFileExtension(YString("/x.y/file")), YString(""));
    EXPECT_EQ(GetAudioFileExtension(YString("name.tar.flac")), YString("flac"));
}

TEST(LoadFile, ChoosesTheReaderByExtensionOrFallsBack)
{
    YSampleBuffer buffer;
    buffer.LoadFile(Path(WriteTempFile("tone.WAV", MonoWav16())));
    EXPECT_EQ(buffer.GetChannel(0)[0], 1.0f);
    // An extension that names no format makes LoadFile go by the content; the same WAV bytes must
    // load under .dat and without an extension.
    buffer.LoadFile(Path(WriteTempFile("tone.dat", MonoWav16())));
    EXPECT_EQ(buffer.GetLength(), 2);
    buffer.LoadFile(Path(WriteTempFile("a.b/noextension", MonoWav16())));
    EXPECT_EQ(buffer.GetLength(), 2);
    buffer.LoadFile(Path(WriteTempFile("tone.aifx", Aiff("AIFF", 1, 16, nullptr, Bytes{0x40, 0x00}))));
    EXPECT_EQ(buffer.GetSampleRate(), 44100.0);

    Bytes formatOnly;
    AppendChunk(formatOnly, "fmt ", WavFormat(1, 1, 44100, 16));
    EXPECT_EQ(LoadFailure(WriteTempFile("empty.dat", RiffWave(formatOnly))), "Empty audio file.");
    EXPECT_EQ(LoadFailure(WriteTempFile("empty.wav", RiffWave(formatOnly))), "Empty audio file.");

    // Stops the test at once if the fixture is missing or empty, before its bytes are used below.
    const std::string mp3 = ReadFileBytes(TestDataPath("sine441_stereo.mp3")).empty() ? "" : "ok";
    ASSERT_EQ(mp3, "ok");
    const Bytes mp3Bytes = ReadFileBytes(TestDataPath("sine441_stereo.mp3"));
    buffer.LoadFile(Path(WriteTempFile("song.mpeg", mp3Bytes)));
    EXPECT_EQ(buffer.GetChannelCount(), 2);
    // The bytes that load as song.mpeg are refused as song.bin: MP3 data is not recognized by
    // content, only through its extension.
    const std::string bin = WriteTempFile("song.bin", mp3Bytes);
    EXPECT_EQ(LoadFailure(bin), "Unknown audio format " + bin + ".");
    EXPECT_EQ(LoadFailure("/nonexistent/file.xyz"), "Unknown audio format /nonexistent/file.xyz.");
    // A file that shows the magic of one form fails with that form's own error.
    Bytes wrongRate;
    AppendChunk(wrongRate, "fmt ", WavFormat(1, 1, 0, 16));
    AppendChunk(wrongRate, "data", Bytes(4, 0));
    EXPECT_EQ(LoadFailure(WriteTempFile("rate.dat", RiffWave(wrongRate))),
              "Invalid file contents. Invalid sample rate.");
    // The first 86 bytes keep enough of the file to be recognized as FLAC under .dat, so the error
    // is the FLAC reader's own and not the unknown-format one.
    const Bytes flac = ReadFileBytes(TestDataPath("sine300_8k.flac"));
    EXPECT_EQ(LoadFailure(WriteTempFile("cut.dat", Bytes(flac.begin(), flac.begin() + 86))),
              "Invalid file contents. The FLAC stream holds fewer samples than its header announces.");
    EXPECT_NE(LoadFailure("/nonexistent/file.wav").find("could not be opened"), std::string::npos);
}

TEST(LoadAIFF, ReadsTheSoxFixtureOf24Bits)
{
    YSampleBuffer buffer;
    buffer.LoadFile(Path(TestDataPath("pcm24.aiff")));
    ASSERT_EQ(buffer.GetChannelCount(), 1);
    ASSERT_EQ(buffer.GetLength(), 2000);
    EXPECT_EQ(buffer.GetSampleRate(), 48000.0);
    EXPECT_EQ(buffer.GetSourceBits(), 24);
    // The fixture is a sine with a period of 50 frames. A step of 11 shares no factor with 50, so
    // the 182 samples checked still pass through all 50 phases.
    for (int n = 0; n < 2000; n += 11)
        EXPECT_NEAR(buffer.GetChannel(0)[n], 0.5 * std::sin(2 * Pi * n / 50.0), 1e-6) << n;
}

TEST(LoadAIFF, ByteOrderOffsetsAndFloats)
{
    YSampleBuffer buffer;
    // Big-endian 7F FF FF is the largest 24-bit value and gives exactly 1.0; C0 00 00 is -4194304
    // / 8388607, slightly beyond -0.5, hence the tolerance.
    LoadAiffBytes(buffer, Aiff("AIFF", 1, 24, nullptr, Bytes{0x7F, 0xFF, 0xFF, 0xC0, 0x00, 0x00}));
    EXPECT_EQ(buffer.GetChannel(0)[0], 1.0f);
    EXPECT_NEAR(buffer.GetChannel(0)[1], -0.5f, 1e-6);
    // "sowt" marks little-endian samples: FF 7F is 32767, and 00 80 is -32768, which divided by
    // 32767 falls just below -1. The offset of 5 also makes the chunk odd, so it carries a pad
    // byte.
    LoadAiffBytes(buffer, Aiff("AIFC", 2, 16, "sowt", Bytes{0xFF, 0x7F, 0x00, 0x80}, 5));
    EXPECT_EQ(buffer.GetChannelCount(), 2);
    EXPECT_EQ(buffer.GetChannel(0)[0], 1.0f);
    EXPECT_FLOAT_EQ(buffer.GetChannel(1)[0], -1.0000305f);
    LoadAiffBytes(buffer, Aiff("AIFC", 1, 32, "fl32", Bytes{0x3E, 0x80, 0x00, 0x00}));
    EXPECT_TRUE(buffer.IsFloatSource());
    EXPECT_EQ(buffer.GetChannel(0)[0], 0.25f);
    // With "NONE" the 32 bits are an integer, 0x40000000 / 0x7FFFFFFF or about 0.5; read as a
    // float, the same bytes would be 2.0.
    LoadAiffBytes(buffer, Aiff("AIFC", 1, 32, "NONE", Bytes{0x40, 0x00, 0x00, 0x00}));
    EXPECT_FALSE(buffer.IsFloatSource());
    EXPECT_NEAR(buffer.GetChannel(0)[0], 0.5f, 1e-7);
}

// AIFF has no unsigned form: 8-bit samples are signed, zero at 0.
TEST(LoadAIFF, EightBitSamplesAreSigned)
{
    YSampleBuffer buffer;
    LoadAiffBytes(buffer, Aiff("AIFF", 1, 8, nullptr, Bytes{0x00, 0x7F, 0x80, 0xC0}));
    ASSERT_EQ(buffer.GetLength(), 4);
    EXPECT_EQ(buffer.GetChannel(0)[0], 0.0f);
    EXPECT_EQ(buffer.GetChannel(0)[1], 1.0f);
    EXPECT_FLOAT_EQ(buffer.GetChannel(0)[2], -128.0f / 127);
    EXPECT_FLOAT_EQ(buffer.GetChannel(0)[3], -64.0f / 127);

    // sox: a 1 kHz sine of amplitude 0.9 at 22.05 kHz, 8 bits, starting at phase 0.
    buffer.LoadFile(Path(TestDataPath("sine1k_8bit.aiff")));
    ASSERT_EQ(buffer.GetLength(), 220);
    EXPECT_EQ(buffer.GetSourceBits(), 8);
    // 220 frames at 22.05 kHz hold almost exactly ten periods of 1 kHz, so the mean must be near
    // 0. Samples misread as unsigned would shift the start and the mean.
    float peak = 0, sum = 0;
    for (int32_t i = 0; i < 220; ++i)
    {
        peak = std::max(peak, std::fabs(buffer.GetChannel(0)[i]));
        sum += buffer.GetChannel(0)[i];
    }
    EXPECT_NEAR(buffer.GetChannel(0)[0], 0.0f, 0.03f);
    EXPECT_NEAR(peak, 0.9f, 0.02f);
    EXPECT_NEAR(sum / 220, 0.0f, 0.01f);
}

TEST(LoadAIFF, SamplesBeforeTheFormatChunk)
{
    YSampleBuffer buffer;
    // The loader meets the samples before it knows their channels and width, so it must come back
    // to them after COMM. Eight sample bytes in stereo 16-bit make 2 frames; the offset of 3 must
    // still be honoured then.
    LoadAiffBytes(buffer, Aiff("AIFC", 2, 16, "sowt", Bytes{0xFF, 0x7F, 0x00, 0x80, 0x00, 0x40, 0, 0}, 3, true));
    ASSERT_EQ(buffer.GetChannelCount(), 2);
    ASSERT_EQ(buffer.GetLength(), 2);
    EXPECT_EQ(buffer.GetSampleRate(), 44100.0);
    EXPECT_EQ(buffer.GetChannel(0)[0], 1.0f);
    EXPECT_EQ(buffer.GetChannel(0)[1], float(16384.0 / 32767));
}

TEST(LoadAIFF, MalformedFilesAreRefused)
{
    const std::string prefix = "Invalid file contents. ";
    Bytes badSsnd = Aiff("AIFF", 1, 16, nullptr, Bytes{0, 1});
    // Counted from the end: 2 sample bytes, 8 bytes of offset and block size, then the 4 size
    // bytes. This index is the highest of those four, turning 10 into 0x7F00000A.
    badSsnd[badSsnd.size() - 2 - 8 - 4] = 0x7F; // SSND size far beyond the file
    // An SSND chunk with no COMM after it, so the format of the samples is never given.
    Bytes ssndFirst;
    AppendText(ssndFirst, "FORM");
    AppendBig(ssndFirst, 20, 4);
    AppendText(ssndFirst, "AIFFSSND");
    AppendBig(ssndFirst, 10, 4);
    ssndFirst.insert(ssndFirst.end(), 10, 0);
    Bytes noChannels = Aiff("AIFF", 0, 16, nullptr, Bytes{0, 1});
    Bytes shortComm;
    AppendText(shortComm, "FORM");
    AppendBig(shortComm, 16, 4);
    AppendText(shortComm, "AIFFCOMM");
    AppendBig(shortComm, 0, 4);     // a COMM chunk of 0 bytes
    AppendText(shortComm, "COMM"); // would be met again and again by a backward seek
    const struct
    {
        Bytes file;
        std::string message;
    } cases[] = {
        {Bytes{'F', 'O', 'R', 'M', 0, 0, 0, 4, 'W', 'A', 'V', 'E'}, prefix + "The stream is not an AIFF standard file."},
        {badSsnd, prefix + "Could not load AIFF samples."},
        {ssndFirst, prefix + "The stream is not an AIFF standard file."},
        {noChannels, prefix + "Invalid channel count."},
        {shortComm, prefix + "The stream is not an AIFF standard file."},
        {Aiff("AIFF", 1, 12, nullptr, Bytes{0, 1}), "Invalid source bitrate."},
        {Aiff("AIFF", 2, 16, nullptr, Bytes{0, 1}), "Empty audio file."}, // less than one frame
        {Aiff("AIFF", 300, 16, nullptr, Bytes(600, 0)), prefix + "Invalid channel count."},
        {Bytes{'F', 'O', 'R', 'M', 0, 0, 0, 4, 'A', 'I', 'F', 'F'}, "Could not read the required data from stream."},
    };
    for (const auto& c : cases)
    {
        // A new buffer for each case keeps one refused load from affecting the next.
        YSampleBuffer buffer;
        try
        {
            LoadAiffBytes(buffer, c.file);
            ADD_FAILURE() << "expected " << c.message;
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.GetMessage().ToUtf8(), c.message);
        }
    }
}

TEST(LoadYAF, ScalesPlanarIntegers)
{
    // Samples are stored one channel after the other: the first two belong to channel 0, the last
    // two to channel 1. Each is divided by full scale and multiplied by the header's scale, so
    // -1073741824 gives -0.5 * 0.5 = -0.25.
    const Bytes file = Yaf(32000, 2, 2, 0.5f, {2147483647, 0, -1073741824, 1073741824});
    YMemoryStream stream;
    stream.AttachBuffer(file.data(), int64_t(file.size()));
    YSampleBuffer buffer;
    buffer.LoadYAF(stream);
    ASSERT_EQ(buffer.GetChannelCount(), 2);
    EXPECT_EQ(buffer.GetSampleRate(), 32000.0);
    EXPECT_EQ(buffer.GetChannel(0)[0], 0.5f);
    EXPECT_EQ(buffer.GetChannel(1)[0], -0.25f);
    EXPECT_EQ(buffer.GetChannel(1)[1], 0.25f);
}

TEST(LoadYAF, RefusesHeadersTheFileCannotHold)
{
    const std::string prefix = "Invalid file contents. ";
    EXPECT_EQ(YafFailure(Bytes(59, 0)), prefix + "No YAF header found.");
    EXPECT_EQ(YafFailure(Yaf(44100, 1, 0, 1.0f, {})), prefix + "Invalid YAF header.");
    EXPECT_EQ(YafFailure(Yaf(44100, -1, 1, 1.0f, {0})), prefix + "Invalid YAF header.");
    // Counts that would overflow a 32-bit size and ask for gigabytes from a 64-byte file.
    EXPECT_EQ(YafFailure(Yaf(44100, 0x7FFFFFFF, 0x7FFFFFFF, 1.0f, {0})), prefix + "Invalid YAF header.");
    EXPECT_EQ(YafFailure(Yaf(44100, 1000, 0x20000000, 1.0f, {0})), prefix + "Invalid YAF header.");
    // 60 channels of 0x20000000 four-byte samples need 60 * 2^31 bytes, which is 0 modulo 2^32; a
    // 32-bit size would seem to fit. This header is accepted and the load fails on the missing
    // samples instead.
    EXPECT_EQ(YafFailure(Yaf(44100, 60, 0x20000000, 1.0f, {0})), prefix + "Could not load samples.");
    // Three frames are announced, but only 8 of their 12 bytes are present.
    EXPECT_EQ(YafFailure(Yaf(44100, 1, 3, 1.0f, {0, 0})), prefix + "Could not load samples.");
}

TEST(SamplesRoot, StartsEmptyAndDefaultsBesideTheProgramFolder)
{
    // The root is shared by the whole process, so this holds only while no earlier test has left
    // one set.
    EXPECT_TRUE(GetSamplesRoot().IsEmpty());
    SetSamplesRoot(YString("/srv/samples"));
    EXPECT_EQ(GetSamplesRoot().ToUtf8(), "/srv/samples");
    // Puts the empty root back for tests that run later in the same process.
    SetSamplesRoot(YString());
    // The program-files folder is /usr/local/lib here.
    EXPECT_EQ(GetDefaultSamplesFolder().ToUtf8(), "/usr/local/Samples");
}
