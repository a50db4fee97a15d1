#pragma once

// The real FFT of power-of-two sizes, in place, in the packed "Perm" layout of spectra:
// element 0 holds the real DC value, element 1 the real Nyquist value, then the real and
// imaginary parts of bins 1 to n/2 - 1 in pairs. The forward transform is not scaled;
// the inverse divides by n when asked to.
//
// Init makes the plans and the work memory and must not run on the audio thread (plans
// are made one at a time under one process-wide lock). The transforms themselves
// allocate nothing and take no lock; one object serves one thread at a time.
class YRealFFT
{
public:
    enum class Scaling
    {
        DivideInverseByN,
        None,
    };

    static constexpr int MaxOrder = 24;

    YRealFFT() = default;
    ~YRealFFT();
    YRealFFT(const YRealFFT&) = delete;
    YRealFFT& operator=(const YRealFFT&) = delete;

    // Prepares the transforms of 2^order points. Fails (false, nothing prepared) for an
    // order outside 0 to MaxOrder or when the transform library cannot plan it.
    bool Init(int order, Scaling scaling);
    void Free();

    bool IsReady() const { return size > 0; }
    int GetOrder() const { return order; }
    int GetSize() const { return size; }

    void ForwardToPerm(float* data);
    void InverseFromPerm(float* data);

private:
    struct Plans;

    int order = 0;
    int size = 0; // 0 while not prepared
    Scaling scaling = Scaling::DivideInverseByN;
    Plans* plans = nullptr;
    float* spectrum = nullptr; // n / 2 + 1 complex values
    float* samples = nullptr;  // n floats, for data the plans' alignment does not suit
};
