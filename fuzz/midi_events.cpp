// Feeds arbitrary byte streams, as a host would hand them, to a MIDI processor with two
// attached processors (one limited to some keys and channels, one whose filter refuses
// the sostenuto pedal). Each message is a length byte (0..3) followed by that many bytes.
// Note, pedal and all-notes-off bookkeeping must never leave a count below zero, and the
// per-key and overall totals must equal the sums of the channel tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "generators/YMIDIProcessor.h"

namespace
{
struct NoSostenuto : YMIDIEventFilter
{
    bool AcceptSostenuto(int32_t, double, int32_t, bool, double) override { return false; }
};

void Check(const YMIDIProcessorBase& p)
{
    int32_t all = 0;
    for (int32_t ch = 0; ch < YMIDIProcessorBase::ChannelCount; ++ch)
    {
        if (p.GetChannelCount(ch) < 0)
            std::abort();
        all += p.GetChannelCount(ch);
    }
    if (all != p.GetAllChannelCount())
        std::abort();
    for (int32_t key = 0; key < YMIDIProcessorBase::KeyCount; ++key)
    {
        int32_t held = 0, sounding = 0;
        for (int32_t ch = 0; ch < YMIDIProcessorBase::ChannelCount; ++ch)
        {
            const int32_t s = p.GetSoundingCount(ch, key), r = p.GetPendingReleases(ch, key);
            if (s < 0 || r < 0 || p.GetSostenutoCapture(ch, key) < 0)
                std::abort();
            held += r;
            sounding += s;
        }
        if (held != p.GetHeldTotal(key) || sounding != p.GetSoundingTotal(key))
            std::abort();
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static YMIDIProcessor parent;
    static YMIDIProcessorBase keys, refusing;
    static NoSostenuto filter;
    static bool attached = false;
    if (!attached)
    {
        keys.SetKeyRange(36, 84);
        keys.SetChannelMask(0x00FF);
        refusing.SetEventFilter(&filter);
        parent.Attach(&keys);
        parent.Attach(&refusing);
        attached = true;
    }
    parent.ResetAll();
    for (size_t at = 0; at < size;)
    {
        const int32_t count = data[at++] & 3;
        const int32_t available = int32_t(size - at) < count ? int32_t(size - at) : count;
        parent.ProcessMIDIEvent(int32_t(at), data + at, available);
        at += size_t(available);
        Check(parent);
    }
    Check(keys);
    Check(refusing);
    return 0;
}
