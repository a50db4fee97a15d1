#pragma once

class YMIDIProcessor;
struct YTransportInfo;

// What the arpeggiator reads and calls of the plug-in that plays it: the MIDI processor
// its notes go to, the time it follows and the modulators that restart with its pattern.
// The plug-in core implements it.
class YArpHost
{
public:
    // Generated notes are forwarded to its attached processors, counted by its note core
    // and sent to the plug-in's MIDI output; a switch of "Enabled" resets it.
    virtual YMIDIProcessor& GetArpMIDIProcessor() = 0;
    // The transport of the current block.
    virtual const YTransportInfo& GetCurrentTransport() const = 0;
    // The processing rate, or the host's rate while no set-up has given one.
    virtual double GetArpSampleRate() const = 0;
    // Sets every modulator whose "ArpReset" is on to its MIDI reset phase.
    virtual void ResetArpModulatorPhases() = 0;

protected:
    ~YArpHost() = default;
};
