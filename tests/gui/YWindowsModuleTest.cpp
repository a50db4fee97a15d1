#include "gui/YWindowsModule.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string Attribute(const YDataNode& node, const char* key)
{
    return node.GetAttributeText(YHashedString(YString(key)), YString()).ToUtf8();
}

void Apply(YWindowsModule& module, std::initializer_list<std::pair<const char*, const char*>> attributes)
{
    YDataNode settings(YString("D"));
    for (const auto& [key, value] : attributes)
        settings.SetAttribute(YHashedString(YString(key)), YVariant(YString(value)));
    module.ApplyStyleSettings(settings);
}
} // namespace

TEST(YWindowsModule, StyleSettingsKeepWhatWasAppliedAndTakeNewerValues)
{
    YWindowsModule module;
    YDataNode settings;
    module.GetStyleSettings(settings);
    EXPECT_EQ(settings.GetAttributeCount(), 0);
    Apply(module, {{"MainColor0", "5F5F5FFF"}, {"MainColor3", "00497FFF"}});
    Apply(module, {{"MainColor3", "112233FF"}, {"MainColor1", "171717FF"}});
    module.GetStyleSettings(settings);
    EXPECT_EQ(settings.GetAttributeCount(), 3);
    EXPECT_EQ(Attribute(settings, "MainColor0"), "5F5F5FFF");
    EXPECT_EQ(Attribute(settings, "MainColor1"), "171717FF");
    EXPECT_EQ(Attribute(settings, "MainColor3"), "112233FF");
}
