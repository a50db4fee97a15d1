#pragma once

#include "platform/YVST2AudioEffect.h"

// The 2.x half of the VST 2 plug-in class: events, pins, speaker arrangements, names,
// capabilities and the 2.x requests to the host. The defaults answer as the published
// interface does.
class AudioEffectX : public AudioEffect
{
public:
    AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
        : AudioEffect(audioMaster, numPrograms, numParams)
    {
    }

    VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override;

    // --- Operations the host reaches ---
    virtual VstInt32 processEvents(VstEvents* /*events*/) { return 0; }
    virtual bool canParameterBeAutomated(VstInt32 /*index*/) { return true; }
    virtual bool string2parameter(VstInt32 /*index*/, char* /*text*/) { return false; }
    virtual bool getProgramNameIndexed(VstInt32 /*category*/, VstInt32 /*index*/, char* /*text*/) { return false; }
    virtual bool getInputProperties(VstInt32 /*index*/, VstPinProperties* /*properties*/) { return false; }
    virtual bool getOutputProperties(VstInt32 /*index*/, VstPinProperties* /*properties*/) { return false; }
    virtual VstPlugCategory getPlugCategory()
    {
        return (cEffect.flags & effFlagsIsSynth) ? kPlugCategSynth : kPlugCategUnknown;
    }
    virtual bool setSpeakerArrangement(VstSpeakerArrangement* /*input*/, VstSpeakerArrangement* /*output*/)
    {
        return false;
    }
    virtual bool getSpeakerArrangement(VstSpeakerArrangement** input, VstSpeakerArrangement** output)
    {
        *input = nullptr;
        *output = nullptr;
        return false;
    }
    virtual bool setBypass(bool /*on*/) { return false; }
    virtual bool getEffectName(char* /*name*/) { return false; }
    virtual bool getVendorString(char* /*text*/) { return false; }
    virtual bool getProductString(char* /*text*/) { return false; }
    virtual VstInt32 getVendorVersion() { return 0; }
    virtual VstInt32 canDo(char* /*text*/) { return 0; }
    virtual VstInt32 getGetTailSize() { return 0; }
    virtual VstInt32 getVstVersion() { return kVstVersion; }
    virtual VstInt32 getMidiKeyName(VstInt32 /*channel*/, MidiKeyName* /*keyName*/) { return 0; }
    virtual bool setProcessPrecision(VstInt32 /*precision*/) { return false; }
    virtual VstInt32 getNumMidiInputChannels() { return 0; }
    virtual VstInt32 getNumMidiOutputChannels() { return 0; }
    // The automation state (kVstAutomation...) as the host reports it.
    virtual VstInt32 getAutomationState() { return VstInt32(CallHost(audioMasterGetAutomationState)); }

    // --- Requests to the host ---
    void isSynth(bool state) { SetFlag(effFlagsIsSynth, state); }
    // Asks the host for MIDI input (audioMasterWantMidi).
    void wantEvents(VstInt32 filter = 1) { CallHost(audioMasterWantMidi, 0, filter); }
    // The host's time information for the flags wanted, or null.
    VstTimeInfo* getTimeInfo(VstInt32 filter)
    {
        return reinterpret_cast<VstTimeInfo*>(CallHost(audioMasterGetTime, 0, filter));
    }
    VstInt32 getCurrentProcessLevel() { return VstInt32(CallHost(audioMasterGetCurrentProcessLevel)); }
    // Tells the host that pins or the initial delay changed; true when it took notice.
    bool ioChanged() { return CallHost(audioMasterIOChanged) != 0; }
    bool updateDisplay() { return CallHost(audioMasterUpdateDisplay) != 0; }
    bool sendVstEventsToHost(VstEvents* events) { return CallHost(audioMasterProcessEvents, 0, 0, events) == 1; }
    // Fills text (at least kVstMaxProductStrLen bytes) with the host's product name.
    bool getHostProductString(char* text) { return CallHost(audioMasterGetProductString, 0, 0, text) != 0; }
};
