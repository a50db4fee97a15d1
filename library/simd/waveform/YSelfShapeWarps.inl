// Self-shaping crossfades (types 26, 27) and self phase modulation (types 28, 29): the
// value read becomes a phase at which the table is read again.
// Part of YWaveformBodies.inl.

namespace
{
template <typename P>
inline P Clamp(P x, float low, float high)
{
    return Max(Min(x, P(high)), P(low));
}

// The value -1 to 1 as a phase 0 to 1.
template <typename P>
inline P ShapedPhase(P value)
{
    return Clamp(Fma(P(0.5f), value, P(0.5f)), 0.0f, 1.0f);
}

// The plain read over the call, then per block of 256 the read at the shaped phases
// (Reads times in a row) crossfaded with the plain value by the parameter.
template <int Reads>
inline void RunSelfShapeCrossfade(WaveformTableHolder holder, float* output, const float* phases,
                                  const float* parameters, int32_t shift, int32_t count, int32_t cubic)
{
    AssertWarpArguments(holder, output, phases, parameters, shift, count);
    if (count <= 0)
        return;
    const float* table = *holder;
    ReadPass(table, output, phases, count, cubic);
    ForEachBlock(count, [&](int32_t first, int32_t length) {
        alignas(64) float shaped[kBlockLength];
        alignas(64) float values[kBlockLength];
        const float* source = output + first;
        for (int read = 0; read < Reads; ++read)
        {
            ForEachGroup(length, [&]<typename P>(int32_t k) { Store(shaped + k, ShapedPhase(Load<P>(source + k))); });
            ReadPass(table, values, shaped, length, cubic);
            source = values;
        }
        ForEachGroup(length, [&]<typename P>(int32_t k) {
            const P value = Load<P>(output + first + k);
            const P parameter = LoadParameter<P>(parameters, first + k, shift);
            Store(output + first + k, Fma(Load<P>(values + k) - value, parameter, value));
        });
    });
}

template <>
struct Warp<26>
{
    static void Run(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic)
    {
        RunSelfShapeCrossfade<1>(holder, output, phases, parameters, shift, count, cubic);
    }
};

template <>
struct Warp<27>
{
    static void Run(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic)
    {
        RunSelfShapeCrossfade<2>(holder, output, phases, parameters, shift, count, cubic);
    }
};

// The plain read, then Passes times: the value as the phase (clamp(y, -1, 1) + 1) d with
// depth d = scale s^2 + 0.5, read in place.
template <int Passes>
inline void RunSelfPhaseModulation(float scale, WaveformTableHolder holder, float* output, const float* phases,
                                   const float* parameters, int32_t shift, int32_t count, int32_t cubic)
{
    AssertWarpArguments(holder, output, phases, parameters, shift, count);
    if (count <= 0)
        return;
    const float* table = *holder;
    ReadPass(table, output, phases, count, cubic);
    for (int pass = 0; pass < Passes; ++pass)
    {
        ForEachGroup(count, [&]<typename P>(int32_t i) {
            const P parameter = LoadParameter<P>(parameters, i, shift);
            const P depth = Fma(parameter * parameter, P(scale), P(0.5f));
            Store(output + i, Fma(Clamp(Load<P>(output + i), -1.0f, 1.0f), depth, depth));
        });
        ReadPass(table, output, output, count, cubic);
    }
}

template <>
struct Warp<28>
{
    static void Run(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic)
    {
        RunSelfPhaseModulation<1>(8.0f, holder, output, phases, parameters, shift, count, cubic);
    }
};

template <>
struct Warp<29>
{
    static void Run(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                    int32_t shift, int32_t count, int32_t cubic)
    {
        RunSelfPhaseModulation<2>(2.0f, holder, output, phases, parameters, shift, count, cubic);
    }
};
} // namespace
