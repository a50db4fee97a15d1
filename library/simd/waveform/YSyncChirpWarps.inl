// Sync (types 4, 5, 6) and chirp (types 8, 9, 10) warps, the second and third of each with
// a Tukey or a Hann fade of the unwarped phase. The fade's cosine is VectorCos in the
// wider groups, cosf on SSE2 lanes and the double cos on single samples.
// Part of YWaveformBodies.inl.

namespace
{
inline float CosineOf(float x) { return cosf(x); }
#if defined(__FMA__)
inline F4 Cosine(F4 x) { return VectorCos(x.v); }
inline F8 Cosine(F8 x) { return VectorCos(x.v); }
#else
inline F4 Cosine(F4 x) { return EachLane<CosineOf>(x); }
#endif
#if defined(__AVX512F__)
inline F16 Cosine(F16 x) { return VectorCos(x.v); }
#endif

// p * (1 + 15 v): the phase runs 1 to 16 times as fast.
struct SyncMultiply
{
    template <typename P>
    static P Apply(P phase, P parameter)
    {
        return Fma(phase, P(15.0f) * parameter, phase);
    }
};

// p + 15 v p^2: the speed rises along the period.
struct Chirp
{
    template <typename P>
    static P Apply(P phase, P parameter)
    {
        return Fma((P(15.0f) * phase) * parameter, phase, phase);
    }
};

// Rises over the first quarter, falls over the last; the quarter points and the middle take 1.
struct TukeyFade
{
    template <typename P>
    static P Factor(P phase)
    {
        if constexpr (Lanes<P>::kCount == 1)
        {
            const double p = phase;
            if (!(p < 0.25) && !(p > 0.75))
                return 1.0f;
            const double argument = p < 0.25 ? p * 12.566370614359172 : Fma(p, 12.566370614359172, -6.283185307179586);
            return float(0.5 - 0.5 * cos(argument));
        }
        else
        {
            const P centred = phase - P(0.5f);
            const P turn = Select(Less(phase, P(0.5f)), phase, centred);
            const P factor = Fma(P(-0.5f), Cosine(turn * P(12.566371f)), P(0.5f));
            return Select(Less(P(0.25f), Abs(centred)), factor, P(1.0f));
        }
    }
};

struct HannFade
{
    template <typename P>
    static P Factor(P phase)
    {
        if constexpr (Lanes<P>::kCount == 1)
            return float(0.5 - 0.5 * cos(double(phase) * 6.283185307179586));
        else
            return Fma(P(-0.5f), Cosine(phase * P(6.2831855f)), P(0.5f));
    }
};

struct NoFade;

// The warp and read, then (with a fade) every value times the fade of its own phase; the
// output must not overlap the phases when there is a fade.
template <typename Bend, typename Fade>
struct FadedWarp
{
    template <typename P>
    static P Apply(P phase, P parameter)
    {
        return Bend::Apply(phase, parameter);
    }
    static void Run(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic)
    {
        RunPhaseWarp<FadedWarp>(holder, output, phases, parameters, shift, count, cubic);
        if constexpr (!std::is_same_v<Fade, NoFade>)
        {
            assert(count <= 0 || output + count <= phases || phases + count <= output);
            ForEachGroup(count, [&]<typename P>(int32_t i) {
                Store(output + i, Fade::Factor(Load<P>(phases + i)) * Load<P>(output + i));
            });
        }
    }
};

template <>
struct Warp<4> : FadedWarp<SyncMultiply, NoFade>
{
};
template <>
struct Warp<5> : FadedWarp<SyncMultiply, TukeyFade>
{
};
template <>
struct Warp<6> : FadedWarp<SyncMultiply, HannFade>
{
};
template <>
struct Warp<8> : FadedWarp<Chirp, NoFade>
{
};
template <>
struct Warp<9> : FadedWarp<Chirp, TukeyFade>
{
};
template <>
struct Warp<10> : FadedWarp<Chirp, HannFade>
{
};
} // namespace
