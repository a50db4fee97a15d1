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
// The most samples per channel one file may decode to.
constexpr size_t MaxMP3Samples = size_t(1) << 27;
// The most bytes of MP3 data read: MaxMP3Samples at the densest MPEG rate (2.5 bytes a
// sample, 160 kbit/s at 8 kHz), with room for tags. More bytes cannot decode to samples
// that are kept, yet would hold the decoder searching for frames.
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

// One decode: the input, the piece of it the decoder works on, and the decoded channels.
struct MP3Decoding
{
    YStream* input = nullptr;
    std::vector<unsigned char> piece;
    bool inputEnded = false;     // the last piece, with the guard after it, was handed over
    std::exception_ptr failure;  // of the input, thrown once the decoder stopped
    int32_t sampleRate = 0;
    int32_t channels = 0;
    int64_t framesSeen = 0;  // frames the filter has met, the info frame included
    int64_t audioFrames = 0; // frames that reached the output
    MP3StreamInfo info;
    std::vector<float> channelData[2];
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

// Hands the decoder the bytes of the frame it has not finished, then the next piece; at
// the input's end zero bytes follow, since libmad finishes the last frame only then.
mad_flow InputCallback(void* data, mad_stream* stream)
{
    auto* state = static_cast<MP3Decoding*>(data);
    if (state->inputEnded)
        return MAD_FLOW_STOP;
    // No frame is longer than a piece: beyond that the decoder keeps garbage it skips anyway.
    const size_t kept =
        stream->next_frame ? std::min(size_t(stream->bufend - stream->next_frame), size_t(PieceSize)) : 0;
    if (kept > 0)
        std::memmove(state->piece.data(), stream->bufend - kept, kept);
    int64_t got = 0;
    try
    {
        got = state->input->Read(state->piece.data() + kept, PieceSize);
    }
    catch (...)
    {
        // No exception may cross libmad's frames.
        state->failure = std::current_exception();
        return MAD_FLOW_STOP;
    }
    size_t length = kept + size_t(got);
    if (got < 1)
    {
        std::memset(state->piece.data() + length, 0, MAD_BUFFER_GUARD);
        length += MAD_BUFFER_GUARD;
        state->inputEnded = true;
    }
    mad_stream_buffer(stream, state->piece.data(), length);
    return MAD_FLOW_CONTINUE;
}

float ConvertSample(mad_fixed_t s)
{
    const float value = float(double(s) * (1.0 / double(1L << MAD_F_FRACBITS)));
    return std::clamp(value, -1.0f, 1.0f);
}

mad_flow OutputCallback(void* data, const mad_header*, mad_pcm* pcm)
{
    auto* state = static_cast<MP3Decoding*>(data);
    if (pcm->channels == 0)
        return MAD_FLOW_CONTINUE;
    state->sampleRate = int32_t(pcm->samplerate);
    state->channels = std::max<int32_t>(state->channels, pcm->channels);
    std::vector<float>& left = state->channelData[0];
    std::vector<float>& right = state->channelData[1];
    const size_t start = left.size();
    if (start + pcm->length > MaxMP3Samples)
        return MAD_FLOW_STOP;
    ++state->audioFrames;
    // Once a stream has turned stereo, the frames that were mono play on both channels,
    // so the right channel never has a stretch that nothing wrote.
    if (pcm->channels == 2 && right.size() < start)
        right.insert(right.end(), left.begin() + std::ptrdiff_t(right.size()), left.end());
    left.resize(start + pcm->length);
    for (unsigned i = 0; i < pcm->length; ++i)
        left[start + i] = ConvertSample(pcm->samples[0][i]);
    if (pcm->channels == 2)
    {
        right.resize(start + pcm->length);
        for (unsigned i = 0; i < pcm->length; ++i)
            right[start + i] = ConvertSample(pcm->samples[1][i]);
    }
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
    YBoundedStream input(stream, MaxMP3Bytes, YString::Literal("The MP3 data"));
    MP3Decoding state;
    state.input = &input;
    state.piece.resize(size_t(2 * PieceSize + MAD_BUFFER_GUARD));
    mad_decoder decoder;
    mad_decoder_init(&decoder, &state, InputCallback, nullptr, FilterCallback, OutputCallback, ErrorCallback, nullptr);
    mad_decoder_run(&decoder, MAD_DECODER_MODE_SYNC);
    mad_decoder_finish(&decoder);
    if (state.failure)
        std::rethrow_exception(state.failure);

    if (state.channels == 2) // a stream that ended on mono frames: they play on both sides
        state.channelData[1].insert(state.channelData[1].end(),
                                    state.channelData[0].begin() + std::ptrdiff_t(state.channelData[1].size()),
                                    state.channelData[0].end());
    size_t first = 0, frames = 0;
    TrimToEncodedAudio(state, state.channelData[0].size(), first, frames);
    if (state.channels <= 0 || frames == 0)
        ThrowEmptyAudioFile();
    if (state.channels != channelCount || int32_t(frames) != length || std::fabs(sampleRate - state.sampleRate) >= 1e-10)
    {
        Free();
        sampleRate = state.sampleRate;
        Allocate(state.channels, int32_t(frames));
    }
    for (int32_t c = 0; c < state.channels; ++c)
        std::memcpy(channels[c], state.channelData[c].data() + first, frames * sizeof(float));
}
