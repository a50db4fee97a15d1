// Skew (type 1), pulse squeeze (type 3), double cycle (type 13) and mirrored skew
// (type 14): piecewise-linear bends broken at a point s that follows the parameter. The
// vector lanes divide by a refined reciprocal estimate, single samples exactly.
// Part of YWaveformBodies.inl.

namespace
{
// Phases 0 to s onto 0 to 0.5 and s to 1 onto 0.5 to 1; a tie takes the first segment.
template <typename P>
inline P Skew(P phase, P parameter)
{
    const P point = Fma(P(0.98f), parameter, P(0.01f));
    const P first = Divide(P(0.5f) * phase, point);
    const P second = Divide(P(0.5f) * (phase - point), P(1.0f) - point) + P(0.5f);
    return Select(LessEqual(phase, point), first, second);
}

template <>
struct Warp<1>
{
    template <typename P>
    static P Apply(P phase, P parameter)
    {
        return Skew(phase, parameter);
    }
    static void Run(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic)
    {
        RunPhaseWarp<Warp>(holder, output, phases, parameters, shift, count, cubic);
    }
};

// The whole cycle within phases 0 to s (a tie gives 1), the start of the cycle after it.
template <>
struct Warp<3>
{
    template <typename P>
    static P Apply(P phase, P parameter)
    {
        const P point = Fma(P(0.99f), parameter, P(0.01f));
        return Select(LessEqual(phase, point), Divide(phase, point), P(0.0f));
    }
    static void Run(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic)
    {
        RunPhaseWarp<Warp>(holder, output, phases, parameters, shift, count, cubic);
    }
};

// One cycle over phases 0 to s, another over s to 1; a tie starts the second one.
template <>
struct Warp<13>
{
    template <typename P>
    static P Apply(P phase, P parameter)
    {
        const P point = Fma(P(0.98f), parameter, P(0.01f));
        const P first = Divide(phase, point);
        const P second = Divide(phase - P(1.0f), P(1.0f) - point) + P(1.0f);
        return Select(Less(phase, point), first, second);
    }
    static void Run(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic)
    {
        RunPhaseWarp<Warp>(holder, output, phases, parameters, shift, count, cubic);
    }
};

// The skew of the triangle |2p - 1|: backwards over the first half, forwards over the second.
template <>
struct Warp<14>
{
    template <typename P>
    static P Apply(P phase, P parameter)
    {
        return Skew(Abs(Fma(phase, P(2.0f), P(-1.0f))), parameter);
    }
    static void Run(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic)
    {
        RunPhaseWarp<Warp>(holder, output, phases, parameters, shift, count, cubic);
    }
};
} // namespace
