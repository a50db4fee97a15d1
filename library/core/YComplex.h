#pragma once

// A complex number of two doubles with the product and a division that refuses a zero
// (or not-a-number) divisor with YException "Complex division by zero." instead of
// giving infinities.
struct YComplex
{
    double Re = 0.0;
    double Im = 0.0;

    YComplex& operator*=(const YComplex& b)
    {
        const double re = Re * b.Re - Im * b.Im;
        Im = Re * b.Im + Im * b.Re;
        Re = re;
        return *this;
    }
    // Smith's division: no overflow on the way for large parts of b.
    YComplex& operator/=(const YComplex& b);
    YComplex& operator+=(const YComplex& b)
    {
        Re += b.Re;
        Im += b.Im;
        return *this;
    }
    double NormSquared() const { return Re * Re + Im * Im; }
};

inline YComplex operator*(YComplex a, const YComplex& b)
{
    return a *= b;
}

inline YComplex operator/(YComplex a, const YComplex& b)
{
    return a /= b;
}
