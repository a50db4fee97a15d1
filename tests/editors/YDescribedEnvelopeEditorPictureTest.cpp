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
#include "toolwindows/PresetRowPictureSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Flag = YControl::Flag;

// Where a preset's curve runs in a column of its picture: high near the top, low near the
// bottom, in the middle, or nowhere.
char CurveLevel(int32_t row)
{
    return row < 0 ? '-' : row < 12 ? 'H' : row > 34 ? 'L' : 'M';
}

// The presets made from the described editor, in the order they were made, and where each
// one's curve runs at the start, middle and end of its picture.
const struct Shape
{
    const char* name;
    const char* levels;
} Shapes[] = {{"Rise", "LMH"}, {"Fall", "HML"}, {"Peak", "LHL"}};

// An envelope editor of the description element "grapheditor" filling a window over the
// opener, with a preset of each shape made from it.
struct DescribedEnvelopeEditorPicture : StyledWindowTest
{
    DescribedEnvelopeEditorPicture()
    {
        window.SetFlag(Flag::AutoSaveState, false);
        window.CreateWindow(opener, YString("Envelope"), true, YPoint{60, 60}, 320, 260, false);
        YLayout::Create<YSideLayout>(window, int32_t(YSideLayout::Top));
        YDataNode element(YString("grapheditor"));
        element.SetAttribute(YHashedString("minclientsizex"), YVariant(YString("300")));
        element.SetAttribute(YHashedString("minclientsizey"), YVariant(YString("200")));
        if (YElementCreator* creator = YControlFactory::Get().FindCreator(YString("grapheditor")))
            creator->Create(window, element, true);
        panel = window.GetChildCount() == 1 ? dynamic_cast<YEnvelopeEditorPanel*>(window.GetChild(0)) : nullptr;
    }
    // Three presets: a rise (the described start), a fall and a peak.
    void MakePresets()
    {
        YEnvelope& envelope = *panel->GetEnvelope();
        YPresetManager& presets = panel->GetPresets();
        presets.CreatePreset(&window, YString(Shapes[0].name), false, true);
        envelope.ResetTwoPoints(1.0, 0.0);
        presets.CreatePreset(&window, YString(Shapes[1].name), false, true);
        envelope.ResetTwoPoints(0.0, 0.0);
        envelope.InsertPoint(1, YEnvelope::Point(0.5, 1.0, 0.0));
        envelope.UpdatePoints();
        presets.CreatePreset(&window, YString(Shapes[2].name), false, true);
    }

    YControl window{opener, YString("Envelope")};
    YEnvelopeEditorPanel* panel = nullptr;
};
} // namespace

// The described editor is an envelope editor: one envelope layer editing two points of its
// own, enabled, its graph filling the window. Presets made from it list in its presets
// menu with a picture of their curve beside their names.
TEST_F(DescribedEnvelopeEditorPicture, EditsItsOwnEnvelopeAndListsPresetsWithTheirCurves)
{
    ASSERT_NE(panel, nullptr) << "the described element is an envelope editor";
    EXPECT_TRUE(panel->IsEnabled());
    ASSERT_EQ(panel->GetEditor()->GetLayerCount(), 1);
    ASSERT_EQ(panel->GetEnvelope()->GetPointCount(), 2);
    MakePresets();
    YPresetManager& presets = panel->GetPresets();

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
    for (int32_t i = 0; i < 3; ++i)
    {
        EXPECT_GE(rows[i].GetHeight(), 48) << "row " << i << " holds its 48 x 48 curve";
        int32_t state = 0;
        const YItemContentRef content = menu.GetItem(i)->GetContent(&menu, state);
        EXPECT_EQ(content.GetText().ToUtf8(), Shapes[i].name);
        const YBitmap* picture = YContentBitmap::Find(content);
        ASSERT_NE(picture, nullptr) << Shapes[i].name;
        const std::string levels{CurveLevel(CurveRow(*picture, 2)), CurveLevel(CurveRow(*picture, 24)),
                                 CurveLevel(CurveRow(*picture, 45))};
        EXPECT_EQ(levels, Shapes[i].levels) << Shapes[i].name;
    }
}

// The editor's Presets button opens the preset window, whose rows show each preset's curve
// as drawn on the screen, its 48 x 48 picture at the row's left, with the name beside it.
TEST_F(DescribedEnvelopeEditorPicture, ThePresetWindowsRowsShowTheCurvesBesideTheNames)
{
    ASSERT_NE(panel, nullptr);
    MakePresets();
    window.ShowWindow();
    const ShownPresetWindow shown = ShowPresetWindowFromCaption(whenIdle, window, *panel, panel->GetPresets());
    const YBitmap& picture = shown.picture;
    ASSERT_GT(picture.GetWidth(), 0) << "the preset window showed";
    SaveScreenshot(picture, "DescribedEnvelopePresetWindow.png");
    ASSERT_EQ(shown.rows.size(), 3u);
    for (const Shape& shape : Shapes)
    {
        SCOPED_TRACE(shape.name);
        const DrawnPresetRow* row = shown.FindRow(shape.name);
        ASSERT_NE(row, nullptr);
        const YRect& cell = row->rect;
        ASSERT_GE(cell.GetHeight(), 48) << "the row holds its picture";
        const YColor background = RowBackground(picture, cell);
        // The curve: the first run of columns with standing-out pixels, one column short of
        // the picture's width at each side. The row's content starts 2 pixels in (the
        // selected row's rounded corners stand out in the columns before).
        std::vector<int32_t> tops; // per column from the content's left: the curve's topmost row
        const int32_t contentLeft = cell.left + 2;
        for (int32_t x = contentLeft; x <= cell.right; ++x)
        {
            int32_t top = -1;
            for (int32_t y = cell.top; y <= cell.bottom && top < 0; ++y)
                if (StandsOut(picture.GetPixel(x, y), background))
                    top = y;
            if (top < 0 && !tops.empty() && tops.back() >= 0)
                break;
            tops.push_back(top);
        }
        const auto first = std::find_if(tops.begin(), tops.end(), [](int32_t top) { return top >= 0; });
        ASSERT_NE(first, tops.end()) << "the row shows something";
        const int32_t curveLeft = contentLeft + int32_t(first - tops.begin());
        const int32_t curveWidth = int32_t(tops.end() - first);
        EXPECT_NEAR(curveWidth, 46, 2) << "a curve across the picture, not the name's first letter";
        // The picture stands centred in the row: its top is 24 rows above the middle.
        const int32_t pictureTop = (cell.top + cell.bottom + 1) / 2 - 24;
        const std::string levels{CurveLevel(*first - pictureTop), CurveLevel(first[curveWidth / 2] - pictureTop),
                                 CurveLevel(tops.back() - pictureTop)};
        EXPECT_EQ(levels, shape.levels);
        const YRect name{curveLeft + curveWidth + 2, cell.top, cell.right - 2, cell.bottom};
        EXPECT_GT(CountStandingOut(picture, name, background), 20) << "the name's text beside the picture";
    }
}

// Two envelope presets whose names differ only in case: opening the preset window renames
// the second in the database, and its row, drawn from the packed settings, shows the new
// name, in this window and in the next one.
TEST_F(DescribedEnvelopeEditorPicture, ARenamedDuplicateShowsItsNewNameInItsRow)
{
    ASSERT_NE(panel, nullptr);
    YPresetManager& presets = panel->GetPresets();
    presets.CreatePreset(&window, YString("Bass"), false, true);
    panel->GetEnvelope()->ResetTwoPoints(1.0, 0.0);
    presets.CreatePreset(&window, YString("BASS"), false, true);
    window.ShowWindow();
    for (const char* opening : {"first", "second"})
    {
        SCOPED_TRACE(opening);
        YPresetManager::SetWindowOpener(&YPresetWindowView::Open);
        YBitmap picture;
        std::vector<std::string> drawn;
        whenIdle = [&] {
            EXPECT_TRUE(ClickCaptionButton(*panel, "Presets"));
            whenIdle = [&] {
                if (auto* shown = dynamic_cast<YPresetWindowView*>(presets.GetPresetWindow()))
                {
                    EXPECT_TRUE(shown->TakeScreenshot(picture));
                    YPresetListBox& list = shown->GetList();
                    for (int32_t i = 0; i < list.GetItemCount(); ++i)
                    {
                        int32_t state = 0;
                        drawn.push_back(list.GetItem(i)->GetContent(&list, state).GetText().ToUtf8());
                    }
                }
                window.EndModal(1);
            };
        };
        EXPECT_EQ(window.ExecuteModal(), 1);
        presets.DeletePresetWindow();
        ASSERT_GT(picture.GetWidth(), 0);
        SaveScreenshot(picture, std::string("DescribedEnvelopeRenamedDuplicate-") + opening + ".png");
        EXPECT_EQ(drawn, (std::vector<std::string>{"Bass", "BAST"}));
    }
}
