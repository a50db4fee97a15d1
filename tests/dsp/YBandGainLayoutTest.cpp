#include "dsp/YBandGainLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// 1,000 narrow bands of eight floats each: more narrow floats than the table serves.
std::vector<int32_t> EvenEdges()
{
    std::vector<int32_t> edges;
    for (int32_t i = 1; i <= 1000; ++i)
        edges.push_back(2 + 8 * i);
    return edges;
}

// The plain spread: band i from the running position up to its edge (clamped to n), DC,
// Nyquist and the floats above the last edge at gain 1.
std::vector<float> Spread(const std::vector<int32_t>& edges, const std::vector<float>& gains, int32_t n)
{
    std::vector<float> g(size_t(n), 1.0f);
    int32_t v = 2;
    for (size_t i = 0; i < edges.size(); ++i)
    {
        const int32_t edge = std::min(edges[i], n);
        for (int32_t x = v; x < edge; ++x)
            g[size_t(x)] = gains[i];
        v = std::max(v, edge);
    }
    return g;
}

// Edges as a logarithmic band map gives them: many bands on one bin at the bottom, a few
// floats each higher up, wide ones at the top.
std::vector<int32_t> LogEdges(int32_t bands, int32_t n)
{
    std::vector<int32_t> edges(static_cast<size_t>(bands));
    for (int32_t i = 0; i < bands; ++i)
    {
        const double bin = 0.4 * std::pow(n / 2 / 0.4, double(i) / (bands - 1));
        edges[size_t(i)] = std::min(2 * (int32_t(std::nearbyint(bin)) + 1), n);
    }
    edges.back() = n;
    return edges;
}
} // namespace

// Every float takes its band's gain bit for bit as the plain spread and multiply give it,
// for one and for two channels sharing the gains, over logarithmic layouts, only narrow or
// only wide bands, more narrow ones than the table serves, bands out of order, edges past
// the spectrum and a last edge below it, into other arrays and in place; the answer is the
// topmost float's gain.
TEST(YBandGainLayout, EveryFloatTakesItsBandsGain)
{
    struct Layout
    {
        const char* name;
        std::vector<int32_t> edges;
        int32_t n;
    };
    const Layout layouts[] = {
        {"logarithmic 1024 over 8192", LogEdges(1024, 8192), 8192},
        {"logarithmic 1024 over 2048", LogEdges(1024, 2048), 2048},
        {"logarithmic 64 over 4096", LogEdges(64, 4096), 4096},
        {"narrow only", {4, 6, 6, 9, 17, 20, 33, 40}, 40},
        {"wide only, the last below the end", {100, 300, 301, 700}, 1000},
        {"out of order, past the end", {50, 10, 80, 80, 200, 150, 5000}, 333},
        {"no bands above DC", {1, 2, 2}, 16},
        {"tiny spectrum", {3, 4}, 4},
        {"narrow past the table", EvenEdges(), 8002},
    };
    for (const Layout& layout : layouts)
        for (const int32_t channels : {1, 2})
            for (const bool inPlace : {false, true})
            {
                const int32_t bands = int32_t(layout.edges.size());
                std::vector<float> gains(static_cast<size_t>(bands));
                for (int32_t i = 0; i < bands; ++i)
                    gains[size_t(i)] = 0.25f + 0.001f * float((i * 37) % 997);
                auto layoutObject = std::make_unique<YBandGainLayout>();
                YBandGainLayout& gainLayout = *layoutObject;
                gainLayout.Setup(layout.edges.data(), bands, layout.n);
                // The logarithmic layouts' low bands go through the table, the rest band by band.
                if (bands == 1024)
                {
                    EXPECT_GT(gainLayout.GetNarrowEnd(), 100) << layout.name;
                }
                EXPECT_LE(gainLayout.GetNarrowEnd(), 2 + YBandGainLayout::TableFloats) << layout.name;
                std::vector<std::vector<float>> in(static_cast<size_t>(channels)), out(static_cast<size_t>(channels));
                const float* inputs[2];
                float* outputs[2];
                for (int32_t c = 0; c < channels; ++c)
                {
                    for (int32_t x = 0; x < layout.n; ++x)
                        in[size_t(c)].push_back(std::sin(0.37f * float(x) + float(c)) * 3.0f);
                    if (inPlace)
                        out[size_t(c)] = in[size_t(c)];
                    else
                        out[size_t(c)].assign(size_t(layout.n), -99.0f);
                    inputs[c] = inPlace ? out[size_t(c)].data() : in[size_t(c)].data();
                    outputs[c] = out[size_t(c)].data();
                }
                const float top = gainLayout.Apply(inputs, outputs, channels, gains.data(), layout.n);
                const std::vector<float> g = Spread(layout.edges, gains, layout.n);
                EXPECT_EQ(top, g.back()) << layout.name;
                for (int32_t c = 0; c < channels; ++c)
                {
                    int32_t differing = 0;
                    for (int32_t x = 0; x < layout.n; ++x)
                    {
                        const float expected = in[size_t(c)][size_t(x)] * g[size_t(x)];
                        differing += std::memcmp(&out[size_t(c)][size_t(x)], &expected, sizeof(float)) != 0;
                    }
                    EXPECT_EQ(differing, 0) << layout.name << ", channel " << c << " of " << channels
                                            << (inPlace ? ", in place" : "");
                }
            }
}

// Spectra of another length than the set-up's are laid out anew from the same edges.
TEST(YBandGainLayout, AnotherLengthIsLaidOutAnew)
{
    const std::vector<int32_t> edges = LogEdges(256, 4096);
    std::vector<float> gains(edges.size());
    for (size_t i = 0; i < gains.size(); ++i)
        gains[i] = 0.5f + 0.002f * float(i);
    auto layout = std::make_unique<YBandGainLayout>();
    layout->Setup(edges.data(), int32_t(edges.size()), 4096);
    std::vector<float> in(1024, 2.0f), out(1024, 0.0f);
    const float* input = in.data();
    float* output = out.data();
    layout->Apply(&input, &output, 1, gains.data(), 1024);
    const std::vector<float> g = Spread(edges, gains, 1024);
    for (size_t x = 0; x < g.size(); ++x)
        ASSERT_EQ(out[x], 2.0f * g[x]) << x;
}
