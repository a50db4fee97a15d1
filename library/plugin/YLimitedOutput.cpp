/*
 * Checks whether a recorded block matches given channels and finds its largest peak.
 */
#include "plugin/YLimitedOutput.h"

#include <algorithm>

bool YLimitedOutput::Covers(float* const* list, int32_t channelCount, int32_t n) const
{
    if (channelCount < 1 || channelCount > count || n != length)
        return false;
    // An unmeasured peak is -1, so it fails the match.
    return std::equal(list, list + channelCount, channels) &&
           std::none_of(peaks, peaks + channelCount, [](float peak) { return peak < 0.0f; });
}

float YLimitedOutput::PeakOf(int32_t channelCount) const
{
    // The clamp keeps the range non-empty and within the recorded channels.
    return *std::max_element(peaks, peaks + std::clamp(channelCount, 1, std::max(count, 1)));
}
