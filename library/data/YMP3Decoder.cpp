#include "core/YException.h"
#include "data/YAudioFile.h"
#include "data/YBoundedStream.h"
#include "data/YSampleBuffer.h"
#include "data/YStream.h"

#include <mad.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <vector>

namespace
{
// The most bytes of MP3 data read: the samples one file may decode to, at the densest
// MPEG rate (2.5 bytes a sample, 160 kbit/s at 8 kHz), with room for tags. More bytes
// cannot decode to samples that are kept, yet would hold the decoder searching for frames.
constexpr int64_t MaxMP3Bytes = int64_t(512) << 20;
// The input reaches the decoder in pieces of this size, after what it left of the last one.
constexpr int64_t PieceSize = 65536;

// The delay of libmad's synthesis filter bank: decoded sample n + 529 is source sample n.
constexpr int32_t DecoderDelay = 529;

// What the first frame of an encoder's "Xing"/"Info" header says about the stream.
struct MP3StreamInfo
{
    bool found = false;       // the first frame was the info frame (it holds no audio)
    int64_t frames = -1;      // audio frames announced, -1 when not given
    int32_t encoderDelay = -1; // samples the encoder put before the audio, -1 when not given
    int32_t padding = 0;      // samples the encoder appended after the audio
};

// The input handed to libmad piece by piece, after what it left of the last piece.
struct MP3Input
{
    YStream* stream = nullptr;
    std::vector<unsigned char> piece = std::vector<unsigned char>(size_t(2 * PieceSize + MAD_BUFFER_GUARD));
    bool ended = false; // the last piece, with the guard after it, was handed over

    // Hands the stream the bytes of the frame it has not finished, then the next piece; at
    // the input's end zero bytes follow, since libmad finishes the last frame only then.
    // False once everything was handed over. Read failures pass on.
    bool Feed(mad_stream& decoder)
    {
        if (ended)
            return false;
        // No frame is longer than a piece: beyond that the decoder keeps garbage it skips anyway.
        const size_t kept =
            decoder.next_frame ? std::min(size_t(decoder.bufend - decoder.next_frame), size_t(PieceSize)) : 0;
        if (kept > 0)
            std::memmove(piece.data(), decoder.bufend - kept, kept);
        const int64_t got = stream->Read(piece.data() + kept, PieceSize);
        size_t length = kept + size_t(got);
        if (got < 1)
        {
            std::memset(piece.data() + length, 0, MAD_BUFFER_GUARD);
            length += MAD_BUFFER_GUARD;
            ended = true;
        }
        mad_stream_buffer(&decoder, piece.data(), length);
        return true;
    }
};

// What the frame headers of a stream announce: the samples a channel decodes to at most,
// the most channels a frame has, and the rate of the first frame.
struct MP3Extent
{
    int64_t frames = 0;
    int32_t channels = 0;
    int32_t sampleRate = 0;
};

// Walks the frame headers alone (no synthesis, nothing kept), so that the decoded size is
// known before any sample memory is taken.
MP3Extent ScanFrameHeaders(YStream& stream)
{
    MP3Input input;
    input.stream = &stream;
    mad_stream decoder;
    mad_header header;
    mad_stream_init(&decoder);
    mad_header_init(&header);
    MP3Extent extent;
    try
    {
        while (input.Feed(decoder))
            for (;;)
            {
                if (mad_header_decode(&header, &decoder) != 0)
                {
                    if (MAD_RECOVERABLE(decoder.error))
                        continue; // lost sync or a damaged header: the next frame is looked for
                    break;        // the piece is used up
                }
                extent.frames += 32 * MAD_NSBSAMPLES(&header);
                extent.channels = std::max<int32_t>(extent.channels, MAD_NCHANNELS(&header));
                if (extent.sampleRate == 0)
                    extent.sampleRate = int32_t(header.samplerate);
            }
    }
    catch (...)
    {
        mad_header_finish(&header);
        mad_stream_finish(&decoder);
        throw;
    }
    mad_header_finish(&header);
    mad_stream_finish(&decoder);
    return extent;
}

// One decode: the input, the buffer the samples go to and what the frames said.
struct MP3Decoding
{
    MP3Input input;
    std::exception_ptr failure; // of the input, thrown once the decoder stopped
    YSampleBuffer* buffer = nullptr;
    int64_t capacity = 0;       // samples a channel of the buffer holds
    int64_t decoded = 0;        // samples a channel received
    bool overran = false;       // a frame would have gone past the counted samples
    int32_t sampleRate = 0;
    int64_t framesSeen = 0;  // frames the filter has met, the info frame included
    int64_t audioFrames = 0; // frames that reached the output
    MP3StreamInfo info;
};

uint32_t Big32(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Reads the "Xing"/"Info" header of a Layer III frame and the LAME extension after it,
// whose bytes 21 to 23 hold the encoder delay and the padding (12 bits each).
MP3StreamInfo ReadInfoFrame(const mad_stream& stream, const mad_header& header)
{
    MP3StreamInfo info;
    if (header.layer != MAD_LAYER_III || !stream.this_frame || !stream.next_frame)
        return info;
    const bool mpeg1 = (header.flags & MAD_FLAG_LSF_EXT) == 0;
    const bool mono = header.mode == MAD_MODE_SINGLE_CHANNEL;
    const int32_t sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 21);
    const unsigned char* p = stream.this_frame + 4 + ((header.flags & MAD_FLAG_PROTECTION) ? 2 : 0) + sideInfo;
    const unsigned char* end = stream.next_frame;
    if (end - p < 8 || (std::memcmp(p, "Xing", 4) != 0 && std::memcmp(p, "Info", 4) != 0))
        return info;
    info.found = true;
    const uint32_t fields = Big32(p + 4);
    p += 8;
    const int32_t sizes[4] = {4, 4, 100, 4}; // frames, bytes, seek table, quality
    for (int32_t i = 0; i < 4; ++i)
    {
        if ((fields & (1u << i)) == 0)
            continue;
        if (end - p < sizes[i])
            return info;
        if (i == 0)
            info.frames = Big32(p);
        p += sizes[i];
    }
    if (end - p >= 24 && (std::memcmp(p, "LAME", 4) == 0 || std::memcmp(p, "Lavc", 4) == 0 ||
                          std::memcmp(p, "Lavf", 4) == 0))
    {
        info.encoderDelay = p[21] << 4 | p[22] >> 4;
        info.padding = (p[22] & 0x0F) << 8 | p[23];
    }
    return info;
}

// The first frame may be an encoder's info frame: it is read, and not played.
mad_flow FilterCallback(void* data, const mad_stream* stream, mad_frame* frame)
{
    auto* state = static_cast<MP3Decoding*>(data);
    if (state->framesSeen++ > 0)
        return MAD_FLOW_CONTINUE;
    state->info = ReadInfoFrame(*stream, frame->header);
    return state->info.found ? MAD_FLOW_IGNORE : MAD_FLOW_CONTINUE;
}

mad_flow InputCallback(void* data, mad_stream* stream)
{
    auto* state = static_cast<MP3Decoding*>(data);
    try
    {
        return state->input.Feed(*stream) ? MAD_FLOW_CONTINUE : MAD_FLOW_STOP;
    }
    catch (...)
    {
        // No exception may cross libmad's frames.
        state->failure = std::current_exception();
        return MAD_FLOW_STOP;
    }
}

float ConvertSample(mad_fixed_t s)
{
    const float value = float(double(s) * (1.0 / double(1L << MAD_F_FRACBITS)));
    return std::clamp(value, -1.0f, 1.0f);
}

// Each frame goes straight into the buffer; a mono frame of a stream that has stereo
// frames plays on both channels.
mad_flow OutputCallback(void* data, const mad_header*, mad_pcm* pcm)
{
    auto* state = static_cast<MP3Decoding*>(data);
    if (pcm->channels == 0)
        return MAD_FLOW_CONTINUE;
    if (state->decoded + pcm->length > state->capacity)
    {
        state->overran = true;
        return MAD_FLOW_STOP;
    }
    state->sampleRate = int32_t(pcm->samplerate);
    ++state->audioFrames;
    for (int32_t c = 0; c < state->buffer->GetChannelCount(); ++c)
    {
        const mad_fixed_t* in = pcm->samples[std::min<int32_t>(c, pcm->channels - 1)];
        float* out = state->buffer->GetChannel(c) + state->decoded;
        for (unsigned i = 0; i < pcm->length; ++i)
            out[i] = ConvertSample(in[i]);
    }
    state->decoded += pcm->length;
    return MAD_FLOW_CONTINUE;
}

mad_flow ErrorCallback(void*, mad_stream*, mad_frame*)
{
    return MAD_FLOW_CONTINUE; // damaged frames are skipped
}

// The stretch of the decoded samples that is the encoded audio: the encoder's delay and
// the decoder's are dropped at the start and, when the frame count is the announced one,
// the padding at the end.
void TrimToEncodedAudio(const MP3Decoding& state, size_t decoded, size_t& first, size_t& count)
{
    first = 0;
    count = decoded;
    if (state.info.encoderDelay < 0)
        return;
    first = std::min(decoded, size_t(state.info.encoderDelay + DecoderDelay));
    count = decoded - first;
    if (state.info.frames == state.audioFrames && state.audioFrames > 0)
    {
        const int64_t samplesPerFrame = int64_t(decoded) / state.audioFrames;
        const int64_t audio = state.audioFrames * samplesPerFrame - state.info.encoderDelay - state.info.padding;
        count = std::min(count, size_t(std::max<int64_t>(audio, 0)));
    }
}
}

void YSampleBuffer::LoadMP3(YStream& stream)
{
    Free();
    // The headers are counted first, so that a file that decodes too far is refused before
    // its samples take memory, and one that does not is decoded into a buffer of its size.
    const int64_t start = stream.GetPosition();
    MP3Extent extent;
    {
        YBoundedStream input(stream, MaxMP3Bytes, YString::Literal("The MP3 data"));
        input.Decode([&](YStream& bounded) { extent = ScanFrameHeaders(bounded); });
    }
    if (extent.channels <= 0 || extent.frames == 0)
        ThrowEmptyAudioFile();
    CheckDecodedSize("MP3", extent.frames, extent.channels);
    stream.Seek(start, YStream::FromStart);

    YBoundedStream input(stream, MaxMP3Bytes, YString::Literal("The MP3 data"));
    MP3Decoding state;
    state.input.stream = &input;
    state.buffer = this;
    state.capacity = extent.frames;
    sampleRate = extent.sampleRate;
    Allocate(extent.channels, int32_t(extent.frames));
    mad_decoder decoder;
    mad_decoder_init(&decoder, &state, InputCallback, nullptr, FilterCallback, OutputCallback, ErrorCallback, nullptr);
    mad_decoder_run(&decoder, MAD_DECODER_MODE_SYNC);
    mad_decoder_finish(&decoder);
    if (state.failure || input.HasRefused())
    {
        Free();
        input.Decode([&](YStream&) {
            if (state.failure)
                std::rethrow_exception(state.failure);
        });
    }
    if (state.overran)
    {
        Free();
        ThrowInvalidFileContents("The MP3 frames decode to more samples than their headers announce.");
    }

    size_t first = 0, frames = 0;
    TrimToEncodedAudio(state, size_t(state.decoded), first, frames);
    if (frames == 0)
    {
        Free();
        ThrowEmptyAudioFile();
    }
    // The encoded audio moves to the start in place; the guard slots after it are cleared.
    for (int32_t c = 0; c < channelCount; ++c)
    {
        float* samples = channels[c];
        if (first > 0)
            std::memmove(samples, samples + first, frames * sizeof(float));
        std::fill(samples + frames, samples + frames + 3, 0.0f);
    }
    length = int32_t(frames);
    sampleRate = state.sampleRate;
}
