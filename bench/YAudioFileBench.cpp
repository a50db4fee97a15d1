#include "data/YAudioFile.h"
#include "data/YMemoryStream.h"
#include "data/YSampleBuffer.h"

#include <FLAC/stream_decoder.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

// Decode throughput of the readers against the bare work: ten seconds of 44.1 kHz
// stereo, decoded from memory. Items are sample frames.
namespace
{
constexpr int32_t Frames = 441000;

std::vector<uint8_t> MakeWav16()
{
    std::vector<uint8_t> file(44 + size_t(Frames) * 4);
    const uint32_t dataSize = uint32_t(Frames) * 4;
    const uint32_t riffSize = 36 + dataSize;
    uint8_t* p = file.data();
    std::memcpy(p, "RIFF", 4), std::memcpy(p + 4, &riffSize, 4), std::memcpy(p + 8, "WAVEfmt ", 8);
    const uint32_t fmtSize = 16, rate = 44100, byteRate = 44100 * 4;
    const uint16_t tag = 1, channels = 2, align = 4, bits = 16;
    std::memcpy(p + 16, &fmtSize, 4), std::memcpy(p + 20, &tag, 2), std::memcpy(p + 22, &channels, 2);
    std::memcpy(p + 24, &rate, 4), std::memcpy(p + 28, &byteRate, 4), std::memcpy(p + 32, &align, 2);
    std::memcpy(p + 34, &bits, 2), std::memcpy(p + 36, "data", 4), std::memcpy(p + 40, &dataSize, 4);
    for (int32_t i = 0; i < Frames * 2; ++i)
    {
        const int16_t s = int16_t(20000 * std::sin(i * 0.01));
        std::memcpy(p + 44 + 2 * i, &s, 2);
    }
    return file;
}

std::vector<uint8_t> MakeFlac16()
{
    YSampleBuffer buffer;
    buffer.SetSourceBits(16);
    buffer.SetSampleRate(44100.0);
    buffer.Allocate(2, Frames);
    for (int32_t c = 0; c < 2; ++c)
        for (int32_t i = 0; i < Frames; ++i)
            buffer.GetChannel(c)[i] = float(0.6 * std::sin(i * 0.01 + c));
    YMemoryStream stream;
    SaveFLAC(buffer, stream);
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetSize());
}

const std::vector<uint8_t>& Wav16()
{
    static const std::vector<uint8_t> file = MakeWav16();
    return file;
}

const std::vector<uint8_t>& Flac16()
{
    static const std::vector<uint8_t> file = MakeFlac16();
    return file;
}
}

static void WavReadWAV(benchmark::State& state)
{
    YSampleBuffer buffer;
    for (auto _ : state)
    {
        YMemoryStream stream;
        stream.AttachBuffer(Wav16().data(), int64_t(Wav16().size()));
        buffer.ReadWAV(stream);
        benchmark::DoNotOptimize(buffer.GetChannel(1)[Frames - 1]);
    }
    state.SetItemsProcessed(state.iterations() * Frames);
}
BENCHMARK(WavReadWAV)->Unit(benchmark::kMillisecond);

// The floor: copy the data chunk out and convert it in one plain loop.
static void WavPlainReadLoop(benchmark::State& state)
{
    std::vector<uint8_t> raw(size_t(Frames) * 4);
    std::vector<float> left(Frames), right(Frames);
    for (auto _ : state)
    {
        std::memcpy(raw.data(), Wav16().data() + 44, raw.size());
        const int16_t* s = reinterpret_cast<const int16_t*>(raw.data());
        for (int32_t i = 0; i < Frames; ++i)
        {
            left[size_t(i)] = s[2 * i] * (1.0f / 32767.0f);
            right[size_t(i)] = s[2 * i + 1] * (1.0f / 32767.0f);
        }
        benchmark::DoNotOptimize(right[Frames - 1]);
    }
    state.SetItemsProcessed(state.iterations() * Frames);
}
BENCHMARK(WavPlainReadLoop)->Unit(benchmark::kMillisecond);

static void FlacLoadFLAC(benchmark::State& state)
{
    YSampleBuffer buffer;
    for (auto _ : state)
    {
        YMemoryStream stream;
        stream.AttachBuffer(Flac16().data(), int64_t(Flac16().size()));
        LoadFLAC(buffer, stream, INT32_MAX);
        benchmark::DoNotOptimize(buffer.GetChannel(1)[Frames - 1]);
    }
    state.SetItemsProcessed(state.iterations() * Frames);
}
BENCHMARK(FlacLoadFLAC)->Unit(benchmark::kMillisecond);

// The floor: libFLAC alone, decoding from memory into preallocated float arrays.
namespace
{
struct BareFlac
{
    const uint8_t* data;
    size_t size;
    size_t position = 0;
    std::vector<float> channels[2];
    size_t written = 0;
};

FLAC__StreamDecoderReadStatus BareRead(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes, void* data)
{
    auto* bare = static_cast<BareFlac*>(data);
    const size_t n = std::min(*bytes, bare->size - bare->position);
    std::memcpy(buffer, bare->data + bare->position, n);
    bare->position += n;
    *bytes = n;
    return n ? FLAC__STREAM_DECODER_READ_STATUS_CONTINUE : FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
}

FLAC__StreamDecoderWriteStatus BareWrite(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                         const FLAC__int32* const buffer[], void* data)
{
    auto* bare = static_cast<BareFlac*>(data);
    for (unsigned c = 0; c < 2; ++c)
        for (unsigned i = 0; i < frame->header.blocksize; ++i)
            bare->channels[c][bare->written + i] = buffer[c][i] * (1.0f / 32768.0f);
    bare->written += frame->header.blocksize;
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void BareError(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*)
{
}
}

static void FlacBareLibFlac(benchmark::State& state)
{
    BareFlac bare{Flac16().data(), Flac16().size(), 0, {}, 0};
    bare.channels[0].resize(Frames);
    bare.channels[1].resize(Frames);
    for (auto _ : state)
    {
        bare.position = bare.written = 0;
        FLAC__StreamDecoder* decoder = FLAC__stream_decoder_new();
        FLAC__stream_decoder_set_md5_checking(decoder, true);
        FLAC__stream_decoder_init_stream(decoder, BareRead, nullptr, nullptr, nullptr, nullptr, BareWrite, nullptr,
                                         BareError, &bare);
        FLAC__stream_decoder_process_until_end_of_stream(decoder);
        FLAC__stream_decoder_delete(decoder);
        benchmark::DoNotOptimize(bare.channels[1][Frames - 1]);
    }
    state.SetItemsProcessed(state.iterations() * Frames);
}
BENCHMARK(FlacBareLibFlac)->Unit(benchmark::kMillisecond);
