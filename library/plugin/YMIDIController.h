#pragma once

#include "core/YString.h"
#include "params/YNumericParameter.h"
#include "params/YParameterKinds.h"
#include "params/YTargetParameter.h"

#include <atomic>
#include <cstdint>

class YAudioPluginBase;
struct YStoreContext;

// Links one MIDI source (a control change, aftertouch, pitch bend, a note-derived source
// or one of the sixteen main controller slots) to one parameter of the owner's host
// table, through a value window with five range modes, invert, toggle and trigger. Its
// settings are parameters of the owner, so they are stored, edited and undone like any
// other.
class YMIDIController
{
public:
    static constexpr int32_t SourceCount = 151;
    enum Source : int32_t
    {
        SourceAftertouch = 128,
        SourcePitchBend = 129,
        SourceVelocity = 130,   // note-on and note-off
        SourceVelocityOn = 131, // note-on only
        SourceGate = 132,       // 1 for note-on, 0 for note-off
        SourceKey = 133,        // key / 127, note-on and note-off
        SourceKeyOn = 134,      // key / 127, note-on only
        SourceMain = 135        // 135..150: main controller slots 1..16
    };
    static constexpr int32_t DefaultRangeMode = 4;

    YMIDIController(YAudioPluginBase* owner, int32_t position);
    YMIDIController(const YMIDIController&) = delete;
    YMIDIController& operator=(const YMIDIController&) = delete;
    virtual ~YMIDIController() = default;

    // No target; every setting back to its default. TogglePressed stays.
    void Reset();
    // Saves or loads the settings in the context's node.
    void Store(YStoreContext& context);

    // The source code after the main controller table: a code of 135 or more becomes the
    // table's entry (one level only); -1 when it matches nothing.
    int32_t ResolveSource(const int32_t* mainControllers) const;
    // The target value for a bipolar input e (-1..1) by the range mode, within 0..1.
    double WindowValue(double e) const;
    bool HasValidTarget() const;
    YParameterBase* GetTarget() const;

    // The 151 source names in code order.
    static const char* const* GetSourceNames();

    YAudioPluginBase* const Owner;
    YSwitchParameter Enabled;
    YSwitchParameter Invert;
    YTargetParameter Value;
    YTargetParameter MaxValue;
    YPercentParameter<> Range;
    std::atomic<int32_t> TargetIndex{-1};
    YString TargetName;
    int32_t RangeMode = DefaultRangeMode; // 0..4
    bool Interpolated = true;
    bool Trigger = false;
    bool Toggle = false;
    bool TogglePressed = false; // run-time memory of the last press; never stored
    int32_t Channel = 0;        // 0 every channel, 1..16 that channel only
    YListParameter SourceList;  // "Controller"

private:
    static const char* const* sourceNames;
};
