#pragma once

#include <cstdint>

// The coefficient records of the envelope segment shapes, as the segment evaluators read
// them and the segment classes fill them. All values are doubles; x is the envelope's
// global x unless a record keeps an offset of its own.

// y = k x + o.
struct YLinearCoefficients
{
    double Offset = 0.0;
    double Gradient = 0.0;
};

// y = (A x + B) x + C.
struct YQuadraticCoefficients
{
    double A = 0.0, B = 0.0, C = 0.0;
};

// With Plain clear: t = sqrt(max(G x + V, 0)) InverseG + O and y = (A t + B) t + C.
// With Plain set the record reads as the plain quadratic (A x + B) x + C.
struct YRootQuadraticCoefficients : YQuadraticCoefficients
{
    int32_t Plain = 0;
    double O = 0.0, V = 0.0, G = 0.0, InverseG = 0.0;
};

// y = ((A3 x + A2) x + A1) x + A0.
struct YCubicCoefficients
{
    double A3 = 0.0, A2 = 0.0, A1 = 0.0, A0 = 0.0;
};

// w = x + Offset (Offset = -x0); y = K4 w^4 + K3 w^3 + K2 w^2 + K1 w + Y0.
struct YQuarticCoefficients
{
    double Offset = 0.0;
    double K4 = 0.0, K3 = 0.0, K2 = 0.0, K1 = 0.0, Y0 = 0.0;
};

// v = (x + Offset) Scale; y = (1 - max(1 - v^P, 0)^Q) Height + Base, with Q = 1 / P.
struct YPowerCurveCoefficients
{
    double Offset = 0.0; // -x0
    double Scale = 0.0;  // 1 / (x1 - x0)
    double Base = 0.0;
    double Height = 0.0;
    double P = 1.0;
    double Q = 1.0;
};

// Two halves joined at Middle: x below it takes the first half, x at or above the second.
template <typename Half>
struct YTwoPieceCoefficients
{
    Half First;
    Half Second;
    double Middle = 0.0;
};

using YTwoPieceQuarticCoefficients = YTwoPieceCoefficients<YQuarticCoefficients>;
using YTwoPiecePowerCurveCoefficients = YTwoPieceCoefficients<YPowerCurveCoefficients>;

// y = Y0 + trunc((x - X0) InverseWidth) Height, trunc toward zero to a 32-bit integer.
struct YStairsCoefficients
{
    double X0 = 0.0, Y0 = 0.0, Width = 0.0, InverseWidth = 0.0, Height = 0.0;
};

// Level0 where trunc((x - X0) InverseHalfPeriod) is even, else Level1.
struct YPulsesCoefficients
{
    double X0 = 0.0, Level0 = 0.0, Level1 = 0.0, HalfPeriod = 0.0, InverseHalfPeriod = 0.0;
};

// s = (x - X0) K, f = s - floor(s): the saw gives Base + f Height, the triangles
// Base + (1 - |2 f - 1|) Height.
struct YSawCoefficients
{
    double X0 = 0.0, Base = 0.0, Height = 0.0, K = 0.0;
};

struct YTrianglesCoefficients
{
    double X0 = 0.0, Base = 0.0, Height = 0.0, K = 0.0;
};

// y = Middle + Amplitude sin((x - X0) Omega - pi/2).
struct YSinesCoefficients
{
    double X0 = 0.0, Middle = 0.0, Amplitude = 0.0, Omega = 0.0;
};
