#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// The map between M display points, evenly spaced in log frequency from fMin to fMax,
// and fractional FFT bins. The first K points (where points are denser than bins) are
// interpolated from the first L bins; every later point takes the bins between its
// neighbours' positions. Setup allocates; Map allocates nothing.
class YSpectrumBinMap
{
public:
    // Sets the axis and the bin positions for an FFT length and sample rate; returns L,
    // or 0 when length and rate are those of the last set-up (positions unchanged).
    int32_t Setup(int32_t fftSize, int32_t pointCount, double sampleRate, double fMin, double fMax);
    void Free();

    // Maps the fftSize / 2 bins of spectrum onto the M points of out: interpolation of
    // the logarithms (linear false) or of the values, then the maximum (useMaximum) or
    // the mean of the bins under each later point; zeros after an empty bin range. work
    // holds at least L floats (the map's own when null); the spectrum is only read.
    void Map(const float* spectrum, float* out, bool useMaximum, bool linear, float* work = nullptr);

    int32_t GetPointCount() const { return pointCount; }
    int32_t GetInterpolatedCount() const { return interpolatedCount; }
    int32_t GetBinCount() const { return binCount; }
    // The bins a map reads of the spectrum: the first GetReadCount() (at most fftSize / 2).
    // What lies above them never reaches the points, so it need not be computed.
    int32_t GetReadCount() const { return readCount; }
    int32_t GetFFTSize() const { return fftSize; }
    double GetSampleRate() const { return sampleRate; }
    double GetPointsPerDecade() const { return pointsPerDecade; }
    const float* GetFrequencies() const { return frequencies.data(); }
    const float* GetPositions() const { return positions.data(); }

private:
    static constexpr int32_t MeanLanes = 8;
    // A pair of bins' terms of the line and of the cubic, and whether the cubic serves
    // (all bits set) or the line (none).
    struct PairTerms
    {
        float Y0, Rise, T1, T2, T3, T4;
        uint32_t Peak;
    };
    // Up to MeanLanes later points from First on, their shortest and longest spans. Point
    // P is the mean of the bins from meanEdges[P - k] up to meanEdges[P - k + 1], k the
    // interpolated points' count.
    struct MeanGroup
    {
        int32_t First = 0, Count = 0, Shortest = 0, Longest = 0;
    };

    // What the points read of the bins, from the positions (once per set-up).
    void LayOutPoints();
    // The lower bin of the pair interpolated point i lies between.
    int32_t PairOf(int32_t i) const { return std::clamp(int32_t(positions[size_t(i)]), 0, binCount - 2); }

    std::vector<float> frequencies;
    int32_t pointCount = 0;
    double fMin = 0.0;
    double fMax = 0.0;
    double logMin = 0.0;
    double logMax = 0.0;
    double pointsPerDecade = 0.0;
    std::vector<float> work;
    std::vector<float> positions;
    int32_t interpolatedCount = 0;
    int32_t binCount = 0;
    // The pairs the interpolated points lie between: 0 .. pairCount - 1.
    int32_t pairCount = 0;
    // The interpolated points on pair j: pairPoints[j] up to pairPoints[j + 1].
    std::vector<int32_t> pairPoints;
    std::vector<MeanGroup> groups;
    // The bins the later points' spans start at, each span ending where the next starts.
    std::vector<int32_t> meanEdges;
    // The point after the last mean: the later ones are 0.
    int32_t meanEnd = 0;
    int32_t readCount = 0;
    int32_t fftSize = 0;
    double sampleRate = 0.0;
};
