#pragma once

#include "params/YModulationVoice.h"
#include "params/YNumericParameter.h"
#include "params/YParameterKinds.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YModuleOptions.h"

#include <cstdint>
#include <initializer_list>

// The base of the effect modules that a module host creates by type and runs in its
// chain: identity, bus layout, the plug-in counts, the module options a module inherits
// from its parent, and the hook through which parameter changes reach the module's
// processing objects on the audio thread (ApplyParameterChanges, before the block that
// follows the change, and after every set-up).
class YEffectModule : public YAudioPlugin, public YModuleOptions
{
public:
    // Modulators, multiparameters, and the multiparameters of a module without the
    // hosted flag (0: keep the other count).
    struct Counts
    {
        int32_t Modulators = 0;
        int32_t MultiParameters = 4;
        int32_t UnhostedMultiParameters = 0;
    };

    // inputs counts the main input and the side chain.
    YEffectModule(const YPluginIdentity& request, const char* name, const char* category, int32_t inputs,
                  const Counts& counts);

    // The fourth name text compared exactly (case matters).
    bool IdentityIs(const char* name) const;
    // Whether the parent's identity is the name; false without a parent.
    bool ParentIs(const char* name) const;

    // The module's processing objects follow the parameters; audio thread, between blocks.
    virtual void ApplyParameterChanges() {}
    // Whether the module's own output has died away (the block path may then sleep).
    virtual bool IsIdle() { return true; }

    // The per-voice modulation state (drift records, random sequence) of the modulated path.
    YModulationVoice& GetModulationVoice() { return modulationVoice; }

    // The second processing path, for a host that owns one processing state per module
    // and runs the block with modulated parameter values: a parameter that modulation
    // drives follows it per sample, the others ramp as in the first path. The size of a
    // state, constructed in place when a place is given (0: no state); readying it for
    // the channel count outside the audio thread (false: leave it unused); its end.
    virtual int32_t CreateProcessingState(void* /*place*/) { return 0; }
    virtual bool PrepareProcessingState(void* /*state*/) { return true; }
    virtual void DestroyProcessingState(void* /*state*/) {}
    // One block through the state: 0 when processed, 3 when the module has no such path
    // (the caller then runs the first path).
    virtual int32_t ProcessModulated(void* /*state*/, float** /*inputs*/, float** /*outputs*/, int32_t /*n*/)
    {
        return 3;
    }

    // A host's job runs the module through the second path: the module's part of the
    // job state holds its processing state (built, readied and ended through the three
    // operations above), a part whose state is not ready declines the job's note and so
    // stays inactive, and a job block is ProcessModulated on the part's state.
    int32_t CreateJobState(void* buffer, int32_t capacity) override;
    bool JobNoteOn(const YMIDINote& note, YJob* job) override;
    int32_t ProcessGraphNode(float** inputs, YJob* job, float** outputs, int32_t n, bool privateBuffers) override;

    // Inherits the options and modulation sources of a parent that has them (a module
    // host, a module owning band modules); without the hosted flag the gain ranges widen
    // and the unhosted multiparameter count applies.
    void CreateParameters() override;
    void ApplySettings() override { ApplyParameterChanges(); }
    // Runs ApplyParameterChanges when a parameter changed since the last block.
    void PrepareBlock(int32_t n) override;
    // A job's block preparation: the settings, then PrepareBlock as the first path does.
    void ApplyPendingSettings(int32_t n) override;
    bool IsReadyToSleep() override { return IsIdle(); }
    int32_t GetTailLength(int32_t /*sampleRate*/) override { return 0; }

protected:
    // With the modulation option: modulation settings over the module's sources for each
    // parameter (after its set-up, as the settings are named after it).
    void MakeModulatable(std::initializer_list<YNumericParameter*> parameters);
    // Whether modulation moves the parameter in this block: it has settings over sources,
    // they are on, and a source or the analog drift drives them. Otherwise the modulated
    // path takes the parameter's block value and ramp.
    static bool FollowsModulation(const YNumericParameter& parameter);
    // After a per-sample stage rendered the ramp to the parameter's value: the next block
    // starts from that value.
    static void CompleteRamp(YNumericParameter& parameter) { parameter.SetLast(parameter.GetProcessing()); }

    // Range, default and value of a numeric parameter, then its names; the identifier is
    // the store key, the short name the alternative display name.
    void SetupNumber(YNumericParameter& parameter, const char* display, const char* identifier,
                     const char* shortName, const char* help, double min, double max, double defaultValue);
    void SetupSwitch(YSwitchParameter& parameter, const char* display, const char* identifier, const char* help,
                     bool on);
    void SetupPanel(YPresetSwitchParameter& parameter, const char* display, const char* identifier,
                    const char* help, bool withSwitch, bool on);
    void SetupList(YListParameter& parameter, const char* display, const char* identifier, const char* help,
                   const YListValue::ItemTable& items, int32_t count, int32_t defaultIndex);

private:
    class JobPart;
    YModulationVoice modulationVoice;
    int32_t unhostedMultiParameters = 0;
};
