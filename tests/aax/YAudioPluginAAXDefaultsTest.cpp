#include "AAXTestPlugin.h"

#include <gtest/gtest.h>

// The default a host reads, and returns to on a reset, is the value a fresh instance has,
// also for a row that starts away from its declared default; the parameter object the
// host keeps and the default query agree, and a later state does not move the default.
TEST(YAudioPluginAAXDefaults, TheDefaultIsTheFreshInstancesValue)
{
    auto* plugin = new AAXRecordingPlugin({});
    plugin->gain.SetNormalized(0.8); // declared default 0 dB, starts at +14.4 dB
    aaxhost::Instance host(new YAudioPluginAAXAdapter(plugin));
    ASSERT_EQ(host.Initialize(), AAX_SUCCESS);
    ASSERT_EQ(plugin->gain.GetDefaultNormalized(), 0.5);
    YAudioPluginAAXAdapter& adapter = host.Adapter();
    plugin->gain.SetNormalized(0.1);
    struct Case
    {
        const char* Id;
        double Fresh;
    } cases[] = {{"0", 0.0}, {"1", 0.8}, {"2", 0.0}};
    for (const Case& c : cases)
    {
        double answered = -1.0, kept = -1.0;
        ASSERT_EQ(adapter.GetParameterDefaultNormalizedValue(c.Id, &answered), AAX_SUCCESS);
        ASSERT_EQ(adapter.AAX_CEffectParameters::GetParameterDefaultNormalizedValue(c.Id, &kept), AAX_SUCCESS);
        EXPECT_DOUBLE_EQ(answered, c.Fresh) << c.Id;
        EXPECT_FLOAT_EQ(float(kept), float(c.Fresh)) << c.Id;
    }
}
