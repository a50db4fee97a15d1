#pragma once

#include <cstdint>
#include <mutex>

// The running state of one second-order section on one channel: the last two outputs and
// inputs. All zero is a section that has heard only silence.
struct YBiquadState
{
    double Y1 = 0.0; // y[n-1]
    double X1 = 0.0; // x[n-1]
    double Y2 = 0.0; // y[n-2]
    double X2 = 0.0; // x[n-2]
};

// The state of a fourth-order section. A pair keeps it in its two sections' states: the
// first holds (Y1, X1, Y2, X2), the second (Y3, X3, Y4, X4).
struct YBiquadPairState
{
    double X1 = 0.0, X2 = 0.0, X3 = 0.0, X4 = 0.0;
    double Y1 = 0.0, Y2 = 0.0, Y3 = 0.0, Y4 = 0.0;
};

// Two adjacent sections of a cascade multiplied into one fourth-order section:
// y[n] = B0 x[n] + ... + B4 x[n-4] + F1 y[n-1] + ... + F4 y[n-4]. Made on the heap by
// YBiquad::GetSharedKernelTable and owned by the first section.
struct YBiquadPair
{
    double B0 = 0.0, B1 = 0.0, B2 = 0.0, B3 = 0.0, B4 = 0.0;
    double F1 = 0.0, F2 = 0.0, F3 = 0.0, F4 = 0.0;
    // Set when the coefficients change; cleared when the block table is rebuilt.
    bool Dirty = false;
    // Twelve rows of four weights: each row gives one quantity's weight in the next four
    // outputs (rows X1 .. X4, x[n] .. x[n+3], Y1 .. Y4).
    alignas(32) double BlockTable[48] = {};
    // Guards the dirty test and the table rebuild of the wider kernel bodies.
    std::mutex Lock;
};

// One first- or second-order IIR section:
// y[n] = B0 x[n] + B1 x[n-1] + B2 x[n-2] + F1 y[n-1] + F2 y[n-2]
// (F1 and F2 are the negated, normalised feedback coefficients). The state lives apart,
// one YBiquadState per section and channel.
//
// A copy or a move takes the design and the coefficients but neither the block table nor
// the pair: the new record is marked dirty and builds its own on first use, so no record
// ever points into another or shares its pair.
class YBiquad
{
public:
    YBiquad() = default;
    YBiquad(const YBiquad& other) { CopyDesign(other); }
    YBiquad(YBiquad&& other) noexcept { CopyDesign(other); }
    YBiquad& operator=(const YBiquad& other);
    YBiquad& operator=(YBiquad&& other) noexcept { return *this = static_cast<const YBiquad&>(other); }
    ~YBiquad();

    // The filter type codes; 12 to 15 are the complementary one-pole pairs of crossovers.
    enum DesignType : int32_t
    {
        Peak = 0,
        PeakAnalog = 1, // peaking with the analog prototype's gain at the Nyquist frequency
        LowShelf = 2,
        HighShelf = 3,
        LowPass = 4,
        HighPass = 5,
        LowPass6 = 6,
        HighPass6 = 7,
        BandPass = 8,
        Notch = 9,
        AllPass = 10,
        AllPass6 = 11,
        CrossoverLowPass = 12,
        CrossoverHighPass = 13,
        BilinearLowPass = 14,
        BilinearHighPass = 15
    };

    // Fills the record from a filter type code (0-15), a gain in dB (types 0-3), a corner or
    // centre frequency and sample rate in Hz and a quality factor, and marks it changed.
    // Throws YException "Invalid filter type." (code 2) for any other code; the design
    // fields are written by then, the coefficients keep their previous values.
    void Design(int32_t type, double gain, double frequency, double sampleRate, double q);

    // Frees the pair made by GetSharedKernelTable, if any.
    void FreePair();

    // The pair of this section and the next one of its cascade, made on first use (which
    // zeroes the two given states, either of which may be null) and recombined when either
    // section changed. The one allocation of the biquad family: owners that must not
    // allocate on the audio thread ask for their pairs before audio runs.
    static YBiquadPair* GetSharedKernelTable(YBiquad& first, YBiquad& second, YBiquadState* firstState,
                                             YBiquadState* secondState);

    // The four-sample block table inside the record (six rows of four weights, 32-byte
    // aligned), or null while it was never built.
    const double* GetBlockTable() const { return m_BlockTable; }
    // Points the block table at its aligned place inside the record and returns it.
    double* AttachBlockTable();
    YBiquadPair* GetPair() const { return m_Pair; }

    // The design (filled by the designer; the kernels read only the coefficients).
    double Gain = 0.0;
    double Frequency = 0.0;
    double SampleRate = 0.0;
    double Q = 0.0;
    // The coefficients, in the order the kernels rely on. A new section passes its input.
    double B0 = 1.0;
    double F1 = 0.0;
    double B1 = 0.0;
    double F2 = 0.0;
    double B2 = 0.0;
    // Set whenever the coefficients change; cleared when the block table is rebuilt.
    bool Dirty = true;
    // On the first section of a cascade: run the sections two at a time as pairs.
    bool Paired = false;
    int32_t Type = 0;
    double CosW = 0.0;
    double Alpha = 0.0;
    double W = 0.0;

private:
    void CopyDesign(const YBiquad& other);
    void DesignFirstOrder();
    void DesignSecondOrder(double gain, double q);
    void DesignPeakAnalog(double a, double q);
    void SetNormalized(double b0, double b1, double b2, double a0, double a1, double a2);

    // Room for the table at any address of the record.
    alignas(8) unsigned char m_BlockTableArea[24 * sizeof(double) + 31] = {};
    double* m_BlockTable = nullptr;
    YBiquadPair* m_Pair = nullptr;
};

// The section arrays of the band equaliser's cut-filter cascades: ten sections whose pairs
// are released together.
struct YSlotBuffers
{
    static constexpr int32_t Count = 10;
    YBiquad Sections[Count];

    // Frees the pair of every section that has one, last section first.
    void Free();
};
