#pragma once

#include "core/YString.h"

#include <cstdint>

struct YModulationVoice;

// The plug-in's modulation sources as the modulation settings of a parameter see them:
// sources addressed by index, each with a name, an optional on/off switch and an output
// from 0 to 1 per voice, and the plug-in's global analog-drift setting. The modulators
// implement it; the settings only read it, the outputs on the audio thread.
class YModulationSources
{
public:
    YModulationSources() = default;
    YModulationSources(const YModulationSources&) = delete;
    YModulationSources& operator=(const YModulationSources&) = delete;
    virtual ~YModulationSources() = default;

    virtual int32_t GetCount() const = 0;
    virtual YString GetName(int32_t index) const = 0;
    // False while the source's on/off switch is off (a source without one is on).
    virtual bool IsOn(int32_t /*index*/) const { return true; }
    // A neutral source never changes a value.
    virtual bool IsNeutral(int32_t /*index*/) const { return false; }
    // The source's output for the voice, 0 to 1. Audio thread: no allocation, no waiting.
    virtual double GetValue(int32_t index, YModulationVoice& voice) = 0;
    // A source that changes within a block writes its outputs for the voice at samples
    // offset .. offset + n - 1 of the block and answers true; a source constant over the
    // block answers false and GetValue serves. Audio thread: no allocation, no waiting.
    virtual bool RenderBlock(int32_t /*index*/, YModulationVoice& /*voice*/, float* /*out*/, int32_t /*offset*/,
                             int32_t /*n*/)
    {
        return false;
    }
    // Whether per-voice drift runs now (modulation running and drift not suppressed), and
    // the plug-in's global drift amount, 0 to 1.
    virtual bool IsDriftRunning() const { return false; }
    virtual double GetDriftAmount() const { return 0; }
    // The global drift rate 0..1 (1 to 16 random points a second) and the sample rate
    // the block drift steps at.
    virtual double GetDriftRate() const { return 0; }
    virtual double GetSampleRate() const { return 48000; }

    // The index of the source with that name, or -1. A name that is not found, is longer
    // than five characters and begins with "Note " (any case) is looked up once more
    // without that prefix and with its first letter in upper case ("Note velocity" finds
    // "Velocity").
    int32_t FindSource(const YString& name) const;

private:
    int32_t IndexOf(const YTextView& name) const;
};
