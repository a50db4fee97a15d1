#include "controls/YInformationWindow.h"

#include "controls/YButton.h"
#include "controls/YInformationViewer.h"
#include "controls/YPanel.h"
#include "controls/YStatic.h"
#include "graphics/YControlDrawer.h"
#include "gui/YBorderLayout.h"
#include "platform/YWindowMessages.h"
#include "window/YWorkArea.h"

#include "ControlTestStyle.h"
#include "gui/WindowLifeFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// The test style with a zoom of its own.
class ZoomedStyle : public ControlTestStyle
{
public:
    double GetZoom() override { return zoom; }
    double zoom = 1.0;
};

// Viewers under a window of the test style, without window system: the work area is the
// desktop's, which each test sets (and which is put back afterwards).
struct ViewerTest : testing::Test
{
    ViewerTest()
    {
        GetWorkArea(savedArea);
        window.SetStyle(&style);
    }
    ~ViewerTest() override { SetWorkArea(savedArea); }

    YInformationViewer& Make(const YItemContentRef& content, bool fit = true)
    {
        return *new YInformationViewer(&window, YString("viewer"), content, fit);
    }
    // The content's preferred size and its height at a width, measured for the viewer.
    struct Measured
    {
        int32_t width = 0;
        int32_t height = 0;
    };
    Measured Measure(YInformationViewer& viewer)
    {
        const YItemContentRef shown = viewer.GetText().GetPaintContent(nullptr, 0, 0);
        YControlDrawer drawer(nullptr, 0, 0, 0, 0, &viewer, &style);
        Measured size;
        shown.GetSize(drawer, size.width, size.height);
        return size;
    }
    int32_t HeightAt(YInformationViewer& viewer, int32_t width)
    {
        const YItemContentRef shown = viewer.GetText().GetPaintContent(nullptr, 0, 0);
        YControlDrawer drawer(nullptr, 0, 0, 0, 0, &viewer, &style);
        return shown.GetHeight(drawer, width, nullptr);
    }
    static YItemContentRef Text(const std::string& text) { return YItemContentRef::MakeText(YString(text.c_str())); }
    static std::string Words(int32_t count)
    {
        std::string text;
        for (int32_t i = 0; i < count; ++i)
            text += i ? " word" : "word";
        return text;
    }
    static void ExpectMinimumClientSize(YInformationViewer& viewer, int32_t width, int32_t height)
    {
        EXPECT_EQ(viewer.GetMinClientWidth(), width);
        EXPECT_EQ(viewer.GetMinClientHeight(), height);
        EXPECT_EQ(viewer.GetText().GetMinClientWidth(), width);
        EXPECT_EQ(viewer.GetText().GetMinClientHeight(), height);
    }

    YRect savedArea;
    ZoomedStyle style;
    YControl window{nullptr, YString("Window")};
};
} // namespace

// The viewer scrolls vertically only, with the plain wheel, inside margins of 10; its text
// is a stretching, plastic static "static" that fills the content panel and wraps.
TEST_F(ViewerTest, AWrappedStaticInAVerticalScroller)
{
    const YItemContentRef given = Text("One line");
    ASSERT_TRUE(given.Get()->GetTextFlags() & TextSingleLine);
    YInformationViewer& viewer = Make(given, false);
    EXPECT_EQ(viewer.GetDirections(), YScrollerContainer::ScrollsVertically);
    EXPECT_EQ(viewer.GetControlType(), YInformationViewer::PanelLook);
    EXPECT_EQ(viewer.GetScrollerState(), YScrollerContainer::ScrollingOn | YScrollerContainer::PlainWheelScrolls);
    ASSERT_EQ(viewer.GetLayouts().GetCount(), 2);
    const auto* margins = dynamic_cast<const YBorderLayout*>(viewer.GetLayouts()[1]);
    ASSERT_NE(margins, nullptr);
    EXPECT_EQ(margins->GetLeft(), 10);
    EXPECT_EQ(margins->GetTop(), 10);
    EXPECT_EQ(margins->GetRight(), 10);
    EXPECT_EQ(margins->GetBottom(), 10);

    YStatic& text = viewer.GetText();
    EXPECT_EQ(text.GetIdentifier().ToUtf8(), "static");
    EXPECT_EQ(text.GetParent(), &viewer.GetContent());
    EXPECT_EQ(viewer.GetContent().GetClientLayoutControl(), &text);
    EXPECT_EQ(text.GetLayoutRatioX(), 100);
    EXPECT_EQ(text.GetLayoutRatioY(), 100);
    EXPECT_EQ(text.GetMinClientWidth(), 200);
    EXPECT_TRUE(text.HasFlag(YControl::Flag::Plastic));
    EXPECT_FALSE(text.HasFlag(YControl::Flag::UsesLayouts));
    EXPECT_FALSE(text.GetPaintContent(nullptr, 0, 0).Get()->GetTextFlags() & TextSingleLine);
    EXPECT_EQ(text.GetPaintContent(nullptr, 0, 0).GetText().ToUtf8(), "One line");
    EXPECT_TRUE(given.Get()->GetTextFlags() & TextSingleLine) << "the caller's content stays as it was";
}

// A text narrower than half the work area takes the half screen's aspect:
// sqrt(halfW x height x width / halfH), at most halfW, and its height at that width.
TEST_F(ViewerTest, AShortTextTakesTheHalfScreensAspect)
{
    SetWorkArea(YRect{0, 0, 999, 599}); // halves 500 x 300
    for (int32_t words : {1, 5, 12})
    {
        YInformationViewer& viewer = Make(Text(Words(words)));
        const Measured preferred = Measure(viewer);
        ASSERT_LE(preferred.width, 500) << words;
        const int32_t width =
            std::min(500, int32_t(std::sqrt(500.0 * preferred.height * preferred.width / 300.0)));
        EXPECT_LE(width, 500);
        ExpectMinimumClientSize(viewer, width, HeightAt(viewer, width));
    }
}

// A text wider than half the work area: as tall as half the screen or more at that width
// gives exactly the half screen; shorter, its height there stands for the preferred one.
TEST_F(ViewerTest, AWideTextIsFittedToTheHalfScreen)
{
    SetWorkArea(YRect{0, 0, 399, 199}); // halves 200 x 100
    YInformationViewer& tall = Make(Text(Words(400)));
    ASSERT_GT(Measure(tall).width, 200);
    ASSERT_GT(HeightAt(tall, 200), 100);
    ExpectMinimumClientSize(tall, 200, 100);

    SetWorkArea(YRect{0, 0, 599, 1999}); // halves 300 x 1000
    YInformationViewer& wide = Make(Text(Words(40)));
    ASSERT_GT(Measure(wide).width, 300);
    const int32_t tallAt = HeightAt(wide, 300);
    ASSERT_LT(tallAt, 1000);
    const int32_t width = std::min(300, int32_t(std::sqrt(300.0 * tallAt * 300 / 1000.0)));
    ExpectMinimumClientSize(wide, width, HeightAt(wide, width));
}

// The fitted size is in style units: the style's zoom is divided out, rounded to nearest.
TEST_F(ViewerTest, TheZoomIsDividedOut)
{
    SetWorkArea(YRect{0, 0, 399, 199});
    style.zoom = 3.0;
    YInformationViewer& viewer = Make(Text(Words(400)));
    ExpectMinimumClientSize(viewer, 67, 33); // 200 / 3 and 100 / 3
}

// Contents that show nothing, and a work area of no size, give a size and no fault.
TEST_F(ViewerTest, NothingToShowOrNoScreenStillGivesASize)
{
    SetWorkArea(YRect{0, 0, 999, 599});
    for (const YItemContentRef& content : {YItemContentRef(), YItemContentRef::MakeNew(), Text("")})
    {
        YInformationViewer& viewer = Make(content);
        EXPECT_GE(viewer.GetMinClientWidth(), 0);
        EXPECT_LE(viewer.GetMinClientWidth(), 500);
        EXPECT_GE(viewer.GetMinClientHeight(), 0);
    }
    SetWorkArea(YRect{0, 0, -1, -1});
    YInformationViewer& squeezed = Make(Text(Words(50)));
    EXPECT_EQ(squeezed.GetMinClientWidth(), 1);
    EXPECT_GE(squeezed.GetMinClientHeight(), 1);
}

// --- The window --------------------------------------------------------------------------------

namespace
{
struct InformationWindowTest : WindowLifeTest
{
    static std::vector<YButton*> Buttons(const YControl& window)
    {
        std::vector<YButton*> buttons;
        for (YControl* child : window.GetChildren())
            if (auto* button = dynamic_cast<YButton*>(child))
                buttons.push_back(button);
        return buttons;
    }
    static std::string CaptionOf(YButton& button) { return button.GetPaintContent(nullptr, 0, 0).GetText().ToUtf8(); }
    void ClickOn(const YControl& window, const YControl& control)
    {
        const int32_t x = control.GetWindowX() + control.GetWidth() / 2;
        const int32_t y = control.GetWindowY() + control.GetHeight() / 2;
        layer.InjectButtonDown(HandleOf(window), VK_LBUTTON, x, y);
        layer.InjectButtonUp(HandleOf(window), VK_LBUTTON, x, y);
    }

    ControlTestStyle style;
};
} // namespace

// An empty caption shows "Information"; the viewer "viewer" without background fills the
// window over a default "Close" button that ends the run with 1.
TEST_F(InformationWindowTest, ACloseButtonUnderTheViewer)
{
    auto owner = MakeWindow(nullptr, YString("Owner"));
    owner->SetStyle(&style);
    YInformationWindow box(owner.get(), YString("help"), YItemContentRef::MakeText(YString("Some help")), YString(),
                           false);
    EXPECT_EQ(box.GetCaption().ToUtf8(), "Information");
    EXPECT_EQ(box.GetIdentifier().ToUtf8(), "help");
    EXPECT_TRUE(box.IsWindowControl());
    EXPECT_EQ(box.GetOwnerWindow(), owner.get());
    EXPECT_EQ(box.GetViewer().GetIdentifier().ToUtf8(), "viewer");
    EXPECT_EQ(box.GetViewer().GetControlType(), 1);
    EXPECT_EQ(box.GetClientLayoutControl(), &box.GetViewer());
    const std::vector<YButton*> buttons = Buttons(box);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(CaptionOf(*buttons[0]), "Close");
    EXPECT_EQ(buttons[0]->GetModalValue(), 1);
    EXPECT_TRUE(buttons[0]->IsDefault());

    whenIdle = [&] { ClickOn(box, *buttons[0]); };
    EXPECT_EQ(box.ExecuteModal(), 1);
    EXPECT_FALSE(box.IsWindowShown());
}

// With Ok and Cancel the caption given stays; Cancel ends the run with 2, and contents that
// show something replace the buttons' captions.
TEST_F(InformationWindowTest, OkAndCancelWithTheCaptionGiven)
{
    YInformationWindow box(nullptr, YString("help"), YItemContentRef::MakeText(YString("Apply?")), YString("Notes"),
                           true);
    EXPECT_EQ(box.GetCaption().ToUtf8(), "Notes");
    std::vector<YButton*> buttons = Buttons(box);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(CaptionOf(*buttons[0]), "Ok");
    EXPECT_EQ(CaptionOf(*buttons[1]), "Cancel");
    whenIdle = [&] { ClickOn(box, *buttons[1]); };
    EXPECT_EQ(box.ExecuteModal(), 2);

    YInformationWindow renamed(nullptr, YString("help"), YItemContentRef::MakeText(YString("Apply?")), YString(),
                               true, YItemContentRef::MakeText(YString("Apply")),
                               YItemContentRef::MakeText(YString("Keep")));
    buttons = Buttons(renamed);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(CaptionOf(*buttons[0]), "Apply");
    EXPECT_EQ(CaptionOf(*buttons[1]), "Keep");
}
