// Phase offset (type 12), reverse above a point (type 16) and the product with a shifted
// copy (type 24). Part of YWaveformBodies.inl.

namespace
{
template <>
struct Warp<12>
{
    template <typename P>
    static P Apply(P phase, P offset)
    {
        return phase + offset;
    }
    static void Run(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic)
    {
        RunPhaseWarp<Warp>(holder, output, phases, parameters, shift, count, cubic);
    }
};

// Forwards below the point, backwards from it on (a tie reverses); never below phase 0.
template <>
struct Warp<16>
{
    template <typename P>
    static P Apply(P phase, P point)
    {
        return Select(Less(phase, point), phase, Max(P(1.0f) - phase, P(0.0f)));
    }
    static void Run(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic)
    {
        RunPhaseWarp<Warp>(holder, output, phases, parameters, shift, count, cubic);
    }
};

// T(p) * T(p + s), block by block: the shifted phases and their values in two stack arrays.
template <>
struct Warp<24>
{
    static void Run(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic)
    {
        AssertWarpArguments(holder, output, phases, parameters, shift, count);
        if (count <= 0)
            return;
        const float* table = *holder;
        ForEachBlock(count, [&](int32_t first, int32_t length) {
            alignas(64) float shifted[kBlockLength];
            alignas(64) float second[kBlockLength];
            ForEachGroup(length, [&]<typename P>(int32_t k) {
                Store(shifted + k, Load<P>(phases + first + k) + LoadParameter<P>(parameters, first + k, shift));
            });
            ReadPass(table, output + first, phases + first, length, cubic);
            ReadPass(table, second, shifted, length, cubic);
            for (int32_t k = 0; k < length; ++k)
                output[first + k] *= second[k];
        });
    }
};
} // namespace
