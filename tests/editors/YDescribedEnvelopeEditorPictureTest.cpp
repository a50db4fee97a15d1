// The envelope editor of the GUI description element "grapheditor" in a window of the
// built-in style, and its presets menu with the presets' curves, written as PNG into
// "screenshots/" of the build tree while the modal runs wait.
#include "controls/YContextMenu.h"
#include "data/YDataNode.h"
#include "data/YEnvelope.h"
#include "data/YVariant.h"
#include "editors/YEnvelopeEditorPanel.h"
#include "editors/YGraphEditor.h"
#include "graphics/YBitmap.h"
#include "graphics/YContentBitmap.h"
#include "graphics/YListItem.h"
#include "gui/YControlFactory.h"
#include "gui/YLinearLayout.h"
#include "toolwindows/YPresetsMenu.h"

#include "editors/PresetPictureSupport.h"
#include "gui/StyledWindowFixture.h"
#include "support/ScreenshotFile.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Flag = YControl::Flag;
using DescribedEnvelopeEditorPicture = StyledWindowTest;
} // namespace

// The described editor is an envelope editor: one envelope layer editing two points of its
// own, enabled, its graph filling the window. Presets made from it list in its presets
// menu with a picture of their curve beside their names.
TEST_F(DescribedEnvelopeEditorPicture, EditsItsOwnEnvelopeAndListsPresetsWithTheirCurves)
{
    YControl window(opener, YString("Envelope"));
    window.SetFlag(Flag::AutoSaveState, false);
    window.CreateWindow(opener, YString("Envelope"), true, YPoint{60, 60}, 320, 260, false);
    YLayout::Create<YSideLayout>(window, int32_t(YSideLayout::Top));
    YDataNode element(YString("grapheditor"));
    element.SetAttribute(YHashedString("minclientsizex"), YVariant(YString("300")));
    element.SetAttribute(YHashedString("minclientsizey"), YVariant(YString("200")));
    YElementCreator* creator = YControlFactory::Get().FindCreator(YString("grapheditor"));
    ASSERT_NE(creator, nullptr);
    creator->Create(window, element, true);
    ASSERT_EQ(window.GetChildCount(), 1);
    auto* panel = dynamic_cast<YEnvelopeEditorPanel*>(window.GetChild(0));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsEnabled());
    ASSERT_EQ(panel->GetEditor()->GetLayerCount(), 1);
    YEnvelope& envelope = *panel->GetEnvelope();
    ASSERT_EQ(envelope.GetPointCount(), 2);

    // Three presets: a rise (the described start), a fall and a peak.
    YPresetManager& presets = panel->GetPresets();
    presets.CreatePreset(&window, YString("Rise"), false, true);
    envelope.ResetTwoPoints(1.0, 0.0);
    presets.CreatePreset(&window, YString("Fall"), false, true);
    envelope.ResetTwoPoints(0.0, 0.0);
    envelope.InsertPoint(1, YEnvelope::Point(0.5, 1.0, 0.0));
    envelope.UpdatePoints();
    presets.CreatePreset(&window, YString("Peak"), false, true);

    YBitmap editorPicture;
    YRect graph;
    whenIdle = [&] {
        ASSERT_TRUE(window.TakeScreenshot(editorPicture));
        graph = RectInWindow(*panel->GetEditor());
        window.EndModal(1);
    };
    window.ShowWindow();
    EXPECT_EQ(window.ExecuteModal(), 1);
    ASSERT_GT(editorPicture.GetWidth(), 0);
    SaveScreenshot(editorPicture, "DescribedEnvelopeEditor.png");
    EXPECT_GE(graph.GetWidth(), 300);
    EXPECT_GE(graph.GetHeight(), 200);

    YContextMenu menu(&window, YString());
    FillPresetsMenu(presets, menu, &window, false);
    ASSERT_EQ(menu.GetItemCount(), 5) << "three presets, Add and Presets";
    YBitmap menuPicture;
    YRect rows[3];
    whenIdle = [&] {
        ASSERT_TRUE(menu.TakeScreenshot(menuPicture));
        for (int32_t i = 0; i < 3; ++i)
            rows[i] = menu.GetItemRect(i);
        menu.EndModal(2);
    };
    menu.ExecuteModal();
    ASSERT_GT(menuPicture.GetWidth(), 0);
    SaveScreenshot(menuPicture, "DescribedEnvelopePresets.png");
    // Each row's picture: where its curve runs at the start, middle and end (High near row
    // 1, Low near row 46, Middle between).
    const struct Shape
    {
        const char* name;
        const char* levels;
    } shapes[] = {{"Rise", "LMH"}, {"Fall", "HML"}, {"Peak", "LHL"}};
    const auto level = [](int32_t row) { return row < 0 ? '-' : row < 12 ? 'H' : row > 34 ? 'L' : 'M'; };
    for (int32_t i = 0; i < 3; ++i)
    {
        EXPECT_GE(rows[i].GetHeight(), 48) << "row " << i << " holds its 48 x 48 curve";
        int32_t state = 0;
        const YItemContentRef content = menu.GetItem(i)->GetContent(&menu, state);
        EXPECT_EQ(content.GetText().ToUtf8(), shapes[i].name);
        const YBitmap* picture = YContentBitmap::Find(content);
        ASSERT_NE(picture, nullptr) << shapes[i].name;
        const std::string levels{level(CurveRow(*picture, 2)), level(CurveRow(*picture, 24)),
                                 level(CurveRow(*picture, 45))};
        EXPECT_EQ(levels, shapes[i].levels) << shapes[i].name;
    }
}
