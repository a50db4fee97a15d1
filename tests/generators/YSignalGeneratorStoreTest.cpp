/*
 * Checks how YSignalGenerator's settings travel to and from a YDataNode tree through Store, which
 * saves or loads according to the context's flags. Tests save a generator and inspect the
 * attributes and sub-items written, or build a tree by hand, load it and read the members; several
 * load back what they saved. Together they show which defaults are left out, how absent, unknown
 * or out-of-range values are replaced, and which older layouts still load. Settings exist as an
 * Edited and a Working set: tests change Edited before saving and check loaded values in either.
 */
#include "core/YException.h"
#include "core/YHashedString.h"
#include "data/YAudioFile.h"
#include "data/YMemoryStream.h"
#include "data/YSampleBuffer.h"
#include "data/YStoreContext.h"
#include "data/YVariant.h"
#include "generators/YSignalGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int N = YSignalGenerator::Length;

// Returns attribute names in the order they are linked in the node, so comparing with a list
// checks the order of writing as well as the names.
std::vector<std::string> Keys(const YDataNode& node)
{
    std::vector<std::string> keys;
    for (const YDataNode::Attribute* a = node.GetAttributes().GetFirst(); a; a = a->Next)
        keys.push_back(a->Key.GetText().ToUtf8());
    return keys;
}

// Covers direct children only; deeper nodes have to be reached through FindSubItem.
std::vector<std::string> SubItems(const YDataNode& node)
{
    std::vector<std::string> names;
    for (const YDataNode* item = node.GetFirstSubItem(); item; item = item->GetNext())
        names.push_back(item->GetName().ToUtf8());
    return names;
}

void Set(YDataNode& node, const char* key, const YVariant& value)
{
    node.SetAttribute(YHashedString(key), value);
}

// Save and Load call the same Store and differ in the Saving flag alone. A test that needs a clean
// source or target makes its own generator or node, since the members keep what earlier steps left
// in them.
class GeneratorStore : public ::testing::Test
{
protected:
    void Save(YSignalGenerator& generator, YDataNode& node)
    {
        YStoreContext context{YStoreContext::Saving, &node};
        generator.Store(context);
    }
    void Load(YSignalGenerator& generator, YDataNode& node)
    {
        YStoreContext context{0, &node};
        generator.Store(context);
    }

    std::unique_ptr<YSignalGenerator> generator = std::make_unique<YSignalGenerator>();
    YDataNode tree{YString("Generator")};
};

// Defaults are left out, so an untouched generator yields a nearly empty tree; the marker is the
// one attribute written regardless.
TEST_F(GeneratorStore, FreshGeneratorStoresOnlyTheStepMarker)
{
    Save(*generator, tree);
    EXPECT_EQ(Keys(tree), std::vector<std::string>{"STEPPRESET"});
    EXPECT_EQ(tree.GetAttributeText(YHashedString("STEPPRESET"), YString()).ToUtf8(), "0");
    EXPECT_TRUE(SubItems(tree).empty());
}

TEST_F(GeneratorStore, HarmonicsModeStoresOnlyTheHarmonics)
{
    // The three settings changed after Mode belong to the other mode. They differ from a fresh
    // generator, yet must not appear in the tree, and neither does STEPPRESET.
    generator->Mode = 1;
    generator->Edited.Shape = 3.0;
    generator->Edited.Phase = 0.5;
    generator->StepItemCount = 4;
    Save(*generator, tree);
    EXPECT_EQ(Keys(tree), std::vector<std::string>{"Mode"});
    EXPECT_EQ(tree.GetAttributeText(YHashedString("Mode"), YString()).ToUtf8(), "Harmonics");
    ASSERT_EQ(SubItems(tree), std::vector<std::string>{"Harmonics"});
    YDataNode& harmonics = *tree.FindSubItem(YString("Harmonics"));
    EXPECT_EQ(Keys(harmonics), (std::vector<std::string>{"Count", "Harmonicity", "Slope", "Fullness",
                                                          "FundamentalMinimum", "SampleRatio", "Seed",
                                                          "SamplePosition", "SampleFilePath"}));
    EXPECT_EQ(harmonics.GetAttributeText(YHashedString("Count"), YString()).ToUtf8(), "32");
    float magnitudes[32];
    // Magnitudes are one binary block of 4-byte floats, so a count of 32 must give exactly 128
    // bytes. The defaults are a fundamental of 1 with silence at the 32nd harmonic.
    EXPECT_EQ(harmonics.FindSubItem(YString("Magnitudes"))->ReadValueBytes(magnitudes, 128, true, 0), 128);
    EXPECT_EQ(magnitudes[0], 1.0f);
    EXPECT_EQ(magnitudes[31], 0.0f);
    EXPECT_NE(harmonics.FindSubItem(YString("Phases")), nullptr);
}

TEST_F(GeneratorStore, ModeTextsSwitchesAndSmoothness)
{
    // Mode names match regardless of case. An unknown name falls back to 0 and does not keep the 1
    // set by the load before.
    Set(tree, "Mode", YVariant(YString("HARMONICS")));
    Load(*generator, tree);
    EXPECT_EQ(generator->Mode, 1);
    Set(tree, "Mode", YVariant(YString("Triangles")));
    Load(*generator, tree);
    EXPECT_EQ(generator->Mode, 0);

    // An absent attribute resets the member to its default: loading an empty node turns Normalize
    // back on.
    generator->Normalize = false;
    YDataNode empty;
    Load(*generator, empty);
    EXPECT_TRUE(generator->Normalize);

    // Smoothness is limited to 0 to 1, and NaN becomes 0 so that it cannot reach the rendering.
    for (auto [stored, loaded] : {std::pair{2.5, 1.0}, std::pair{-1.0, 0.0}, std::pair{double(NAN), 0.0}})
    {
        YDataNode node;
        Set(node, "Smoothness", YVariant(stored));
        Load(*generator, node);
        EXPECT_EQ(generator->Working.Smoothness, loaded);
    }
}

TEST_F(GeneratorStore, StepItemsFollowTheItemRule)
{
    // Items are left out when they equal 1.0, not when they equal a fresh generator's value. Items
    // 5 and 7 are untouched but hold -1.0, so they are written along with 1 and 3.
    generator->Edited.StepValues[1] = 0.5;
    generator->Edited.StepValues[3] = -1.0;
    generator->StepTypes[2] = 7;
    Save(*generator, tree);
    YDataNode* step = tree.FindSubItem(YString("Step"));
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(Keys(*step), (std::vector<std::string>{"Item1", "Item3", "Item5", "Item7", "Types2"}));
    YSignalGenerator loaded;
    Load(loaded, tree);
    for (int k = 0; k < 32; ++k)
        ASSERT_EQ(loaded.Working.StepValues[k], generator->Edited.StepValues[k]) << k;
    EXPECT_EQ(loaded.StepTypes[2], 7);

    // Loading follows the same rule. Item1 is absent within the count of 4 and reads 1.0, although
    // this generator held 0.5 there. Positions 4 to 7, beyond the count, read the alternating 1
    // and -1.
    YDataNode node;
    YDataNode* stepNode = node.AddSubItem(YString("Step"));
    Set(*stepNode, "StepItemCount", YVariant(int32_t(4)));
    Set(*stepNode, "Item2", YVariant(0.5));
    // Numbers stored as text may use a decimal comma.
    Set(*stepNode, "Item3", YVariant(YString("0,25")));
    Load(*generator, node);
    const double expected[] = {1.0, 1.0, 0.5, 0.25, 1.0, -1.0, 1.0, -1.0};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(generator->Edited.StepValues[k], expected[k]) << k;
}

TEST_F(GeneratorStore, DefaultShapePositionsAreNotSaved)
{
    // Setting a curvature does not bring the envelope into the tree, while moving a point's Y
    // does. Code that needs a curvature kept cannot rely on it alone to cause a save.
    generator->Envelope.GetPoint(1).Curvature = 0.5;
    Save(*generator, tree);
    EXPECT_EQ(tree.FindSubItem(YString("Envelope")), nullptr);
    generator->Envelope.GetPoint(1).Y = 0.5;
    // A second node keeps the result of this save apart from the first one.
    YDataNode changed;
    Save(*generator, changed);
    ASSERT_NE(changed.FindSubItem(YString("Envelope")), nullptr);
    YSignalGenerator loaded;
    Load(loaded, changed);
    EXPECT_EQ(loaded.Envelope.GetPointCount(), 4);
    EXPECT_EQ(loaded.Envelope.GetPoint(1).Y, 0.5);
}

TEST_F(GeneratorStore, OperationsAndTransforms)
{
    // Switching the transform on is enough to write its curve as a sub-item, even though the curve
    // itself was not edited.
    generator->TransformEnable = true;
    Save(*generator, tree);
    YDataNode* operations = tree.FindSubItem(YString("Operations"));
    ASSERT_NE(operations, nullptr);
    EXPECT_EQ(Keys(*operations), std::vector<std::string>{"TransformEnable"});
    EXPECT_EQ(SubItems(*operations), std::vector<std::string>{"Transform"});

    YDataNode node;
    YDataNode* ops = node.AddSubItem(YString("Operations"));
    YDataNode* curve = ops->AddSubItem(YString("Transform"));
    Set(*curve, "ENVPRESET", YVariant(int32_t(5)));
    // The number in the key is the harmonic's own, and the array starts at the 2nd harmonic, so
    // Harmonic5 lands in index 3. HarmonicPhase2 in the next test goes to index 0 in the same way.
    Set(*ops, "Harmonic5", YVariant(0.5));
    Load(*generator, node);
    // The node has no TransformEnable, so the true set before saving is replaced by false.
    EXPECT_FALSE(generator->TransformEnable);
    EXPECT_EQ(generator->Transform.GetPointCount(), 2);
    const double levels[] = {0, 0, 0, 0.5, 0, 0, 0};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(generator->Working.Harmonic[k], levels[k]);
}

TEST_F(GeneratorStore, LoadedOperationValuesAreLimited)
{
    YDataNode node;
    YDataNode* ops = node.AddSubItem(YString("Operations"));
    // Finite values are moved to the nearest limit: 5.0 to 1.0, -40 to -1.0, -3.0 to 0.0. NaN and
    // infinity have no useful nearest limit and give 0.0 for Phase and 1.0 for PostScale.
    Set(*ops, "Halve", YVariant(5.0));
    Set(*ops, "Skew", YVariant(-40.0));
    Set(*ops, "Phase", YVariant(NAN));
    Set(*ops, "HarmonicPhase2", YVariant(-3.0));
    Set(*ops, "PostScale", YVariant(INFINITY));
    // Shape is stored on the root node under the key "value"; 1e9 is cut to 15.0.
    Set(node, "value", YVariant(1e9));
    Load(*generator, node);
    EXPECT_EQ(generator->Working.Halve, 1.0);
    EXPECT_EQ(generator->Working.Skew, -1.0);
    EXPECT_EQ(generator->Working.Phase, 0.0);
    EXPECT_EQ(generator->Working.HarmonicPhase[0], 0.0);
    EXPECT_EQ(generator->Working.PostScale, 1.0);
    EXPECT_EQ(generator->Working.Shape, 15.0);
}

TEST_F(GeneratorStore, StepCountsAndTypesAreLimited)
{
    // The count is held between 1 and 32, so there is always a step to play and an index below the
    // count stays within the values. Types stop at 36, which 99 is reduced to.
    for (auto [stored, loaded] : {std::pair{1000, 32}, std::pair{0, 1}, std::pair{-7, 1}})
    {
        YDataNode node;
        YDataNode* step = node.AddSubItem(YString("Step"));
        Set(*step, "StepItemCount", YVariant(int32_t(stored)));
        Set(*step, "Types0", YVariant(int32_t(99)));
        Set(*step, "Types1", YVariant(int32_t(-4)));
        Load(*generator, node);
        EXPECT_EQ(generator->StepItemCount, loaded);
        EXPECT_EQ(generator->StepTypes[0], 36);
        EXPECT_EQ(generator->StepTypes[1], loaded > 1 ? 0 : 0);
    }
}

TEST_F(GeneratorStore, CustomSampleRoundTripsAsFlac)
{
    // At depth 0 the sample has no audible share, but it must still be saved because CustomSample
    // is on.
    for (double depth : {0.0, 0.4})
    {
        YSignalGenerator source;
        source.CustomSample = true;
        source.Edited.CustomSampleDepth = depth;
        // A sine of rising frequency, so a shifted, reversed or shortened table would not match.
        // MakeCustomSampleTable is called for each entry and must return the same table each time,
        // or earlier writes would be lost.
        for (int i = 0; i < N; ++i)
            source.MakeCustomSampleTable()[i] = float(0.9 * std::sin(0.01 * i * i / 100.0));
        YDataNode node;
        Save(source, node);
        YDataNode* sample = node.FindSubItem(YString("CustomSample"));
        ASSERT_NE(sample, nullptr);
        EXPECT_TRUE(sample->GetAttributeText(YHashedString("flac"), YString()).ToUtf8() == "true" ||
                    sample->GetAttributeText(YHashedString("flac"), YString()).ToUtf8() == "1");
        YSignalGenerator loaded;
        Load(loaded, node);
        EXPECT_TRUE(loaded.CustomSample);
        EXPECT_EQ(loaded.Working.CustomSampleDepth, depth);
        // The tolerance is 2^-21, about 4.8e-7, or four steps of a 24-bit sample. It allows for
        // rounding to integers in the stored stream.
        for (int i = 0; i < N; ++i)
            ASSERT_NEAR(loaded.GetCustomSampleTable()[i], source.GetCustomSampleTable()[i], 1.0 / (1 << 21)) << i;
    }
}

TEST_F(GeneratorStore, CustomSampleOfAnotherLengthOrOlderForm)
{
    // Encodes a constant 0.25, so any decoded frame that reached the table would show up as a
    // non-zero entry.
    auto flacOf = [](int frames, YMemoryStream& stream) {
        YSampleBuffer buffer;
        buffer.Allocate(1, frames);
        for (int i = 0; i < frames; ++i)
            buffer.GetChannel(0)[i] = 0.25f;
        SaveFLAC(buffer, stream);
    };
    YMemoryStream shortStream;
    flacOf(4096, shortStream);
    YDataNode node;
    YDataNode* sample = node.AddSubItem(YString("CustomSample"));
    Set(*sample, "flac", YVariant(true));
    sample->SetValueBuffer(shortStream.GetData(), shortStream.GetSize(), false);
    // Puts a value in the table first, to prove that a stream of the wrong length clears old
    // contents. Its 4096 frames are neither stretched nor copied, and CustomSample still turns on.
    generator->MakeCustomSampleTable()[5] = 0.5f;
    Load(*generator, node);
    EXPECT_TRUE(generator->CustomSample);
    for (int i = 0; i < N; ++i)
        ASSERT_EQ(generator->GetCustomSampleTable()[i], 0.0f);

    // A longer stream is not decoded beyond one cycle: the capped decoder refuses it.
    YMemoryStream longStream;
    flacOf(3 * N, longStream);
    sample->SetValueBuffer(longStream.GetData(), longStream.GetSize(), false);
    EXPECT_THROW(Load(*generator, node), YException);

    // The older form: raw floats.
    std::vector<float> raw(N);
    // Dividing by 8192, a power of two, is exact in float, so the loaded table can be compared for
    // equality.
    for (int i = 0; i < N; ++i)
        raw[size_t(i)] = float(i) / N - 0.5f;
    YDataNode older;
    YDataNode* rawSample = older.AddSubItem(YString("CustomSample"));
    // No flac attribute is set, and that is what selects the raw form. It needs all N floats,
    // 32768 bytes; the 100 bytes used further down are refused with an exception.
    rawSample->SetValueBuffer(raw.data(), int64_t(raw.size() * 4), false);
    Load(*generator, older);
    for (int i = 0; i < N; ++i)
        ASSERT_EQ(generator->GetCustomSampleTable()[i], raw[size_t(i)]);
    rawSample->SetValueBuffer(raw.data(), 100, false);
    try
    {
        Load(*generator, older);
        FAIL() << "a short value must fail";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage().ToUtf8(), "Value doesn't have correct format.");
    }
}

TEST_F(GeneratorStore, HarmonicsBlocksAndOlderForm)
{
    YDataNode node;
    Set(node, "Mode", YVariant(YString("Harmonics")));
    YDataNode* harmonics = node.AddSubItem(YString("Harmonics"));
    Set(*harmonics, "Count", YVariant(int32_t(4)));
    // Two floats for a count of 4: the block may be shorter than the count, and the remaining
    // harmonics read 0.
    const float two[2] = {0.5f, 0.25f};
    harmonics->AddSubItem(YString("Magnitudes"))->SetValueBuffer(two, 8, true);
    Load(*generator, node);
    const float expected[] = {0.5f, 0.25f, 0.0f, 0.0f};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(generator->WorkingHarmonics.Magnitudes[k], expected[k]);
    EXPECT_EQ(generator->HarmonicCount, 4);

    // The older layout has an attribute for each harmonic, numbered from 0, in place of a block.
    // X1 is absent and reads 0.
    YDataNode older;
    Set(older, "Mode", YVariant(YString("Harmonics")));
    YDataNode* table = older.AddSubItem(YString("Harmonics"));
    Set(*table, "Count", YVariant(int32_t(3)));
    Set(*table, "X0", YVariant(YString("0,5")));
    Set(*table, "X2", YVariant(YString("1")));
    Load(*generator, older);
    EXPECT_EQ(generator->EditedHarmonics.Magnitudes[0], 0.5f);
    EXPECT_EQ(generator->EditedHarmonics.Magnitudes[1], 0.0f);
    EXPECT_EQ(generator->EditedHarmonics.Magnitudes[2], 1.0f);
    EXPECT_EQ(generator->EditedHarmonics.Phases[2], 0.0f);

    // Detection names match regardless of case, and a name that is not known, such as "Slow",
    // selects 2.
    for (auto [text, mode] : {std::pair{"quick", 0}, std::pair{"", 2}, std::pair{"ACCURATE BY DETECTION", 1},
                              std::pair{"Slow", 2}})
    {
        Set(*table, "DetectionMode", YVariant(YString(text)));
        Load(*generator, older);
        EXPECT_EQ(generator->DetectionMode, mode) << text;
    }
}

TEST_F(GeneratorStore, HarmonicCountsAreLimited)
{
    for (auto [stored, loaded] : {std::pair{100000, 256}, std::pair{-5, 0}, std::pair{256, 256}})
    {
        YDataNode node;
        Set(node, "Mode", YVariant(YString("Harmonics")));
        YDataNode* harmonics = node.AddSubItem(YString("Harmonics"));
        Set(*harmonics, "Count", YVariant(int32_t(stored)));
        Set(*harmonics, "SampleAvailable", YVariant(true));
        // 2000 floats are far more than the largest accepted count, so the copy has to be bounded
        // by the limited count and not by the size of the block.
        std::vector<float> big(2000, 0.5f);
        harmonics->AddSubItem(YString("Magnitudes"))->SetValueBuffer(big.data(), 8000, true);
        harmonics->AddSubItem(YString("SampleMagnitudes"))->SetValueBuffer(big.data(), 8000, true);
        Load(*generator, node);
        EXPECT_EQ(generator->HarmonicCount, loaded);
    }
}

TEST_F(GeneratorStore, SampleSpectrumWithZeroCountWritesEmptyBlocks)
{
    // With a count of 0 the sample blocks have nothing to hold, but the nodes must still exist,
    // with empty values, and load again without an error.
    generator->Mode = 1;
    generator->HarmonicCount = 0;
    generator->SampleAvailable = true;
    generator->SampleFilePath = YString("/tmp/never-opened.wav");
    Save(*generator, tree);
    YDataNode* harmonics = tree.FindSubItem(YString("Harmonics"));
    ASSERT_NE(harmonics, nullptr);
    ASSERT_NE(harmonics->FindSubItem(YString("SampleMagnitudes")), nullptr);
    EXPECT_TRUE(harmonics->FindSubItem(YString("SampleMagnitudes"))->GetValue().IsEmpty());
    EXPECT_TRUE(harmonics->FindSubItem(YString("SamplePhases"))->GetValue().IsEmpty());
    YSignalGenerator loaded;
    Load(loaded, tree);
    EXPECT_EQ(loaded.SampleFilePath.ToUtf8(), "/tmp/never-opened.wav");
    // Loading restores the path as text and does not open the file, so a saved tree loads even
    // where the sample is missing.
    EXPECT_EQ(loaded.AnalysisSample.GetLength(), 0);
}

TEST_F(GeneratorStore, SavedSettingsLoadBackEqual)
{
    // Both modes run with the same changes, since the mode decides which of them are stored.
    for (int mode : {0, 1})
    {
        YSignalGenerator source;
        source.Mode = mode;
        source.Normalize = false;
        source.Interpolate10 = false;
        source.Edited.Shape = 7.5;
        source.Edited.Smoothness = 0.2;
        source.Edited.Skew = 0.3;
        source.Edited.Harmonic[2] = -0.4;
        source.Edited.PostEnable = true;
        source.Edited.PostScale = 3.0;
        source.StepItemCount = 12;
        source.Edited.StepValues[11] = 0.75;
        source.AmplitudeTransformEnable = true;
        source.HarmonicCount = 64;
        source.EditedHarmonics.Magnitudes[10] = 0.3f;
        source.EditedHarmonics.Phases[10] = 0.6f;
        source.EditedHarmonics.Generator.Clean = 0.2;
        source.DetectionMode = 0;
        // The Edited values have to be copied before the waveform is computed, or the source would
        // still hold the waveform of its old settings.
        source.CopyEditedSettings();
        source.UpdateWaveform();
        YDataNode first;
        Save(source, first);
        YSignalGenerator loaded;
        Load(loaded, first);
        YDataNode second;
        Save(loaded, second);
        // Saving the loaded generator again and comparing the trees covers all stored values at
        // once, without listing members here.
        EXPECT_EQ(first.Compare(second), 0) << mode;
        // The loaded generator gets no UpdateWaveform call, so Load must have computed the
        // waveform itself. Indices start at -1 because the waveform has a readable sample before
        // the cycle.
        for (int i = -1; i < N + 2; i += 5)
            ASSERT_EQ(loaded.GetWaveform()[i], source.GetWaveform()[i]) << mode << " " << i;
    }
}
} // namespace
