/*
 * Sizes and clears the per-band arrays and moves one band's five step values between them and a
 * channel record. Resize ends in Reset, so a new band count discards the running state of every
 * band.
 */
#include "dsp/YDetectorBank.h"

#include "dsp/YDetectorChannel.h"

#include <algorithm>

void YDetectorBank::Resize(int32_t bands)
{
    bands = std::max(bands, 0);
    for (Field* field : {&holdLevels, &envelopes, &attackCoefficients, &releaseCoefficients, &releaseMarkers})
        field->Resize(bands);
    Reset();
}

void YDetectorBank::Reset()
{
    // Resize gives all five arrays one length, so the count taken from the envelopes bounds every
    // fill here.
    const int32_t n = GetCount();
    for (Field* field : {&holdLevels, &envelopes, &attackCoefficients, &releaseCoefficients})
        std::fill(field->GetData(), field->GetData() + n, 0.0);
    std::fill(releaseMarkers.GetData(), releaseMarkers.GetData() + n, YDetectorChannel::UnsetReleaseMarker);
    averages.Reset();
}

// The band must lie below GetCount(); the record's AdaptiveRelease, windows and counter stay as
// they were.
void YDetectorBank::CopyTo(int32_t band, YDetectorChannel& channel) const
{
    channel.HoldLevel = holdLevels[band];
    channel.Envelope = envelopes[band];
    channel.AttackCoefficient = attackCoefficients[band];
    channel.ReleaseCoefficient = releaseCoefficients[band];
    channel.ReleaseMarker = releaseMarkers[band];
}

void YDetectorBank::CopyFrom(int32_t band, const YDetectorChannel& channel)
{
    holdLevels[band] = channel.HoldLevel;
    envelopes[band] = channel.Envelope;
    attackCoefficients[band] = channel.AttackCoefficient;
    releaseCoefficients[band] = channel.ReleaseCoefficient;
    releaseMarkers[band] = channel.ReleaseMarker;
}
