#pragma once

#include "platform/YVST2AEffEditor.h"
#include "platform/YVST2Interfaces.h"

#include <memory>

// The plug-in side of the VST 2 interface: the effect record the host holds and the
// class behind it. The record's functions call the object's virtual operations; the
// dispatcher turns each opcode into one of them and deletes the object on effClose.
// Subclasses override the operations and keep the defaults for the rest. As with the
// interface's own class, an operation must not throw: the record's functions stop nothing
// (the framework's adapter runs its operations through entry guards).
class AudioEffect
{
public:
    AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);
    virtual ~AudioEffect();
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    // The opcodes of the 1.x interface.
    virtual VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

    // --- Operations the host reaches ---
    virtual void open() {}
    virtual void close() {}
    virtual void setProgram(VstInt32 program) { curProgram = program; }
    virtual VstInt32 getProgram() { return curProgram; }
    virtual void setProgramName(char* /*name*/) {}
    virtual void getProgramName(char* name) { *name = 0; }
    virtual void getParameterLabel(VstInt32 /*index*/, char* label) { *label = 0; }
    virtual void getParameterDisplay(VstInt32 /*index*/, char* text) { *text = 0; }
    virtual void getParameterName(VstInt32 /*index*/, char* text) { *text = 0; }
    virtual void setSampleRate(float rate) { sampleRate = rate; }
    virtual void setBlockSize(VstInt32 size) { blockSize = size; }
    virtual void suspend() {}
    virtual void resume() {}
    virtual VstInt32 getChunk(void** /*data*/, bool /*isPreset*/) { return 0; }
    virtual VstInt32 setChunk(void* /*data*/, VstInt32 /*byteSize*/, bool /*isPreset*/) { return 0; }
    virtual void setParameter(VstInt32 /*index*/, float /*value*/) {}
    virtual float getParameter(VstInt32 /*index*/) { return 0.0f; }
    // The accumulating block call of 1.x hosts; 2.4 effects leave it empty.
    virtual void process(float** /*inputs*/, float** /*outputs*/, VstInt32 /*sampleFrames*/) {}
    virtual void processReplacing(float** /*inputs*/, float** /*outputs*/, VstInt32 /*sampleFrames*/) {}
    virtual void processDoubleReplacing(double** /*inputs*/, double** /*outputs*/, VstInt32 /*sampleFrames*/) {}

    // --- The effect record ---
    AEffect* getAeffect() { return &cEffect; }
    void setUniqueID(VstInt32 id) { cEffect.uniqueID = id; }
    void setNumInputs(VstInt32 count) { cEffect.numInputs = count; }
    void setNumOutputs(VstInt32 count) { cEffect.numOutputs = count; }
    void setInitialDelay(VstInt32 delay) { cEffect.initialDelay = delay; }
    void canProcessReplacing(bool state) { SetFlag(effFlagsCanReplacing, state); }
    void programsAreChunks(bool state) { SetFlag(effFlagsProgramChunks, state); }
    // Takes the editor (owned from now on; null: none) and announces it to the host.
    void setEditor(AEffEditor* newEditor);
    AEffEditor* getEditor() const { return editor.get(); }
    float getSampleRate() const { return sampleRate; }
    VstInt32 getBlockSize() const { return blockSize; }

    // --- Requests to the host ---
    // The host's VST version; 1 for a host that answers 0.
    virtual VstInt32 getMasterVersion();
    // Calls setParameter, then tells the host the value (audioMasterAutomate).
    virtual void setParameterAutomated(VstInt32 index, float value);
    virtual bool beginEdit(VstInt32 index);
    virtual bool endEdit(VstInt32 index);

protected:
    void SetFlag(VstInt32 flag, bool state) { cEffect.flags = state ? cEffect.flags | flag : cEffect.flags & ~flag; }
    VstIntPtr CallHost(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f);

    audioMasterCallback audioMaster;
    AEffect cEffect;
    std::unique_ptr<AEffEditor> editor;
    float sampleRate = 44100.0f;
    VstInt32 blockSize = 1024;
    VstInt32 numPrograms;
    VstInt32 numParams;
    VstInt32 curProgram = 0;
};
