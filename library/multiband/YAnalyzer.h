#pragma once

#include "core/YCriticalSection.h"

#include <cstdint>

// A spectrum analyser display as the plug-in's tap feed sees it: its stored settings
// "Source", "Freeze" and "EnableWhenHidden", its run-time state and its analysis lock,
// which separates the audio thread's feed from the painting on the GUI thread.
class YAnalyzer
{
public:
    virtual ~YAnalyzer() = default;

    // Which signal or signals are shown, 0 to 5; any other value shows nothing.
    int32_t Source = 0;
    bool Freeze = false;
    bool EnableWhenHidden = false;
    bool AnyCurveActive = true;
    bool SonogramOn = false;
    int32_t ViewCount = 1;
    // Whether the owner offers the first and the second signal (the third always exists).
    bool FirstSignalAvailable = false;
    bool SecondSignalAvailable = false;

    YCriticalSection& GetAnalysisLock() { return analysisLock; }

    // The audio thread's feed of one tap: chooses from "Source" and the availability
    // flags which of the three signals go to which curve. Allocates nothing; when the
    // analysis lock is busy the block is skipped.
    void FeedTap(const float* const* first, const float* const* second, const float* const* third,
                 int32_t sampleCount, int32_t channelCount);

    // Analyses one block as a curve (-1: the single curve, 0 and 1: the curves of a
    // pair). Here the block is recorded; the analysis engine takes over this operation.
    virtual void AnalyzeBlock(const float* const* channels, int32_t channelCount, int32_t sampleCount, int32_t curve);

    // The blocks recorded since the last ForgetRecorded (at most RecordCapacity).
    struct Record
    {
        const float* const* Channels = nullptr;
        int32_t ChannelCount = 0;
        int32_t SampleCount = 0;
        int32_t Curve = 0;
    };
    static constexpr int32_t RecordCapacity = 8;
    int32_t GetRecordCount() const { return recordCount; }
    const Record& GetRecord(int32_t index) const { return records[index]; }
    void ForgetRecorded() { recordCount = 0; }

private:
    YCriticalSection analysisLock;
    Record records[RecordCapacity];
    int32_t recordCount = 0;
};
