#include "ModuleTestSupport.h"
#include "MovingModulationSource.h"
#include "modular/YModuleJobState.h"
#include "modules/YVolumePanoramaModule.h"
#include "support/AllocationCounter.h"
#include "support/BuiltJob.h"

#include <gtest/gtest.h>

using namespace moduletest;

namespace
{
YMIDINote AnyNote()
{
    YMIDINote note;
    note.Key = 60;
    note.Velocity = 0.8;
    note.Kind = YMIDINote::On;
    return note;
}

// A job state of the host, its parts activated by a note.
struct HostJob : BuiltJob
{
    explicit HostJob(YAudioPluginModular& host) : BuiltJob(host) { EXPECT_TRUE(host.JobNoteOn(AnyNote(), State)); }
};

// A stereo module host whose modules are modulated by the moving source, with one
// module of the type; the module's inputs carry a sine on the left and a constant on
// the right.
struct ModulatedHost
{
    explicit ModulatedHost(const char* type) : host(2)
    {
        host.SetModuleOption(YModuleOptions::ModuleModulated, true);
        host.SetModulationSources(&source);
        module = host.Add(type, 0, 0).GetModule();
        host.Rebuild();
        std::copy(left.begin(), left.end(), in.Channel(0).begin());
        std::fill(in.Channel(1).begin(), in.Channel(1).end(), 0.25f);
    }
    YVolumePanoramaModule& VolPan() { return dynamic_cast<YVolumePanoramaModule&>(*module); }
    // Blocks through the job path, each after the job's block preparation; the answer of
    // the last.
    int32_t RunJob(YJob* job, int32_t blocks)
    {
        int32_t result = -1;
        for (int32_t b = 0; b < blocks; ++b)
        {
            host.ApplyPendingSettings(Block);
            result = host.ProcessGraphNode(in.Get(), job, out.Get(), Block, false);
        }
        return result;
    }

    MovingModulationSource source;
    EffectHost host;
    YAudioPlugin* module = nullptr;
    std::vector<float> left = Sine(0.5, 8, Block);
    TestAudio in{1, 2, 2, Block}, out{1, 2, 2, Block};
};

// A module with a processing state that its preparation refuses; counts the states.
class UnreadyModule : public YEffectModule
{
public:
    explicit UnreadyModule(const YPluginIdentity& request)
        : YEffectModule(request, "Unready", "Test", 1, Counts{})
    {
    }
    int32_t CreateProcessingState(void* place) override
    {
        Created += place ? 1 : 0;
        return 24;
    }
    bool PrepareProcessingState(void*) override { return false; }
    void DestroyProcessingState(void*) override { ++Destroyed; }
    int32_t ProcessModulated(void*, float**, float**, int32_t) override
    {
        ++Processed;
        return 0;
    }

    int32_t Created = 0, Destroyed = 0, Processed = 0;
};

YAudioPlugin* MakeUnready(const YPluginIdentity& request)
{
    return new UnreadyModule(request);
}

// The volume module, counting the parameter changes that reach it.
class CountingVolPan : public YVolumePanoramaModule
{
public:
    using YVolumePanoramaModule::YVolumePanoramaModule;
    void ApplyParameterChanges() override { ++Applied; }

    int32_t Applied = 0;
};

YAudioPlugin* MakeCountingVolPan(const YPluginIdentity& request)
{
    return new CountingVolPan(request);
}
} // namespace

// A module attached to a host with the modulation option takes the option and the host's
// sources before its parameters are made; a plain host's module has neither.
TEST(YEffectModuleJob, ModulesInheritTheHostsModulation)
{
    ModulatedHost rig("VolPan");
    EXPECT_TRUE(rig.VolPan().HasModuleOption(YModuleOptions::ModuleModulated));
    EXPECT_EQ(rig.VolPan().GetModulationSources(), &rig.source);
    ASSERT_NE(rig.VolPan().GetVolume().GetModulation(), nullptr);
    EXPECT_EQ(rig.VolPan().GetVolume().GetModulation()->GetSources(), &rig.source);

    ModuleRig<YVolumePanoramaModule> plain("VolPan");
    EXPECT_FALSE(plain.module->HasModuleOption(YModuleOptions::ModuleModulated));
    EXPECT_EQ(plain.module->GetModulationSources(), nullptr);
    EXPECT_EQ(plain.module->GetVolume().GetModulation(), nullptr);
}

// A host's job runs the module's modulated path: the volume follows the source sample by
// sample, without allocating; the host's ordinary blocks keep the constant volume.
TEST(YEffectModuleJob, HostJobsRunTheModulatedPath)
{
    constexpr double Depth = 0.5;
    ModulatedHost rig("VolPan");
    YVolumePanoramaModule& m = rig.VolPan();
    SetValue(m.GetVolume(), 0.5);
    Drive(m.GetVolume(), Depth);
    HostJob job(rig.host);
    ASSERT_TRUE(job.State->GetPart(0)->Active);
    ASSERT_EQ(rig.RunJob(job.State, 1), 0); // lets the value change ramp in
    const int64_t before = CountedAllocations();
    ASSERT_EQ(rig.RunJob(job.State, 1), 0);
    EXPECT_EQ(CountedAllocations(), before);
    for (int32_t k = 0; k < Block; ++k)
    {
        const double v = DrivenValue(m.GetVolume(), Depth, k);
        ASSERT_NEAR(rig.out.Channel(0)[k], rig.left[k] * v * v, 2e-6) << k;
        ASSERT_NEAR(rig.out.Channel(1)[k], 0.25 * v * v, 2e-6) << k;
    }
    EXPECT_GT(rig.source.Evaluations, 0);

    for (int32_t b = 0; b < 2; ++b)
        RunBlock(rig.host, rig.in, rig.out, Block);
    for (int32_t k = 0; k < Block; ++k)
    {
        ASSERT_NEAR(rig.out.Channel(0)[k], rig.left[k] * 0.25, 2e-6) << k;
        ASSERT_NEAR(rig.out.Channel(1)[k], 0.25 * 0.25, 2e-6) << k;
    }
}

// The saturator's processing state lives in the job state: built and readied there, run
// by the job, and ended with it (the sanitizer sees a state that is not).
TEST(YEffectModuleJob, TheSaturatorsStateLivesInTheJob)
{
    ModulatedHost rig("Saturator");
    HostJob job(rig.host);
    ASSERT_TRUE(job.State->GetPart(0)->Active);
    const int64_t before = CountedAllocations();
    EXPECT_EQ(rig.RunJob(job.State, 2), 0);
    EXPECT_EQ(CountedAllocations(), before);
    double energy = 0;
    for (float x : rig.out.Channel(0))
        energy += double(x) * x;
    EXPECT_GT(energy, 0.0);
}

// A module without the modulated path answers 3: the job ends so that the caller falls
// back to the ordinary blocks.
TEST(YEffectModuleJob, AModuleWithoutTheModulatedPathRefusesTheJob)
{
    ModulatedHost rig("Dynamics");
    HostJob job(rig.host);
    EXPECT_EQ(rig.RunJob(job.State, 1), 3);
}

// A state that its preparation refuses leaves the part inactive: the job passes the
// module's input through, never reaching the module; the state is built and ended once.
TEST(YEffectModuleJob, AnUnreadyStateLeavesThePartInactive)
{
    ModulatedHost rig("VolPan");
    rig.host.AddModuleType(YString::Literal("Unready"), YString(), YString(), YString::Literal("Test"), &MakeUnready,
                           1, 1, false);
    auto& module = dynamic_cast<UnreadyModule&>(*rig.host.Add("Unready", 0, 1).GetModule());
    rig.host.Rebuild();
    {
        HostJob job(rig.host);
        EXPECT_EQ(module.Created, 1);
        ASSERT_EQ(job.State->GetPartCount(), 2);
        EXPECT_TRUE(job.State->GetPart(0)->Active);
        EXPECT_FALSE(job.State->GetPart(1)->Active);
        EXPECT_EQ(rig.RunJob(job.State, 2), 0);
        EXPECT_EQ(module.Processed, 0);
        for (int32_t k = 0; k < Block; ++k)
            ASSERT_NEAR(rig.out.Channel(0)[k], rig.left[k], 2e-6) << k; // VolPan at unity, then passed
    }
    EXPECT_EQ(module.Destroyed, 1);
}

// A job's block preparation hands a parameter change to the module's processing objects
// once, as the ordinary block does.
TEST(YEffectModuleJob, BlockPreparationAppliesParameterChanges)
{
    ModulatedHost rig("VolPan");
    rig.host.AddModuleType(YString::Literal("Counting"), YString(), YString(), YString::Literal("Test"),
                           &MakeCountingVolPan, 1, 1, false);
    auto& module = dynamic_cast<CountingVolPan&>(*rig.host.Add("Counting", 0, 1).GetModule());
    rig.host.Rebuild();
    HostJob job(rig.host);
    rig.RunJob(job.State, 1);
    const int32_t applied = module.Applied;
    SetValue(module.GetGain(), -6.0);
    EXPECT_EQ(module.Applied, applied);
    rig.host.ApplyPendingSettings(Block);
    EXPECT_EQ(module.Applied, applied + 1);
    rig.host.ApplyPendingSettings(Block);
    EXPECT_EQ(module.Applied, applied + 1);
}
