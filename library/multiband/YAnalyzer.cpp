/*
 * Routes one tap of the audio to the curves of the analyser. FeedTap drops the block when the
 * display settings do not ask for it or the lock is busy, then turns Source and the availability
 * flags into one of six cases and passes the chosen signals on as a single curve (-1) or a pair (0
 * and 1). The base AnalyzeBlock appends each to a fixed array until that is full.
 */
#include "multiband/YAnalyzer.h"

#include "core/YTryLock.h"

namespace
{
constexpr int32_t SourceCount = 6;
// The case to analyse when only the first, or only the second, signal is available.
constexpr int32_t OnlyFirst[SourceCount] = {0, 1, 3, 3, 3, 3};
constexpr int32_t OnlySecond[SourceCount] = {1, 2, 5, 1, 1, 1};
}

void YAnalyzer::FeedTap(const float* const* first, const float* const* second, const float* const* third,
                        int32_t sampleCount, int32_t channelCount)
{
    const bool shown = AnyCurveActive || SonogramOn || EnableWhenHidden;
    if (!shown || !(EnableWhenHidden || (ViewCount > 0 && !Freeze)))
        return;
    // A stored source outside the known cases feeds nothing.
    if (Source < 0 || Source >= SourceCount)
        return;
    YTryLock lock(&analysisLock);
    if (!lock.IsHeld())
        return;
    // With neither signal available k stays 1, the third signal alone. With only the first, Source
    // 4 becomes OnlyFirst[4] = 3, first and third.
    int32_t k = 1;
    if (FirstSignalAvailable && SecondSignalAvailable)
        k = Source;
    else if (FirstSignalAvailable)
        k = OnlyFirst[Source];
    else if (SecondSignalAvailable)
        k = OnlySecond[Source];
    switch (k)
    {
    case 0:
        AnalyzeBlock(first, channelCount, sampleCount, -1);
        break;
    case 1:
        AnalyzeBlock(third, channelCount, sampleCount, -1);
        break;
    case 2:
        AnalyzeBlock(second, channelCount, sampleCount, -1);
        break;
    case 3:
        AnalyzeBlock(first, channelCount, sampleCount, 0);
        AnalyzeBlock(third, channelCount, sampleCount, 1);
        break;
    case 4:
        AnalyzeBlock(first, channelCount, sampleCount, 0);
        AnalyzeBlock(second, channelCount, sampleCount, 1);
        break;
    case 5:
        AnalyzeBlock(third, channelCount, sampleCount, 0);
        AnalyzeBlock(second, channelCount, sampleCount, 1);
        break;
    default:
        break;
    }
}

void YAnalyzer::AnalyzeBlock(const float* const* channels, int32_t channelCount, int32_t sampleCount, int32_t curve)
{
    if (recordCount >= RecordCapacity)
        return;
    // Only the channel pointers are kept, so a record is readable only while the caller's buffers
    // live.
    records[recordCount++] = Record{channels, channelCount, sampleCount, curve};
}
