#include "AAXTestPlugin.h"
#include "hosts/aax/YAAXDescription.h"
#include "hosts/aax/YAAXGUI.h"
#include "hosts/aax/YAAXProductEntry.h"
#include "modular/YPluginCreation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{
constexpr uint32_t Tlwk = AAX_FourCC("Tlwk");

// Each component as (input stem, output stem, native ID - 'Tlwk').
std::vector<std::tuple<int64_t, int64_t, int64_t>> Ladder(const aaxhost::EffectDescriptor& effect)
{
    std::vector<std::tuple<int64_t, int64_t, int64_t>> rows;
    for (const aaxhost::Component* c : effect.Components)
        rows.emplace_back(c->Property(AAX_eProperty_InputStemFormat), c->Property(AAX_eProperty_OutputStemFormat),
                          c->Property(AAX_eProperty_PlugInID_Native) - Tlwk);
    return rows;
}

YAAXPluginInformation Info(int32_t lo, int32_t hi, int32_t inputs = 1, int32_t outputs = 1)
{
    return YAAXPluginInformation{inputs, outputs, lo, hi, 0, 0};
}

YAudioPlugin* CreateRecorder(const YPluginCreationRecord&)
{
    return new AAXRecordingPlugin(AAXRecordingPlugin::Layout{});
}
} // namespace

TEST(YAAXDescription, ChannelLadders)
{
    using Row = std::tuple<int64_t, int64_t, int64_t>;
    struct Case
    {
        int32_t Lo, Hi;
        std::vector<Row> Expected;
    } cases[] = {
        {1, 2, {{0x1, 0x1, 0}, {0x1, 0x10002, 1}, {0x10002, 0x10002, 2}}},
        {2, 8,
         {{0x1, 0x10002, 1},
          {0x10002, 0x10002, 2},
          {0x20003, 0x20003, 5},
          {0x40004, 0x40004, 9},
          {0x50005, 0x50005, 14},
          {0x60006, 0x60006, 20},
          {0xB0007, 0xB0007, 27},
          {0xC0008, 0xC0008, 35}}},
        {3, 2, {}},
        {9, 16, {{0xE0004, 0xE0004, 36}, {0x120009, 0x120009, 36}, {0x130010, 0x130010, 36}}},
    };
    for (const Case& c : cases)
    {
        aaxhost::EffectDescriptor effect;
        YAAXDescribeEffect(effect, Info(c.Lo, c.Hi), "VARNO", nullptr);
        EXPECT_EQ(Ladder(effect), c.Expected) << c.Lo << ".." << c.Hi;
    }
    aaxhost::EffectDescriptor all;
    YAAXDescribeEffect(all, Info(1, 16), "VARNO", nullptr);
    ASSERT_EQ(all.Components.size(), 12u); // 1->1, 1->2, 2->2, 3..8, three ambisonic
    EXPECT_EQ(std::get<2>(Ladder(all).back()), 36);
}

TEST(YAAXDescription, ComponentFieldsAndProperties)
{
    aaxhost::EffectDescriptor plain;
    YAAXDescribeEffect(plain, Info(1, 1), "VARNO", nullptr);
    ASSERT_EQ(plain.Components.size(), 1u);
    const aaxhost::Component& only = *plain.Components[0];
    EXPECT_EQ(only.Fields, (std::vector<std::string>{"AudioIn 0", "AudioOut 2", "AudioBufferLength 3",
                                                      "DataInPort 4 4 1", "PrivateData 7 8 0"}));
    const std::vector<std::pair<int32_t, int32_t>> properties = {
        {11, int32_t(Tlwk)}, {12, int32_t(AAX_FourCC("VARn"))}, {60, 1}, {51, 1}, {52, 1}, {13, int32_t(Tlwk)},
        {14, int32_t(Tlwk ^ 0x78787878u)}, {304, 1}, {308, 1}};
    EXPECT_EQ(only.Properties->Entries, properties);
    EXPECT_EQ(only.Proc, &YAAXProcessCallback);

    aaxhost::EffectDescriptor wide;
    YAAXPluginInformation info = Info(2, 2, 2, 3);
    info.MIDIInput = info.MIDIOutput = 1;
    YAAXDescribeEffect(wide, info, "VARNO", nullptr);
    ASSERT_EQ(wide.Components.size(), 2u);
    EXPECT_EQ(wide.Components[0]->Fields,
              (std::vector<std::string>{"AudioIn 0", "SideChainIn 1", "AudioOut 2", "AuxOutputStem 0 65538 Output 2",
                                        "AuxOutputStem 0 65538 Output 3", "AudioBufferLength 3", "DataInPort 4 4 1",
                                        "PrivateData 7 8 0", "MIDINode 5 0 VARNO 65535",
                                        "MIDINode 6 1 VARNO Out 65535"}));
}

TEST(YAAXDescription, EffectDescriptions)
{
    RegisterPluginCreator(CreateRecorder);
    aaxhost::Collection collection;
    ASSERT_EQ(YAAXGetEffectDescriptions(&collection), AAX_SUCCESS);
    EXPECT_EQ(collection.EffectIds, std::vector<std::string>{"VARNO"});
    EXPECT_EQ(collection.Manufacturer, "Tollerwick");
    EXPECT_EQ(collection.Package, "VARNO");
    EXPECT_EQ(collection.Version, 0x00030200u);
    ASSERT_TRUE(collection.Made);
    EXPECT_EQ(collection.Made->Names, std::vector<std::string>{"VARNO"});
    EXPECT_EQ(collection.Made->Components.size(), 3u);
    // The GUI procedure makes the product's editor object.
    ASSERT_EQ(collection.Made->Procs.count(AAX_eProcPtrID_Create_EffectGUI), 1u);
    auto createGUI = reinterpret_cast<AAX_CEffectGUI* (*)()>(collection.Made->Procs.at(AAX_eProcPtrID_Create_EffectGUI));
    EXPECT_EQ(createGUI, &YAAXCreateEffectGUI);
    std::unique_ptr<AAX_CEffectGUI> gui(createGUI());
    EXPECT_NE(dynamic_cast<YAAXGUI*>(gui.get()), nullptr);
    gui.reset();
    // The creation procedure makes an instance of the product.
    auto create = reinterpret_cast<AAX_CEffectParameters* (*)()>(collection.Made->Procs.at(0));
    aaxhost::Instance instance(create());
    EXPECT_EQ(instance.Initialize(), AAX_SUCCESS);
    int32_t count = 0;
    instance.Effect().GetNumberOfParameters(&count);
    EXPECT_EQ(count, 4);

    aaxhost::Collection refused;
    refused.RefuseDescriptor = true;
    EXPECT_EQ(YAAXGetEffectDescriptions(&refused), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(YAAXGetEffectDescriptions(nullptr), AAX_ERROR_NULL_OBJECT);

    // Without a plug-in to read the channel range from, nothing is described.
    RegisterPluginCreator(nullptr);
    aaxhost::Collection empty;
    EXPECT_EQ(YAAXGetEffectDescriptions(&empty), AAX_ERROR_NULL_OBJECT);
    EXPECT_TRUE(empty.EffectIds.empty());
    EXPECT_TRUE(empty.Made->Components.empty());
    EXPECT_EQ(YAAXDispatchCreateInstance("VARNO", ""), nullptr);
}

TEST(YAAXDescription, PluginInformation)
{
    RegisterPluginCreator([](const YPluginCreationRecord&) -> YAudioPlugin* {
        AAXRecordingPlugin::Layout layout;
        layout.InputBuses = 2;
        layout.MaxChannels = 8;
        return new AAXRecordingPlugin(layout);
    });
    YAAXPluginInformation info{};
    ASSERT_TRUE(YAAXDispatchGetPluginInformation("VARNO", "", &info));
    EXPECT_EQ(info.InputBusCount, 2);
    EXPECT_EQ(info.OutputBusCount, 1);
    EXPECT_EQ(info.MinChannels, 1);
    EXPECT_EQ(info.MaxChannels, 8);
    EXPECT_EQ(info.MIDIInput, 1);
    EXPECT_EQ(info.MIDIOutput, 1);
    EXPECT_EQ(offsetof(YAAXPluginInformation, MIDIOutput), 17u);
    RegisterPluginCreator(nullptr);
}
