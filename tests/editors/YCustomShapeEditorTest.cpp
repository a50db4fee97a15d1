#include "editors/YCustomShapeEditor.h"

#include "core/YEventSubscriber.h"
#include "dsp/YGraphScale.h"
#include "editors/YGraphEditor.h"
#include "generators/YSignalGenerator.h"

#include "gui/WindowManagerTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct ChangeCounter : YEventSubscriber
{
    void Changed(YControlEventArgs& /*args*/) { ++count; }
    int32_t count = 0;
};

// The editor on a generator of its own, without window system.
struct CustomShapeEditor : testing::Test
{
    GPUSettingsFolder folders; // the user's data folders of the test's own
    YSignalGenerator generator;
    YControl owner{nullptr, YString("Owner")};
};
} // namespace

// The window edits the generator's custom shape envelope under its own caption and
// preset type, not the envelope editor's.
TEST_F(CustomShapeEditor, EditsTheCustomShapeUnderItsOwnPresetType)
{
    YCustomShapeEditor editor(&owner, generator);
    EXPECT_EQ(editor.GetIdentifier().ToUtf8(), "SignalGenerator_EnvelopeEditor");
    EXPECT_EQ(editor.GetCaption().ToUtf8(), "Edit the signal shape");
    EXPECT_EQ(editor.GetPresets().GetPresetType().ToUtf8(), "YOscillatorCustomShape");
    EXPECT_EQ(editor.GetPresets().GetTarget(), &editor.GetGraph());
    EXPECT_EQ(editor.GetGraph().GetEnvelope(), &generator.Envelope);
    EXPECT_NE(editor.GetHelpText().ToUtf8().find("Signal generator custom shape editor"), std::string::npos);

    ChangeCounter changes;
    editor.OnChange.Subscribe(&changes, &ChangeCounter::Changed);
    const int32_t points = generator.Envelope.GetPointCount();
    generator.Envelope.AddPoint(YEnvelope::Point(0.5, 0.25, 0.0));
    YEnvelopeEventArgs edited;
    generator.Envelope.ChangeEvent.ExecuteImmediately(edited);
    EXPECT_EQ(generator.Envelope.GetPointCount(), points + 1);
    EXPECT_EQ(changes.count, 1) << "every edit of the shape reaches the opener";
    editor.Restore();
    EXPECT_EQ(generator.Envelope.GetPointCount(), points) << "Cancel gives the shape back";
}

// The horizontal axis: 1 at the left edge, 2, 3 and 4 at the quarters, 1.2 to 4.4 at the
// sixteenths between them, no text at the right edge; values read 1.00 to 5.00.
TEST_F(CustomShapeEditor, ShowsThePeriodInQuarters)
{
    YCustomShapeEditor editor(&owner, generator);
    YGraphEditor* graph = editor.GetEditor();
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->ScaleX, &editor.GetQuarterScale());
    auto& scale = const_cast<YTableScale&>(editor.GetQuarterScale());
    ASSERT_EQ(scale.GetLabelCount(), 17);
    std::vector<std::string> texts;
    for (int32_t i = 0; i < 17; ++i)
    {
        const YScaleLabel label = scale.GetLabel(i);
        EXPECT_NEAR(label.Position, i / 16.0, 1e-12) << i;
        EXPECT_EQ(label.Detail, i % 4 == 0 ? 0 : 1) << i;
        texts.push_back(label.Text.ToUtf8());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "1.2", "1.3", "1.4", "2", "2.2", "2.3", "2.4", "3", "3.2", "3.3",
                                               "3.4", "4", "4.2", "4.3", "4.4", ""}));
    EXPECT_EQ(graph->RangeX.Min, 1.0);
    EXPECT_EQ(graph->RangeX.Max, 5.0);
    EXPECT_EQ(graph->InvokeXValueTextCallback(graph->RangeX.ValueAt(0.25)).ToUtf8(), "2.00");
    EXPECT_EQ(graph->InvokeXValueTextCallback(4.375).ToUtf8(), "4.38");
}
