// The envelope editor window drawn with the built-in style on the in-memory layer,
// written as PNG into "screenshots/" of the build tree while its modal run waits.
#include "editors/YEnvelopeEditorWindow.h"

#include "controls/YButton.h"
#include "data/YEnvelope.h"
#include "data/YGlobals.h"
#include "editors/YGraphEditor.h"
#include "graphics/YBitmap.h"
#include "gui/YWindowsModule.h"
#include "styles/YTexturedStyle.h"

#include "gui/StyledWindowFixture.h"
#include "support/ScreenshotFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
using Flag = YControl::Flag;

using EnvelopeWindowPicture = StyledWindowTest;
} // namespace

// The graph fills the window above "Ok" and "Cancel"; the curve rises through the plot.
TEST_F(EnvelopeWindowPicture, TheGraphFillsTheWindowAboveItsButtons)
{
    YEnvelope envelope;
    envelope.ResetTwoPoints(0.0, 1.0);
    envelope.InsertPoint(1, YEnvelope::Point(0.3, 0.8, 0.0));
    envelope.InsertPoint(2, YEnvelope::Point(0.6, 0.2, 0.0));
    envelope.UpdatePoints();
    YEnvelopeEditorWindow window(opener, YString("EnvelopeWindow"), YString("Custom shape"), envelope);
    window.SetFlag(Flag::AutoSaveState, false);
    YBitmap picture;
    YRect graph, ok, cancel;
    whenIdle = [&] {
        ASSERT_TRUE(window.TakeScreenshot(picture));
        graph = RectInWindow(*window.GetEditor());
        for (YControl* child : window.GetChildren())
            if (auto* button = dynamic_cast<YButton*>(child); button && button->GetModalValue() == 1)
                ok = RectInWindow(*child);
            else if (button && button->GetModalValue() == 2)
                cancel = RectInWindow(*child);
        window.EndModal(1);
    };
    EXPECT_EQ(window.ExecuteModal(), 1);
    ASSERT_GT(picture.GetWidth(), 0);
    SaveScreenshot(picture, "YEnvelopeEditorWindow.png");

    EXPECT_GE(graph.GetWidth(), 400);
    EXPECT_GE(graph.GetHeight(), 400);
    EXPECT_LT(graph.bottom, ok.top) << "the buttons below the graph";
    EXPECT_EQ(ok.top, cancel.top);
    EXPECT_LE(cancel.bottom, picture.GetHeight() - 1);
    EXPECT_EQ(envelope.GetPointCount(), 4) << "Ok keeps the envelope";
    // The filled area under the curve: light grey over a good part of the graph.
    int64_t filled = 0;
    for (int32_t y = graph.top; y <= graph.bottom; ++y)
        for (int32_t x = graph.left; x <= graph.right; ++x)
        {
            const YColor pixel = picture.GetPixel(x, y);
            filled += pixel.GetRed() > 90 && std::abs(pixel.GetRed() - pixel.GetBlue()) < 16;
        }
    EXPECT_GT(filled * 5, int64_t(graph.GetWidth()) * graph.GetHeight()) << "a fifth of the graph at least";
}
