#pragma once

#include "dsp/YAlignedBuffer.h"

#include <cstdint>
#include <vector>

// One feedback channel of a plug-in tree: a block of a module's output (scaled by its
// slot's feedback gain) that a modulator may analyse in place of its slice's inputs.
// Writers and readers run inside the root's block, so no lock guards it; the modulator
// that reads a record sets both counts to 0, so each block is consumed once. Buffers are
// sized off the audio thread.
class YFeedbackRecord
{
public:
    // Room for at least channels buffers of length samples (larger ones are kept); both
    // counts become 0.
    void Prepare(int32_t channels, int32_t length);

    int32_t GetBufferCount() const { return int32_t(buffers.size()); }
    int32_t GetLength() const { return length; }
    float* GetBuffer(int32_t k) { return buffers[size_t(k)].GetData(); }
    const float* GetBuffer(int32_t k) const { return buffers[size_t(k)].GetData(); }
    // The buffers as an input array for analysis.
    const float* const* GetChannels() const { return pointers.data(); }

    int32_t SampleCount = 0;
    int32_t ChannelCount = 0;
    bool Written = false; // written during the current slice

private:
    std::vector<YAlignedBuffer> buffers;
    std::vector<const float*> pointers;
    int32_t length = 0;
};
