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

// Sums pushed across the ring's end arrive in order, each the two operands' float sum,
// beside plain pushes.
TEST(YSampleFifo, PushSumAddsAcrossTheWrap)
{
    YSampleFifo fifo;
    fifo.Reserve(8);
    const std::vector<float> a = {1.5f, 2.0f, 1e8f, -3.0f, 0.25f}, b = {0.25f, -2.0f, 1.0f, 7.0f, 1e-8f};
    const std::vector<float> first = {9.0f, 8.0f, 7.0f, 6.0f, 5.0f, 4.0f};
    fifo.Push(first.data(), 6);
    std::vector<float> out(6);
    fifo.Pop(out.data(), 5);
    fifo.PushSum(a.data(), b.data(), 5); // ring slots 6, 7 and 0 .. 2
    EXPECT_EQ(fifo.GetCapacity(), 8);
    fifo.PushSum(a.data(), b.data(), 0);
    ASSERT_EQ(fifo.GetCount(), 6);
    fifo.Pop(out.data(), 6);
    std::vector<float> expected = {4.0f};
    for (size_t i = 0; i < a.size(); ++i)
        expected.push_back(a[i] + b[i]);
    EXPECT_EQ(out, expected);
}
