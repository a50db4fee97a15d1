#pragma once

#include "plugin/YAudioPlugin.h"

#include <algorithm>
#include <cstdint>

// Runs slice (inputs, outputs, length) -> int32_t over a block in pieces of at most piece
// samples, through copies of the channel pointer arrays moved along the block; stops at,
// and answers, the first non-zero result. Allocates nothing.
template <typename Slice>
[[gnu::noinline]] int32_t ProcessPieces(float** inputs, int32_t inputCount, float** outputs, int32_t outputCount,
                                        int32_t n, int32_t piece, Slice&& slice)
{
    inputCount = std::min(inputCount, YAudioPlugin::MaxChannelPointers);
    outputCount = std::min(outputCount, YAudioPlugin::MaxChannelPointers);
    float* pieceInputs[YAudioPlugin::MaxChannelPointers];
    float* pieceOutputs[YAudioPlugin::MaxChannelPointers];
    for (int32_t done = 0; done < n; done += piece)
    {
        for (int32_t i = 0; inputs && i < inputCount; ++i)
            pieceInputs[i] = inputs[i] ? inputs[i] + done : nullptr;
        for (int32_t i = 0; i < outputCount; ++i)
            pieceOutputs[i] = outputs[i] ? outputs[i] + done : nullptr;
        if (const int32_t result = slice(inputs ? pieceInputs : nullptr, pieceOutputs, std::min(piece, n - done)))
            return result;
    }
    return 0;
}

// The same, where a block within one piece calls slice straight: inlined, without the
// pieces' pointer arrays.
template <typename Slice>
[[gnu::always_inline]] inline int32_t ProcessInPieces(float** inputs, int32_t inputCount, float** outputs,
                                                      int32_t outputCount, int32_t n, int32_t piece, Slice&& slice)
{
    if (piece < 1 || n <= piece)
        return slice(inputs, outputs, n);
    return ProcessPieces(inputs, inputCount, outputs, outputCount, n, piece, slice);
}
