#pragma once

#include "dsp/YSpectrumBinMap.h"
#include "multiband/analyser/YAnalyzerFeed.h"

#include <cstdint>
#include <vector>

// The display side of the spectrum analyser: turns the accumulated spectrum of one curve
// slot of a feed into 1024 linear magnitudes on the logarithmic axis from 20 Hz to 20 kHz,
// merging the five octave levels in multi-resolution mode. YAnalyzer derives from it and
// fills the maps, ranges and prefilter at set-up.
class YAnalyzerBase
{
public:
    static constexpr int32_t DisplayPoints = 1024;
    static constexpr int32_t LevelCount = YAnalyzerFeed::LevelCount;

    YAnalyzerBase();
    virtual ~YAnalyzerBase() = default;
    YAnalyzerBase(const YAnalyzerBase&) = delete;
    YAnalyzerBase& operator=(const YAnalyzerBase&) = delete;

    // The display spectrum of a feed's curve slot (0-3) with a deharmonize amount 0..1,
    // computed in the feed's own display scratch (GUI callers, one at a time per feed).
    virtual void ComputeDisplaySpectrum(YAnalyzerFeed& feed, float* out, int32_t slot, double deharmonize);
    // The same in the caller's scratch (a capture on another thread brings its own). The
    // feed's lock is held only while the accumulated spectra are copied out. A scratch
    // sized for another FFT length, or a missing source, gives zeros.
    void ComputeDisplaySpectrum(YAnalyzerFeed& feed, float* out, int32_t slot, double deharmonize,
                                YDisplayScratch& scratch);
    // Weights 1024 display values by the prefilter curve; nothing here.
    virtual void ApplyPrefilter(float* values);

    // Sizes a scratch for the current FFT length (allocates; not on the audio thread).
    void SizeDisplayScratch(YDisplayScratch& scratch) const;

    // Emphasises bins whose second and third harmonics are strong, by amount 0..1, in
    // place on count bins; copy holds count floats of work memory.
    static void Deharmonize(float* spectrum, int32_t count, double amount, float* copy);

    int32_t GetFFTSize() const { return fftSize; }
    const YSpectrumBinMap& GetBinMap() const { return binMap; }
    const YSpectrumBinMap& GetLevelBinMap(int32_t level) const { return levelBinMaps[level]; }
    double GetDisplayFloorDb() const { return displayFloorDb; }
    bool IsAnalysisActive() const { return analysisActive; }
    bool IsSonogramActive() const { return sonogramActive; }

protected:
    void MergeLevels(float* spectra, int32_t binCount, bool logValues, float* out, double deharmonize,
                     YDisplayScratch& scratch);

    int32_t fftSize = 0;
    YSpectrumBinMap binMap;
    YSpectrumBinMap levelBinMaps[LevelCount];
    int32_t levelStart[LevelCount] = {613, 408, 203, 0, 0};
    int32_t levelEnd[LevelCount] = {1023, 818, 613, 408, 203};
    int32_t fadeBound[LevelCount + 1] = {1023, 818, 613, 408, 203, 0};
    double displayFloorDb = -120.0;
    std::vector<float> prefilterCurve;
    bool prefilterComputed = false;
    bool analysisActive = false;
    bool sonogramActive = false;
};
