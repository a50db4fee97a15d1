#pragma once

#include "core/YArray.h"

#include <cstdint>

class YLock;

// A note or pressure event as the MIDI processors pass it on.
struct YNoteEvent
{
    int32_t Offset = 0;         // samples from the block (slice) start
    double SongPosition = 0;    // quarter notes
    int8_t Channel = 0;         // 0..15
    uint8_t Key = 0;            // 255 for channel pressure
    int8_t Flag = 0;            // notes: 1 on, 0 off; pressure: 2
    double Value = 0;           // velocity / 127, or pressure
};

// The MIDI input of a plug-in, an arpeggiator or one of their children: decodes raw
// messages into handler calls and passes what its children want on to them. A processor
// with a lock holds it while it decodes one event; the lock is re-entrant, since the
// handlers take it again.
class YMIDIProcessorBase
{
public:
    static constexpr int32_t ChannelCount = 16;

    YMIDIProcessorBase() = default;
    YMIDIProcessorBase(const YMIDIProcessorBase&) = delete;
    YMIDIProcessorBase& operator=(const YMIDIProcessorBase&) = delete;
    virtual ~YMIDIProcessorBase() = default;

    // Decodes one message (status and up to two data bytes): control change, channel and
    // key pressure, pitch bend, notes and program change; system messages are ignored.
    void ProcessMIDIEvent(int32_t offset, const uint8_t* bytes);

    // Resets every child and the per-channel state.
    virtual void Reset();
    // The handlers the decoder calls. x of a controller is (v - 1) / 126 for a 7-bit
    // value v of 1 or more, (w - 1) / 16382 for a combined 14-bit value w, else 0.
    virtual void ProcessMIDIController(int32_t offset, int32_t rawValue, int32_t channel, int32_t number, double x);
    virtual void ProcessAftertouch(const YNoteEvent& /*event*/) {}
    virtual void ProcessPitchBend(int32_t /*offset*/, double /*songPosition*/, int32_t /*channel*/, double bend)
    {
        pitchBend = bend;
    }
    virtual void ProcessNotePerform(const YNoteEvent& event, bool input);
    virtual void ProcessProgramChange(int32_t offset, double songPosition, int32_t channel, int32_t program);
    // The operations of the controllers with a fixed meaning (7, 10, 64, 66, 123).
    virtual void ProcessVolume(double /*x*/) {}
    virtual void ProcessPanorama(double /*pan*/) {}
    virtual void ProcessSustainPedal(int32_t /*offset*/, int32_t /*channel*/, bool /*pressed*/) {}
    virtual void ProcessSostenutoPedal(int32_t /*offset*/, int32_t /*channel*/, bool /*pressed*/) {}
    virtual void ProcessAllNotesOff(int32_t /*offset*/, int32_t /*channel*/) {}
    // The position stamped on decoded events.
    virtual double GetSongPosition() const { return 0; }

    void SetLock(YLock* newLock) { lock = newLock; }
    void AddChild(YMIDIProcessorBase* child) { children.Add(child); }
    // Removes the child found by pointer; nothing when absent.
    void RemoveChild(YMIDIProcessorBase* child);
    int32_t GetChildCount() const { return children.GetCount(); }
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on) { enabled = on; }
    uint32_t GetChannelMask() const { return channelMask; }
    void SetChannelMask(uint32_t mask) { channelMask = mask; }
    void SetKeyRange(uint8_t low, uint8_t high)
    {
        lowKey = low;
        highKey = high;
    }
    double GetPitchBend() const { return pitchBend; }
    double GetPedalThreshold() const { return pedalThreshold; }
    int32_t GetHeldKeyCount(int32_t channel) const { return heldKeys[channel & 15]; }

protected:
    bool WantsChannel(int32_t channel) const { return enabled && (channelMask >> (channel & 31) & 1) != 0; }

private:
    struct ControllerPair
    {
        int32_t number = -1; // the last controller 0..31 of the channel, -1 after any other message
        int32_t value = 0;
    };

    YLock* lock = nullptr;
    YArray<YMIDIProcessorBase*, 2> children;
    bool enabled = true;
    uint32_t channelMask = 0xFFFFFFFFu;
    uint8_t lowKey = 0;
    uint8_t highKey = 127;
    double pitchBend = 0;
    double pedalThreshold = 0.5;
    ControllerPair lastController[ChannelCount];
    int32_t heldKeys[ChannelCount] = {};
};
