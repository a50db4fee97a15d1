#include "AAXTestPlugin.h"

#include "core/YScopedLock.h"
#include "support/AllocationCounter.h"
#include "support/YTestThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::string Name(AAX_CEffectParameters& effect, const char* id, int32_t length = -1)
{
    AAX_CString text;
    if (length < 0)
        effect.GetParameterName(id, &text);
    else
        effect.GetParameterNameOfLength(id, &text, length);
    return text.Text();
}

std::string ValueText(AAX_CEffectParameters& effect, const char* id, double value, int32_t length)
{
    AAX_CString text;
    effect.GetParameterStringFromValue(id, value, &text, length);
    return text.Text();
}

double ObjectValue(YAudioPluginAAXAdapter& adapter, const char* id)
{
    double value = -1;
    adapter.AAX_CEffectParameters::GetParameterNormalizedValue(id, &value);
    return value;
}
} // namespace

TEST(YAudioPluginAAXParameters, RegisteredObjects)
{
    AAXRig rig;
    YAudioPluginAAXAdapter& adapter = rig.Adapter();
    int32_t count = 0;
    adapter.GetNumberOfParameters(&count);
    ASSERT_EQ(count, 4);
    const char* ids[] = {"MasterBypassID", "0", "1", "2"};
    for (int32_t i = 0; i < count; ++i)
    {
        AAX_CString id;
        ASSERT_EQ(adapter.GetParameterIDFromIndex(i, &id), AAX_SUCCESS);
        EXPECT_EQ(id.Text(), ids[i]);
        bool automatable = false;
        adapter.GetParameterIsAutomatable(ids[i], &automatable);
        EXPECT_TRUE(automatable);
    }
    struct Case
    {
        const char* Id;
        int32_t Steps;
        AAX_EParameterType Type;
    } cases[] = {{"MasterBypassID", 2, AAX_eParameterType_Discrete},
                 {"0", 2, AAX_eParameterType_Discrete},
                 {"1", 0, AAX_eParameterType_Continuous},
                 {"2", 4, AAX_eParameterType_Discrete}};
    for (const Case& c : cases)
    {
        int32_t steps = -1;
        AAX_EParameterType type = AAX_eParameterType_Continuous;
        adapter.GetParameterNumberOfSteps(c.Id, &steps);
        adapter.GetParameterType(c.Id, &type);
        EXPECT_EQ(steps, c.Steps) << c.Id;
        EXPECT_EQ(type, c.Type) << c.Id;
    }
    // The base's value texts come from the AAX objects.
    AAX_CString text;
    adapter.GetParameterValueString("MasterBypassID", &text, 32);
    EXPECT_EQ(text.Text(), "bypass");
    adapter.GetParameterValueString("1", &text, 32);
    EXPECT_EQ(text.Text(), "0.500");
    AAX_CString bypass;
    adapter.GetMasterBypassParameter(&bypass);
    EXPECT_EQ(bypass.Text(), "MasterBypassID");
}

TEST(YAudioPluginAAXParameters, NamesAndTexts)
{
    AAXRig rig;
    YAudioPluginAAXAdapter& adapter = rig.Adapter();
    struct Case
    {
        int32_t Length;
        const char* Expected;
    } bypassNames[] = {{5, "MByp"}, {6, "MstByp"}, {7, "MstByp"}, {8, "Mast Byp"}, {12, "Mast Byp"}, {13, "Master Bypass"}};
    for (const Case& c : bypassNames)
        EXPECT_EQ(Name(adapter, "MasterBypassID", c.Length), c.Expected) << c.Length;
    EXPECT_EQ(Name(adapter, "MasterBypassID"), "Master Bypass");

    EXPECT_EQ(Name(adapter, "0"), "Active");
    const std::string longName = Name(adapter, "1");
    EXPECT_FALSE(longName.empty());
    EXPECT_LE(longName.size(), 32u);
    EXPECT_LE(Name(adapter, "1", 6).size(), 6u);
    EXPECT_EQ(Name(adapter, "1", 0), "");

    EXPECT_EQ(ValueText(adapter, "MasterBypassID", 1.0, 7), "Byp");
    EXPECT_EQ(ValueText(adapter, "MasterBypassID", 1.0, 8), "Bypassed");
    EXPECT_EQ(ValueText(adapter, "MasterBypassID", 0.0, 8), "Off");
    const std::string full = ValueText(adapter, "2", 1.0, -1);
    EXPECT_EQ(full, rig.Plugin->steps.NormalizedToText(1.0).ToUtf8());
    EXPECT_EQ(ValueText(adapter, "1", 1.0, 2), ValueText(adapter, "1", 1.0, -1).substr(0, 2));

    // While another thread holds the table the queries answer at once, empty.
    std::thread holder;
    {
        YScopedLock held(rig.Plugin->GetParameterLock());
        holder = std::thread([&] {
            EXPECT_EQ(Name(adapter, "0"), "");
            double value = 5;
            EXPECT_EQ(adapter.GetParameterNormalizedValue("1", &value), AAX_SUCCESS);
            EXPECT_EQ(value, 0.0);
        });
        holder.join();
    }
}

TEST(YAudioPluginAAXParameters, IdentifiersNamingNoRowAreRefused)
{
    AAXRig rig;
    YAudioPluginAAXAdapter& adapter = rig.Adapter();
    rig.Plugin->active.SetNormalized(0.0);
    for (const char* id : {"abc", "", "3", "-1", " x2", "99999999999"})
    {
        EXPECT_EQ(adapter.SetParameterNormalizedValue(id, 1.0), AAX_ERROR_INVALID_PARAMETER_ID) << id;
        EXPECT_EQ(adapter.UpdateParameterNormalizedValue(id, 1.0, AAX_eUpdateSource_Parameter),
                  AAX_ERROR_INVALID_PARAMETER_ID)
            << id;
        EXPECT_EQ(adapter.SetParameterNormalizedRelative(id, 1.0), AAX_ERROR_INVALID_PARAMETER_ID) << id;
        double value = 0;
        EXPECT_EQ(adapter.GetParameterNormalizedValue(id, &value), AAX_ERROR_INVALID_PARAMETER_ID) << id;
    }
    EXPECT_EQ(adapter.SetParameterNormalizedValue(nullptr, 1.0), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ(rig.Plugin->active.GetNormalized(), 0.0);
    // Digits followed by letters address the row of the number.
    EXPECT_EQ(adapter.SetParameterNormalizedValue("2abc", 1.0), AAX_SUCCESS);
    EXPECT_EQ(rig.Plugin->steps.GetNormalized(), 1.0);
    EXPECT_EQ(adapter.SetParameterNormalizedValue(" +0", 1.0), AAX_SUCCESS);
    EXPECT_EQ(rig.Plugin->active.GetNormalized(), 1.0);
}

TEST(YAudioPluginAAXParameters, HostValues)
{
    AAXRig rig;
    YAudioPluginAAXAdapter& adapter = rig.Adapter();
    // Out of range: the plug-in takes 1.0, the AAX object its own taper's limit.
    EXPECT_EQ(adapter.SetParameterNormalizedValue("2", 1.4), AAX_SUCCESS);
    EXPECT_EQ(rig.Plugin->steps.GetNormalized(), 1.0);
    EXPECT_EQ(ObjectValue(adapter, "2"), 1.0);
    EXPECT_EQ(rig.Host.HostAutomation.Log.back(), "set 2 1.000");

    rig.Plugin->gain.SetNormalized(0.9);
    EXPECT_EQ(adapter.SetParameterNormalizedRelative("1", 0.25), AAX_SUCCESS);
    EXPECT_DOUBLE_EQ(rig.Plugin->gain.GetNormalized(), 1.0);
    EXPECT_EQ(ObjectValue(adapter, "1"), 1.0);
    EXPECT_EQ(adapter.SetParameterNormalizedRelative("MasterBypassID", 1.0), AAX_SUCCESS);
    EXPECT_EQ(rig.Plugin->GetBypass().GetNormalized(), 0.0);

    // The default query answers the parameter's own default, not its current value.
    double value = -1;
    EXPECT_EQ(adapter.GetParameterDefaultNormalizedValue("1", &value), AAX_SUCCESS);
    EXPECT_DOUBLE_EQ(value, rig.Plugin->gain.GetDefaultNormalized());
    EXPECT_NE(value, rig.Plugin->gain.GetNormalized());
    EXPECT_EQ(adapter.GetParameterDefaultNormalizedValue("MasterBypassID", &value), AAX_SUCCESS);
    EXPECT_EQ(value, 0.0);

    // Master bypass reaches the plug-in; a confirmed value also reaches the bypass port.
    EXPECT_EQ(adapter.SetParameterNormalizedValue("MasterBypassID", 0.7), AAX_SUCCESS);
    EXPECT_EQ(rig.Plugin->GetBypass().GetNormalized(), 1.0);
    adapter.UpdateParameterNormalizedValue("MasterBypassID", 0.0, AAX_eUpdateSource_Parameter);
    EXPECT_EQ(rig.Plugin->GetBypass().GetNormalized(), 0.0);
    ASSERT_FALSE(rig.Host.HostController.Packets.empty());
    EXPECT_EQ(rig.Host.HostController.Packets.back(), std::make_pair(AAX_CFieldIndex(4), int32_t(0)));

    // While the plug-in is sending automation only the AAX object moves.
    rig.Plugin->GetAutomationSuspend().store(1);
    adapter.UpdateParameterNormalizedValue("0", 1.0, AAX_eUpdateSource_Parameter);
    EXPECT_EQ(ObjectValue(adapter, "0"), 1.0);
    EXPECT_EQ(rig.Plugin->active.GetNormalized(), 0.0);
    rig.Plugin->GetAutomationSuspend().store(0);
    adapter.UpdateParameterNormalizedValue("0", 1.0, AAX_eUpdateSource_Parameter);
    EXPECT_EQ(rig.Plugin->active.GetNormalized(), 1.0);
}

TEST(YAudioPluginAAXParameters, AutomationReachesTheHost)
{
    AAXRig rig;
    std::vector<std::string>& log = rig.Host.HostAutomation.Log;
    log.clear();
    rig.Adapter().SendAutomation(1, 0.75);
    rig.Adapter().EndAllAutomation();
    EXPECT_EQ(log, (std::vector<std::string>{"touch 1", "set 1 0.750", "release 1"}));
    // The host's echo of the value is not applied a second time; the object holds it.
    EXPECT_EQ(ObjectValue(rig.Adapter(), "1"), 0.75);

    log.clear();
    rig.Plugin->GetBypass().SetNormalized(0.0);
    rig.Adapter().SendBypassAutomation(0x101);
    EXPECT_EQ(log, std::vector<std::string>{"set MasterBypassID 1.000"});
    EXPECT_EQ(rig.Plugin->GetBypass().GetNormalized(), 0.0); // the echo was kept from the plug-in
    EXPECT_EQ(rig.Plugin->GetAutomationSuspend().load(), 0);
    rig.Adapter().SendBypassAutomation(0x100);
    EXPECT_EQ(log.back(), "set MasterBypassID 0.000");
}

// A host value that meets a running block (the host confirms it later, not at once) waits
// for the next block: the host reads it back at once, the plug-in holds it after that
// block, and handing it over allocates nothing.
TEST(YAudioPluginAAXParameters, HostValuesMeetingABlockWaitForTheNextOne)
{
    AAXRig rig;
    YAudioPluginAAXAdapter& adapter = rig.Adapter();
    rig.Host.HostAutomation.Echo = false;
    rig.Host.SetBuffers(2, 2, 64);
    adapter.SetParameterNormalizedValue("1", 0.6); // warms the schedule's records
    aaxhost::RunBatch(YAAXProcessCallback, {&rig.Host});
    aaxhost::RunBatch(YAAXProcessCallback, {&rig.Host});
    ASSERT_NEAR(rig.Plugin->gain.GetNormalized(), 0.6, 1e-9);

    LockHeldElsewhere block(*rig.Plugin->GetProcessingLock());
    EXPECT_EQ(adapter.SetParameterNormalizedValue("1", 0.8), AAX_SUCCESS);
    EXPECT_EQ(adapter.SetParameterNormalizedRelative("1", 0.1), AAX_SUCCESS); // from the waiting value
    double value = 0;
    EXPECT_EQ(adapter.GetParameterNormalizedValue("1", &value), AAX_SUCCESS);
    EXPECT_NEAR(value, 0.9, 1e-12);
    EXPECT_NEAR(rig.Plugin->gain.GetNormalized(), 0.6, 1e-9);
    block.Release();

    void* contexts[] = {&rig.Host.Context()};
    const int64_t before = CountedAllocations();
    YAAXProcessCallback(contexts, contexts + 1);
    EXPECT_EQ(CountedAllocations(), before);
    EXPECT_NEAR(rig.Plugin->gain.GetNormalized(), 0.9, 1e-9);
}

// A host value that meets a running block waits for the next one. The state chunk read
// before that block holds it; one written before it supersedes it: the host reads the
// chunk's value at once, and the next blocks keep it.
TEST(YAudioPluginAAXParameters, ValuesWaitingForABlockAreInTheChunkAndSupersededByAWrittenOne)
{
    const AAX_CTypeID state = AAX_FourCC("Brsd");
    for (const bool load : {false, true})
    {
        SCOPED_TRACE(load ? "set, write chunk" : "set, read chunk");
        AAXRig rig;
        YAudioPluginAAXAdapter& adapter = rig.Adapter();
        rig.Host.HostAutomation.Echo = false;
        rig.Host.SetBuffers(2, 2, 64);
        std::vector<uint8_t> old;
        ASSERT_EQ(rig.Host.ReadChunk(state, old), AAX_SUCCESS);
        {
            LockHeldElsewhere block(*rig.Plugin->GetProcessingLock());
            EXPECT_EQ(adapter.SetParameterNormalizedValue("1", 0.8), AAX_SUCCESS);
            EXPECT_NEAR(rig.Plugin->gain.GetNormalized(), 0.5, 1e-9);
        }
        if (!load)
        {
            std::vector<uint8_t> saved;
            ASSERT_EQ(rig.Host.ReadChunk(state, saved), AAX_SUCCESS);
            AAXRig other;
            ASSERT_EQ(other.Host.WriteChunk(state, saved), AAX_SUCCESS);
            EXPECT_NEAR(other.Plugin->gain.GetNormalized(), 0.8, 1e-9);
            continue;
        }
        ASSERT_EQ(rig.Host.WriteChunk(state, old), AAX_SUCCESS);
        double value = 0;
        EXPECT_EQ(adapter.GetParameterNormalizedValue("1", &value), AAX_SUCCESS);
        EXPECT_NEAR(value, 0.5, 1e-9);
        aaxhost::RunBatch(YAAXProcessCallback, {&rig.Host});
        aaxhost::RunBatch(YAAXProcessCallback, {&rig.Host});
        EXPECT_NEAR(rig.Plugin->gain.GetNormalized(), 0.5, 1e-9);
        EXPECT_EQ(adapter.GetParameterNormalizedValue("1", &value), AAX_SUCCESS);
        EXPECT_NEAR(value, 0.5, 1e-9);
    }
}

// The host confirms values while another thread rebuilds the table: the rows are read
// under the lock the rebuild takes, and a value it holds off waits for the next block.
// (Run under ThreadSanitizer as well.)
TEST(YAudioPluginAAXParameters, ConfirmedValuesBesideARebuildWaitForTheTable)
{
    AAXRig rig;
    YAudioPluginAAXAdapter& adapter = rig.Adapter();
    rig.Host.SetBuffers(2, 2, 64);
    std::atomic<bool> rebuilt{false};
    std::thread rebuilds([&] {
        for (int32_t i = 0; i < 200; ++i)
            rig.Plugin->RebuildParameters(false);
        rebuilt = true;
    });
    for (int32_t i = 0; !rebuilt; ++i)
        adapter.UpdateParameterNormalizedValue("1", i % 2 == 0 ? 0.25 : 0.75, AAX_eUpdateSource_Parameter);
    rebuilds.join();
    adapter.UpdateParameterNormalizedValue("1", 1.0, AAX_eUpdateSource_Parameter);
    aaxhost::RunBatch(YAAXProcessCallback, {&rig.Host});
    ASSERT_GT(rig.Plugin->GetHostRowCount(), 1);
    EXPECT_EQ(rig.Plugin->GetHostParameter(1)->GetNormalized(), 1.0);
}
