#pragma once

#include <vector>

// The HQ resampler's filter as a block-form polyphase FIR, the obvious direct way the
// compiler can vectorise: every loop runs over the samples of a block with one tap fixed,
// so no reduction has to be reordered. Up: each output phase p is the input convolved
// with taps p, p + F, ... (times F); down: the decimated output is the sum over the
// phases of each phase's input convolved with its taps. One object per channel.
class PolyphaseFIR
{
public:
    PolyphaseFIR(const float* taps, int tapCount, int factor, int maxBlock);

    // n host samples in, n x F samples out.
    void Up(const float* in, float* out, int n);
    // n x F samples in, n host samples out.
    void Down(const float* in, float* out, int n);

private:
    int factor;
    int phaseLength; // taps per phase
    int maxBlock;
    std::vector<float> phases;       // factor x phaseLength, phase-major
    std::vector<float> upHistory;    // phaseLength - 1 samples of history, then the block
    std::vector<float> upPhase;      // one phase's outputs
    std::vector<float> downHistory;  // per phase: history, then the block's samples
    std::vector<float> downSum;
};
