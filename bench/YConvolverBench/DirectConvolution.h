#pragma once

#include <vector>

// Block-form direct convolution, the loop the compiler vectorises at -O3: each block is
// appended to the last taps - 1 inputs and every tap adds its weighted run of inputs.
class DirectConvolution
{
public:
    DirectConvolution(const float* taps, int tapCount, int maxBlock);
    void Process(const float* input, float* output, int count);

private:
    std::vector<float> reversed;
    std::vector<float> history;
    int tapCount;
};
