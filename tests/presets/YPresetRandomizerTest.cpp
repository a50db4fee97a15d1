#include "core/YSharedRandom.h"
#include "presets/YPresetManager.h"
#include "support/FileTestSupport.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
YString Text(const std::string& text) { return YString::FromUtf8(text.c_str()); }

// The n-th draw (from 1) that a seed gives.
uint32_t DrawAfter(uint64_t seed, int n)
{
    for (int i = 0; i < n; ++i)
        seed = YSharedRandom::Step(seed);
    return YSharedRandom::Output(seed);
}

struct Randomizer : ::testing::Test, YEventSubscriber
{
    TemporaryFolder folder;
    TextTarget target;
    YPresetManager manager;
    int randomized = 0;
    int loaded = 0;

    void SetUp() override
    {
        manager.SetTarget(&target, Text("ytest"), nullptr, folder.Path("ytest.presets"));
        manager.OnRandomized.Subscribe(this, &Randomizer::CountRandomized);
        manager.OnPresetLoaded.Subscribe(this, &Randomizer::CountLoaded);
    }
    void CountRandomized(YPresetManagerEventArgs& argument)
    {
        EXPECT_EQ(argument.Manager, &manager);
        ++randomized;
    }
    void CountLoaded(YControlEventArgs&) { ++loaded; }
    void Use(const std::string& rootAttributes, const std::string& body)
    {
        folder.WriteFile("ytest.presets", "<ytestpresets " + rootAttributes + ">" + body + "</ytestpresets>");
    }
    static std::string Presets(const char* prefix, int count, const char* extra = "")
    {
        std::string body;
        for (int i = 0; i < count; ++i)
            body += std::string("<preset name=\"") + prefix + std::to_string(i) + "\" value=\"" + prefix +
                    std::to_string(i) + "\" " + extra + "/>";
        return body;
    }
};
}

TEST_F(Randomizer, BaseAloneWithoutMerging)
{
    // "Iterations" 0 and "Merge" 0 both leave the base preset alone.
    for (const char* attributes : {"Iterations=\"0\"", "Merge=\"0\" Iterations=\"5\""})
    {
        Use(attributes, Presets("p", 3));
        manager.ReloadXML();
        manager.GetCurrentPreset().Identifier = Text("p1");
        const uint64_t seed = 12345;
        YSharedRandom::Seed(seed);
        EXPECT_EQ(manager.GenerateRandomSettings(), 3);
        EXPECT_EQ(target.Value, "p" + std::to_string(DrawAfter(seed, 1) % 3)) << attributes;
        EXPECT_EQ(target.LoadedMarks.back(), PresetMark | RandomizerMark);
        YDataNode* active = target.LastTree.FindSubItem(Text("ActivePreset"));
        ASSERT_NE(active, nullptr);
        EXPECT_TRUE(active->GetAttributeText(YHashedString::Constant("Edit"), YString()).ToUtf8() == "1" ||
                    active->GetAttributeText(YHashedString::Constant("Edit"), YString()).ToUtf8() == "true");
        EXPECT_TRUE(manager.GetCurrentPreset().Identifier.IsEmpty());
    }
    EXPECT_EQ(target.Randomized, 2);
    EXPECT_EQ(randomized, 2);
    EXPECT_EQ(loaded, 2);
    // The cached tree is not changed by a run.
    EXPECT_EQ(manager.GetPresets().GetSubItemCount(), 3);
}

TEST_F(Randomizer, OnlyRandomizerMultiCountsSquared)
{
    Use("", Presets("top", 2) + "<Directory Name=\"Randomizer Multi\" Iterations=\"0\">" + Presets("m", 4) +
                "</Directory>");
    EXPECT_EQ(manager.GenerateRandomSettings(), 16);
    EXPECT_EQ(target.Value.substr(0, 1), "m");
}

TEST_F(Randomizer, WeightedSubFoldersAndPostProcessing)
{
    Use("", "<Directory Name=\"Randomizer\">"
            "<Directory Name=\"never\" Probability=\"0\" Iterations=\"0\">" + Presets("n", 2) + "</Directory>"
            "<Directory Name=\"mostly\" AllowPostProcessing=\"0\" Iterations=\"0\">" + Presets("m", 2) +
            "</Directory></Directory>");
    // First draw: which reserved folder (only "Randomizer" exists); second: the sub-folder.
    uint64_t seed = 1;
    while (DrawAfter(seed, 2) % 100 == 0)
        ++seed;
    YSharedRandom::Seed(seed);
    EXPECT_EQ(manager.GenerateRandomSettings(), 2);
    EXPECT_EQ(target.Value.substr(0, 1), "m");
    EXPECT_EQ(target.Randomized, 0);

    seed = 1;
    while (DrawAfter(seed, 2) % 100 != 0)
        ++seed;
    YSharedRandom::Seed(seed);
    manager.GenerateRandomSettings();
    EXPECT_EQ(target.Value.substr(0, 1), "n");
    EXPECT_EQ(target.Randomized, 1);
}

TEST_F(Randomizer, NegativeWeightsKeepTheDrawInsideTheList)
{
    // Unnamed presets stay unpacked, so their weights stay readable.
    Use("Iterations=\"0\"", "<preset value=\"w0\" Probability=\"-2000000000\"/><preset value=\"w1\" Probability=\"-1\"/>"
                            "<preset value=\"w2\" Probability=\"-2000000000\"/>");
    for (uint64_t seed = 1; seed < 20; ++seed)
    {
        YSharedRandom::Seed(seed);
        EXPECT_EQ(manager.GenerateRandomSettings(), 3);
        EXPECT_EQ(target.Value, "w0");
    }
    Use("Iterations=\"0\"", "<preset value=\"a\" Probability=\"-5\"/>"
                            "<preset value=\"b\" Probability=\"2147483647\"/>"
                            "<preset value=\"c\" Probability=\"2147483647\"/>");
    manager.ReloadXML();
    for (uint64_t seed = 1; seed < 20; ++seed)
    {
        YSharedRandom::Seed(seed);
        manager.GenerateRandomSettings();
        EXPECT_NE(target.Value, "a");
    }
}

// Loading packs named presets (and writes the file back packed); their "Probability"
// still weighs the base draw: weights 100/0/0 always draw the first. The walk takes the
// first preset at which r = draw mod sum, less the weights so far, is 0 or below.
TEST_F(Randomizer, PresetWeightsSurviveThePackingOnLoad)
{
    const struct
    {
        const char* weights[3];
        std::function<std::string(uint32_t)> drawn;
    } cases[] = {
        {{"100", "0", "0"}, [](uint32_t) { return "a"; }},
        {{"0", "0", "7"}, [](uint32_t draw) { return draw % 7 == 0 ? "a" : "c"; }},
        {{"1", "2", "1"}, [](uint32_t draw) { return draw % 4 <= 1 ? "a" : "b"; }},
    };
    for (const auto& c : cases)
    {
        std::string body;
        for (int i = 0; i < 3; ++i)
        {
            const std::string name(1, char('a' + i));
            body += "<preset name=\"" + name + "\" value=\"" + name + "\" Probability=\"" + c.weights[i] + "\"/>";
        }
        Use("Iterations=\"0\"", body);
        manager.ReloadXML();
        ASSERT_EQ(AttributeOf(*manager.GetPresets().GetFirstSubItem(), "compressed"), "1");
        ASSERT_NE(folder.ReadFile("ytest.presets").find("compressed"), std::string::npos);
        for (uint64_t seed = 1; seed <= 40; ++seed)
        {
            YSharedRandom::Seed(seed);
            EXPECT_EQ(manager.GenerateRandomSettings(), 3);
            // Without reserved folders the base draw is the run's first.
            EXPECT_EQ(target.Value, c.drawn(DrawAfter(seed, 1)))
                << "weights " << c.weights[0] << "/" << c.weights[1] << "/" << c.weights[2] << ", seed " << seed;
        }
    }
}

TEST_F(Randomizer, RefusedOrMissingSettings)
{
    Use("", Presets("p", 4));
    target.Accept = false;
    EXPECT_EQ(manager.GenerateRandomSettings(), 0);
    EXPECT_EQ(target.Randomized, 1);
    EXPECT_EQ(randomized, 1);
    EXPECT_EQ(loaded, 0);

    Use("", Presets("p", 1));
    manager.ReloadXML();
    target.Loaded.clear();
    EXPECT_EQ(manager.GenerateRandomSettings(), 1);
    EXPECT_TRUE(target.Loaded.empty());
    EXPECT_EQ(target.Randomized, 2);
    EXPECT_EQ(randomized, 2);
    EXPECT_EQ(loaded, 1);
}

TEST_F(Randomizer, MergedSettingsComeFromTheList)
{
    Use("", Presets("p", 10));
    for (uint64_t seed = 1; seed < 30; ++seed)
    {
        YSharedRandom::Seed(seed);
        EXPECT_EQ(manager.GenerateRandomSettings(), 10);
        ASSERT_EQ(target.Value.substr(0, 1), "p");
        EXPECT_LT(std::stoi(target.Value.substr(1)), 10);
    }
}
