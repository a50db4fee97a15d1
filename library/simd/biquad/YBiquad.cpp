#include "simd/biquad/YBiquad.h"

#include "core/YException.h"
#include "simd/biquad/YBiquadKernels.h"

#include <algorithm>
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

namespace
{
constexpr double TwoPi = 6.283185307179586;
constexpr double PiSquared = 9.869604401089358;
// ln(10) / 40: A = exp(gain * this) = 10^(gain / 40).
constexpr double GainToAmplitude = 0.05756462732485114;

// The zero-gain correction of the crossovers' one-pole low-pass with a zero (type 12):
// k * (1 + z) = 1, unity gain at DC.
constexpr double ZeroPoleGain = 0.8848307453347383;
constexpr double ZeroPosition = 0.13015964383300485;
constexpr double ZeroPoleComplement = 0.11516925466526173; // 1 - ZeroPoleGain

bool IsFirstOrder(int32_t type)
{
    return type == 6 || type == 7 || type == 11 || type == 12 || type == 13 || type == 14 || type == 15;
}

// The square roots of the analog-matched peak: 0 where the argument is not above 0.
double RootOrZero(double value)
{
    return value > 0.0 ? std::sqrt(value) : 0.0;
}
}

void YBiquad::Design(int32_t type, double gain, double frequency, double sampleRate, double q)
{
    Type = type;
    Frequency = frequency;
    SampleRate = sampleRate;
    Q = q;
    W = frequency * TwoPi / sampleRate;
    Dirty = true;
    if (IsFirstOrder(type))
        DesignFirstOrder();
    else
        DesignSecondOrder(gain, q);
}

void YBiquad::DesignFirstOrder()
{
    const double p = std::exp(-W);
    B2 = 0.0;
    F2 = 0.0;
    switch (Type)
    {
    case 6:
        B0 = 1.0 - p;
        B1 = 0.0;
        F1 = p;
        break;
    case 7:
        B0 = (1.0 + p) / 2.0;
        B1 = -B0;
        F1 = p;
        break;
    case 11:
        B0 = p;
        B1 = -1.0;
        F1 = p;
        break;
    case 12:
        B0 = ZeroPoleGain * (1.0 - p);
        B1 = B0 * ZeroPosition;
        F1 = p;
        break;
    case 13:
    {
        const double lowPassB1 = ZeroPoleGain * (1.0 - p) * ZeroPosition;
        B0 = ZeroPoleGain * p + ZeroPoleComplement;
        B1 = -(lowPassB1 + p);
        F1 = p;
        break;
    }
    default: // 14 and its complement 15: the bilinear one-pole, tan(w0/2) = sin / (1 + cos)
    {
        const double s = std::sin(W), c = std::cos(W);
        const double m = 1.0 / (1.0 + s + c);
        const double lowPassB0 = s * m;
        F1 = (1.0 - s + c) * m;
        B0 = Type == 14 ? lowPassB0 : 1.0 - lowPassB0;
        B1 = Type == 14 ? lowPassB0 : -(F1 + lowPassB0);
        break;
    }
    }
}

void YBiquad::DesignSecondOrder(double gain, double q)
{
    CosW = std::cos(W);
    Alpha = std::sin(W) / (2.0 * q);
    Gain = gain;
    const double a = std::exp(gain * GainToAmplitude);
    const double cs = CosW, al = Alpha;
    switch (Type)
    {
    case 0:
        SetNormalized(1.0 + al * a, -2.0 * cs, 1.0 - al * a, 1.0 + al / a, -2.0 * cs, 1.0 - al / a);
        break;
    case 1:
        if (std::abs(a - 1.0) <= 1e-5)
            SetNormalized(1.0 + al * a, -2.0 * cs, 1.0 - al * a, 1.0 + al / a, -2.0 * cs, 1.0 - al / a);
        else
            DesignPeakAnalog(a, q);
        break;
    case 2:
    case 3:
    {
        // The high shelf is the low shelf mirrored about a quarter of the sample rate.
        const double sign = Type == 2 ? 1.0 : -1.0;
        const double root = 2.0 * std::sqrt(a) * al;
        SetNormalized(a * ((a + 1.0) - sign * (a - 1.0) * cs + root), sign * 2.0 * a * ((a - 1.0) - sign * (a + 1.0) * cs),
                      a * ((a + 1.0) - sign * (a - 1.0) * cs - root), (a + 1.0) + sign * (a - 1.0) * cs + root,
                      -sign * 2.0 * ((a - 1.0) + sign * (a + 1.0) * cs), (a + 1.0) + sign * (a - 1.0) * cs - root);
        break;
    }
    case 4:
        SetNormalized((1.0 - cs) / 2.0, 1.0 - cs, (1.0 - cs) / 2.0, 1.0 + al, -2.0 * cs, 1.0 - al);
        break;
    case 5:
        SetNormalized((1.0 + cs) / 2.0, -(1.0 + cs), (1.0 + cs) / 2.0, 1.0 + al, -2.0 * cs, 1.0 - al);
        break;
    case 8:
        SetNormalized(al, 0.0, -al, 1.0 + al, -2.0 * cs, 1.0 - al);
        break;
    case 9:
        SetNormalized(1.0, -2.0 * cs, 1.0, 1.0 + al, -2.0 * cs, 1.0 - al);
        break;
    case 10:
        SetNormalized(1.0 - al, -2.0 * cs, 1.0 + al, 1.0 + al, -2.0 * cs, 1.0 - al);
        break;
    default:
        throw YException(YString(), YString("Invalid filter type."), YErrorInvalidArgument);
    }
}

// The peaking section whose gain at the Nyquist frequency is that of the analog peaking
// prototype (reference gain 1), after Orfanidis' digital parametric equaliser.
void YBiquad::DesignPeakAnalog(double a, double q)
{
    constexpr double e = 1e-8;
    const double g = a * a;
    const double w2 = W * W;
    const double offset = (w2 - PiSquared) * (w2 - PiSquared);
    const double g1Squared =
        (offset + PiSquared * w2 * g / (q * q)) / (offset + PiSquared * w2 / (q * q * g));
    const double g1 = RootOrZero(g1Squared);
    const double g1c = std::max(g1Squared, 0.0);
    const double gb2 = std::max(g * g1, 0.0);
    const double g2 = g * g;
    const double f = std::abs(g2 - gb2) + e;
    const double g00 = std::abs(g2 - 1.0) + e, f00 = std::abs(gb2 - 1.0) + e;
    const double g11 = std::abs(g2 - g1c) + e, f11 = std::abs(gb2 - g1c) + e;
    const double g01 = std::abs(g2 - g1) + e, f01 = std::abs(gb2 - g1) + e;
    const double t = std::tan(W / 2.0);
    const double warped = RootOrZero(g11 / g00) * t * t;
    const double halfBandwidth = RootOrZero((gb2 - g2) / (1.0 - gb2)) * (W / 2.0) / (q * a);
    const double dw = (1.0 + RootOrZero(f00 / f11) * warped) * std::tan(halfBandwidth);
    const double c = f11 * dw * dw - 2.0 * warped * (f01 - RootOrZero(f00 * f11));
    const double d = 2.0 * warped * (g01 - RootOrZero(g00 * g11));
    const double aq = RootOrZero((c + d) / f);
    const double b = RootOrZero((g2 * c + gb2 * d) / f);
    SetNormalized(g1 + warped + b, -2.0 * (g1 - warped), g1 + warped - b, 1.0 + warped + aq, -2.0 * (1.0 - warped),
                  1.0 + warped - aq);
}

void YBiquad::SetNormalized(double b0, double b1, double b2, double a0, double a1, double a2)
{
    B0 = b0 / a0;
    B1 = b1 / a0;
    B2 = b2 / a0;
    F1 = -a1 / a0;
    F2 = -a2 / a0;
}

void YBiquad::FreePair()
{
    delete m_Pair;
    m_Pair = nullptr;
}

void YSlotBuffers::Free()
{
    for (int32_t i = Count - 1; i >= 0; --i)
        Sections[i].FreePair();
}
