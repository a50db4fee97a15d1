// Power bends of the phase (type 2) and of the triangle |2p - 1| (type 15): exponent
// k = 8^|2s - 1|, base u above the middle parameter and 1 - u below it. Single samples and
// the SSE2 lanes call the library's exp2f and powf; the wider groups use the vector
// approximations. Part of YWaveformBodies.inl.

namespace
{
// A two-argument library function on each lane of a pack.
template <typename P>
inline P EachLane(float (*function)(float, float), P a, P b)
{
    alignas(64) float left[Lanes<P>::kCount], right[Lanes<P>::kCount];
    Store(left, a);
    Store(right, b);
    for (int k = 0; k < Lanes<P>::kCount; ++k)
        left[k] = function(left[k], right[k]);
    return Load<P>(left);
}

inline float Exp2OfProduct(float m, float factor) { return exp2f(m * factor); }
inline float ExpOfProduct(float m, float factor) { return expf(m * factor); }

#if defined(__FMA__)
constexpr bool kVectorPowers = true;
inline F4 ConstPower(float lnBase, float log2Base, F4 u) { return VectorConstPow(lnBase, log2Base, u.v); }
inline F4 Power(F4 h, F4 k) { return ApproximatePower(h.v, k.v); }
inline F4 Exponential(F4 x) { return ApproximateExp(x.v); }
inline F8 ConstPower(float lnBase, float log2Base, F8 u) { return VectorConstPow(lnBase, log2Base, u.v); }
inline F8 Power(F8 h, F8 k) { return ApproximatePower(h.v, k.v); }
inline F8 Exponential(F8 x) { return ApproximateExp(x.v); }
#else
constexpr bool kVectorPowers = false;
#endif
#if defined(__AVX512F__)
inline F16 ConstPower(float lnBase, float log2Base, F16 u) { return VectorConstPow(lnBase, log2Base, u.v); }
inline F16 Power(F16 h, F16 k) { return ApproximatePower(h.v, k.v); }
inline F16 Exponential(F16 x) { return ApproximateExp(x.v); }
#endif

constexpr float kLn8 = 2.07944155f;

// The bent phase of bend input u under parameter s; Mirrored limits the upper side to 1.
template <bool Mirrored, typename P>
inline P PowerBend(P u, P s)
{
    if constexpr (Lanes<P>::kCount == 1)
    {
        const bool upper = !(s < 0.5f);
        const float k = upper ? exp2f(s * 6.0f - 3.0f) : exp2f(3.0f - s * 6.0f);
        const float y = powf(upper ? u : 1.0f - u, k);
        return upper ? (Mirrored ? Min(y, 1.0f) : y) : Max(1.0f - y, 0.0f);
    }
    else
    {
        const auto upper = LessEqual(P(0.5f), s);
        const P m = Select(upper, (s + s) - P(1.0f), P(1.0f) - (s + s));
        const P h = Select(upper, u, P(1.0f) - u);
        P y;
        if constexpr (kVectorPowers)
            y = Power(h, ConstPower(kLn8, 3.0f, m));
        else
            y = EachLane(powf, h, EachLane(Exp2OfProduct, m, P(3.0f)));
        return Select(upper, Mirrored ? Min(y, P(1.0f)) : y, Max(P(1.0f) - y, P(0.0f)));
    }
}

template <>
struct Warp<2>
{
    template <typename P>
    static P Apply(P phase, P parameter)
    {
        return PowerBend<false>(phase, parameter);
    }
    static void Run(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic)
    {
        RunPhaseWarp<Warp>(holder, output, phases, parameters, shift, count, cubic);
    }
};

template <>
struct Warp<15>
{
    template <typename P>
    static P Apply(P phase, P parameter)
    {
        return PowerBend<true>(Abs((phase + phase) - P(1.0f)), parameter);
    }
    static void Run(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic)
    {
        RunPhaseWarp<Warp>(holder, output, phases, parameters, shift, count, cubic);
    }
};
} // namespace
