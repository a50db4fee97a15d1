/*
 * Tests the ways an accumulator combines successive spectrum frames: moving average, infinite
 * average, falling peak and peak hold. An accumulator is created by kind, must be set up with a
 * frame count, a size and a frame rate, and then takes frames through Add and gives its current
 * result through Output. The tests feed constant frames, so one bin stands for the whole output.
 */
#include "multiband/analyser/YSpectrumAccumulator.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Adds constant frames of four bins and returns bin 0 of the output after each.
std::vector<float> AddFrames(YSpectrumAccumulator& accumulator, const std::vector<float>& values)
{
    std::vector<float> outputs;
    // Add and Output take no length, so both arrays must match the size given to Setup; the tests
    // pass 8 for these four bins.
    float frame[4];
    float out[4];
    for (float v : values)
    {
        std::fill(frame, frame + 4, v);
        accumulator.Add(frame);
        accumulator.Output(out);
        outputs.push_back(out[0]);
    }
    return outputs;
}
} // namespace

TEST(YSpectrumAccumulator, KindsFollowTheirRules)
{
    struct Case
    {
        int32_t kind;
        int32_t frameCount;
        double fps;
        std::vector<float> in;
        std::vector<float> expected;
    };
    // The moving average drops the oldest frame once four are in: (2 + 3 + 4 + 5) / 4 = 3.5. In
    // the infinite average frames at -10 do not count, so the first output is ln(1e-10) = -23.03
    // and the last is (-9 - 5) / 2 = -7. The falling peak drops by 1 / fps = 0.1 a frame until a
    // higher input replaces it.
    const Case cases[] = {
        {YSpectrumAccumulator::MovingAverage, 4, 10.0, {1, 2, 3, 4, 5}, {1, 1.5f, 2, 2.5f, 3.5f}},
        {YSpectrumAccumulator::InfiniteAverage, 4, 10.0, {-10, -9, -10, -5}, {-23.0258509f, -9, -9, -7}},
        {YSpectrumAccumulator::FallingPeak, 1, 10.0, {-1, -5, -5, 2}, {-1, -1.1f, -1.2f, 2}},
        {YSpectrumAccumulator::PeakHold, 1, 10.0, {-1, -5, 3, 2}, {-1, -1, 3, 3}},
    };
    for (const Case& c : cases)
    {
        auto accumulator = YSpectrumAccumulator::Create(c.kind);
        accumulator->Setup(c.frameCount, 8, c.fps);
        const std::vector<float> got = AddFrames(*accumulator, c.in);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.expected[i], 1e-5f) << "kind " << c.kind << " frame " << i;
    }
}

TEST(YSpectrumAccumulator, EmptyAndResetOutputs)
{
    for (int32_t kind = 0; kind < YSpectrumAccumulator::KindCount; ++kind)
    {
        auto accumulator = YSpectrumAccumulator::Create(kind);
        accumulator->Setup(3, 8, 10.0);
        const float expected = kind < 2 ? YSpectrumAccumulator::EmptyValue : YSpectrumAccumulator::ResetValue;
        float out[4] = {};
        // Output must fill the buffer even before the first Add, and Reset has to lead back to the
        // same value.
        accumulator->Output(out);
        EXPECT_EQ(out[3], expected) << kind;
        AddFrames(*accumulator, {1, 2});
        accumulator->Reset();
        accumulator->Output(out);
        EXPECT_EQ(out[0], expected) << kind;
    }
}

TEST(YSpectrumAccumulator, SetupKeepsDataWhileTheSizeStays)
{
    auto falling = YSpectrumAccumulator::Create(YSpectrumAccumulator::FallingPeak);
    falling->Setup(1, 8, 10.0);
    AddFrames(*falling, {0});
    falling->Setup(1, 8, 1.0); // only the rate changes: the peak stays, it falls by 1
    EXPECT_NEAR(AddFrames(*falling, {-50}).back(), -1.0f, 1e-6f);

    auto moving = YSpectrumAccumulator::Create(YSpectrumAccumulator::MovingAverage);
    moving->Setup(2, 8, 10.0);
    AddFrames(*moving, {4});
    moving->Setup(2, 8, 5.0);
    // The kept 4 gives (4 + 2) / 2 = 3; a lost ring would give 2.
    EXPECT_NEAR(AddFrames(*moving, {2}).back(), 3.0f, 1e-6f);
    moving->Setup(3, 8, 5.0); // a new ring starts empty
    // Had the old frames survived the new count, the result would be (4 + 2 + 2) / 3 = 2.67.
    EXPECT_NEAR(AddFrames(*moving, {2}).back(), 2.0f, 1e-6f);
}
