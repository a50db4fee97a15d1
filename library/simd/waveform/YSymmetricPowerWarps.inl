// The point-symmetric power bend of the phase (type 11, exponent e^(8s - 4)) and the
// power of the value's magnitude keeping its sign (type 22, exponent 20^(2s - 1)). Single
// samples and the SSE2 lanes call the library; the wider groups use the vector
// approximations. Part of YWaveformBodies.inl.

namespace
{
constexpr float kLn20 = 2.99573231f;
constexpr float kLog2Of20 = 4.32192802f;

template <typename P>
inline P LibraryPower(P base, P exponent)
{
    if constexpr (Lanes<P>::kCount == 1)
        return powf(base, exponent);
    else
        return EachLane(powf, base, exponent);
}

// Twice the distance from the nearer end raised to e^(8s - 4), halved again from that end.
template <>
struct Warp<11>
{
    template <typename P>
    static P Apply(P phase, P parameter)
    {
        const P argument = Fma(parameter, P(8.0f), P(-4.0f));
        const auto firstHalf = LessEqual(phase, P(0.5f));
        const P twice = phase + phase;
        const P base = Select(firstHalf, twice, P(2.0f) - twice);
        P bent;
        if constexpr (Lanes<P>::kCount > 1 && kVectorPowers)
            bent = Power(base, Exponential(argument));
        else if constexpr (Lanes<P>::kCount > 1)
            bent = LibraryPower(base, EachLane(ExpOfProduct, argument, P(1.0f)));
        else
            bent = powf(base, expf(argument));
        const P half = bent * P(0.5f);
        return Select(firstHalf, half, Min(P(1.0f) - half, P(1.0f)));
    }
    static void Run(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic)
    {
        RunPhaseWarp<Warp>(holder, output, phases, parameters, shift, count, cubic);
    }
};

template <>
struct Warp<22>
{
    template <typename P>
    static P Apply(P value, P, P parameter)
    {
        const P magnitude = Max(value, -value);
        P shaped;
        if constexpr (Lanes<P>::kCount > 1 && kVectorPowers)
            shaped = Power(magnitude, ConstPower(kLn20, kLog2Of20, Fma(parameter, P(2.0f), P(-1.0f))));
        else if constexpr (Lanes<P>::kCount > 1)
            shaped = LibraryPower(magnitude, EachLane(Exp2OfProduct, (parameter + parameter) - P(1.0f), P(kLog2Of20)));
        else
            shaped = powf(magnitude, exp2f(Fma(parameter, 2.0f * kLog2Of20, -kLog2Of20)));
        return Select(LessEqual(P(0.0f), value), shaped, -shaped);
    }
    static void Run(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic)
    {
        RunValueShaper<Warp>(holder, output, phases, parameters, shift, count, cubic);
    }
};
} // namespace
