#pragma once

#include "dsp/YLevelSource.h"

#include <cmath>

// The meter sources of a modulator's display parts: what its level meter and time graph
// read of the modulator's output.

// Levels shown in decibels: -80 dB to 0 dB fill the meter; the time graph spans the
// meters' lowest level (-40 dB unless set) to 0 dB. Zero counts as 1e-20.
class YModulatorLevelSource : public YChannelLevelSource
{
public:
    using YChannelLevelSource::YChannelLevelSource;

    double MapLevel(double value) const override;
    double MapHistoryValue(double value) const override;
    // One channel's running maximum, decaying power and held peak for n samples of x.
    void AddPeak(int32_t channel, double x, int32_t count);
    // A block's peak enters its channel through AddPeak, so that the channel's level
    // decays and its peak is held as the meters show them.
    double SetChannelLevel(int32_t channel, double value, int32_t count) override;

    int32_t LowestLevel = -40;
};

// Values 0 to 1 shown as they are.
class YModulatorLinearSource : public YModulatorLevelSource
{
public:
    using YModulatorLevelSource::YModulatorLevelSource;

    double MapLevel(double value) const override { return value; }
    double MapHistoryValue(double value) const override { return value; }
};

// The smallest and largest magnitude of each block, for a band between two curves: the
// first history holds the smallest magnitudes, a second history beside it the largest.
// Both rings are set up, cleared, re-indexed and resized together.
class YModulatorRangeSource : public YLevelSource
{
public:
    using YLevelSource::YLevelSource;

    // The magnitudes of the block whose samples run from a to b (n samples).
    void AddRange(float a, float b, int32_t count);
    double GetLow() const { return std::sqrt(lowSquared); }
    double GetHigh() const { return std::sqrt(highSquared); }
    // The range of every channel's samples together (0 to 0 without samples).
    void AnalyseBlock(const float* const* inputs, int32_t count, int32_t channels) override;

    void Setup(int32_t channels, double rate) override;
    // Both magnitudes back to the floor.
    void Reset() override;
    void ClearHistory() override;
    void SetWritePosition(int32_t position) override;
    void SetHistoryLength(int32_t length) override;
    // The smallest magnitude into the first history, the largest into the second.
    void PushHistory() override;
    int32_t CopySecondHistory(YAlignedBuffer& out) const override;
    const YSmoothingFilter& GetHighStatistics() const { return high; }

private:
    double lowSquared = 0;
    double highSquared = 0;
    YSmoothingFilter high;
};
