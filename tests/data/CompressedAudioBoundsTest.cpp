#include "AudioTestFiles.h"

#include "core/YException.h"
#include "data/YAudioFile.h"
#include "data/YSampleBuffer.h"
#include "StreamTestSupport.h"
#include "support/ChildProcess.h"

#include <FLAC/stream_encoder.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

// Compressed files decode far beyond their size: an hour of silence is a few megabytes of
// MP3 or FLAC and a gigabyte of samples. Each load runs in a child process whose heap is
// measured: a file either loads whole with a peak near what it decodes to, or is refused
// before its samples take memory, with a message that names the file, what it decodes to
// and the bound.
namespace
{
constexpr int64_t MiB = int64_t(1) << 20;
constexpr int32_t Rate = 44100;
constexpr int32_t FrameSamples = 1152;

// Silent MPEG-1 Layer III frames at 32 kbit/s and 44.1 kHz (104 bytes each, all side
// information and main data zero), enough for the given seconds.
Bytes SilentMp3(int32_t seconds, bool stereo)
{
    const int64_t frames = (int64_t(seconds) * Rate + FrameSamples - 1) / FrameSamples;
    Bytes frame(104, 0);
    frame[0] = 0xFF;
    frame[1] = 0xFB; // MPEG-1, Layer III, no CRC
    frame[2] = 0x10; // 32 kbit/s, 44.1 kHz, no padding
    frame[3] = stereo ? 0x00 : 0xC0;
    Bytes bytes;
    bytes.reserve(size_t(frames) * frame.size());
    for (int64_t i = 0; i < frames; ++i)
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    return bytes;
}

FLAC__StreamEncoderWriteStatus WriteToFile(const FLAC__StreamEncoder*, const FLAC__byte buffer[], size_t bytes,
                                           uint32_t, uint32_t, void* data)
{
    static_cast<std::ofstream*>(data)->write(reinterpret_cast<const char*>(buffer), std::streamsize(bytes));
    return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
}

// A silent 16-bit FLAC file; with announced set, its header gives the length.
void WriteSilentFlac(const std::string& path, int32_t seconds, uint32_t channels, bool announced)
{
    std::ofstream out(path, std::ios::binary);
    FLAC__StreamEncoder* encoder = FLAC__stream_encoder_new();
    const uint64_t frames = uint64_t(seconds) * Rate;
    FLAC__stream_encoder_set_channels(encoder, channels);
    FLAC__stream_encoder_set_bits_per_sample(encoder, 16);
    FLAC__stream_encoder_set_sample_rate(encoder, Rate);
    FLAC__stream_encoder_set_compression_level(encoder, 0);
    FLAC__stream_encoder_set_total_samples_estimate(encoder, announced ? frames : 0);
    ASSERT_EQ(FLAC__stream_encoder_init_stream(encoder, WriteToFile, nullptr, nullptr, nullptr, &out),
              FLAC__STREAM_ENCODER_INIT_STATUS_OK);
    const std::vector<FLAC__int32> zeros(size_t(65536) * channels, 0);
    for (uint64_t done = 0; done < frames;)
    {
        const uint32_t n = uint32_t(std::min<uint64_t>(65536, frames - done));
        ASSERT_TRUE(FLAC__stream_encoder_process_interleaved(encoder, zeros.data(), n));
        done += n;
    }
    FLAC__stream_encoder_finish(encoder);
    FLAC__stream_encoder_delete(encoder);
}

void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                std::streamsize(bytes.size()));
}

// Loads the file in the child: the failed checks, or empty.
std::string LoadAndCheck(const std::string& path, const std::function<std::string(YSampleBuffer&)>& loaded,
                         const std::function<std::string(const std::string&)>& refused)
{
    YSampleBuffer buffer;
    try
    {
        buffer.LoadFile(YString::FromUtf8(path.c_str()));
    }
    catch (const YException& failure)
    {
        if (!refused)
            return "refused: " + failure.GetMessage().ToUtf8();
        return refused(failure.GetMessage().ToUtf8());
    }
    if (!loaded)
        return "loaded, not refused";
    return loaded(buffer);
}

std::string Expect(bool holds, const std::string& what) { return holds ? std::string() : what + "\n"; }

std::string RefusalNaming(const std::string& path, int64_t samples, const std::string& message)
{
    return Expect(message.find("\"" + path + "\"") != std::string::npos, "the file is not named: " + message) +
           Expect(message.find("decodes to " + std::to_string(samples) + " samples") != std::string::npos,
                  "the decoded size is not named: " + message) +
           Expect(message.find(std::to_string(YSampleBuffer::MaxDecodedSamples) + " samples one file may decode to") !=
                      std::string::npos,
                  "the bound is not named: " + message);
}
} // namespace

TEST(CompressedAudioBounds, ASilentHourIsRefusedBeforeItsSamplesTakeMemory)
{
    TemporaryFolder folder;
    const std::string mp3 = folder.File("hour.mp3");
    WriteBytes(mp3, SilentMp3(3600, true));
    const std::string flac = folder.File("hour.flac");
    WriteSilentFlac(flac, 3600, 2, true);
    ASSERT_LT(std::filesystem::file_size(flac), uint64_t(4 * MiB));

    const int64_t mp3Frames = (int64_t(3600) * Rate + FrameSamples - 1) / FrameSamples * FrameSamples;
    const struct
    {
        const std::string& path;
        int64_t samples;
    } cases[] = {{mp3, 2 * mp3Frames}, {flac, int64_t(2) * 3600 * Rate}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        const ChildOutcome outcome = RunApart(
            [&] {
                return LoadAndCheck(c.path, {}, [&](const std::string& message) {
                    return RefusalNaming(c.path, c.samples, message);
                });
            },
            64 * MiB);
        EXPECT_TRUE(outcome.ended) << (outcome.overCap ? "over its memory" : "not ended in time");
        EXPECT_LT(outcome.peak, 8 * MiB);
        EXPECT_EQ(outcome.report, "");
    }
}

TEST(CompressedAudioBounds, AFileWithinTheBoundLoadsWholeWithAPeakNearItsDecodedSize)
{
    TemporaryFolder folder;
    constexpr int32_t Seconds = 120;
    const std::string mp3 = folder.File("two-minutes.mp3");
    WriteBytes(mp3, SilentMp3(Seconds, false));
    const std::string flac = folder.File("two-minutes.flac");
    WriteSilentFlac(flac, Seconds, 1, true);
    const int64_t mp3Frames = (int64_t(Seconds) * Rate + FrameSamples - 1) / FrameSamples * FrameSamples;
    const struct
    {
        const std::string& path;
        int64_t frames;
    } cases[] = {{mp3, mp3Frames}, {flac, int64_t(Seconds) * Rate}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        const int64_t decodedBytes = c.frames * int64_t(sizeof(float));
        const ChildOutcome outcome = RunApart(
            [&] {
                return LoadAndCheck(
                    c.path,
                    [&](YSampleBuffer& buffer) {
                        float peak = 0;
                        for (int32_t i = 0; i < buffer.GetLength(); ++i)
                            peak = std::max(peak, std::fabs(buffer.GetChannel(0)[i]));
                        return Expect(buffer.GetChannelCount() == 1, "not one channel") +
                               Expect(buffer.GetLength() == c.frames,
                                      "cut to " + std::to_string(buffer.GetLength()) + " frames") +
                               Expect(peak == 0.0f, "not silent");
                    },
                    {});
            },
            4 * decodedBytes);
        EXPECT_TRUE(outcome.ended) << (outcome.overCap ? "over its memory" : "not ended in time");
        EXPECT_EQ(outcome.report, "");
        // The samples themselves, and the decoders' pieces beside them: no second copy.
        EXPECT_LT(outcome.peak, decodedBytes + decodedBytes / 8 + 2 * MiB) << decodedBytes;
        EXPECT_GE(outcome.peak, decodedBytes);
    }
}

// A FLAC stream that does not announce its length is refused where it passes the bound.
TEST(CompressedAudioBounds, AFlacStreamWithoutItsLengthIsRefusedAtTheBound)
{
    TemporaryFolder folder;
    const std::string flac = folder.File("unannounced.flac");
    WriteSilentFlac(flac, 10, 2, false);
    const int64_t saved = YSampleBuffer::MaxDecodedSamples;
    YSampleBuffer::MaxDecodedSamples = int64_t(2) * Rate; // one second of stereo
    const std::string report = LoadAndCheck(flac, {}, [&](const std::string& message) {
        return Expect(message.find("\"" + flac + "\" decodes to ") != std::string::npos, message) +
               Expect(message.find("more than the 88200 samples") != std::string::npos, message);
    });
    YSampleBuffer::MaxDecodedSamples = saved;
    EXPECT_EQ(report, "");
}
