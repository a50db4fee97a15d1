#include "ModularTestSupport.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "generators/YParamLockList.h"
#include "params/YParameterTargetOwner.h"
#include "plugin/YHostParameter.h"

#include <gtest/gtest.h>

namespace
{
YHashedString Key(const char* text) { return YHashedString(YString::Literal(text)); }
} // namespace

// Target lists ask the top of the tree whether a controller drives a parameter (to keep
// their exposed range parameters); the target lists of a module count too.
TEST(YAudioPluginWithFX, AModulesTargetListTargetsForTheWholeTree)
{
    TestHost host;
    TestModule& module = TestHost::Module(host.Add("Gain", 0, 0));
    host.Rebuild();
    module.SetRegistrationOption(YAudioPlugin::RegisterBypass, true);
    module.SetFeatureBit(YAudioPlugin::FeatureParameterLockList, true);
    module.CreateControllers();
    module.ClearHostParameters();
    module.ReindexParameters();
    YParamLockList* locks = module.GetParameterLockList();
    ASSERT_NE(locks, nullptr);

    YParameterTargetOwner& root = host;
    EXPECT_FALSE(root.IsParameterTargeted(&module.GetBypass()));
    YDataNode lockTree("ParamLock");
    lockTree.AddSubItem(YString("Parameter"))->SetAttribute(Key("ParameterName"), YVariant(YString("Bypass")));
    YStoreContext load{0, &lockTree};
    locks->Store(load);
    ASSERT_EQ(locks->GetTargetCount(), 1);
    EXPECT_TRUE(root.IsParameterTargeted(&module.GetBypass()));
    // The host's own parameters and a parameter nobody drives stay untargeted.
    EXPECT_FALSE(root.IsParameterTargeted(&host.GetBypass()));
    EXPECT_FALSE(root.IsParameterTargeted(&module.GetHQOversampling()));
    EXPECT_FALSE(root.IsParameterTargeted(nullptr));
}

// A reset of the host (a parameter rebuild, the shutdown) resets every module too.
TEST(YAudioPluginWithFX, AResetReachesEveryModule)
{
    TestHost host;
    TestModule& first = TestHost::Module(host.Add("Gain", 0, 0));
    TestModule& second = TestHost::Module(host.Add("Gain", 0, 1));
    host.Rebuild();
    const int32_t firstBefore = first.ResetCount, secondBefore = second.ResetCount;
    YAudioPluginBase& base = host;
    base.ResetState();
    EXPECT_EQ(first.ResetCount, firstBefore + 1);
    EXPECT_EQ(second.ResetCount, secondBefore + 1);
}
