// The sine ring modulator (type 7) and the crossfades with the time-reversed read (type 17)
// and with its product with the plain read (type 25). Part of YWaveformBodies.inl.

namespace
{
inline float SineOf(float x) { return sinf(x); }
#if defined(__FMA__)
inline F4 Sine(F4 x) { return VectorSine(x.v); }
inline F8 Sine(F8 x) { return VectorSine(x.v); }
#else
inline F4 Sine(F4 x) { return EachLane<SineOf>(x); }
#endif
#if defined(__AVX512F__)
inline F16 Sine(F16 x) { return VectorSine(x.v); }
#endif
inline float Sine(float x) { return sinf(x); }

// y * sin(2 pi p (1 + 15 s)): 1 to 16 sine periods per cycle, starting with it.
template <>
struct Warp<7>
{
    // Multiplies each output sample by the sine of its phase; start moves the parameter index.
    static void ApplySineRing(float* output, const float* phases, const float* parameters, int32_t start,
                              int32_t shift, int32_t count)
    {
        ForEachGroup(count, [&]<typename P>(int32_t i) {
            const P turn = P(6.28318548f) * Load<P>(phases + i);
            const P argument = Fma(turn, P(15.0f) * LoadParameter<P>(parameters, start + i, shift), turn);
            Store(output + i, Load<P>(output + i) * Sine(argument));
        });
    }
    static void Run(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic)
    {
        AssertWarpArguments(holder, output, phases, parameters, shift, count);
        assert(count <= 0 || output + count <= phases || phases + count <= output);
        if (count <= 0)
            return;
        ReadPass(*holder, output, phases, count, cubic);
        ApplySineRing(output, phases, parameters, 0, shift, count);
    }
};

// Blocks of 256: the plain read into the output, the read at max(1 - p, 0) into a stack
// array, then Mix::Apply<P>(y, yr, s) in place.
template <typename Mix>
inline void RunReverseMix(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                          int32_t shift, int32_t count, int32_t cubic)
{
    AssertWarpArguments(holder, output, phases, parameters, shift, count);
    if (count <= 0)
        return;
    const float* table = *holder;
    ForEachBlock(count, [&](int32_t first, int32_t length) {
        alignas(64) float reversed[kBlockLength];
        alignas(64) float reversedValues[kBlockLength];
        ForEachGroup(length, [&]<typename P>(int32_t k) {
            Store(reversed + k, Max(P(1.0f) - Load<P>(phases + first + k), P(0.0f)));
        });
        ReadPass(table, output + first, phases + first, length, cubic);
        ReadPass(table, reversedValues, reversed, length, cubic);
        ForEachGroup(length, [&]<typename P>(int32_t k) {
            const P parameter = LoadParameter<P>(parameters, first + k, shift);
            Store(output + first + k, Mix::Apply(Load<P>(output + first + k), Load<P>(reversedValues + k), parameter));
        });
    });
}

// y + (yr - y) s.
template <>
struct Warp<17>
{
    template <typename P>
    static P Apply(P value, P reversed, P parameter)
    {
        return Fma(reversed - value, parameter, value);
    }
    static void Run(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic)
    {
        RunReverseMix<Warp>(holder, output, phases, parameters, shift, count, cubic);
    }
};

// y + (y yr - y) s, formed as y - (y - yr y) s.
template <>
struct Warp<25>
{
    template <typename P>
    static P Apply(P value, P reversed, P parameter)
    {
        return Fma(-Fma(-reversed, value, value), parameter, value);
    }
    static void Run(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic)
    {
        RunReverseMix<Warp>(holder, output, phases, parameters, shift, count, cubic);
    }
};
} // namespace
