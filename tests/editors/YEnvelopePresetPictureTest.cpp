// The envelope graph's presets in lists: the name with a picture of the curve, drawn with
// the built-in style of the list that shows it; and the quartic time texts of its axes.
#include "data/YDataNode.h"
#include "data/YEnvelope.h"
#include "data/YVariant.h"
#include "editors/YEnvelopeGraph.h"
#include "editors/YGraphEditor.h"
#include "graphics/YBitmap.h"
#include "graphics/YContentBitmap.h"
#include "graphics/YItemContent.h"

#include "editors/PresetPictureSupport.h"
#include "gui/StyledWindowFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
using EnvelopePresetPicture = StyledWindowTest;
} // namespace

// A preset stored from an envelope of other ranges is drawn in the live envelope's ranges:
// the rising line of y 0..2 that ends at 1 ends halfway up in a graph of y 0..1.
TEST_F(EnvelopePresetPicture, ThePresetsCurveInTheLiveRangesBesideItsName)
{
    YEnvelopeGraph stored;
    YEnvelope& wide = *stored.GetEnvelope();
    wide.MaxY = 2.0;
    for (double x : {0.0, 0.5, 1.0}) // three points: no two-point shortcut in the preset
        wide.AddPoint(YEnvelope::Point(x, x, 0.0));
    for (int32_t i = 0; i < wide.GetPointCount(); ++i)
        wide.GetPoint(i).Type = 0; // straight lines
    YDataNode presets;
    YDataNode& preset = *presets.AddSubItem(YString("Preset"));
    preset.SetAttribute(YHashedString("name"), YVariant(YString("Half rise")));
    ASSERT_TRUE(stored.SaveAsPreset(preset, 0, nullptr, true, YString()));

    YEnvelopeGraph live;
    YItemContentRef content = YItemContentRef::MakeNew();
    ASSERT_TRUE(live.GetPresetName(preset, content, opener));
    EXPECT_EQ(content.GetText().ToUtf8(), "Half rise");
    const YBitmap* picture = YContentBitmap::Find(content);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->GetWidth(), 48);
    ASSERT_EQ(picture->GetHeight(), 48);
    EXPECT_EQ(presets.GetFlags(), 0) << "the tree's marks as they were";
    std::filesystem::create_directories("screenshots");
    picture->SavePNGFile(YString("screenshots/YEnvelopePresetPicture.png"));

    const int32_t left = CurveRow(*picture, 2), right = CurveRow(*picture, 45);
    EXPECT_GE(left, 43) << "starts at the bottom";
    EXPECT_NEAR(right, 23, 2) << "ends halfway up";
    EXPECT_EQ(CurveRow(*picture, 0), -1) << "the margin column holds only the frame";
    EXPECT_EQ(picture->GetPixel(10, 5).GetAlpha(), 0) << "transparent above the curve";
    EXPECT_GT(picture->GetPixel(0, 0).GetAlpha(), 0) << "a faint frame";

    // Without a list there is no style to draw with: only the name.
    YItemContentRef plain = YItemContentRef::MakeNew();
    EXPECT_TRUE(live.GetPresetName(preset, plain, nullptr));
    EXPECT_EQ(plain.GetText().ToUtf8(), "Half rise");
    EXPECT_EQ(YContentBitmap::Find(plain), nullptr);
}

TEST(YEnvelopeGraphTexts, QuarticTimeTextReadsTheFourthPowerOfTheAxisFraction)
{
    YGraphEditor editor;
    editor.RangeY = {0.0, 2.0};
    editor.SetValueTextCallback(&YEnvelopeGraph::QuarticTimeText);
    struct Case
    {
        double value;
        const char* text;
    } const cases[] = {
        {0.0, "0 ms"}, {1.0, "125 ms"}, {2.0, "2000 ms"}, {3.0, "2000 ms"}, {-1.0, "0 ms"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor.InvokeValueTextCallback(c.value).ToUtf8(), c.text) << c.value;
    editor.RangeY = {0.5, 0.5};
    EXPECT_EQ(editor.InvokeValueTextCallback(0.7).ToUtf8(), "500 ms") << "an empty axis reads its start";
}
