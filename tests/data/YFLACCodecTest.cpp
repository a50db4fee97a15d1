/*
 * Tests LoadFLAC and SaveFLAC with libFLAC on the other side, so that an error made alike in
 * loading and saving cannot cancel itself out. EncodeWithLibFlac makes streams for the loader,
 * DecodeWithLibFlac reads the saver's output back as integers, and LoadFlacBytes and SaveToBytes
 * put memory streams around the two functions under test. FlacFailure and LoadReporting turn a
 * thrown YException into text, with "" for success. The later tests edit the bytes of an intact
 * stream, which ties them to the exact layout of FLAC metadata and frames.
 */
#include "AudioTestFiles.h"

#include "core/YException.h"
#include "data/YAudioFile.h"
#include "data/YMemoryStream.h"
#include "data/YSampleBuffer.h"

#include <FLAC/stream_decoder.h>
#include <FLAC/stream_encoder.h>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double Pi = 3.14159265358979323846;

FLAC__StreamEncoderWriteStatus CollectBytes(const FLAC__StreamEncoder*, const FLAC__byte buffer[], size_t bytes,
                                            uint32_t, uint32_t, void* data)
{
    // libFLAC hands back the client pointer given at init, here the Bytes that collect the stream.
    Append(*static_cast<Bytes*>(data), buffer, bytes);
    return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
}

// Encodes integer samples with libFLAC at any width and rate (interleaved channels).
Bytes EncodeWithLibFlac(const std::vector<FLAC__int32>& samples, uint32_t channels, uint32_t bits, uint32_t rate)
{
    Bytes out;
    FLAC__StreamEncoder* encoder = FLAC__stream_encoder_new();
    // The settings have to come before init_stream; libFLAC refuses them on an initialised
    // encoder.
    FLAC__stream_encoder_set_channels(encoder, channels);
    FLAC__stream_encoder_set_bits_per_sample(encoder, bits);
    FLAC__stream_encoder_set_sample_rate(encoder, rate);
    // Without a seek callback the encoder cannot return to STREAMINFO after encoding, so these
    // streams announce neither their length nor an MD5 signature. A loader learns the length from
    // the frames alone.
    EXPECT_EQ(FLAC__stream_encoder_init_stream(encoder, CollectBytes, nullptr, nullptr, nullptr, &out),
              FLAC__STREAM_ENCODER_INIT_STATUS_OK);
    // The count is per channel, hence the division.
    FLAC__stream_encoder_process_interleaved(encoder, samples.data(), uint32_t(samples.size() / channels));
    // Finishing writes out the last, partly filled block through CollectBytes, so the bytes are
    // complete only after it.
    FLAC__stream_encoder_finish(encoder);
    FLAC__stream_encoder_delete(encoder);
    return out;
}

void LoadFlacBytes(YSampleBuffer& buffer, const Bytes& bytes, int32_t limit = INT32_MAX)
{
    // The limit bounds the length that a load may reach; the default leaves it open.
    YMemoryStream stream;
    stream.AttachBuffer(bytes.data(), int64_t(bytes.size()));
    LoadFLAC(buffer, stream, limit);
}

std::string FlacFailure(const Bytes& bytes, int32_t limit = INT32_MAX)
{
    YSampleBuffer buffer;
    try
    {
        // An exception of another type is not caught here and fails the test.
        LoadFlacBytes(buffer, bytes, limit);
        return "";
    }
    catch (const YException& e)
    {
        return e.GetMessage().ToUtf8();
    }
}

// The integer samples of a FLAC stream as libFLAC decodes them, channel after channel.
struct DecodedInts
{
    const Bytes* input = nullptr;
    // How many input bytes libFLAC has been given so far.
    size_t position = 0;
    std::vector<std::vector<FLAC__int32>> channels;
};

std::vector<std::vector<FLAC__int32>> DecodeWithLibFlac(const Bytes& bytes)
{
    DecodedInts state;
    state.input = &bytes;
    // The lambdas capture nothing, which lets them convert to the C function pointers libFLAC
    // expects; the state travels through the client pointer.
    auto read = [](const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* count, void* data) {
        auto* s = static_cast<DecodedInts*>(data);
        *count = std::min(*count, s->input->size() - s->position);
        // On entry the count is the room in libFLAC's buffer, on return the number of bytes
        // supplied. It reaches 0 when the input is used up, and that has to be reported as the end
        // of the stream.
        std::memcpy(buffer, s->input->data() + s->position, *count);
        s->position += *count;
        return *count ? FLAC__STREAM_DECODER_READ_STATUS_CONTINUE : FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
    };
    auto write = [](const FLAC__StreamDecoder*, const FLAC__Frame* frame, const FLAC__int32* const buffer[],
                    void* data) {
        auto* s = static_cast<DecodedInts*>(data);
        // The first frame creates the channels; later frames with the same channel count leave the
        // collected samples alone.
        s->channels.resize(frame->header.channels);
        for (uint32_t c = 0; c < frame->header.channels; ++c)
            s->channels[c].insert(s->channels[c].end(), buffer[c], buffer[c] + frame->header.blocksize);
        return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
    };
    // Any decoding error fails the test, so the saver's output has to be a flawless stream.
    auto error = [](const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) { ADD_FAILURE(); };
    FLAC__StreamDecoder* decoder = FLAC__stream_decoder_new();
    EXPECT_EQ(FLAC__stream_decoder_init_stream(decoder, read, nullptr, nullptr, nullptr, nullptr, write, nullptr, error,
                                               &state),
              FLAC__STREAM_DECODER_INIT_STATUS_OK);
    EXPECT_TRUE(FLAC__stream_decoder_process_until_end_of_stream(decoder));
    FLAC__stream_decoder_finish(decoder);
    FLAC__stream_decoder_delete(decoder);
    return state.channels;
}

Bytes SaveToBytes(const YSampleBuffer& buffer)
{
    YMemoryStream stream;
    SaveFLAC(buffer, stream);
    // The bytes are copied out because the stream ends with this function.
    return Bytes(stream.GetData(), stream.GetData() + stream.GetSize());
}
}

TEST(LoadFLAC, EveryWidthIsScaledToFullRange)
{
    for (uint32_t bits : {8u, 12u, 16u, 20u, 24u})
    {
        // The highest sample of the width: 127 for 8 bits, 8388607 for 24.
        const int32_t top = (1 << (bits - 1)) - 1;
        std::vector<FLAC__int32> samples;
        for (int n = 0; n < 3000; ++n)
            samples.push_back(FLAC__int32(std::lround(0.5 * top * std::sin(2 * Pi * n / 50.0))));
        // The two extremes replace the start of the sine, which is why the comparison with the
        // sine begins at sample 2.
        samples[0] = top;
        samples[1] = -top - 1;
        YSampleBuffer buffer;
        LoadFlacBytes(buffer, EncodeWithLibFlac(samples, 1, bits, 44100));
        ASSERT_EQ(buffer.GetLength(), 3000) << bits;
        EXPECT_EQ(buffer.GetSourceBits(), int32_t(bits));
        EXPECT_NEAR(buffer.GetChannel(0)[0], 1.0f, 1.0 / top) << bits;
        // Divided by top, the lowest sample lies one step below -1, at 8 bits -128 / 127 = -1.008,
        // so the tolerance is one step.
        EXPECT_NEAR(buffer.GetChannel(0)[1], -1.0f, 1.0 / top) << bits;
        // A stride of 17 shares no factor with the period of 50, so the checks reach every phase
        // of the sine.
        for (int n = 2; n < 3000; n += 17)
            EXPECT_NEAR(buffer.GetChannel(0)[n], 0.5 * std::sin(2 * Pi * n / 50.0), 2.0 / top) << bits << " " << n;
    }
}

TEST(LoadFLAC, SixteenBitStereoValues)
{
    YSampleBuffer buffer;
    // Interleaved pairs: the left channel is 32767, 0 and the right one -5, 16384. Full scale is
    // 32767, so 16384 does not load as exactly 0.5.
    LoadFlacBytes(buffer, EncodeWithLibFlac({32767, -5, 0, 16384}, 2, 16, 44100));
    ASSERT_EQ(buffer.GetChannelCount(), 2);
    EXPECT_EQ(buffer.GetSampleRate(), 44100.0);
    EXPECT_EQ(buffer.GetChannel(0)[0], 1.0f);
    EXPECT_EQ(buffer.GetChannel(1)[1], float(16384.0 / 32767.0));
}

TEST(LoadFLAC, RefusesWhatItCannotUse)
{
    // 9,000 samples of the same value 7. A limit of 8,192 is too small for them, 9,001 is enough.
    const std::vector<FLAC__int32> ramp(9000, 7);
    EXPECT_EQ(FlacFailure(EncodeWithLibFlac(ramp, 1, 16, 44100), 8192), "Could not load FLAC file.");
    EXPECT_EQ(FlacFailure(EncodeWithLibFlac(ramp, 1, 16, 44100), 9001), "");
    EXPECT_EQ(FlacFailure(Bytes(100, 0x55)), "Could not load FLAC file.");
    EXPECT_EQ(FlacFailure(Bytes{}), "Could not load FLAC file.");
    // Without STREAMINFO: the frames that follow "fLaC" cannot be placed.
    Bytes noInfo = EncodeWithLibFlac(ramp, 1, 16, 44100);
    // STREAMINFO follows the 4-byte mark with a 4-byte block header and 34 bytes of content, so
    // bytes 4 to 41 go.
    noInfo.erase(noInfo.begin() + 4, noInfo.begin() + 4 + 4 + 34);
    EXPECT_EQ(FlacFailure(noInfo), "Could not load FLAC file.");
}

TEST(LoadFLAC, FailedLoadLeavesTheBufferAndSameShapeReusesIt)
{
    YSampleBuffer buffer;
    // The same shape and rate as the stream loaded below, so that load can write into the existing
    // storage and pointers from GetChannel stay valid.
    buffer.Allocate(1, 4);
    buffer.SetSampleRate(44100.0);
    float* before = buffer.GetChannel(0);
    EXPECT_THROW(LoadFlacBytes(buffer, Bytes(10, 1)), YException);
    EXPECT_EQ(buffer.GetLength(), 4);
    LoadFlacBytes(buffer, EncodeWithLibFlac({1000, 2000, 3000, 4000}, 1, 16, 44100));
    EXPECT_EQ(buffer.GetChannel(0), before);
    EXPECT_EQ(buffer.GetChannel(0)[3], float(4000.0 / 32767.0));
}

TEST(SaveFLAC, SixteenBitFactorsAndClipping)
{
    YSampleBuffer buffer;
    // The source width picks the width of the saved stream, here 16 bits.
    buffer.SetSourceBits(16);
    buffer.SetSampleRate(44100.0);
    buffer.Allocate(1, 6);
    const float values[6] = {1.0f, -1.0f, 0.99999f, 1.5f, -7.0f, NAN};
    for (int i = 0; i < 6; ++i)
        buffer.GetChannel(0)[i] = values[i];
    YSampleBuffer loaded;
    LoadFlacBytes(loaded, SaveToBytes(buffer));
    ASSERT_EQ(loaded.GetLength(), 6);
    EXPECT_EQ(loaded.GetSourceBits(), 16);
    // The factor is 32767 in both directions, so -1.0 gives -32767, and -32768 is reached only by
    // clipping, as with -7.0. 0.99999 gives 32766.67 and rounds up. NaN becomes silence.
    const int32_t expected[6] = {32767, -32767, 32767, 32767, -32768, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(loaded.GetChannel(0)[i], float(expected[i] / 32767.0)) << i;
}

TEST(SaveFLAC, TwentyFourBitRoundTripAndEmptyBuffers)
{
    YSampleBuffer buffer;
    // A 32-bit source is saved with 24 bits, as the loaded buffer shows.
    buffer.SetSourceBits(32);
    buffer.SetSampleRate(48000.0);
    buffer.Allocate(2, 10000);
    for (int n = 0; n < 10000; ++n)
    {
        buffer.GetChannel(0)[n] = float(0.9 * std::sin(2 * Pi * n / 100.0));
        buffer.GetChannel(1)[n] = float(-0.3 * std::cos(2 * Pi * n / 30.0));
    }
    YSampleBuffer loaded;
    LoadFlacBytes(loaded, SaveToBytes(buffer));
    ASSERT_EQ(loaded.GetChannelCount(), 2);
    ASSERT_EQ(loaded.GetLength(), 10000);
    EXPECT_EQ(loaded.GetSourceBits(), 24);
    EXPECT_EQ(loaded.GetSampleRate(), 48000.0);
    for (int c = 0; c < 2; ++c)
        for (int n = 0; n < 10000; n += 97)
            EXPECT_NEAR(loaded.GetChannel(c)[n], buffer.GetChannel(c)[n], 0.51 / 8388607.0);

    // A buffer without samples still gives a stream that starts with the FLAC mark.
    YSampleBuffer empty;
    empty.Allocate(1, 0);
    const Bytes bytes = SaveToBytes(empty);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "fLaC");
}

TEST(SaveFLAC, RefusedSettingsNameTheStatus)
{
    YSampleBuffer nine;
    // FLAC carries at most eight channels, so libFLAC refuses nine at init. The status name
    // follows the message without a space.
    nine.Allocate(9, 10);
    YMemoryStream stream;
    try
    {
        SaveFLAC(nine, stream);
        ADD_FAILURE();
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage().ToUtf8(),
                  "Error initializing FLAC encoder.FLAC__STREAM_ENCODER_INIT_STATUS_INVALID_NUMBER_OF_CHANNELS");
    }
}

// WAV in, FLAC out: the integers of a 16- or 24-bit file reach the FLAC stream unchanged,
// full-scale extremes included.
TEST(SaveFLAC, IntegerSourcesRoundTripBitExact)
{
    for (int bits : {16, 24})
    {
        const int32_t top = (1 << (bits - 1)) - 1;
        std::vector<int32_t> samples = {top, -top - 1, 0, 1, -1, top - 1, -top};
        // A fixed seed gives the same samples on each run.
        uint32_t seed = 12345;
        while (samples.size() < 6000)
        {
            seed = seed * 1664525u + 1013904223u;
            // The shift leaves 24 bits, so the value is not negative before the remainder brings
            // it into 0 to top; the seed's lowest bit then picks the sign.
            samples.push_back(int32_t(seed >> 8) % (top + 1) * ((seed & 1) ? 1 : -1));
        }
        Bytes data;
        for (int32_t v : samples)
            AppendLittle(data, uint32_t(v), bits / 8);
        YMemoryStream wav;
        // Kept in a variable of its own because the stream is given a pointer into it.
        const Bytes file = SimpleWav(1, 2, 48000, uint16_t(bits), data);
        wav.AttachBuffer(file.data(), int64_t(file.size()));
        YSampleBuffer buffer;
        buffer.ReadWAV(wav);
        // Decoded by libFLAC rather than LoadFLAC, so integers are compared with integers and no
        // second scaling can hide a lost step. The extreme -top - 1 passes through a float
        // slightly below -1 and must not be cut to -top.
        const auto decoded = DecodeWithLibFlac(SaveToBytes(buffer));
        ASSERT_EQ(decoded.size(), 2u) << bits;
        for (size_t i = 0; i < samples.size(); ++i)
            ASSERT_EQ(decoded[i % 2][i / 2], samples[i]) << bits << " bits, sample " << i;
    }
}

namespace
{
// The fixture was made by flac from a 300 Hz sine of amplitude 0.6, one second at 8 kHz,
// 16 bits, in frames of 1,152 samples; frame 2 starts at byte 2300, frame 3 at 3414.
constexpr size_t Frame2Offset = 2300;
constexpr size_t Frame3Offset = 3414;
// The 4-byte mark, the 4-byte block header and the 18 bytes of STREAMINFO that precede the
// signature.
constexpr size_t MD5Offset = 26;

// Loads the bytes; returns the failure message, or "" when the load succeeds.
std::string LoadReporting(YSampleBuffer& buffer, const Bytes& bytes)
{
    // Unlike FlacFailure this fills the caller's buffer, so what a load left there can be examined
    // after it threw.
    try
    {
        LoadFlacBytes(buffer, bytes);
        return "";
    }
    catch (const YException& e)
    {
        return e.GetMessage().ToUtf8();
    }
}
}

TEST(LoadFLAC, EightKilohertzFileLoadsAsAnIntegerSource)
{
    YSampleBuffer buffer;
    // Set beforehand to show that loading clears it.
    buffer.SetFloatSource(true);
    EXPECT_EQ(LoadReporting(buffer, ReadFileBytes(TestDataPath("sine300_8k.flac"))), "");
    EXPECT_EQ(buffer.GetSampleRate(), 8000.0);
    EXPECT_EQ(buffer.GetLength(), 8000);
    EXPECT_EQ(buffer.GetSourceBits(), 16);
    EXPECT_FALSE(buffer.IsFloatSource());
    float peak = 0;
    for (int32_t i = 0; i < buffer.GetLength(); ++i)
        peak = std::max(peak, std::fabs(buffer.GetChannel(0)[i]));
    EXPECT_NEAR(peak, 0.6f, 0.01f);
}

// Damage is reported, and the samples that did decode stay at their own positions with
// silence where frames were lost.
TEST(LoadFLAC, DamageIsReportedAndFramesKeepTheirPlaces)
{
    const Bytes intact = ReadFileBytes(TestDataPath("sine300_8k.flac"));
    // The undamaged load supplies the expected value of each sample that survives the damage.
    YSampleBuffer reference;
    LoadFlacBytes(reference, intact);
    // With this kind of failure LoadFLAC throws although it has filled the buffer. Input it cannot
    // use at all gives "Could not load FLAC file." instead.
    const std::string prefix = "Invalid file contents. ";

    Bytes lostFrame = intact;
    lostFrame[Frame2Offset] = 0; // frame 2 loses its sync code
    // Frames 0 to 2 remain, 3 × 1,152 = 3,456 samples.
    Bytes cutShort(intact.begin(), intact.begin() + std::ptrdiff_t(Frame3Offset));
    Bytes wrongSignature = intact;
    // One flipped bit inside the signature; the audio is untouched, so all 8,000 samples must
    // still match.
    wrongSignature[MD5Offset + 5] ^= 0x40;
    const struct
    {
        const Bytes* Input;
        const char* Message;
        // Silence covers SilentFrom up to but not including SilentTo; equal values mean none.
        // Losing frames 2 and 3 silences 2 × 1,152 = 2304 to 4 × 1,152 = 4608.
        int32_t Length, SilentFrom, SilentTo;
    } cases[] = {
        // Without frame 2's sync libFLAC finds its way back only at frame 4.
        {&lostFrame, "Damaged FLAC frames were replaced by silence.", 8000, 2304, 4608},
        {&cutShort, "The FLAC stream holds fewer samples than its header announces.", 3456, 0, 0},
        {&wrongSignature, "The FLAC samples do not match the stream's MD5 signature.", 8000, 0, 0},
    };
    for (const auto& c : cases)
    {
        YSampleBuffer buffer;
        EXPECT_EQ(LoadReporting(buffer, *c.Input), prefix + c.Message);
        ASSERT_EQ(buffer.GetLength(), c.Length) << c.Message;
        for (int32_t i = 0; i < c.Length; ++i)
        {
            const float expected = i >= c.SilentFrom && i < c.SilentTo ? 0.0f : reference.GetChannel(0)[i];
            ASSERT_EQ(buffer.GetChannel(0)[i], expected) << c.Message << " " << i;
        }
    }
    // Cut right after its header, a file holds no sample at all.
    YSampleBuffer buffer;
    EXPECT_EQ(LoadReporting(buffer, Bytes(intact.begin(), intact.begin() + 86)),
              prefix + "The FLAC stream holds fewer samples than its header announces.");
}

// A frame whose sample number lies far beyond anything the file's bytes could encode is
// refused instead of making room for the gap.
TEST(LoadFLAC, FrameFarBeyondTheDataIsRefused)
{
    // One frame of 4,096 equal samples: a constant subframe of a few bytes.
    Bytes bytes = EncodeWithLibFlac(std::vector<FLAC__int32>(4096, 5), 1, 16, 44100);
    // The control: the stream loads before it is edited.
    EXPECT_EQ(FlacFailure(bytes), "");
    size_t frame = 4; // past the metadata blocks, each with its last-block flag and size
    for (bool last = false; !last;)
    {
        last = (bytes[frame] & 0x80) != 0;
        // The size is 24 bits, high byte first, and leaves out the block's own 4-byte header:
        // STREAMINFO with 34 bytes moves the position by 38.
        frame += 4 + (size_t(bytes[frame + 1]) << 16 | size_t(bytes[frame + 2]) << 8 | bytes[frame + 3]);
    }
    // The frame's number (byte 4 of its header, UTF-8 coded) becomes 1000, which places
    // it at sample 4,096,000 of a file of some 60 bytes; both checksums are renewed.
    ASSERT_EQ(bytes[frame + 4], 0);
    // The third header byte holds the block size code in its upper half and the sample rate code
    // in its lower half. Some codes put extra bytes before the checksum.
    const uint8_t blockCode = bytes[frame + 2] >> 4, rateCode = bytes[frame + 2] & 15;
    // 1000 is 15 × 64 + 40, so its two UTF-8 bytes are 0xC0 + 15 = 0xCF and 0x80 + 40 = 0xA8. The
    // old number 0 took one byte, so the header grows by one.
    bytes[frame + 4] = 0xCF;
    bytes.insert(bytes.begin() + std::ptrdiff_t(frame + 5), 0xA8);
    // Four fixed bytes and the two of the number come first. Then code 6 or 7 adds one or two
    // bytes of block size, and codes 12 to 14 one or two of sample rate.
    const size_t crc8At = frame + 6 + (blockCode == 6 ? 1 : blockCode == 7 ? 2 : 0) +
                          (rateCode == 12 ? 1 : rateCode >= 13 && rateCode <= 14 ? 2 : 0);
    uint8_t crc8 = 0;
    for (size_t i = frame; i < crc8At; ++i)
    {
        // CRC-8 with polynomial 0x07, started at 0, over the header up to the checksum byte.
        crc8 ^= bytes[i];
        for (int b = 0; b < 8; ++b)
            crc8 = uint8_t(crc8 & 0x80 ? crc8 << 1 ^ 0x07 : crc8 << 1);
    }
    // Has to be stored before the CRC-16 is computed, because that one covers this byte too.
    bytes[crc8At] = crc8;
    uint16_t crc16 = 0;
    // Covers the whole frame except its last two bytes, which hold this checksum, high byte first.
    // The frame must be the last thing in the stream, as it is with a single block.
    for (size_t i = frame; i + 2 < bytes.size(); ++i)
    {
        crc16 ^= uint16_t(bytes[i] << 8);
        for (int b = 0; b < 8; ++b)
            crc16 = uint16_t(crc16 & 0x8000 ? crc16 << 1 ^ 0x8005 : crc16 << 1);
    }
    bytes[bytes.size() - 2] = uint8_t(crc16 >> 8);
    bytes[bytes.size() - 1] = uint8_t(crc16);
    // Confirms the premise that the file is tiny compared with the position its frame claims.
    ASSERT_LT(bytes.size(), 100u);
    // Both checksums are valid, so the refusal comes from the frame's position and not from
    // damage.
    EXPECT_EQ(FlacFailure(bytes), "Could not load FLAC file.");
}
