#pragma once

#include <cstdint>

class YLock;

// What a display takes from the plug-in's tap feed (YAnalyserFeed): gathered blocks of
// samples, one pointer per channel, on the audio thread. Spectrum views, sonograms, the
// spectrum analyser and tuner displays implement it.
class YAnalyserView
{
public:
    virtual ~YAnalyserView() = default;
    virtual void Feed(const float* const* channels, int32_t channelCount, int32_t sampleCount) = 0;
    // A new processing rate (after a set-up); audioLock guards the plug-in's processing.
    virtual void Prepare(double /*sampleRate*/, YLock* /*audioLock*/) {}
    // The plug-in's update pass while its editor is open (GUI thread): live displays ask
    // for their repaint.
    virtual void RefreshDisplay() {}
};
