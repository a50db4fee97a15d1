#include "CustomPlugin.h"

#include "params/YMultiParameter.h"
#include "params/YMultiParameterTarget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
std::unique_ptr<CustomPlugin> MakeVARNO()
{
    auto plugin = std::make_unique<CustomPlugin>(YPluginCreationRecord{nullptr, YString::Literal("VARNO"), YString()});
    plugin->SetHostSampleRate(48000);
    plugin->SetHostMaxBlockSize(512);
    plugin->SetTotalChannelCount(2);
    plugin->Initialize();
    plugin->Setup();
    return plugin;
}

std::string Utf8(const YString& text)
{
    return text.ToUtf8();
}

YMultiParameter& Multi(CustomPlugin& plugin, const char* name)
{
    for (int32_t k = 0; k < plugin.GetMultiParameterCount(); ++k)
        if (Utf8(plugin.GetMultiParameter(k)->Name) == name)
            return *plugin.GetMultiParameter(k);
    throw std::runtime_error(std::string("no multiparameter ") + name);
}
} // namespace

TEST(CustomPlugin, LoadsTheEmbeddedChainIntoSixSlots)
{
    auto plugin = MakeVARNO();
    struct Row
    {
        int32_t Position;
        const char* FullName;
        bool Enabled;
    };
    const Row rows[] = {{0, "Volume & Panorama 1", true}, {1, "SpectralDynamics 1", false},
                        {2, "SpectralDynamics 2", false}, {3, "Dynamics 1", true},
                        {4, "Saturator 1", true},         {7, "Volume & Panorama 2", true}};
    ASSERT_EQ(plugin->GetModuleCount(), 6);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.FullName);
        YAudioPluginModular::ModuleSlot* slot = plugin->GetCell(0, row.Position);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(Utf8(slot->GetFullName()), row.FullName);
        EXPECT_EQ(slot->IsEnabled(), row.Enabled);
        EXPECT_NE(slot->GetModule(), nullptr);
    }
}
