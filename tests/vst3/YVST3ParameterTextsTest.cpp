// Texts a host's generic editor or a user types for the bundles' parameters: whatever a
// text says, the value it gives is a normalised one, and a text beyond a parameter's
// range gives the end it passes.

#include "vst3host/YVST3TestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// A bundle and one of its numeric rows with a text below and one above its range.
struct Bundle
{
    const char* Path;
    const char16_t* Title;
    const char16_t* Below;
    const char16_t* Above;
};
const Bundle Bundles[] = {{YLIB_VST3_BUNDLE, u"Gain", u"-40 dB", u"+40 dB"},
                          {YLIB_VARNO_BUNDLE, u"intensity", u"-5%", u"200%"}};

// Texts beyond the range of any row in any unit it may read.
const char16_t* const FarTexts[] = {u"-1e9", u"1e9", u"-1e9 dB", u"1e9 dB", u"-1e9%", u"1e9%", u"1e9 Hz", u"-1e9 s"};

double ValueOf(IEditController& controller, ParamID id, const char16_t* text)
{
    std::u16string copy = text;
    ParamValue value = -1.0;
    EXPECT_EQ(controller.getParamValueByString(id, copy.data(), value), kResultOk);
    return value;
}
} // namespace

TEST(YVST3ParameterTexts, EveryTextGivesANormalisedValue)
{
    for (const Bundle& bundle : Bundles)
    {
        SCOPED_TRACE(bundle.Path);
        vst3host::Module module(bundle.Path);
        ASSERT_TRUE(module.IsLoaded()) << module.GetError();
        PClassInfo info{};
        ASSERT_EQ(module.GetFactory()->getClassInfo(0, &info), kResultOk);
        vst3host::HostApplication application;
        vst3host::Instance instance(module.GetFactory(), info.cid);
        ASSERT_EQ(vst3host::PrepareInstance(instance, &application, 48000.0, 512), kResultOk);
        IEditController& controller = *instance.Controller;
        bool titled = false;
        for (int32 index = 0; index < controller.getParameterCount(); ++index)
        {
            ParameterInfo parameter{};
            ASSERT_EQ(controller.getParameterInfo(index, parameter), kResultOk);
            const std::u16string title = parameter.title;
            SCOPED_TRACE(std::string(title.begin(), title.end()));
            for (const char16_t* text : FarTexts)
            {
                const double value = ValueOf(controller, parameter.id, text);
                EXPECT_GE(value, 0.0);
                EXPECT_LE(value, 1.0);
            }
            if (title != bundle.Title)
                continue;
            titled = true;
            EXPECT_EQ(ValueOf(controller, parameter.id, bundle.Below), 0.0);
            EXPECT_EQ(ValueOf(controller, parameter.id, bundle.Above), 1.0);
        }
        EXPECT_TRUE(titled);
    }
}
