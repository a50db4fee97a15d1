#include "editors/YTunerSettings.h"

#include "data/YStoreContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// The keys a save writes, in order.
std::vector<std::string> SavedKeys(YTunerSettings& settings, YDataNode& node)
{
    YStoreContext save{YStoreContext::Saving, &node};
    settings.Store(save);
    std::vector<std::string> keys;
    for (auto* a = node.GetAttributes().GetFirst(); a; a = a->Next)
        keys.push_back(a->Key.GetText().ToUtf8());
    return keys;
}

void Load(YTunerSettings& settings, YDataNode& node)
{
    YStoreContext load{0, &node};
    settings.Store(load);
}
} // namespace

TEST(YTunerSettings, DefaultsSaveOnlyTheModeByName)
{
    YTunerSettings settings;
    YDataNode node;
    EXPECT_EQ(SavedKeys(settings, node), std::vector<std::string>{"PitchDetectionMode"});
    EXPECT_EQ(node.GetAttributeText(YHashedString("PitchDetectionMode"), YString()).ToUtf8(), "Robust");
}

// Changed values are written in their fixed order; a double within 1e-10 of its default
// is not; switches are written only when they leave their defaults.
TEST(YTunerSettings, SavesChangedValuesInOrder)
{
    YTunerSettings settings;
    settings.BaseFrequency = 440.00000000001;
    settings.Notes[0] = 35;
    settings.PitchDetectionMode = 2;
    settings.TunerEnabled = false;
    settings.HarmonicCount = 6;
    settings.HighAccuracy = true;
    YDataNode node;
    EXPECT_EQ(SavedKeys(settings, node), (std::vector<std::string>{"HighAccuracy", "PitchDetectionMode", "Note0",
                                                                    "HarmonicCount", "TunerEnabled"}));
    EXPECT_EQ(node.GetAttributeText(YHashedString("PitchDetectionMode"), YString()).ToUtf8(), "Loudest frequency");

    settings.BaseFrequency = 440.001;
    YDataNode second;
    EXPECT_EQ(SavedKeys(settings, second).front(), "BaseFrequency");

    // Loading it back gives the same record; the untouched switch stays on.
    YTunerSettings loaded;
    Load(loaded, second);
    EXPECT_EQ(loaded.BaseFrequency, 440.001);
    EXPECT_TRUE(loaded.HighAccuracy);
    EXPECT_EQ(loaded.PitchDetectionMode, 2);
    EXPECT_EQ(loaded.Notes[0], 35);
    EXPECT_EQ(loaded.HarmonicCount, 6);
    EXPECT_FALSE(loaded.TunerEnabled);
    EXPECT_TRUE(loaded.PolyTunerEnabled);
}

// Absent keys load their defaults, the notes the guitar's strings.
TEST(YTunerSettings, AbsentKeysLoadDefaults)
{
    YTunerSettings settings;
    settings.Notes[3] = 70;
    settings.MaxFrequency = 300;
    settings.PolyTunerEnabled = false;
    YDataNode empty;
    Load(settings, empty);
    for (int32_t i = 0; i < YTunerSettings::NoteCount; ++i)
        EXPECT_EQ(settings.Notes[i], YTunerSettings::DefaultNotes[i]) << i;
    EXPECT_EQ(settings.MaxFrequency, 1000.0);
    EXPECT_TRUE(settings.PolyTunerEnabled);
    EXPECT_EQ(settings.PitchDetectionMode, 0);
}

TEST(YTunerSettings, ModeLoadsByNameWithoutCase)
{
    const struct
    {
        const char* text;
        int32_t mode;
    } cases[] = {{"LOUDEST FREQUENCY", 2}, {"spectrum", 1}, {"Robust", 0}, {"Loudest", 0}, {"", 0}};
    for (const auto& c : cases)
    {
        YTunerSettings settings;
        settings.PitchDetectionMode = 1;
        YDataNode node;
        node.SetAttribute(YHashedString("PitchDetectionMode"), YVariant(YString(c.text)));
        Load(settings, node);
        EXPECT_EQ(settings.PitchDetectionMode, c.mode) << c.text;
    }
}

// Stored values the analysers would size or divide by are held to their ranges; a value
// that is not a number loads as the default.
TEST(YTunerSettings, LoadHoldsHarmonicsLowestFrequencyAndStabilisation)
{
    const struct
    {
        int32_t harmonics, expectedHarmonics;
        double minimum, expectedMinimum;
        double stabilization, expectedStabilization;
    } cases[] = {{0, 1, -5.0, 0.0, -1.0, 0.0},
                 {99, 12, 30.0, 30.0, 1e300, 60.0},
                 {-7, 1, std::nan(""), 20.0, std::nan(""), 0.1},
                 {12, 12, 0.0, 0.0, 0.5, 0.5}};
    for (const auto& c : cases)
    {
        YTunerSettings settings;
        YDataNode node;
        node.SetAttribute(YHashedString("HarmonicCount"), YVariant(c.harmonics));
        node.SetAttribute(YHashedString("MinFrequency"), YVariant(c.minimum));
        node.SetAttribute(YHashedString("Stabilization"), YVariant(c.stabilization));
        Load(settings, node);
        EXPECT_EQ(settings.HarmonicCount, c.expectedHarmonics) << c.harmonics;
        EXPECT_EQ(settings.MinFrequency, c.expectedMinimum) << c.minimum;
        EXPECT_EQ(settings.Stabilization, c.expectedStabilization) << c.stabilization;
    }
}

TEST(YTunerSettings, PresetsStoreTheRecord)
{
    YTunerSettings settings;
    settings.Notes[7] = 76;
    YDataNode preset;
    ASSERT_TRUE(settings.SaveAsPreset(preset, 0, nullptr, true, YString()));
    EXPECT_TRUE(preset.HasAttribute(YHashedString("Note7")));

    YTunerSettings other;
    EXPECT_TRUE(other.LoadPreset(preset, nullptr));
    EXPECT_EQ(other.Notes[7], 76);
}

// Every value a preset holds is held to its range on loading: a note of 100000 would give
// an endless target frequency, a level ratio above 1 no peak at all, a negative band end a
// bin below the spectrum.
TEST(YTunerSettings, LoadHoldsEveryValueToItsRange)
{
    using Read = double (*)(const YTunerSettings&);
    const struct
    {
        const char* key;
        double stored;
        Read read;
        double expected;
    } cases[] = {
        {"Note0", 100000, [](const YTunerSettings& s) { return double(s.Notes[0]); }, 127},
        {"Note3", -50, [](const YTunerSettings& s) { return double(s.Notes[3]); }, -1},
        {"Note7", 127, [](const YTunerSettings& s) { return double(s.Notes[7]); }, 127},
        {"LevelThreshold", 5.0, [](const YTunerSettings& s) { return double(s.LevelThreshold); }, 1.0},
        {"LevelThreshold", -0.5, [](const YTunerSettings& s) { return double(s.LevelThreshold); }, 0.0},
        {"LevelThreshold", 0.1, [](const YTunerSettings& s) { return double(s.LevelThreshold); }, 0.1},
        {"MinAverageLevel", 2.0, [](const YTunerSettings& s) { return double(s.MinAverageLevel); }, 1.0},
        {"MinAverageLevel", -1.0, [](const YTunerSettings& s) { return double(s.MinAverageLevel); }, 0.0},
        {"MaxHarmonicDeviation", 3.0, [](const YTunerSettings& s) { return double(s.MaxHarmonicDeviation); }, 1.0},
        {"MaxHarmonicDeviation", -0.1, [](const YTunerSettings& s) { return double(s.MaxHarmonicDeviation); }, 0.0},
        {"MaxFrequency", -10.0, [](const YTunerSettings& s) { return double(s.MaxFrequency); }, 0.0},
        {"MaxFrequency", 1e300, [](const YTunerSettings& s) { return double(s.MaxFrequency); }, 100000.0},
        {"MinFrequency", 1e9, [](const YTunerSettings& s) { return double(s.MinFrequency); }, 100000.0},
        {"BaseFrequency", 1e6, [](const YTunerSettings& s) { return double(s.BaseFrequency); }, 480.0},
        {"BaseFrequency", 0.0, [](const YTunerSettings& s) { return double(s.BaseFrequency); }, 400.0},
    };
    for (const auto& c : cases)
    {
        YTunerSettings settings;
        YDataNode node;
        if (std::string(c.key).rfind("Note", 0) == 0)
            node.SetAttribute(YHashedString(c.key), YVariant(int32_t(c.stored)));
        else
            node.SetAttribute(YHashedString(c.key), YVariant(c.stored));
        Load(settings, node);
        EXPECT_EQ(c.read(settings), c.expected) << c.key << " " << c.stored;
    }
}
