#include "dialogs/YVectorEditor.h"

#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "dialogs/YDialogCreators.h"
#include "graphics/RecordingDrawer.h"
#include "gui/YControlFactory.h"
#include "gui/YLayout.h"

#include "controls/ButtonTestSupport.h"
#include "controls/ControlTestStyle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// The program's registry holds every description element up to the dialogs' layer.
const bool dialogElements = [] {
    YControlFactory::InstallRegistration(&RegisterDialogCreators);
    return true;
}();

// A 64 x 64 vector editor in the dialog window of the control style.
struct VectorEditorWindow : ButtonFixture
{
    VectorEditorWindow()
    {
        editor = &Add<YVectorEditor>(YRect{10, 10, 73, 73}, "Vector", YValueBinding<YPointF>());
        editor->OnChange.Subscribe(&log, &ButtonLog::Changed);
        Open(window, &look);
    }
    // A mouse event at a control point; the change posts run.
    void At(int32_t type, int32_t x, int32_t y, uint8_t modifiers = 0)
    {
        SendAtControl(*editor, type, x, y, modifiers);
        RunPosted();
    }
    int32_t Changes() const { return log.Count("change Vector"); }

    ControlTestStyle look;
    YVectorEditor* editor = nullptr;
};

void ExpectVector(const YVectorEditor& editor, double x, double y)
{
    EXPECT_NEAR(editor.GetVector().x, x, 1e-12);
    EXPECT_NEAR(editor.GetVector().y, y, 1e-12);
}
} // namespace

// The registry's "vector2deditor" reads "value" as x,y or, failing that, x;y, normalised.
TEST(VectorEditorDescription, TheValueGivesTheNormalisedVector)
{
    const struct
    {
        const char* value;
        double x, y;
    } cases[] = {{"3,4", 0.6, 0.8}, {"0.6;0.8", 0.6, 0.8}, {"0,0", 0, 0}, {"0,5;0,3", 0, 1},
                 {"-2;0", -1, 0},   {"7", 1, 0}}; // "7": x alone, y stays 0
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        YControl window(nullptr, YString("Dialog"));
        YDataNode element(YString("vector2deditor"));
        element.SetAttribute(YHashedString("value"), YVariant(YString(c.value)));
        YElementCreator* creator = YControlFactory::Get().FindCreator(element.GetName());
        ASSERT_NE(creator, nullptr);
        creator->Create(window, element, false);
        ASSERT_EQ(window.GetChildren().GetCount(), 1);
        auto* editor = dynamic_cast<YVectorEditor*>(window.GetChildren()[0]);
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->GetIdentifier().IsEmpty());
        EXPECT_EQ(editor->GetControlType(), 5);
        EXPECT_TRUE(editor->HasFlag(YControl::Flag::TabStop));
        EXPECT_TRUE(editor->AcceptsFocus());
        ExpectVector(*editor, c.x, c.y);
    }
}

// In a layout element the editor joins the layout, with both layout ratios 0.
TEST(VectorEditorDescription, InALayoutElementItJoinsTheLayout)
{
    YControl window(nullptr, YString("Dialog"));
    YDataNode vertical(YString("vertical"));
    vertical.AddSubItem(YString("vector2deditor"))->SetAttribute(YHashedString("value"), YVariant(YString("0;-1")));
    YControlFactory::Get().FindCreator(vertical.GetName())->Create(window, vertical, false);
    ASSERT_EQ(window.GetChildren().GetCount(), 1);
    auto* editor = dynamic_cast<YVectorEditor*>(window.GetChildren()[0]);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(window.GetLayouts().GetCount(), 1);
    EXPECT_EQ(editor->GetOwnerLayout(), window.GetLayouts()[0]);
    EXPECT_EQ(editor->GetLayoutRatioX(), 0);
    EXPECT_EQ(editor->GetLayoutRatioY(), 0);
    ExpectVector(*editor, 0, -1);
}

// An outside pair is used as it is; a vector equal to it within 1e-10 leaves it unnormalised.
TEST(VectorEditorBinding, TheOutsidePairIsUsedAndANearEqualVectorKeepsIt)
{
    YControl window(nullptr, YString("Dialog"));
    YPointF outside{3, 4};
    YVectorEditor editor(&window, YString("Vector"), YValueBinding<YPointF>::Bind(&outside));
    editor.SetVector(3 + 1e-11, 4 - 1e-11);
    EXPECT_EQ(outside, (YPointF{3, 4}));
    editor.SetVector(0, -2);
    EXPECT_EQ(outside, (YPointF{0, -1}));

    YVectorEditor own(&window, YString("Own"), YValueBinding<YPointF>(YPointF{1, 1}));
    EXPECT_EQ(own.GetVector(), (YPointF{1, 1}));
    own.SetVector(0, 0);
    EXPECT_EQ(own.GetVector(), (YPointF{0, 0}));
}

TEST_F(VectorEditorWindow, TheExtentIsScaledAndAPressPointsFromTheCentre)
{
    int32_t width = 0;
    int32_t height = 0;
    editor->GetContentExtent(width, height);
    EXPECT_EQ(width, look.ScaleX(64));
    EXPECT_EQ(height, look.ScaleY(64));
    ASSERT_EQ(editor->GetControlRect(), (YRect{0, 0, 63, 63}));
    const struct
    {
        int32_t x, y;
        double vx, vy;
    } presses[] = {{41, 31, 1, 0}, {31, 41, 0, 1}, {31, 31, 0, 0}, {34, 35, 0.6, 0.8}, {34, 35, 0.6, 0.8}};
    int32_t expected = 0;
    for (const auto& press : presses)
    {
        SCOPED_TRACE(testing::Message() << press.x << "," << press.y);
        At(YControlEventType::LeftButtonDown, press.x, press.y, YControl::ModifierLeftButton);
        ExpectVector(*editor, press.vx, press.vy);
        EXPECT_EQ(Changes(), ++expected); // the same vector again still notifies
        At(YControlEventType::LeftButtonUp, press.x, press.y);
    }
}

TEST_F(VectorEditorWindow, ADragFollowsTheMouseAndAMoveWithoutTheButtonChangesNothing)
{
    At(YControlEventType::LeftButtonDown, 41, 31, YControl::ModifierLeftButton);
    At(YControlEventType::MouseMove, 21, 31, YControl::ModifierLeftButton);
    ExpectVector(*editor, -1, 0);
    EXPECT_EQ(Changes(), 2);
    At(YControlEventType::LeftButtonUp, 21, 31);
    const int32_t repaints = editor->GetInvalidationCount();
    At(YControlEventType::MouseMove, 31, 50);
    ExpectVector(*editor, -1, 0);
    EXPECT_EQ(Changes(), 2);
    EXPECT_GT(editor->GetInvalidationCount(), repaints); // the move still repaints
}

TEST_F(VectorEditorWindow, AVectorEqualWithinTheToleranceRepaintsNothing)
{
    editor->SetVector(0, 1);
    const int32_t repaints = editor->GetInvalidationCount();
    editor->SetVector(1e-11, 1 - 1e-11);
    EXPECT_EQ(editor->GetInvalidationCount(), repaints);
    ExpectVector(*editor, 0, 1);
    editor->SetVector(1, 0);
    EXPECT_GT(editor->GetInvalidationCount(), repaints);
}

TEST_F(VectorEditorWindow, PaintsAFaintDotAndCircleAndTheVectorLine)
{
    editor->SetVector(0, 1);
    RecordingDrawer drawer(64, 64);
    drawer.colours[1] = YColor{0xFF20A0FF};
    editor->PaintContents(drawer);
    const std::string faint = RecordingDrawer::C(YColor{0x7820A0FF}); // (255 + 1) * 120 >> 8
    EXPECT_EQ(drawer.Take(), (std::vector<std::string>{"FillCircle 31,31 3 " + faint + " 1 clip 0,0,63,63",
                                                        "Circle 31,31 32 " + faint + " 1", "Line 31,31 31,63 1"}));
}

TEST_F(VectorEditorWindow, TheStateKeepsBothComponentsAndAMissingOneStays)
{
    editor->SetVector(3, 4);
    YDataNode state(YString("state"));
    ASSERT_TRUE(editor->StoreState(state));
    EXPECT_DOUBLE_EQ(state.GetAttributes().Find(YHashedString("x"))->Value.ToDouble(), 0.6);
    EXPECT_DOUBLE_EQ(state.GetAttributes().Find(YHashedString("y"))->Value.ToDouble(), 0.8);

    YDataNode onlyX(YString("state"));
    onlyX.SetAttribute(YHashedString("x"), YVariant(0.0));
    editor->LoadState(onlyX);
    ExpectVector(*editor, 0, 1);
    EXPECT_EQ(Changes(), 0);
}

// A damaged state's components that are no numbers leave the vector; huge ones still
// give a direction.
TEST_F(VectorEditorWindow, NonFiniteComponentsAreIgnoredHugeOnesNormalise)
{
    editor->SetVector(0, 1);
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()})
    {
        YDataNode state(YString("state"));
        state.SetAttribute(YHashedString("x"), YVariant(bad));
        editor->LoadState(state);
        ExpectVector(*editor, 0, 1);
    }
    editor->SetVector(1e300, 1e300);
    ExpectVector(*editor, std::sqrt(0.5), std::sqrt(0.5));
}

TEST_F(VectorEditorWindow, TheHelpNamesTheControlAndItsDrag)
{
    YDataNode help(YString("help"));
    editor->StoreHelpInfo(help);
    EXPECT_EQ(help.GetAttributes().Find(YHashedString("controlname"))->Value.ToText().ToUtf8(), "Vector editor");
    EXPECT_EQ(help.GetAttributes().Find(YHashedString("control"))->Value.ToText().ToUtf8(),
              "Vector editor is a simple control used to specify a 2D vector.");
    const YDataNode* item = help.FindSubItem(YString("controlitem"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetValue().ToText().ToUtf8(),
              "<control>Click and drag using the left mouse button</control> to set the vector direction.");
}
