#pragma once

#include "dsp/YAlignedBuffer.h"
#include "dsp/YMovingSum.h"
#include "dsp/YSTFT.h"
#include "dsp/YSmallArray.h"

#include <cstdint>
#include <memory>
#include <vector>

// The configuration of a spectral band splitter, filled by the multiband framework.
struct YSpectralSplitterSettings
{
    // 0 splits by the bins' levels ("Spectrum"), 1 by their transient measure
    // ("Tonal/Transient"); other values act as 0.
    int32_t Mode = 0;
    int32_t Channels = 1;
    int32_t Stride = 1; // raised to Channels by Configure
    int32_t FrameSize = 2048;
    int32_t Bands = 1;
    double SampleRate = 44100.0;
    double Overlap = 0.75;
    // The Bands - 1 levels in dB between the bands, lowest first.
    YSmallArray8<double> EdgeLevels;
    // dB of weight per dB of level across an edge (0.1 and more).
    double EdgeWidth = 1.0;
    double Tilt = 0.0;          // dB per octave above 20 Hz; 0 off
    int32_t SmoothingWidth = 0; // bins of the moving average across bins; 0 off
    double DetectorTime = 0.05; // seconds
    double ReleaseTime = 0.01;  // seconds
};

// The band transitions: band k of B takes a bin at 0 dB while its level lies at least
// 6/g dB inside the band's edges, -6 dB exactly at an edge and g dB less per dB beyond.
struct YBandEdges
{
    void Set(int32_t bands, const double* edges, double width);
    // The weight in dB of band k for a level in dB.
    double WeightDb(int32_t band, double level) const;

    int32_t Count = 0;
    std::vector<double> Upper; // edge + 6/g
    std::vector<double> Lower; // edge - 6/g
    double Width = 0.0;
};

// The transient measure of one bin in "Tonal/Transient" mode: how fast the bin's level
// rises over its moving average, held with a release.
struct YBinDetector
{
    void Configure(double detectorTime, double releaseTime, double sampleRate, int32_t hop);
    void Reset();
    // Admits a level; returns the measure, 0 to 1.
    float Measure(float level);

    double DetectorTime = 0.01;
    double FrameRate = 0.0;
    double FrameScale = 0.0;
    double Limit = 0.0;
    YMovingSum Window;
    double ReleaseTime = 0.0;
    double ReleaseCoefficient = 0.0;
    double Hold = 0.0;
};

// The detectors of one channel, one per bin.
class YBinDetectorList
{
public:
    void Resize(int32_t count);
    void Truncate(int32_t count);
    void Clear() { Truncate(0); }
    int32_t GetCount() const { return int32_t(detectors.size()); }
    YBinDetector& operator[](int32_t i) { return *detectors[size_t(i)]; }

private:
    std::vector<std::unique_ptr<YBinDetector>> detectors;
};

// One block of samples per band and channel, with its pointer table (band x stride +
// channel).
class YBandBufferSet
{
public:
    void SetSize(int32_t bands, int32_t channels, int32_t stride, int32_t samples);
    float* const* GetTable() { return table.data(); }
    float* Get(int32_t band, int32_t channel) { return table[size_t(band * stride + channel)]; }
    int32_t GetSamples() const { return samples; }
    int32_t GetCapacity() const { return capacity; }

private:
    YAlignedBuffer block;
    std::vector<float*> table;
    int32_t bands = 0, channels = 0, stride = 0, samples = 0, capacity = 0;
};

// Splits every channel into bands in the short-time spectral domain: each bin of each
// frame goes to the bands by a level measured for it (its magnitude, or its transient
// measure), through the soft edges of YBandEdges. All bands keep the input's phase; the
// latency is the frame size.
class YSpectralSplitter : public YSTFT
{
public:
    // Takes the settings (raising their stride to the channel count), sets up the STFT
    // (one input, one output per band), the edges, the detectors and the frame buffers.
    void Configure(YSpectralSplitterSettings& settings);
    // Makes the band buffers for blocks of up to this many samples, so that processing
    // such blocks allocates nothing.
    void PrepareBlockSize(int32_t samples);
    // Band 0 runs the transform over n input samples of every channel; every band then
    // copies its n samples per channel into outputs. Ask for band 0 first in each block.
    void ProcessBand(int32_t band, const float* const* inputs, float* const* outputs, int32_t n);
    // The STFT's reset plus every detector cleared.
    void ResetAll();
    void SetChannelCount(int32_t count);

    const YBandEdges& GetEdges() const { return edges; }
    YBinDetectorList& GetDetectors(int32_t channel) { return detectorLists[size_t(channel)]; }

protected:
    void ProcessFrame(float* const* analysis, float* const* synthesis, int32_t n) override;

private:
    int32_t mode = 1;
    int32_t bands = 0;
    double sampleRate = 0.0;
    double tilt = 0.0;
    int32_t smoothingWidth = 0;
    double detectorTime = 0.05;
    double releaseTime = 0.01;
    YBandEdges edges;
    std::vector<YBinDetectorList> detectorLists;
    YBandBufferSet bandBuffers;
    YAlignedBuffer frameWork; // magnitude, phase, level and weight, N/2 each
};
