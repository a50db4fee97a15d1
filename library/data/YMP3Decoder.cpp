#include "core/YException.h"
#include "data/YMemoryStream.h"
#include "data/YSampleBuffer.h"
#include "data/YStream.h"
#include "data/YStreamUtilities.h"

#include <mad.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// The most samples per channel one file may decode to.
constexpr size_t MaxMP3Samples = size_t(1) << 27;

// One decode: the whole file in memory and the decoded channels.
struct MP3Decoding
{
    const unsigned char* input = nullptr;
    int64_t inputLength = 0;
    int32_t sampleRate = 0;
    int32_t channels = 0;
    std::vector<float> channelData[2];
};

mad_flow InputCallback(void* data, mad_stream* stream)
{
    auto* state = static_cast<MP3Decoding*>(data);
    if (state->inputLength == 0)
        return MAD_FLOW_STOP;
    mad_stream_buffer(stream, state->input, static_cast<unsigned long>(state->inputLength));
    state->inputLength = 0;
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
}

void YSampleBuffer::LoadMP3(YStream& stream)
{
    Free();
    YMemoryStream memory;
    // The decoder takes one block of at most 2^31 - 1 bytes; longer input is cut there.
    CopyStream(stream, memory, INT32_MAX);
    MP3Decoding state;
    state.input = memory.GetData();
    state.inputLength = memory.GetSize();
    mad_decoder decoder;
    mad_decoder_init(&decoder, &state, InputCallback, nullptr, nullptr, OutputCallback, ErrorCallback, nullptr);
    mad_decoder_run(&decoder, MAD_DECODER_MODE_SYNC);
    mad_decoder_finish(&decoder);

    const size_t frames = state.channelData[0].size();
    if (state.channels == 2) // a stream that ended on mono frames: they play on both sides
        state.channelData[1].insert(state.channelData[1].end(),
                                    state.channelData[0].begin() + std::ptrdiff_t(state.channelData[1].size()),
                                    state.channelData[0].end());
    if (state.channels != channelCount || int32_t(frames) != length || std::fabs(sampleRate - state.sampleRate) >= 1e-10)
    {
        Free();
        sampleRate = state.sampleRate;
        Allocate(state.channels, int32_t(frames));
    }
    for (int32_t c = 0; c < state.channels && frames > 0; ++c)
        std::memcpy(channels[c], state.channelData[c].data(), frames * sizeof(float));
}
