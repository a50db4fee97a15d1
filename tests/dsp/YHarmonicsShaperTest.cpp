/*
 * Compares a waveshaper, a pitch quantizer and a frequency text with results worked out
 * independently. The shaper's blocks are checked against Chebyshev polynomials written out in
 * double. The quantizer is checked first for the note it picks, then for how its output moves from
 * the incoming pitch to that note over repeated calls, which share its state.
 */
#include "dsp/YHarmonicsShaper.h"
#include "dsp/YLogFrequencyText.h"
#include "dsp/YPitchQuantizer.h"

#include "core/YNumberTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace
{
TEST(YHarmonicsShaper, ChebyshevTermsWithoutOffset)
{
    const std::vector<float> input = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, 0.3f};
    const struct
    {
        double drive;
        double weights[5];
    } cases[] = {{1.0, {0, 0, 0, 0, 0}}, {2.0, {0.5, 0, 0, 0, 0}}, {1.0, {1, 0.5, 0, 0, 0}},
                 {1.5, {1, 0.2, 0.3, 0.4, 0.5}}, {1.0, {0, 0, 0, 1e-9, 0.25}}};
    for (const auto& c : cases)
    {
        YHarmonicsShaper shaper;
        shaper.Drive = c.drive;
        std::copy(std::begin(c.weights), std::end(c.weights), shaper.Weights);
        // Large blocks take the pool's work blocks: the same results.
        std::vector<float> block = input;
        block.resize(1500, 0.3f);
        shaper.Process(block.data(), int32_t(block.size()));
        for (size_t i = 0; i < block.size(); ++i)
        {
            const double x = i < input.size() ? input[i] : 0.3;
            const double driven = c.drive * x;
            // The polynomials take the clipped value, while the first weight scales the unclipped
            // one. Input 2 with weights 1 and 0.5 gives 2 + 0.5 * (1 + 1) = 3.
            const double X = std::clamp(driven, -1.0, 1.0);
            const double t2 = 2 * X * X - 1, t3 = 4 * X * X * X - 3 * X, t4 = 8 * X * X * X * X - 8 * X * X + 1,
                         t5 = 16 * std::pow(X, 5) - 20 * X * X * X + 5 * X;
            // The order is the highest term whose weight exceeds 1e-8; with none, the output is
            // silence.
            int order = 0;
            for (int k = 5; k >= 1 && order == 0; --k)
                if (std::abs(c.weights[k - 1]) > 1e-8)
                    order = k;
            double expected = c.weights[0] * driven;
            // At input 0, t2 is -1 and t4 is 1. The added 1 and subtracted 1 cancel this, so
            // silence stays silence.
            if (order >= 2)
                expected += c.weights[1] * (t2 + 1) + (order >= 3 ? c.weights[2] * t3 : 0) +
                            (order >= 4 ? c.weights[3] * (t4 - 1) : 0) + (order >= 5 ? c.weights[4] * t5 : 0);
            if (order == 0)
                expected = 0;
            ASSERT_NEAR(block[i], expected, 1e-5) << i << " drive " << c.drive;
        }
    }
}

TEST(YPitchQuantizer, NearestAllowedNotes)
{
    YPitchQuantizer quantizer;
    std::fill(std::begin(quantizer.Allowed), std::end(quantizer.Allowed), false);
    EXPECT_EQ(quantizer.NearestNote(61.4), -1);
    // Index is the note modulo 12, so 60 and 64 are allowed.
    quantizer.Allowed[0] = quantizer.Allowed[4] = true; // C and E
    EXPECT_EQ(quantizer.NearestNote(61.4), 60);          // 61 no, 62 no, 60 yes
    EXPECT_EQ(quantizer.NearestNote(62.6), 64);
    // The pitch rounds below note 0, so there is no note, although note 0 itself is allowed.
    EXPECT_EQ(quantizer.NearestNote(-0.7), -1);
    quantizer.Process(61.4, 100);
    EXPECT_EQ(quantizer.CurrentNote, 60);

    std::fill(std::begin(quantizer.Allowed), std::end(quantizer.Allowed), false);
    // With nothing allowed the pitch passes unchanged, and the note kept from the call before is
    // dropped.
    quantizer.Process(61.4, 100);
    EXPECT_EQ(quantizer.Output, 61.4);
    EXPECT_EQ(quantizer.CurrentNote, -1);
}

TEST(YPitchQuantizer, CorrectionFadesInAfterANoteChange)
{
    YPitchQuantizer quantizer;
    quantizer.Rate = 48000;
    quantizer.UpdateCoefficients();
    double output = 0;
    // Enough calls at a steady pitch for the full correction of -0.3 to settle.
    for (int i = 0; i < 200; ++i)
    {
        quantizer.Process(60.3, 512);
        output = quantizer.Output;
    }
    EXPECT_NEAR(output, 60.0, 1e-6);
    quantizer.Process(64.8, 512); // a new nearest note restarts without correction
    EXPECT_EQ(quantizer.Output, 64.8);
    EXPECT_EQ(quantizer.CurrentNote, 65);
}

TEST(FormatLogFrequency, TextOfTenToTheX)
{
    YString text;
    EXPECT_EQ(FormatLogFrequency(text, 3.0).ToUtf8(), FormatFrequency(1000.0).ToUtf8());
    // The argument is the base-10 logarithm of 20000.
    EXPECT_EQ(FormatLogFrequency(text, 4.301029995663981).ToUtf8(), FormatFrequency(20000.0).ToUtf8());
}
} // namespace
