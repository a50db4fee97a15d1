#include "dsp/YBiquad.h"

#include "simd/biquad/YBiquadKernels.h"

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
