// Output shapers: invert above a phase (type 18), fold above a level (type 19), clip below
// a level (type 20), gate (type 21); and the phase quantiser (type 23).
// Part of YWaveformBodies.inl.

namespace
{
inline F4 Floor(F4 a)
{
#if defined(__AVX__)
    return _mm_floor_ps(a.v);
#else
    return EachLane<floorf>(a);
#endif
}
#if defined(__AVX2__)
inline F8 Floor(F8 a) { return _mm256_floor_ps(a.v); }
#endif
#if defined(__AVX512F__)
inline F16 Floor(F16 a) { return _mm512_maskz_roundscale_ps(0xFFFF, a.v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC); }
#endif
inline float Floor(float a) { return floorf(a); }

// The sign flipped where the phase lies strictly above the parameter.
template <>
struct Warp<18>
{
    template <typename P>
    static P Apply(P value, P phase, P parameter)
    {
        return Select(Less(parameter, phase), -value, value);
    }
    static void Run(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic)
    {
        assert(count <= 0 || output + count <= phases || phases + count <= output);
        RunValueShaper<Warp>(holder, output, phases, parameters, shift, count, cubic);
    }
};

// Values at or above the level 2s - 1 reflected about s. The whole groups of four and the
// last count mod 4 samples use two forms that are equal in exact arithmetic.
template <>
struct Warp<19>
{
    template <typename P>
    static P Apply(P value, P, P parameter)
    {
        const P twice = parameter + parameter;
        const P level = twice - P(1.0f);
        if constexpr (Lanes<P>::kCount == 1)
            return value < level ? value : twice - value;
        else
            return Select(LessEqual(level, value), (P(1.0f) - value) + level, value);
    }
    static void Run(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic)
    {
        RunValueShaper<Warp>(holder, output, phases, parameters, shift, count, cubic);
    }
};

// The greater of the level 2s - 1 and the value, the value on a tie.
template <>
struct Warp<20>
{
    template <typename P>
    static P Apply(P value, P, P parameter)
    {
        return Max(Fma(parameter, P(2.0f), P(-1.0f)), value);
    }
    static void Run(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic)
    {
        RunValueShaper<Warp>(holder, output, phases, parameters, shift, count, cubic);
    }
};

// +0 where the magnitude lies strictly below the parameter.
template <>
struct Warp<21>
{
    template <typename P>
    static P Apply(P value, P, P parameter)
    {
        return Select(Less(Abs(value), parameter), P(0.0f), value);
    }
    static void Run(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic)
    {
        RunValueShaper<Warp>(holder, output, phases, parameters, shift, count, cubic);
    }
};

// floor(p n) / n with n = 100 s^2 + 2 steps per cycle, then the read there.
template <>
struct Warp<23>
{
    // The quantised phases; first moves only the parameter index.
    static void QuantizePhases(float* output, const float* phases, const float* parameters, int32_t first,
                               int32_t shift, int32_t count)
    {
        ForEachGroup(count, [&]<typename P>(int32_t i) {
            const P parameter = LoadParameter<P>(parameters, first + i, shift);
            const P steps = Fma(P(100.0f), parameter * parameter, P(2.0f));
            const P phase = Load<P>(phases + i);
            Store(output + i, Divide(Floor(phase * steps), steps));
        });
    }
    static void Run(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic)
    {
        AssertWarpArguments(holder, output, phases, parameters, shift, count);
        if (count <= 0)
            return;
        QuantizePhases(output, phases, parameters, 0, shift, count);
        ReadPass(*holder, output, output, count, cubic);
    }
};
} // namespace
