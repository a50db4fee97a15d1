#pragma once

#include "dsp/YAlignedBuffer.h"

#include <cstdint>
#include <vector>

// One buffer of BandCount floats for each spectral curve. Growing adds buffers filled with
// -200 (the "no level yet" mark of the displays); shrinking frees the surplus. Resized
// at set-up only: the frame processing reads and writes the buffers in place.
class YBandBufferArray
{
public:
    static constexpr int32_t BandCount = 1024;
    static constexpr float Unset = -200.0f;

    void Resize(int32_t count);
    void Zero();
    int32_t GetCount() const { return int32_t(buffers.size()); }
    float* operator[](int32_t curve) { return buffers[size_t(curve)].GetData(); }
    const float* operator[](int32_t curve) const { return buffers[size_t(curve)].GetData(); }

private:
    std::vector<YAlignedBuffer> buffers;
};
