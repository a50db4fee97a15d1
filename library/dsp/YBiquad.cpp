#include "dsp/YBiquad.h"

#include "core/YException.h"
#include "simd/biquad/YBiquadKernels.h"

#include <cmath>

#include <cstddef>
#include <cstdint>

YBiquad& YBiquad::operator=(const YBiquad& other)
{
    if (&other != this)
    {
        delete m_Pair;
        m_Pair = nullptr;
        m_BlockTable = nullptr;
        CopyDesign(other);
    }
    return *this;
}

YBiquad::~YBiquad()
{
    delete m_Pair;
}

void YBiquad::CopyDesign(const YBiquad& other)
{
    Gain = other.Gain;
    Frequency = other.Frequency;
    SampleRate = other.SampleRate;
    Q = other.Q;
    B0 = other.B0;
    F1 = other.F1;
    B1 = other.B1;
    F2 = other.F2;
    B2 = other.B2;
    Dirty = true;
    Paired = other.Paired;
    Type = other.Type;
    CosW = other.CosW;
    Alpha = other.Alpha;
    W = other.W;
}

double* YBiquad::AttachBlockTable()
{
    const uintptr_t area = reinterpret_cast<uintptr_t>(m_BlockTableArea);
    m_BlockTable = reinterpret_cast<double*>(m_BlockTableArea + ((32 - area % 32) % 32));
    return m_BlockTable;
}

YBiquadPair* YBiquad::GetSharedKernelTable(YBiquad& first, YBiquad& second, YBiquadState* firstState,
                                           YBiquadState* secondState)
{
    if (first.m_Pair && !first.Dirty && !second.Dirty)
        return first.m_Pair;
    if (!first.m_Pair)
    {
        first.m_Pair = new YBiquadPair;
        if (firstState)
            *firstState = YBiquadState();
        if (secondState)
            *secondState = YBiquadState();
    }
    for (YBiquad* section : {&first, &second})
        if (!section->m_BlockTable || section->Dirty)
            PrepareBiquadBlockMatrix(*section);
    CombineBiquadPair(*first.m_Pair, first, second);
    return first.m_Pair;
}

void YBiquad::Design(int32_t type, double gainDb, double frequency, double sampleRate, double q)
{
    Type = type;
    Frequency = frequency;
    SampleRate = sampleRate;
    Q = q;
    W = frequency * 6.283185307179586 / sampleRate;
    CosW = std::cos(W);
    Alpha = std::sin(W) / (2.0 * q);
    Gain = gainDb;
    Dirty = true;
    const double a = std::exp(gainDb * 0.05756462732485114);
    const double cs = CosW;
    const double al = Alpha;
    double b0, b1, b2, a0, a1, a2;
    switch (type)
    {
    case HighShelf:
    {
        const double root = 2.0 * std::sqrt(a) * al;
        b0 = a * ((a + 1) + (a - 1) * cs + root);
        b1 = -2.0 * a * ((a - 1) + (a + 1) * cs);
        b2 = a * ((a + 1) + (a - 1) * cs - root);
        a0 = (a + 1) - (a - 1) * cs + root;
        a1 = 2.0 * ((a - 1) - (a + 1) * cs);
        a2 = (a + 1) - (a - 1) * cs - root;
        break;
    }
    case LowPass:
        b0 = (1 - cs) / 2;
        b1 = 1 - cs;
        b2 = (1 - cs) / 2;
        a0 = 1 + al;
        a1 = -2 * cs;
        a2 = 1 - al;
        break;
    case HighPass:
        b0 = (1 + cs) / 2;
        b1 = -(1 + cs);
        b2 = (1 + cs) / 2;
        a0 = 1 + al;
        a1 = -2 * cs;
        a2 = 1 - al;
        break;
    default:
        throw YException(YString(), YString("Invalid filter type."), 2);
    }
    B0 = b0 / a0;
    B1 = b1 / a0;
    B2 = b2 / a0;
    F1 = -a1 / a0;
    F2 = -a2 / a0;
}
