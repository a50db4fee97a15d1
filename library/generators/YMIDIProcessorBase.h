#pragma once

#include "core/YArray.h"
#include "core/YString.h"

#include <cstdint>
#include <type_traits>

class YLock;

// The note record passed between MIDI processors. A producer leaves the three output
// fields zero; the note core fills them before the note is dispatched.
struct YMIDINote
{
    enum Kinds : uint8_t
    {
        Off = 0,
        On = 1,
        Pressure = 2
    };

    int32_t Offset = 0;   // samples from the start of the current block (slice)
    double Position = 0;  // song position in quarter notes
    int8_t Channel = 0;   // 0..15
    uint8_t Key = 0;      // 0..127; 255 for channel pressure
    uint8_t Kind = Off;
    double Velocity = 0;  // 0..1; the pressure of a pressure record
    int32_t NoteCount = 0;    // out: sounding count of this key and channel after the event
    int32_t ChannelCount = 0; // out: notes sounding on this channel after the event
    bool Held = false;        // out: note-off kept sounding by a pedal; note-on under sustain

    bool IsValidNote() const { return Channel >= 0 && Channel < 16 && Key < 128; }
};

// Lets an owner veto events before a parent hands them to its processor; every test
// answers true unless overridden.
class YMIDIEventFilter
{
public:
    virtual ~YMIDIEventFilter() = default;
    virtual bool AcceptNote(const YMIDINote& /*note*/) { return true; }
    virtual bool AcceptController(int32_t /*offset*/, double /*position*/, int32_t /*channel*/, uint8_t /*number*/,
                                  double /*value*/)
    {
        return true;
    }
    virtual bool AcceptSustain(int32_t /*offset*/, double /*position*/, int32_t /*channel*/, bool /*down*/,
                               double /*value*/)
    {
        return true;
    }
    virtual bool AcceptSostenuto(int32_t /*offset*/, double /*position*/, int32_t /*channel*/, bool /*down*/,
                                 double /*value*/)
    {
        return true;
    }
    virtual bool AcceptMonoOn(int32_t /*offset*/, double /*position*/, int32_t /*channel*/) { return true; }
    virtual bool AcceptPressure(const YMIDINote& /*note*/) { return true; }
    virtual bool AcceptProgramChange(int32_t /*offset*/, double /*position*/, int32_t /*channel*/, uint8_t /*program*/)
    {
        return true;
    }
    virtual bool AcceptVolume(int32_t /*offset*/, double /*position*/, int32_t /*channel*/, double /*value*/)
    {
        return true;
    }
    virtual bool AcceptPanorama(int32_t /*offset*/, double /*position*/, int32_t /*channel*/, double /*value*/)
    {
        return true;
    }
    virtual bool AcceptPitchBend(int32_t /*offset*/, double /*position*/, int32_t /*channel*/, double /*value*/)
    {
        return true;
    }
};

// The MIDI handler of everything that reacts to MIDI: plug-ins, sub-plug-ins, modulators'
// retriggers, the arpeggiator. It passes each event to the attached processors that take
// it before handling the event itself, and keeps per-channel, per-key counts of the notes
// that sound, including those the sustain and sostenuto pedals hold. Pedal releases and
// all-notes-off turn into note-offs through ProcessReleasedNote.
//
// The 48 note tables (three per channel) live inside the object, so the note path never
// allocates; a reset zeroes them. Their counts stop at MaxNoteCount: a note-on beyond it,
// or a note-off deferred beyond it, is not counted, so the counts come down from the cap
// as they went up. With a lock set, every handler holds it; the lock must
// be re-entrant because the handlers call each other.
class YMIDIProcessorBase
{
public:
    static constexpr int32_t ChannelCount = 16;
    static constexpr int32_t KeyCount = 128;
    static constexpr int32_t MaxNoteCount = UINT16_MAX;

    YMIDIProcessorBase();
    YMIDIProcessorBase(const YMIDIProcessorBase&) = delete;
    YMIDIProcessorBase& operator=(const YMIDIProcessorBase&) = delete;
    virtual ~YMIDIProcessorBase() = default;

    // --- Handlers (the order of the handler table) ---
    // Resets the enabled attached processors and clears the pedals and note tables.
    virtual void Reset();
    // An effective note-on or note-off with its output fields filled; nothing here.
    virtual void ProcessNote(const YMIDINote& note);
    // A note-off made by a pedal release or all-notes-off; reaches ProcessNote.
    virtual void ProcessReleasedNote(const YMIDINote& note);
    // The entry of every incoming note: attached processors first, then the note core.
    virtual void ProcessNotePerform(const YMIDINote& note, bool dispatch);
    // Releases every sounding note one by one, then resets.
    virtual void ProcessAllNotesOff(int32_t offset, double position);
    virtual void ProcessSustainPedal(int32_t offset, double position, int32_t channel, bool down, double value);
    virtual void ProcessSostenutoPedal(int32_t offset, double position, int32_t channel, bool down, double value);
    virtual void ResetAll();
    virtual void ProcessMonoOn(int32_t offset, double position, int32_t channel);
    virtual void ProcessAftertouch(const YMIDINote& note);
    virtual void ProcessProgramChange(int32_t offset, double position, int32_t channel, uint8_t program);
    virtual void ProcessVolume(int32_t offset, double position, int32_t channel, double value);
    virtual void ProcessPanorama(int32_t offset, double position, int32_t channel, double value);
    virtual void ProcessPitchBend(int32_t offset, double position, int32_t channel, double value);
    // Handles 7, 10, 64, 66, 123 and 126 (true); otherwise answers whether an attached
    // processor handled the controller.
    virtual bool ProcessMIDIController(int32_t offset, double position, int32_t channel, uint8_t number,
                                       double value);

    // --- Bookkeeping ---
    // Counts the note and, with dispatch, passes it to ProcessNote. Records with a
    // channel outside 0..15 or a key outside 0..127 are dropped.
    void ProcessNotePerformCore(const YMIDINote& note, bool dispatch);
    // Pedal bookkeeping; the callers hold the lock.
    void ProcessSustain(int32_t offset, double position, int32_t channel, bool down);
    void ProcessSostenuto(int32_t offset, double position, int32_t channel, bool down);
    // Refreshes the totals of one key from the channel tables.
    void UpdateNoteTotals(int32_t key);

    // --- Forwarding to the attached processors that take the event ---
    void ForwardNote(const YMIDINote& note);
    void ForwardSustain(int32_t offset, double position, int32_t channel, bool down, double value);
    void ForwardSostenuto(int32_t offset, double position, int32_t channel, bool down, double value);

    // --- Attached processors and the conditions under which they take events ---
    void Attach(YMIDIProcessorBase* processor) { attached.Add(processor); }
    // Removes the processor found by pointer; nothing when absent.
    void Detach(YMIDIProcessorBase* processor);
    int32_t GetAttachedCount() const { return attached.GetCount(); }
    bool IsEnabled() const { return *enabledFlag; }
    void SetEnabled(bool on) { *enabledFlag = on; }
    // Points the enabled flag at another boolean (null: back at the own one).
    void BindEnabledFlag(bool* flag) { enabledFlag = flag ? flag : &enabledValue; }
    uint32_t GetChannelMask() const { return channelMask; }
    void SetChannelMask(uint32_t mask) { channelMask = mask; }
    void SetKeyRange(int32_t lowest, int32_t highest)
    {
        lowestKey = lowest;
        highestKey = highest;
    }
    void SetEventFilter(YMIDIEventFilter* filter) { eventFilter = filter; }
    void SetLock(YLock* newLock) { lock = newLock; }
    YLock* GetLock() const { return lock; }
    void SetSustainEnabled(bool on) { sustainEnabled = on; }
    void SetSostenutoEnabled(bool on) { sostenutoEnabled = on; }

    // --- State ---
    const YString& GetName() const { return name; }
    double GetVolume() const { return volume; }
    double GetPanorama() const { return panorama; }
    double GetPitchBend() const { return pitchBend; }
    double GetPedalThreshold() const { return pedalThreshold; }
    bool IsSustainDown() const { return sustainDown; }
    bool IsSostenutoDown() const { return sostenutoDown; }
    int32_t GetBank(int32_t channel) const { return bank[channel & 15]; }
    int32_t GetSoundingCount(int32_t channel, int32_t key) const { return sounding[channel & 15][key & 127]; }
    int32_t GetPendingReleases(int32_t channel, int32_t key) const { return pending[channel & 15][key & 127]; }
    int32_t GetSostenutoCapture(int32_t channel, int32_t key) const { return captured[channel & 15][key & 127]; }
    int32_t GetHeldTotal(int32_t key) const { return heldTotal[key & 127]; }
    int32_t GetSoundingTotal(int32_t key) const { return soundingTotal[key & 127]; }
    int32_t GetChannelCount(int32_t channel) const { return channelCount[channel & 15]; }
    int32_t GetAllChannelCount() const { return allChannelCount; }

protected:
    // Whether this processor takes an event of the channel from its parent (the filter
    // is asked by the caller).
    bool TakesChannel(int32_t channel) const { return *enabledFlag && (channelMask >> (channel & 31) & 1) != 0; }
    bool TakesNote(const YMIDINote& note) const;

    YString name;
    int8_t pendingControllerNumber = -1; // the most significant half of a 14-bit pair
    int8_t pendingControllerValue = 0;
    int32_t bank[ChannelCount] = {};

private:
    // Decrements one key's counts and sends the note-off of a pedal release.
    void ReleaseHeldNote(int32_t offset, double position, int32_t channel, int32_t key);
    void ClearNoteTables();
    // Hands an event to every attached processor that takes its channel and whose filter
    // accepts it. The count is read again each step: a handler may detach a processor.
    template <typename... Params>
    void ForwardToAttached(int32_t channel, bool (YMIDIEventFilter::*accept)(Params...),
                           void (YMIDIProcessorBase::*handle)(Params...), std::type_identity_t<Params>... args)
    {
        for (int32_t i = 0; i < attached.GetCount(); ++i)
        {
            YMIDIProcessorBase* p = attached[i];
            if (p->TakesChannel(channel) && (!p->eventFilter || (p->eventFilter->*accept)(args...)))
                (p->*handle)(args...);
        }
    }

    bool enabledValue = true;
    bool* enabledFlag = &enabledValue;
    double volume = 0.5;
    double panorama = 0;
    double pitchBend = 0;
    YArray<YMIDIProcessorBase*, 2> attached; // not owned
    uint32_t channelMask = 0xFFFFFFFFu;
    int32_t lowestKey = 0;
    int32_t highestKey = 127;
    bool sustainEnabled = true;
    bool sostenutoEnabled = true;
    double pedalThreshold = 0.5;
    bool sustainDown = false;
    bool sostenutoDown = false;
    uint16_t pending[ChannelCount][KeyCount];  // note-offs deferred by the sustain pedal
    uint16_t captured[ChannelCount][KeyCount]; // instances captured by the sostenuto pedal
    uint16_t sounding[ChannelCount][KeyCount]; // note-ons not yet matched by a note-off
    int32_t heldTotal[KeyCount];
    int32_t soundingTotal[KeyCount];
    int32_t channelCount[ChannelCount];
    int32_t allChannelCount = 0;
    YMIDIEventFilter* eventFilter = nullptr; // not owned
    YLock* lock = nullptr;                   // not owned
};
