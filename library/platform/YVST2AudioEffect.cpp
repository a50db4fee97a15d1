#include "platform/YVST2AudioEffect.h"

#include <cstring>

namespace
{
AudioEffect* EffectOf(AEffect* effect)
{
    return effect ? static_cast<AudioEffect*>(effect->object) : nullptr;
}

VstIntPtr DispatchEffect(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    AudioEffect* object = EffectOf(effect);
    if (!object)
        return 0;
    const VstIntPtr answer = object->dispatcher(opcode, index, value, ptr, opt);
    if (opcode != effClose)
        return answer;
    // The host lets go of the effect with effClose: the object goes with it.
    effect->object = nullptr;
    delete object;
    return 1;
}

void ProcessAccumulating(AEffect* effect, float** inputs, float** outputs, VstInt32 sampleFrames)
{
    if (AudioEffect* object = EffectOf(effect))
        object->process(inputs, outputs, sampleFrames);
}

void ProcessReplacing(AEffect* effect, float** inputs, float** outputs, VstInt32 sampleFrames)
{
    if (AudioEffect* object = EffectOf(effect))
        object->processReplacing(inputs, outputs, sampleFrames);
}

void ProcessDoubleReplacing(AEffect* effect, double** inputs, double** outputs, VstInt32 sampleFrames)
{
    if (AudioEffect* object = EffectOf(effect))
        object->processDoubleReplacing(inputs, outputs, sampleFrames);
}

void SetParameter(AEffect* effect, VstInt32 index, float value)
{
    if (AudioEffect* object = EffectOf(effect))
        object->setParameter(index, value);
}

float GetParameter(AEffect* effect, VstInt32 index)
{
    AudioEffect* object = EffectOf(effect);
    return object ? object->getParameter(index) : 0.0f;
}
} // namespace

AudioEffect::AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
    : audioMaster(audioMaster), numPrograms(numPrograms), numParams(numParams)
{
    std::memset(&cEffect, 0, sizeof(cEffect));
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = DispatchEffect;
    cEffect.process = ProcessAccumulating;
    cEffect.setParameter = SetParameter;
    cEffect.getParameter = GetParameter;
    cEffect.numPrograms = numPrograms;
    cEffect.numParams = numParams;
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.ioRatio = 1.0f;
    cEffect.object = this;
    cEffect.uniqueID = 0x4E6F4550; // 'NoEP', until the subclass sets its own
    cEffect.version = 1;
    cEffect.processReplacing = ProcessReplacing;
    cEffect.processDoubleReplacing = ProcessDoubleReplacing;
}

AudioEffect::~AudioEffect() = default;

void AudioEffect::setEditor(AEffEditor* newEditor)
{
    editor.reset(newEditor);
    SetFlag(effFlagsHasEditor, newEditor != nullptr);
}

VstIntPtr AudioEffect::CallHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    return audioMaster ? audioMaster(&cEffect, opcode, index, value, ptr, opt) : 0;
}

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    char* text = static_cast<char*>(ptr);
    switch (opcode)
    {
    case effOpen:
        open();
        return 0;
    case effClose:
        close();
        return 0;
    case effSetProgram:
        if (value >= 0 && value < numPrograms)
            setProgram(VstInt32(value));
        return 0;
    case effGetProgram:
        return getProgram();
    case effSetProgramName:
        if (text)
            setProgramName(text);
        return 0;
    case effGetProgramName:
        if (text)
            getProgramName(text);
        return 0;
    case effGetParamLabel:
        if (text)
            getParameterLabel(index, text);
        return 0;
    case effGetParamDisplay:
        if (text)
            getParameterDisplay(index, text);
        return 0;
    case effGetParamName:
        if (text)
            getParameterName(index, text);
        return 0;
    case effSetSampleRate:
        setSampleRate(opt);
        return 0;
    case effSetBlockSize:
        setBlockSize(VstInt32(value));
        return 0;
    case effMainsChanged:
        if (value)
            resume();
        else
            suspend();
        return 0;
    case effGetChunk:
        return ptr ? getChunk(static_cast<void**>(ptr), index != 0) : 0;
    case effSetChunk:
        return setChunk(ptr, VstInt32(value), index != 0);
    case effEditGetRect:
        return editor && ptr && editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
    case effEditOpen:
        return editor && editor->open(ptr) ? 1 : 0;
    case effEditClose:
        if (editor)
            editor->close();
        return 0;
    case effEditIdle:
        if (editor)
            editor->idle();
        return 0;
    default:
        return 0;
    }
}

VstInt32 AudioEffect::getMasterVersion()
{
    const VstIntPtr version = CallHost(audioMasterVersion);
    return version ? VstInt32(version) : 1;
}

void AudioEffect::setParameterAutomated(VstInt32 index, float value)
{
    setParameter(index, value);
    CallHost(audioMasterAutomate, index, 0, nullptr, value);
}

bool AudioEffect::beginEdit(VstInt32 index)
{
    return CallHost(audioMasterBeginEdit, index) != 0;
}

bool AudioEffect::endEdit(VstInt32 index)
{
    return CallHost(audioMasterEndEdit, index) != 0;
}
