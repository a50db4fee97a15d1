#include "params/YExpressionOperator.h"

#include "core/YSharedRandom.h"

#include <cmath>

namespace
{
constexpr double Eps = YExpressionEpsilon;

// min(v, hi) first, then max(..., lo): lo wins when the bounds are crossed.
double Clamp(double v, double lo, double hi)
{
    const double upper = hi < v ? hi : v;
    return upper < lo ? lo : upper;
}
bool IsTrue(double a) { return std::fabs(a) >= Eps; }
double Truth(bool b) { return b ? 1.0 : 0.0; }
double Floored(double a) { return a > Eps ? a : Eps; }

double Negate(const double& a) { return -a; }
double Not(const double& a) { return Truth(!IsTrue(a)); }
double Add(const double& a, const double& b) { return a + b; }
double Subtract(const double& a, const double& b) { return a - b; }
double Multiply(const double& a, const double& b) { return a * b; }
double Divide(const double& a, const double& b)
{
    const double d = std::fabs(b) >= Eps ? b : (b < 0 ? -Eps : Eps);
    return a / d;
}
double Power(const double& a, const double& b) { return std::pow(a, b); }
double Modulo(const double& a, const double& b) { return std::fmod(a, b > Eps ? b : Eps); }
double Max(const double& a, const double& b) { return a > b ? a : b; }
double Min(const double& a, const double& b) { return a < b ? a : b; }
double Limit(const double& x, const double& lo, const double& hi) { return Clamp(x, lo, hi); }
double To01(const double& x, const double& lo, const double& hi) { return Clamp((x - lo) / (hi - lo), 0, 1); }
double From01(const double& x, const double& lo, const double& hi) { return Clamp(lo + (hi - lo) * x, lo, hi); }
double ToM11(const double& x, const double& lo, const double& hi) { return 2 * To01(x, lo, hi) - 1; }
double FromM11(const double& x, const double& lo, const double& hi)
{
    return Clamp(lo + (hi - lo) * (0.5 * x + 0.5), lo, hi);
}
double Sqrt(const double& a) { return std::sqrt(a > 0 ? a : 0.0); }
double Sqr(const double& a) { return a * a; }
double Abs(const double& a) { return std::fabs(a); }
double Exp(const double& a) { return std::exp(a); }
double Sin(const double& a) { return std::sin(a); }
double Cos(const double& a) { return std::cos(a); }
double Tan(const double& a) { return std::tan(a); }
double Sinh(const double& a) { return std::sinh(a); }
double Cosh(const double& a) { return std::cosh(a); }
double Tanh(const double& a) { return std::tanh(a); }
double Inv(const double& a) { return 1.0 / a; }
double Asin(const double& a) { return std::asin(a); }
double Acos(const double& a) { return std::acos(a); }
double Atan(const double& a) { return std::atan(a); }
double Ln(const double& a) { return std::log(Floored(a)); }
double Log10(const double& a) { return std::log10(Floored(a)); }
double Log(const double& x, const double& base) { return std::log(Floored(x)) / std::log(Floored(base)); }
double Sgn(const double& a) { return a == 0 ? 0.0 : (a < 0 ? -1.0 : 1.0); }
double Floor(const double& a) { return std::floor(a); }
double Ceil(const double& a) { return std::ceil(a); }
double Round(const double& a) { return std::floor(a + 0.5); }
double Rand(const double& a)
{
    const uint32_t r = YSharedRandom::Draw();
    const double u = r == 0xFFFFFFFFu ? 0.0 : r * 2.3283064370807974e-10;
    return u * a;
}
// Frequencies 20..20000 Hz on 0..1: log base 1000 of a / 20, and back.
double F01(const double& a) { return Clamp(std::log(Floored(a)) * 0.14476482730108395 - 0.4336766652213271, 0, 1); }
double FFrom01(const double& a)
{
    return std::exp(Clamp(a * 6.907755278982137 + 2.995732273553991, 2.995732273553991, 9.903487552536127));
}
double ToDb(const double& a) { return std::log(Floored(a)) * 8.685889638065037; }
double FromDb(const double& a) { return std::exp(a * 0.11512925464970228); }
double Equal(const double& a, const double& b) { return Truth(std::fabs(a - b) < Eps); }
double NotEqual(const double& a, const double& b) { return Truth(std::fabs(a - b) >= Eps); }
double Less(const double& a, const double& b) { return Truth(a < b - Eps); }
double LessEqual(const double& a, const double& b) { return Truth(a <= b + Eps); }
double Greater(const double& a, const double& b) { return Truth(b < a - Eps); }
double GreaterEqual(const double& a, const double& b) { return Truth(b <= a + Eps); }
double And(const double& a, const double& b) { return Truth(IsTrue(a) && IsTrue(b)); }
double Or(const double& a, const double& b) { return Truth(IsTrue(a) || IsTrue(b)); }
double Xor(const double& a, const double& b) { return Truth(IsTrue(a) != IsTrue(b)); }
double Choose(const double& c, const double& a, const double& b) { return IsTrue(c) ? a : b; }

constexpr YExpressionOperator Unary(uint32_t precedence, bool named, const char* name, double (*f)(const double&))
{
    return {1, precedence, named, name, f, nullptr, nullptr};
}
constexpr YExpressionOperator Binary(uint32_t precedence, bool named, const char* name,
                                     double (*f)(const double&, const double&))
{
    return {2, precedence, named, name, nullptr, f, nullptr};
}
constexpr YExpressionOperator Ternary(uint32_t precedence, bool named, const char* name,
                                      double (*f)(const double&, const double&, const double&))
{
    return {3, precedence, named, name, nullptr, nullptr, f};
}
} // namespace

const YExpressionOperator YExpressionOperators[YExpressionOperatorCount] = {
    Unary(0, false, "-", Negate),
    Unary(0, false, "!", Not),
    Binary(40, false, "+", Add),
    Binary(40, false, "-", Subtract),
    Binary(30, false, "*", Multiply),
    Binary(30, false, "/", Divide),
    Binary(20, false, "^", Power),
    Binary(20, false, "%", Modulo),
    Binary(10, true, "max", Max),
    Binary(10, true, "min", Min),
    Ternary(10, true, "limit", Limit),
    Ternary(10, true, "to01", To01),
    Ternary(10, true, "from01", From01),
    Ternary(10, true, "tom11", ToM11),
    Ternary(10, true, "fromm11", FromM11),
    Unary(10, true, "sqrt", Sqrt),
    Unary(10, true, "sqr", Sqr),
    Unary(10, true, "abs", Abs),
    Unary(10, true, "exp", Exp),
    Unary(10, true, "sin", Sin),
    Unary(10, true, "cos", Cos),
    Unary(10, true, "tan", Tan),
    Unary(10, true, "sinh", Sinh),
    Unary(10, true, "cosh", Cosh),
    Unary(10, true, "tanh", Tanh),
    Unary(10, true, "inv", Inv),
    Unary(10, true, "asin", Asin),
    Unary(10, true, "acos", Acos),
    Unary(10, true, "atan", Atan),
    Unary(10, true, "ln", Ln),
    Unary(10, true, "log10", Log10),
    Binary(10, true, "log", Log),
    Unary(10, true, "sgn", Sgn),
    Unary(10, true, "floor", Floor),
    Unary(10, true, "ceil", Ceil),
    Unary(10, true, "round", Round),
    Unary(10, true, "rand", Rand),
    Unary(10, true, "f01", F01),
    Unary(10, true, "ffrom01", FFrom01),
    Unary(10, true, "todb", ToDb),
    Unary(10, true, "fromdb", FromDb),
    Binary(50, false, "==", Equal),
    Binary(50, false, "!=", NotEqual),
    Binary(50, false, "<", Less),
    Binary(50, false, "<=", LessEqual),
    Binary(50, false, ">", Greater),
    Binary(50, false, ">=", GreaterEqual),
    Binary(60, false, "&&", And),
    Binary(60, false, "||", Or),
    Binary(60, false, "^^", Xor),
    {0, 100, false, "?", nullptr, nullptr, nullptr},
    Ternary(100, false, ":", Choose),
};
