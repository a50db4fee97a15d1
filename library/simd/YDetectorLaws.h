#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// The laws of one attack or release step of a level detector (YLevelDetector): from the
// envelope e towards the level x with the step's coefficient c, and for the custom laws y,
// their curve's value at the level difference. A direct law gives the new envelope; a
// logarithmic law the factor k by which its step moves log e towards log x.
enum class YDetectorLaw : int32_t
{
    // Direct laws.
    Linear,        // (e - x) c + x
    PowerDomain,   // sqrt(max((e e - x x) c + x x, 0))
    RootDomain,    // ((sqrt e - sqrt x) c + sqrt x)^2
    CustomAttack,  // e + s (x - e), s the curve step below
    CustomRelease, // e - s (e - x)
    // Logarithmic laws: their factor k.
    Steady,         // 1 - c
    MediumAttack,   // min((0.9 + x - e)(1 - c), 1)
    ExtremeAttack,  // min((1 - c)((x - e) 4 + 0.9), 1)
    FastestRelease, // min((0.9 + e - x)(1 - c), 1)
    ExtremeRelease, // min((1 - c) v v, 1) with v = max((e - x) 2.1 + 0.7, 0.9)
    CurveStep,      // min((y y + 1e-10)(1 - c), 1)
};

// Whether a law gives a logarithmic step's factor (the laws from Steady on).
constexpr bool IsLogarithmicLaw(YDetectorLaw law)
{
    return law >= YDetectorLaw::Steady;
}

// The laws, written once over a value type T and its operations Ops: double with
// YScalarLawOps, or a pack of doubles in the vector kernels (YDetectorKernels), which so
// give one band at a time's results bit for bit. Ops gives Min and Max with std::min's and
// std::max's choice (the first operand on a tie or a NaN), Sqrt correctly rounded, and
// Splat(like, v): v as a T.
template <YDetectorLaw Law, typename T, typename Ops>
inline T DetectorLaw(T e, T x, T c, T y)
{
    const T one = Ops::Splat(e, 1.0);
    const auto curveStep = [&] { return Ops::Min((y * y + Ops::Splat(e, 1e-10)) * (one - c), one); };
    if constexpr (Law == YDetectorLaw::Linear)
        return (e - x) * c + x;
    else if constexpr (Law == YDetectorLaw::PowerDomain)
        return Ops::Sqrt(Ops::Max((e * e - x * x) * c + x * x, Ops::Splat(e, 0.0)));
    else if constexpr (Law == YDetectorLaw::RootDomain)
    {
        const T root = (Ops::Sqrt(e) - Ops::Sqrt(x)) * c + Ops::Sqrt(x);
        return root * root;
    }
    else if constexpr (Law == YDetectorLaw::CustomAttack)
        return e + curveStep() * (x - e);
    else if constexpr (Law == YDetectorLaw::CustomRelease)
        return e - curveStep() * (e - x);
    else if constexpr (Law == YDetectorLaw::Steady)
        return one - c;
    else if constexpr (Law == YDetectorLaw::MediumAttack)
        return Ops::Min((Ops::Splat(e, 0.9) + x - e) * (one - c), one);
    else if constexpr (Law == YDetectorLaw::ExtremeAttack)
        return Ops::Min((one - c) * ((x - e) * Ops::Splat(e, 4.0) + Ops::Splat(e, 0.9)), one);
    else if constexpr (Law == YDetectorLaw::FastestRelease)
        return Ops::Min((Ops::Splat(e, 0.9) + e - x) * (one - c), one);
    else if constexpr (Law == YDetectorLaw::ExtremeRelease)
    {
        const T speed = Ops::Max((e - x) * Ops::Splat(e, 2.1) + Ops::Splat(e, 0.7), Ops::Splat(e, 0.9));
        return Ops::Min((one - c) * speed * speed, one);
    }
    else
        return curveStep();
}

struct YScalarLawOps
{
    static double Min(double a, double b) { return std::min(a, b); }
    static double Max(double a, double b) { return std::max(a, b); }
    static double Sqrt(double a) { return std::sqrt(a); }
    static double Splat(double, double v) { return v; }
};

// Runs op.template operator()<Law>() for the law given at run time.
template <typename Op>
inline auto WithDetectorLaw(YDetectorLaw law, Op&& op)
{
    switch (law)
    {
    case YDetectorLaw::Linear: return op.template operator()<YDetectorLaw::Linear>();
    case YDetectorLaw::PowerDomain: return op.template operator()<YDetectorLaw::PowerDomain>();
    case YDetectorLaw::RootDomain: return op.template operator()<YDetectorLaw::RootDomain>();
    case YDetectorLaw::CustomAttack: return op.template operator()<YDetectorLaw::CustomAttack>();
    case YDetectorLaw::CustomRelease: return op.template operator()<YDetectorLaw::CustomRelease>();
    case YDetectorLaw::Steady: return op.template operator()<YDetectorLaw::Steady>();
    case YDetectorLaw::MediumAttack: return op.template operator()<YDetectorLaw::MediumAttack>();
    case YDetectorLaw::ExtremeAttack: return op.template operator()<YDetectorLaw::ExtremeAttack>();
    case YDetectorLaw::FastestRelease: return op.template operator()<YDetectorLaw::FastestRelease>();
    case YDetectorLaw::ExtremeRelease: return op.template operator()<YDetectorLaw::ExtremeRelease>();
    default: return op.template operator()<YDetectorLaw::CurveStep>();
    }
}

// One value of a law chosen at run time.
inline double EvaluateDetectorLaw(YDetectorLaw law, double e, double x, double c, double y)
{
    return WithDetectorLaw(law, [&]<YDetectorLaw Law>() { return DetectorLaw<Law, double, YScalarLawOps>(e, x, c, y); });
}
