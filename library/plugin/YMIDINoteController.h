#pragma once

#include "core/YString.h"
#include "params/YParameterKinds.h"
#include "params/YTargetParameter.h"

#include <atomic>
#include <cstdint>

class YAudioPluginBase;
struct YStoreContext;

// Turns MIDI notes into a value for one parameter of the owner's host table: the key's
// place in a key range or octave, its frequency on a linear or logarithmic scale (these
// follow pitch bend while notes are held), gates and switches for one key or pitch class,
// or the velocity of notes in a key range.
class YMIDINoteController
{
public:
    enum Mode : int32_t
    {
        ModeKey = 0,
        ModeKeyInOctave = 1,
        ModeLinear = 2,
        ModeLogarithmic = 3,
        ModeOnOff = 4,
        ModeOnOffAllOctaves = 5,
        ModeSwitch = 6,
        ModeSwitchAllOctaves = 7,
        ModeVelocity = 8,
        ModeVelocityOn = 9,
        ModeVelocityOff = 10
    };
    static constexpr int32_t ModeCount = 11;

    YMIDINoteController(YAudioPluginBase* owner, int32_t position);
    YMIDINoteController(const YMIDINoteController&) = delete;
    YMIDINoteController& operator=(const YMIDINoteController&) = delete;
    virtual ~YMIDINoteController() = default;

    void Reset();
    void Store(YStoreContext& context);

    // The value of the key-based modes 0..3 for a key and a pitch bend in semitones;
    // false when the key lies outside the key range (unless IgnoreRange).
    bool NoteToValue(int32_t key, double bend, double& out) const;
    // Whether the controller listens on the channel (0..15).
    bool TakesChannel(int32_t channel) const { return Channel == 0 || Channel == channel + 1; }
    bool HasValidTarget() const { return GetTarget() != nullptr; }
    YParameterBase* GetTarget() const;

    YAudioPluginBase* const Owner;
    YSwitchParameter Enabled;
    YTargetParameter Value;
    YTargetParameter MaxValue;
    YIntParameter Shift; // semitones, -48..48
    std::atomic<int32_t> TargetIndex{-1};
    YString TargetName;
    int32_t NoteMode = ModeLogarithmic;
    int32_t Channel = 0; // 0 every channel, 1..16 that channel only
    int32_t Note = 48;
    int32_t NoteMin = 0;
    int32_t NoteMax = 127;
    bool IgnoreRange = false; // "FONR"
};
