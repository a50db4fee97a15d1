// The editor's loader for the meter, analyser and tuner elements: their settings from the
// description, their slots of the plug-in's analyser feed and what it refuses.
#include "editor/YPluginEditor.h"
#include "editor/elements/YCustomMeter.h"
#include "editors/YCustomTuner.h"
#include "params/YMultiParameter.h"
#include "multiband/analyser/YAnalyzerGraph.h"
#include "plugin/YAnalyserFeed.h"

#include "PluginEditorFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using testing::HasSubstr;

namespace
{
struct MeasuringElements : PluginEditorFixture
{
    MeasuringElements() { plugin.SetAnalyserFeed(std::make_unique<YAnalyserFeed>()); }
    YAnalyserFeed::Slot& Slot(int32_t index) { return plugin.GetAnalyserFeed()->GetSlot(index); }
};
} // namespace

TEST_F(MeasuringElements, ATunerTakesItsNotesViewAndFeedSlot)
{
    AddControl({{"type", "tuner"}, {"source", "3"}, {"notes", "28,33,38,43"}, {"pos", "5,6"}, {"size", "200,80"}});
    YPluginEditor& editor = Load();
    ASSERT_EQ(editor.GetChildCount(), 1);
    auto* tuner = dynamic_cast<YCustomTuner*>(editor.GetChild(0));
    ASSERT_NE(tuner, nullptr);
    EXPECT_EQ(Slot(2).Tuner, static_cast<YAnalyserView*>(tuner));
    const int32_t notes[8] = {-1, 28, 33, 38, 43, 59, 64, -1};
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(tuner->Settings.Notes[i], notes[i]) << i;
    EXPECT_DOUBLE_EQ(tuner->PolyAnalyzer.GetTargetFrequency(1), 440.0 * std::exp2((28 - 69) / 12.0));
    EXPECT_FALSE(tuner->PlainTuner);
    EXPECT_EQ(tuner->ViewFlags, YPolyTunerDisplay::LargeText | YPolyTunerDisplay::AutomaticView);
    EXPECT_EQ(tuner->GetControlType(), 1); // "nobackground"
    ASSERT_EQ(editor.GetPlacements().size(), 1u);
    const YElementPlacement& placement = editor.GetPlacements()[0];
    EXPECT_EQ(placement.element, tuner);
    EXPECT_EQ(placement.zoom, nullptr);
    EXPECT_EQ(placement.right, 204);
    EXPECT_EQ(placement.bottom, 85);

    // Closing the editor takes the display out of the feed.
    this->editor.reset();
    EXPECT_EQ(Slot(2).Tuner, nullptr);
}

TEST_F(MeasuringElements, ASecondTunerOnOneSourceTakesTheSlotAndPlainTunersNeverShowThePolyView)
{
    AddControl({{"type", "tuner"}, {"source", "16"}});
    AddControl({{"type", "tuner"}, {"source", "16"}, {"polytuner", "0"}});
    YPluginEditor& editor = Load();
    ASSERT_EQ(editor.GetChildCount(), 2);
    auto* first = dynamic_cast<YCustomTuner*>(editor.GetChild(0));
    auto* second = dynamic_cast<YCustomTuner*>(editor.GetChild(1));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Slot(15).Tuner, static_cast<YAnalyserView*>(second));
    EXPECT_TRUE(second->PlainTuner);
    EXPECT_FALSE(second->ShowsPolyView());
    delete first; // the older one no longer holds the slot
    EXPECT_EQ(Slot(15).Tuner, static_cast<YAnalyserView*>(second));
    delete second;
    EXPECT_EQ(Slot(15).Tuner, nullptr);
}

TEST_F(MeasuringElements, TunerSourcesOutsideTheSlotsAreRefused)
{
    for (const char* source : {"0", "17", "-1", "x"})
    {
        root.RemoveSubItems();
        AddControl({{"type", "tuner"}, {"source", source}});
        EXPECT_THAT(LoadFailure(), HasSubstr("Tuner has invalid source.")) << source;
    }
    root.RemoveSubItems();
    AddControl({{"type", "tuner"}});
    EXPECT_THAT(LoadFailure(), HasSubstr("source")) << "a missing source";
}

TEST_F(PluginEditorFixture, ATunerShowsWithoutAnAnalyserFeed)
{
    AddControl({{"type", "tuner"}, {"source", "1"}});
    EXPECT_EQ(LoadFailure(), "");
    EXPECT_EQ(editor->GetChildCount(), 1);
}

TEST_F(MeasuringElements, AnAnalyserShowsInItsGraphWithTheEditorDefaultsAndStoredSettings)
{
    YDataNode stored(YString("Analyzer"));
    stored.SetAttribute(YHashedString("Source"), YVariant(int32_t(4)));
    YDataNode& element = AddControl({{"type", "analyzer"}, {"source", "2"}, {"pos", "1,2"}, {"size", "300,100"}});
    element.SetValue(YVariant(stored.SaveToText()));
    AddControl({{"type", "analyzer"}, {"source", "5"}});
    YPluginEditor& editor = Load();
    ASSERT_EQ(editor.GetChildCount(), 2);
    auto* graph = dynamic_cast<YAnalyzerGraph*>(editor.GetChild(0));
    ASSERT_NE(graph, nullptr);
    YAnalyzer& analyzer = graph->GetAnalyzer();
    EXPECT_EQ(Slot(1).Analyzer, static_cast<YAnalyserView*>(&analyzer));
    EXPECT_EQ(graph->GetIdentifier(), YString("Graph"));
    EXPECT_EQ(analyzer.Settings.Source, 4);
    EXPECT_EQ(analyzer.Settings.Alpha, 0.75f);
    EXPECT_EQ(analyzer.Options & 0x7E, YAnalyzer::InputOutputSources | YAnalyzer::FrequencyAxis |
                                           YAnalyzer::SecondDbAxis);
    EXPECT_TRUE(graph->HasOption(YGraphEditor::LabelsY2));
    EXPECT_FALSE(graph->HasOption(YGraphEditor::ValueInfo));
    EXPECT_EQ(dynamic_cast<YAnalyzerGraph*>(editor.GetChild(1))->GetAnalyzer().Settings.Source, 2);
    EXPECT_EQ(editor.GetPlacements()[0].element, graph);
    EXPECT_EQ(editor.GetPlacements()[0].right, 300);

    this->editor.reset();
    EXPECT_EQ(Slot(1).Analyzer, nullptr);
    EXPECT_EQ(Slot(4).Analyzer, nullptr);
}

TEST_F(MeasuringElements, AnalyserSourcesOutsideTheSlotsAreRefused)
{
    for (const char* source : {"0", "17"})
    {
        root.RemoveSubItems();
        AddControl({{"type", "analyzer"}, {"source", source}});
        EXPECT_THAT(LoadFailure(), HasSubstr("Analyzer has invalid source.")) << source;
    }
}

// The plug-in's update pass repaints its running tuner displays, and only those.
TEST_F(MeasuringElements, UpdatePassesRepaintRunningTuners)
{
    AddControl({{"type", "tuner"}, {"source", "1"}});
    AddControl({{"type", "tuner"}, {"source", "2"}});
    YPluginEditor& editor = Load();
    auto* running = dynamic_cast<YCustomTuner*>(editor.GetChild(0));
    auto* stopped = dynamic_cast<YCustomTuner*>(editor.GetChild(1));
    ASSERT_TRUE(running && stopped);
    stopped->Settings.TunerEnabled = false;
    plugin.SetHostSampleRate(48000.0);
    plugin.Setup();
    plugin.SetEditorOpen(true);
    const int32_t before[2] = {running->GetInvalidationCount(), stopped->GetInvalidationCount()};
    plugin.ProcessUpdate();
    EXPECT_EQ(running->GetInvalidationCount() - before[0], 1);
    EXPECT_EQ(stopped->GetInvalidationCount(), before[1]);
    plugin.SetEditorOpen(false);
}

TEST_F(MeasuringElements, DamagedAnalyserSettingsEndTheLoad)
{
    YDataNode& element = AddControl({{"type", "analyzer"}, {"source", "1"}});
    element.SetValue(YVariant(YString("$AAAA")));
    EXPECT_THAT(LoadFailure(), HasSubstr("Error loading control"));
}

// A meter shows its multiparameter's parameter: in its control list, not attached, placed
// by its "size"; without "size" the load fails.
TEST_F(PluginEditorFixture, AMeterElementShowsItsMultiParameter)
{
    AddControl({{"target", "1"}, {"type", "meter"}, {"pos", "4,5"}, {"size", "80,12"}, {"color1", "FF0000FF"}});
    YPluginEditor& editor = Load();
    ASSERT_EQ(editor.GetChildCount(), 1);
    auto* meter = dynamic_cast<YCustomMeter*>(editor.GetChild(0));
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->GetIdentifier(), YString("1"));
    EXPECT_EQ(meter->GetBar().OverrideColor1, YColor::FromRGBA(255, 0, 0));
    YMultiParameter& level = *plugin.GetMultiParameter(0);
    ASSERT_EQ(level.Controls.size(), 1u);
    EXPECT_EQ(level.Controls[0], meter);
    const YElementPlacement& placement = editor.GetPlacements()[0];
    EXPECT_EQ(placement.element, meter);
    EXPECT_EQ(placement.zoom, nullptr);
    EXPECT_EQ(placement.right, 83);
    EXPECT_EQ(placement.bottom, 16);

    root.RemoveSubItems();
    AddControl({{"target", "1"}, {"type", "meter"}});
    EXPECT_THAT(LoadFailure(), HasSubstr("size"));
}
