#pragma once

// The framework's vector functions over float (and some double) arrays, processor
// dispatched. Arguments follow the signal-processing library this layer stands in for:
// sources first, then the destination, then the length. A length of 0 or less does
// nothing (reductions then give 0, index searches -1). A destination may be the very
// same array as a source; arrays that overlap with an offset are not supported, except
// in Move. No alignment is required.
//
// Complex arrays are interleaved (re, im) pairs; n counts pairs.
class YVector
{
public:
    // Memory.
    static void Set(float value, float* dst, int n);
    static void Set(double value, double* dst, int n);
    static void Zero(float* dst, int n);
    static void Zero(double* dst, int n);
    static void Copy(const float* src, float* dst, int n);
    static void Copy(const double* src, double* dst, int n);
    static void Move(const float* src, float* dst, int n); // the arrays may overlap
    static void Reverse(float* data, int n);
    static void ReverseCopy(const float* src, float* dst, int n);
    static void Convert(const float* src, double* dst, int n);
    static void Convert(const double* src, float* dst, int n); // rounded to nearest

    // Element-wise arithmetic.
    static void Add(const float* src, float* srcDst, int n);                    // srcDst += src
    static void Add(const float* a, const float* b, float* dst, int n);         // dst = a + b
    static void Subtract(const float* a, const float* b, float* dst, int n);    // dst = a - b
    static void Multiply(const float* src, float* srcDst, int n);               // srcDst *= src
    static void Multiply(const float* a, const float* b, float* dst, int n);    // dst = a * b
    static void Divide(const float* a, const float* b, float* dst, int n);      // dst = a / b
    static void AddConstant(float k, float* srcDst, int n);                     // srcDst += k
    static void AddConstant(const float* src, float k, float* dst, int n);      // dst = src + k
    static void MultiplyByConstant(float k, float* srcDst, int n);              // srcDst *= k
    static void MultiplyByConstant(const float* src, float k, float* dst, int n); // dst = src * k
    static void AddProduct(const float* a, const float* b, float* srcDst, int n); // srcDst += a * b
    static void MaxEvery(const float* src, float* srcDst, int n);               // srcDst = max(srcDst, src)
    static void Square(const float* src, float* dst, int n);
    static void Square(double* data, int n);
    static void SquareRoot(const float* src, float* dst, int n);
    static void Abs(const float* src, float* dst, int n);
    static void Ln(const float* src, float* dst, int n);
    static void Ln(const double* src, double* dst, int n);
    static void Exp(const float* src, float* dst, int n);
    static void Exp(const double* src, double* dst, int n);
    static void Power(const float* src, float exponent, float* dst, int n);     // dst = src ^ exponent

    // Values below the level become the level; a NaN stays.
    static void ThresholdBelow(const float* src, float* dst, int n, float level);
    // dst = max(min(src, high), low): with low above high every value becomes low.
    static void Clamp(const float* src, float* dst, int n, float low, float high);

    // Reductions.
    static float Sum(const float* src, int n);         // fast: float partial sums
    static float SumAccurate(const float* src, int n); // every addition in double
    static float DotProduct(const float* a, const float* b, int n); // accumulated in double
    static float Max(const float* src, int n);
    static float Min(const float* src, int n);
    static float MaxAbs(const float* src, int n);
    static void MinMax(const float* src, int n, float* min, float* max);
    // The largest value and the first index holding it.
    static void MaxIndex(const float* src, int n, float* max, int* index);
    // The smallest and the largest value, each with the first index holding it.
    static void MinMaxIndex(const float* src, int n, float* min, int* minIndex, float* max, int* maxIndex);

    // Complex pairs.
    static void Magnitude(const float* pairs, float* dst, int n);
    static void Phase(const float* pairs, float* dst, int n); // atan2(im, re), -pi to pi
    static void CartToPolar(const float* pairs, float* magnitude, float* phase, int n);
    static void PolarToCart(const float* magnitude, const float* phase, float* pairs, int n);
    // dst = a * b: re = a.re b.re - a.im b.im, im = a.re b.im + a.im b.re; the AVX2 and
    // AVX-512 bodies fuse the second product of each part.
    static void MultiplyComplex(const float* a, const float* b, float* dst, int n);
    // srcDst += a * b, each product rounded as MultiplyComplex's before it is added.
    static void AddComplexProduct(const float* a, const float* b, float* srcDst, int n);
    // Multiplies two spectra of the packed real FFT (YRealFFT's Perm layout) of length n:
    // the DC and Nyquist values as reals, the other bins as complex numbers.
    static void MultiplyPerm(const float* src, float* srcDst, int n);

    // Windows applied in place over n points, i = 0 .. n - 1 (a single point is kept):
    // Hann 0.5 - 0.5 cos(2 pi i / (n - 1));
    // Blackman (alpha -0.16) 0.42 - 0.5 cos(2 pi i / (n - 1)) + 0.08 cos(4 pi i / (n - 1));
    // Bartlett 2 i / (n - 1) up to the middle, then 2 - 2 i / (n - 1), zero at both ends.
    static void ApplyHannWindow(float* data, int n);
    static void ApplyBlackmanWindow(float* data, int n);
    static void ApplyBartlettWindow(float* data, int n);
};
