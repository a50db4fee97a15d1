/*
 * Sets up effect modules and runs them along two paths. On the first, PrepareBlock hands changed
 * parameters to the module's processing objects before a block. On the second, a host's job holds
 * a JobPart with the module's processing state behind it in one buffer: CreateJobState sizes or
 * builds it, JobNoteOn accepts it only once its state is ready, and ProcessGraphNode renders
 * through it. The set-up helpers give parameters their names, ranges and defaults.
 */
#include "plugin/YEffectModule.h"

#include "core/YJob.h"
#include "params/YModulatedValue.h"
#include "params/YParameterSetup.h"

#include <algorithm>
#include <cstddef>
#include <new>

// A module's part of a host's job state: the module's processing state lies right behind
// it in the same memory, and ends with it.
class YEffectModule::JobPart : public YJob
{
public:
    JobPart(YEffectModule& owner, int32_t stateSize) : module(owner), hasState(stateSize > 0) {}
    ~JobPart() override
    {
        // Depends on hasState and not on ready, so a state that was constructed but could not be
        // readied is still ended.
        if (hasState)
            module.DestroyProcessingState(GetState());
    }

    YEffectModule& GetModule() const { return module; }
    // Bytes before the processing state: the part, aligned for any type.
    static constexpr size_t StateOffset()
    {
        // Rounds the size up to the next multiple of the alignment: with an alignment of 16, a
        // part of 40 bytes gives (40 + 15) & ~15 = 48. The state is aligned only if the buffer
        // itself is.
        return (sizeof(JobPart) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    }
    // The processing state; null for a module that keeps none.
    void* GetState() { return hasState ? reinterpret_cast<char*>(this) + StateOffset() : nullptr; }
    bool IsReady() const { return ready; }
    void SetReady(bool on) { ready = on; }

private:
    YEffectModule& module;
    bool hasState;
    // Stays false until CreateJobState has readied the state; until then notes and blocks are
    // declined.
    bool ready = false;
};

YEffectModule::YEffectModule(const YPluginIdentity& request, const char* name, const char* category, int32_t inputs,
                             const Counts& counts)
    : YAudioPlugin(YPluginIdentity{request.Description, YString::Literal(name), YString::Literal(category)}),
      unhostedMultiParameters(counts.UnhostedMultiParameters)
{
    // The request supplies only its description; name and category come from the module's own
    // constructor arguments.
    SetIdentity(YString::Literal(name), YString::Literal(category));
    SetBusLayout(inputs, 1);
    SetChannelLimits(1, 8);
    multiParameterCount = counts.MultiParameters;
    modulatorCount = counts.Modulators;
}

bool YEffectModule::IdentityIs(const char* name) const
{
    return GetNameText(3) == YString::Literal(name);
}

bool YEffectModule::ParentIs(const char* name) const
{
    const YAudioPlugin* owner = GetParent();
    return owner && owner->GetNameText(3) == YString::Literal(name);
}

void YEffectModule::CreateParameters()
{
    YAudioPlugin::CreateParameters();
    // The cast gives null without a parent or when the parent carries no module options; the
    // module then keeps its own. This has to precede the hosted test below, which reads the
    // inherited flag.
    if (const auto* owner = dynamic_cast<const YModuleOptions*>(GetParent()))
        InheritModuleOptions(*owner);
    if (!HasModuleOption(ModuleHosted))
    {
        SetModuleOption(ModuleExtendedRange, true);
        // With counts of 4 and 2, an unhosted module ends up with 2 multiparameters; with 4 and 0
        // it keeps 4.
        if (unhostedMultiParameters > 0)
            multiParameterCount = unhostedMultiParameters;
    }
}

void YEffectModule::MakeModulatable(std::initializer_list<YNumericParameter*> parameters)
{
    if (HasModuleOption(ModuleModulated))
        for (YNumericParameter* parameter : parameters)
            parameter->CreateModulation(GetModulationSources());
}

bool YEffectModule::FollowsModulation(const YNumericParameter& parameter)
{
    const YModulatedValue* settings = parameter.GetModulation();
    // The tests run from left to right, so a parameter without modulation settings ends at the
    // null test.
    return settings && settings->GetSources() && settings->IsEnabled() && !settings->HasNoActiveModulation();
}

void YEffectModule::PrepareBlock(int32_t n)
{
    YAudioPlugin::PrepareBlock(n);
    if (IsChanged())
    {
        // Cleared before the changes are applied, so that a change flagged meanwhile is kept for
        // the next block and not lost.
        ClearChanged();
        ApplyParameterChanges();
    }
}

void YEffectModule::ApplyPendingSettings(int32_t n)
{
    YAudioPlugin::ApplyPendingSettings(n);
    PrepareBlock(n);
}

int32_t YEffectModule::CreateJobState(void* buffer, int32_t capacity)
{
    // A null place only asks for the size, and a negative answer counts as no state.
    const int32_t stateSize = std::max(CreateProcessingState(nullptr), 0);
    const int32_t size = int32_t(JobPart::StateOffset()) + stateSize;
    // Nothing is built in a missing or short buffer. The return value is the needed size either
    // way, so the caller has to compare it with its capacity: an offset of 48 and a state of 100
    // bytes need 148.
    if (!buffer || capacity < size)
        return size;
    // Built in place in the caller's buffer, so the part must be ended through its destructor and
    // never deleted.
    auto* part = new (buffer) JobPart(*this, stateSize);
    if (void* state = part->GetState())
        CreateProcessingState(state);
    // Also called with null for a module without a state; the default implementation returns true,
    // which makes such a part ready.
    part->SetReady(PrepareProcessingState(part->GetState()));
    return size;
}

bool YEffectModule::JobNoteOn(const YMIDINote& /*note*/, YJob* job)
{
    // The cast gives null for a null job or one of another type, and the owner test turns away a
    // part built for a different module.
    const auto* part = dynamic_cast<const JobPart*>(job);
    return part && &part->GetModule() == this && part->IsReady();
}

int32_t YEffectModule::ProcessGraphNode(float** inputs, YJob* job, float** outputs, int32_t n, bool /*privateBuffers*/)
{
    auto* part = dynamic_cast<JobPart*>(job);
    // Gives the same 3 as a module without a second path, so the caller falls back to the first
    // one.
    if (!part || &part->GetModule() != this || !part->IsReady())
        return 3;
    return ProcessModulated(part->GetState(), inputs, outputs, n);
}

void YEffectModule::SetupNumber(YNumericParameter& parameter, const char* display, const char* identifier,
                                const char* shortName, const char* help, double min, double max, double defaultValue)
{
    YValueParameter& value = parameter.GetValue();
    value.SetRange(min, max);
    value.SetDefault(defaultValue);
    value.SetValue(defaultValue);
    SetupNumericParameter(parameter, this, YString::Literal(display), YString::Literal(identifier),
                          YString::Literal(help));
    // A null short name leaves the alternative display name untouched.
    if (shortName)
        parameter.SetAlternativeDisplayName(YString::Literal(shortName));
}

void YEffectModule::SetupSwitch(YSwitchParameter& parameter, const char* display, const char* identifier,
                                const char* help, bool on)
{
    SetupSwitchParameter(parameter, this, YString::Literal(display), YString::Literal(identifier),
                         YString::Literal(help), on, 0, false);
}

void YEffectModule::SetupPanel(YPresetSwitchParameter& parameter, const char* display, const char* identifier,
                               const char* help, bool withSwitch, bool on)
{
    // Without a switch the argument on has no effect.
    if (withSwitch)
        SetupPresetSwitchParameter(parameter, this, YString::Literal(display), YString::Literal(identifier),
                                   YString::Literal(help), false, on);
    else
        SetupPanelPresetParameter(parameter, this, YString::Literal(display), YString::Literal(identifier),
                                  YString::Literal(help), false);
}

void YEffectModule::SetupList(YListParameter& parameter, const char* display, const char* identifier,
                              const char* help, const YListValue::ItemTable& items, int32_t count, int32_t defaultIndex)
{
    parameter.GetValue().SetItems(&items, count);
    SetupListParameter(parameter, this, YString::Literal(display), YString::Literal(identifier),
                       YString::Literal(help), defaultIndex);
}
