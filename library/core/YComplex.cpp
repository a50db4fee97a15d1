#include "core/YComplex.h"

#include "core/YException.h"

#include <cmath>

namespace
{
[[noreturn]] void ThrowDivisionByZero()
{
    throw YException(YString("Complex division by zero."), 0);
}

// Zero or not a number.
bool IsNoDivisor(double x)
{
    return x == 0.0 || std::isnan(x);
}
} // namespace

YComplex& YComplex::operator/=(const YComplex& b)
{
    double re = 0.0, im = 0.0;
    if (std::abs(b.Re) <= std::abs(b.Im))
    {
        if (IsNoDivisor(b.Im))
            ThrowDivisionByZero();
        const double r = b.Re / b.Im;
        const double d = b.Re * r + b.Im;
        if (IsNoDivisor(d))
            ThrowDivisionByZero();
        const double inv = 1.0 / d;
        re = (Re * r + Im) * inv;
        im = (Im * r - Re) * inv;
    }
    else
    {
        if (IsNoDivisor(b.Re))
            ThrowDivisionByZero();
        const double r = b.Im / b.Re;
        const double d = b.Im * r + b.Re;
        if (IsNoDivisor(d))
            ThrowDivisionByZero();
        const double inv = 1.0 / d;
        re = (Im * r + Re) * inv;
        im = (Im - Re * r) * inv;
    }
    Re = re;
    Im = im;
    return *this;
}
