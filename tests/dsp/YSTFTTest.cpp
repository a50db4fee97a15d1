#include "dsp/YSTFT.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
// Passes every spectrum through unchanged and counts the frames.
class CopyingSTFT : public YSTFT
{
public:
    int32_t Frames = 0;

protected:
    void ProcessFrame(float* const* analysis, float* const* synthesis, int32_t n) override
    {
        ++Frames;
        for (int32_t j = 0; j < Channels; ++j)
            std::copy(analysis[j], analysis[j] + n, synthesis[j]);
    }
};

// Runs channels of noise through in blocks of the given length; returns the largest
// difference from the input delayed by N (and from silence before it).
float DelayError(int32_t size, double overlap, int32_t block, int32_t channels, bool synthesisWindow = false)
{
    CopyingSTFT stft;
    stft.FrameSize = size;
    stft.Overlap = overlap;
    stft.SynthesisWindow = synthesisWindow;
    stft.Channels = channels;
    stft.Setup();
    const int32_t length = 2 * size + 3 * block + 517;
    std::mt19937 random(uint32_t(size + block));
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    std::vector<std::vector<float>> in(size_t(channels), std::vector<float>(size_t(length), 0.0f));
    std::vector<std::vector<float>> out(size_t(channels), std::vector<float>(size_t(length), 99.0f));
    for (auto& channel : in)
        for (float& x : channel)
            x = noise(random);
    for (int32_t start = 0; start < length; start += block)
    {
        const int32_t n = std::min(block, length - start);
        std::vector<const float*> inputs;
        std::vector<float*> outputs;
        for (int32_t c = 0; c < channels; ++c)
        {
            inputs.push_back(in[size_t(c)].data() + start);
            outputs.push_back(out[size_t(c)].data() + start);
        }
        stft.Process(inputs.data(), outputs.data(), n);
    }
    float error = 0.0f;
    for (int32_t c = 0; c < channels; ++c)
        for (int32_t i = 0; i < length; ++i)
        {
            const float expected = i < size ? 0.0f : in[size_t(c)][size_t(i - size)];
            error = std::max(error, std::abs(out[size_t(c)][size_t(i)] - expected));
        }
    return error;
}

TEST(YSTFT, CopyingFramesDelaysByExactlyTheFrameSize)
{
    for (double overlap : {0.0, 0.25, 0.5, 0.75, 0.875})
        for (int32_t block : {1, 127, 128, 129, 4096})
            EXPECT_LT(DelayError(1024, overlap, block, 2), 1e-4f) << overlap << " " << block;
    for (int32_t size : {256, 2048, 8192})
        for (double overlap : {0.0, 0.5, 0.875})
            for (int32_t block : {129, 4096})
                EXPECT_LT(DelayError(size, overlap, block, size == 8192 ? 1 : 3), 1e-4f)
                    << size << " " << overlap << " " << block;
    // Windowed twice, the window is normalised by its squares.
    for (double overlap : {0.25, 0.5, 0.75})
        EXPECT_LT(DelayError(512, overlap, 129, 1, true), 1e-4f) << overlap;
}

TEST(YSTFT, OverlapLengthHopAndResets)
{
    CopyingSTFT stft;
    stft.FrameSize = 4;
    stft.Overlap = 0.99999;
    stft.Setup();
    EXPECT_EQ(stft.GetOverlapLength(), 3);
    EXPECT_EQ(stft.GetHop(), 1);

    stft.FrameSize = 1024;
    stft.Overlap = 0.875;
    stft.Setup();
    EXPECT_EQ(stft.GetOverlapLength(), 896);
    EXPECT_EQ(stft.GetHop(), 128);
    std::vector<float> ones(1000, 1.0f), out(1000);
    const float* in[] = {ones.data()};
    float* outs[] = {out.data()};
    stft.Process(in, outs, 1000);
    // 1000 samples after a reset: frames complete at 128, 256, ... 896 samples.
    EXPECT_EQ(stft.Frames, 7);
    // The same L keeps the state; another L resets it (the first N outputs are silence).
    stft.Overlap = 0.8751;
    stft.Setup();
    stft.Process(in, outs, 200);
    EXPECT_EQ(stft.Frames, 9); // 104 samples were waiting
    EXPECT_NEAR(out[23], 0.0f, 1e-6f); // sample 1023 of the silence before the delayed input
    EXPECT_NEAR(out[24], 1.0f, 1e-5f);
    stft.Overlap = 0.75;
    stft.Setup();
    EXPECT_EQ(stft.GetOverlapLength(), 768);
    stft.Process(in, outs, 1000);
    EXPECT_LT(*std::max_element(out.begin(), out.end()), 1e-6f);

    // Without an output table the frames still run.
    stft.Process(in, nullptr, 512);
    EXPECT_EQ(stft.Frames, 9 + 3 + 2);
}

TEST(YSTFT, ProcessAllocatesNothing)
{
    CopyingSTFT stft;
    stft.FrameSize = 2048;
    stft.Overlap = 0.75;
    stft.Channels = 2;
    stft.Setup();
    std::vector<float> a(3000, 0.25f), b(3000, -0.5f);
    const float* in[] = {a.data(), b.data()};
    float* out[] = {a.data(), b.data()}; // in place
    const int64_t before = CountedAllocations();
    for (int32_t i = 0; i < 3; ++i)
        stft.Process(in, out, 3000);
    EXPECT_EQ(CountedAllocations(), before);
    EXPECT_GT(stft.Frames, 10);
}

TEST(YFFT, SizesArePowersOfTwo)
{
    YFFT fft;
    EXPECT_THROW(fft.SetSize(1000), YException);
    fft.SetSize(8);
    EXPECT_EQ(fft.GetOrder(), 3);
    float data[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    fft.Forward(data);
    EXPECT_FLOAT_EQ(data[0], 1.0f); // DC
    EXPECT_FLOAT_EQ(data[1], 1.0f); // Nyquist
    fft.Inverse(data);
    EXPECT_FLOAT_EQ(data[0], 1.0f); // divided by N
}
} // namespace

namespace
{
// Keeps every analysis spectrum of both input signals.
class RecordingSTFT : public YSTFT
{
public:
    std::vector<std::vector<float>> First, Second;

protected:
    void ProcessFrame(float* const* analysis, float* const*, int32_t n) override
    {
        First.emplace_back(analysis[0], analysis[0] + n);
        Second.emplace_back(analysis[Stride], analysis[Stride] + n);
    }
};
}

// A repeated input's spectra are signal 0's, transformed once; its samples are still
// buffered, so that dropping the setting in mid-stream gives its own spectra at once.
TEST(YSTFT, RepeatedInputTakesTheFirstSignalsSpectra)
{
    constexpr int32_t Size = 256, Block = 100, Length = 3000;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    std::vector<float> first(Length), second(Length);
    for (int32_t i = 0; i < Length; ++i)
        first[size_t(i)] = second[size_t(i)] = noise(random);
    for (int32_t i = 2000; i < Length; ++i)
        second[size_t(i)] = 0.5f * noise(random); // the signals part here
    RecordingSTFT plain, repeated, promised;
    for (RecordingSTFT* stft : {&plain, &repeated, &promised})
    {
        stft->FrameSize = Size;
        stft->Overlap = 0.5;
        stft->Inputs = 2;
        stft->Setup();
        for (int32_t start = 0; start < Length; start += Block)
        {
            if (stft == &repeated)
                stft->RepeatedInput = start + Block <= 2000 ? 1 : -1;
            else if (stft == &promised)
                stft->RepeatedInput = 1;
            const float* inputs[2] = {first.data() + start, second.data() + start};
            stft->Process(inputs, nullptr, Block);
        }
    }
    ASSERT_EQ(plain.Second.size(), repeated.Second.size());
    ASSERT_GT(plain.Second.size(), size_t(20));
    for (size_t f = 0; f < plain.Second.size(); ++f)
        for (int32_t k = 0; k < Size; ++k)
            ASSERT_NEAR(repeated.Second[f][size_t(k)], plain.Second[f][size_t(k)], 1e-4f) << f << " " << k;
    // The owner's word is taken: the second signal's own samples are not transformed.
    for (size_t f = 0; f < promised.Second.size(); ++f)
        ASSERT_EQ(promised.Second[f], plain.First[f]) << f;
    EXPECT_NE(plain.Second.back(), plain.First.back());
}

// Fed samples make no frames; once N samples were processed after them, the output is
// bit for bit that of an STFT that processed all along (the same frames over the same
// rings), whatever the overlap and the block length.
TEST(YSTFT, FedSamplesMakeNoFramesAndTheFramesAfterThemAreTheSame)
{
    struct Case
    {
        int32_t size;
        double overlap;
        int32_t block;
    };
    const Case cases[] = {{1024, 0.875, 128}, {1024, 0.5, 129}, {512, 0.0, 1000}, {256, 0.75, 4096}, {512, 0.9, 37}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.overlap << " " << c.block);
        CopyingSTFT fed, reference;
        for (CopyingSTFT* stft : {&fed, &reference})
        {
            stft->FrameSize = c.size;
            stft->Overlap = c.overlap;
            stft->Channels = 2;
            stft->Setup();
        }
        const int32_t blocks = (7 * c.size) / c.block + 6;
        const int32_t feedFrom = blocks / 3, feedTo = 2 * blocks / 3;
        const int32_t length = blocks * c.block;
        std::mt19937 random(uint32_t(c.size + c.block));
        std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
        std::vector<std::vector<float>> in(2, std::vector<float>(size_t(length)));
        for (auto& channel : in)
            for (float& x : channel)
                x = noise(random);
        std::vector<std::vector<float>> out(2, std::vector<float>(size_t(length), 99.0f)), expected = out;
        for (int32_t b = 0; b < blocks; ++b)
        {
            const size_t start = size_t(b * c.block);
            const float* inputs[2] = {in[0].data() + start, in[1].data() + start};
            float* outputs[2] = {out[0].data() + start, out[1].data() + start};
            float* references[2] = {expected[0].data() + start, expected[1].data() + start};
            reference.Process(inputs, references, c.block);
            if (b < feedFrom || b >= feedTo)
            {
                fed.Process(inputs, outputs, c.block);
                continue;
            }
            const int32_t frames = fed.Frames;
            fed.Feed(inputs, c.block);
            EXPECT_EQ(fed.Frames, frames);
        }
        EXPECT_LT(fed.Frames, reference.Frames);
        const size_t whole = size_t(feedTo * c.block + c.size);
        ASSERT_LT(whole + size_t(c.size), size_t(length));
        for (int32_t ch = 0; ch < 2; ++ch)
        {
            int32_t differing = 0;
            for (size_t i = 0; i < size_t(length); ++i)
                if ((i < size_t(feedFrom * c.block) || i >= whole) && out[ch][i] != expected[ch][i])
                    ++differing;
            EXPECT_EQ(differing, 0) << "channel " << ch;
        }
    }
}

namespace
{
// Shapes every spectrum float by a gain of its own (output signal s from input signal s,
// the last input's for outputs beyond the inputs), each read before it is written, so that
// it runs in place as well; notes whether the synthesis spectra were the analysis spectra.
class ShapingSTFT : public YSTFT
{
public:
    int32_t InPlaceFrames = 0, SeparateFrames = 0;

protected:
    void ProcessFrame(float* const* analysis, float* const* synthesis, int32_t n) override
    {
        bool same = true;
        for (int32_t s = 0; s < Outputs; ++s)
            for (int32_t j = 0; j < Channels; ++j)
            {
                const float* from = analysis[std::min(s, Inputs - 1) * Stride + j];
                float* to = synthesis[s * Stride + j];
                same = same && from == to;
                for (int32_t x = 0; x < n; ++x)
                    to[x] = from[x] * (0.25f + 0.001f * float((x * 37 + j) % 997));
            }
        ++(same ? InPlaceFrames : SeparateFrames);
    }
};
} // namespace

// In place, the frames write over the analysis spectra and the output is bit for bit the
// separate synthesis spectra's, the setting changed between any blocks; with more output
// than input signals the synthesis spectra stay apart.
TEST(YSTFT, InPlaceSynthesisGivesTheSameOutput)
{
    struct Case
    {
        int32_t inputs, outputs;
        bool inPlace;
    };
    const Case cases[] = {{1, 1, true}, {2, 1, true}, {1, 2, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.inputs << " inputs, " << c.outputs << " outputs");
        constexpr int32_t Size = 512, Block = 100, Length = 6000, Channels = 2;
        ShapingSTFT separate, inPlace;
        for (ShapingSTFT* stft : {&separate, &inPlace})
        {
            stft->FrameSize = Size;
            stft->Overlap = 0.9;
            stft->SynthesisWindow = true;
            stft->Channels = Channels;
            stft->Stride = Channels;
            stft->Inputs = c.inputs;
            stft->Outputs = c.outputs;
            stft->Setup();
        }
        std::mt19937 random(11);
        std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
        std::vector<std::vector<float>> in(size_t(c.inputs * Channels), std::vector<float>(Length));
        for (auto& channel : in)
            for (float& x : channel)
                x = noise(random);
        const size_t outputs = size_t(c.outputs * Channels);
        std::vector<std::vector<float>> expected(outputs, std::vector<float>(Length, 99.0f)), out = expected;
        for (int32_t start = 0, b = 0; start < Length; start += Block, ++b)
        {
            std::vector<const float*> inputs;
            for (const auto& channel : in)
                inputs.push_back(channel.data() + start);
            std::vector<float*> references, results;
            for (size_t k = 0; k < outputs; ++k)
            {
                references.push_back(expected[k].data() + start);
                results.push_back(out[k].data() + start);
            }
            separate.Process(inputs.data(), references.data(), Block);
            inPlace.InPlaceSynthesis = b % 7 != 3;
            inPlace.Process(inputs.data(), results.data(), Block);
        }
        EXPECT_EQ(separate.InPlaceFrames, 0);
        EXPECT_GT(c.inPlace ? inPlace.InPlaceFrames : inPlace.SeparateFrames, 50);
        if (c.inPlace)
            EXPECT_GT(inPlace.SeparateFrames, 0);
        else
            EXPECT_EQ(inPlace.InPlaceFrames, 0);
        for (size_t k = 0; k < outputs; ++k)
            EXPECT_EQ(out[k], expected[k]) << "output " << k;
    }
}
