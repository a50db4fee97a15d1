/*
 * Starts a channel with windows of length 1 and later frees its buffers, alone or as part of
 * clearing an array.
 */
#include "dsp/YDetectorChannel.h"

YDetectorChannel::YDetectorChannel()
{
    Average.SetLength(1.0);
    Hold.SetLength(1, true);
}

void YDetectorChannel::FreeBuffers()
{
    HoldLevel = Envelope = 0.0;
    AttackCoefficient = ReleaseCoefficient = AdaptiveRelease = 0.0;
    ReleaseMarker = UnsetReleaseMarker;
    Average.Free();
    Hold.Free();
    // Looks the block up without making it, so freeing a band detector's channel allocates
    // nothing.
    if (YDetectorEngineState* engine = FindEngineState())
    {
        engine->EnvelopeCopy.Free();
        engine->GainMeter.Free();
        engine->Filtered.Free();
    }
}

void YDetectorChannelArray::Clear(bool keepContents, bool freeStorage)
{
    if (!keepContents)
        for (YDetectorChannel& channel : *this)
            channel.FreeBuffers();
    Resize(0);
    if (freeStorage)
        Free();
}
