// The level analyser window drawn with the built-in style on the in-memory layer after a
// file was loaded, written as PNG into "screenshots/" of the build tree.
#include "editors/YSampleLevelAnalyzer.h"

#include "controls/YButton.h"
#include "controls/YKnob.h"
#include "core/YDialogHook.h"
#include "data/YEnvelope.h"
#include "data/YGlobals.h"
#include "editors/YEnvelopeGraph.h"
#include "editors/YGraphEditor.h"
#include "graphics/YBitmap.h"
#include "gui/YWindowsModule.h"
#include "styles/YTexturedStyle.h"

#include "gui/StyledWindowFixture.h"
#include "support/ScreenshotFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
using Flag = YControl::Flag;

using AnalyzerPicture = StyledWindowTest;
} // namespace

// The "Load file" button and the Detail knob along the top, the waveform with its marks
// filling the rest above "Close".
TEST_F(AnalyzerPicture, TheWaveformFillsTheWindowBelowItsControls)
{
    YEnvelope envelope;
    YEnvelopeGraph graph;
    graph.SetEnvelope(&envelope, false);
    YSampleLevelAnalyzer window(opener, graph);
    window.SetFlag(Flag::AutoSaveState, false);
    // A decaying tone of 2 s, as a loaded file would give.
    YSampleBuffer& sample = window.GetSample();
    sample.Allocate(1, 96000);
    sample.SetSampleRate(48000);
    for (int32_t i = 0; i < 96000; ++i)
        sample.GetChannel(0)[i] = float(std::exp(-i / 30000.0) * std::sin(i * 0.01));
    window.EndTime = 1.5;
    window.UpdateSampleView();
    window.Analyze();

    YBitmap picture;
    YRect editor, load, knob;
    whenIdle = [&] {
        ASSERT_TRUE(window.TakeScreenshot(picture));
        editor = RectInWindow(*window.GetEditor());
        knob = RectInWindow(*window.GetDetailKnob());
        for (YControl* child : window.GetChildren())
            if (child->GetIdentifier().ToUtf8() == "File")
                load = RectInWindow(*child);
        window.EndModal(1);
    };
    EXPECT_EQ(window.ExecuteModal(), 1);
    ASSERT_GT(picture.GetWidth(), 0);
    SaveScreenshot(picture, "YSampleLevelAnalyzer.png");

    EXPECT_TRUE(window.GetEditor()->IsVisible());
    EXPECT_GE(editor.GetWidth(), 250);
    EXPECT_GE(editor.GetHeight(), 150);
    EXPECT_LT(load.bottom, editor.top) << "the button above the graph";
    EXPECT_LT(knob.bottom, editor.top) << "the knob above the graph";
    EXPECT_EQ(envelope.GetPointCount(), 150);
}
