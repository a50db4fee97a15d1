#include "dsp/YSampleFifo.h"

#include <gtest/gtest.h>

#include <vector>

// Pushes and pops that wrap around the ring and make it grow keep the samples in order.
TEST(YSampleFifo, KeepsOrderAcrossWrapsAndGrowth)
{
    YSampleFifo fifo;
    fifo.Reserve(8);
    EXPECT_EQ(fifo.GetCapacity(), 8);
    float next = 0.0f, expected = 0.0f;
    auto push = [&](int32_t n) {
        std::vector<float> x;
        for (int32_t i = 0; i < n; ++i)
            x.push_back(next++);
        fifo.Push(x.data(), n);
    };
    auto pop = [&](int32_t n) {
        std::vector<float> x(static_cast<size_t>(n));
        fifo.Pop(x.data(), n);
        for (float v : x)
            ASSERT_EQ(v, expected++);
    };
    push(6);
    pop(5);
    push(6); // wraps: samples at 5 .. 7 and 0 .. 3
    EXPECT_EQ(fifo.GetCapacity(), 8);
    push(9); // grows while wrapped
    EXPECT_EQ(fifo.GetCapacity(), 16);
    EXPECT_EQ(fifo.GetCount(), 16);
    pop(16);
    fifo.PushConstant(0.5f, 3);
    std::vector<float> halves(3);
    fifo.Pop(halves.data(), 3);
    EXPECT_EQ(halves, std::vector<float>(3, 0.5f));
    fifo.Push(nullptr, 0);
    fifo.PushConstant(1.0f, -2);
    EXPECT_EQ(fifo.GetCount(), 0);
    push(4);
    fifo.Clear();
    EXPECT_EQ(fifo.GetCount(), 0);
    EXPECT_EQ(fifo.GetCapacity(), 16); // cleared, not released
    fifo.Release();
    EXPECT_EQ(fifo.GetCapacity(), 0);
}
