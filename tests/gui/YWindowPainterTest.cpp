/*
 * These tests check how a window painter gathers dirty areas, makes drawers for measuring and
 * hears of changes in the control tree. The fixture opens a window with one control reaching its
 * right edge and paints it, so each test starts with nothing dirty. Areas go in by control
 * coordinates and are read back from both the control and the window. The measuring tests follow a
 * drawer from its creation to its release, and the last test replaces the window's painter with
 * one that notes its calls.
 */
#include "gui/YWindowPainter.h"

#include "graphics/YDrawer.h"
#include "core/YException.h"
#include "gui/YControl.h"
#include "gui/YMeasuringDrawer.h"
#include "support/AllocationCounter.h"

#include "ControlPaintSupport.h"
#include "MeasuringPainter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The recording style with a text-shadow alpha of its own that counts who asks for it.
class ShadowStyle : public RecordingStyle
{
public:
    uint8_t GetTextShadowAlpha(YControl*) override
    {
        ++shadowQueries;
        // An alpha unlike the 0 of a control without shadow, so the drawer tests can tell that the
        // value came from here.
        return 77;
    }
    int32_t shadowQueries = 0;
};

// A window whose visible rectangle is (0, 0, 110, 300) with a control at window position
// (100, 40); painted once, so that nothing is dirty.
struct WindowPainter : ControlPaintFixture
{
    void SetUp() override
    {
        ControlPaintFixture::SetUp();
        // The visible rectangle ends one less than the size, so 111 x 301 gives a right edge of
        // 110 and a bottom of 300.
        window.SetSize(111, 301);
        control = new FilledControl(&window, "k", YRect{100, 40, 110, 100}, YColor(0xFF808080));
        Open(window, &shadow);
        EXPECT_EQ(window.GetVisibleRect(), (YRect{0, 0, 110, 300}));
        EXPECT_EQ(control->GetWindowX(), 100);
        EXPECT_EQ(control->GetWindowY(), 40);
        EXPECT_FALSE(control->IsDirty());
        EXPECT_FALSE(window.IsDirty());
    }
    // The style is declared before the window that uses it and is therefore destroyed after it.
    ShadowStyle shadow;
    YControl window{nullptr, YString("W")};
    FilledControl* control = nullptr;
    YWindowPainter painter;
};
} // namespace

TEST_F(WindowPainter, DirtyRectanglesGrowIntoTheControlAndTheWindowCutToIt)
{
    struct Step
    {
        YRect rect; // control coordinates
        bool added;
        YRect controlDirty;
        YRect windowDirty;
    };
    // The steps build on each other. The first rectangle moves by (100, 40) to (105, 45, 120, 60)
    // and is cut at 110. The third becomes (130, 40, 140, 44), wholly outside, so the window's top
    // stays 45 although the control's own area grows to top 0. The fourth lies left of the control
    // but inside the window, at (0, 140, 5, 150).
    const Step steps[] = {
        {{5, 5, 20, 20}, true, {5, 5, 20, 20}, {105, 45, 110, 60}},
        {{6, 6, 20, 10}, false, {5, 5, 20, 20}, {105, 45, 110, 60}},     // held already
        {{30, 0, 40, 4}, true, {5, 0, 40, 20}, {105, 45, 110, 60}},      // beyond the window: cut away
        {{-100, 100, -95, 110}, true, {-100, 0, 40, 110}, {0, 45, 110, 150}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(testing::Message() << step.rect.left << "," << step.rect.top);
        EXPECT_EQ(painter.AddDirtyRect(*control, step.rect), step.added);
        EXPECT_EQ(control->GetDirtyRect(), step.controlDirty);
        EXPECT_EQ(window.GetDirtyRect(), step.windowDirty);
        EXPECT_TRUE(control->IsDirty());
        EXPECT_TRUE(window.IsDirty());
    }
}

TEST_F(WindowPainter, AnAreaOutsideTheWindowStillMarksTheWindowDirty)
{
    EXPECT_TRUE(painter.AddDirtyRect(*control, YRect{20, 0, 30, 10}));
    EXPECT_TRUE(window.IsDirty());
    const YRect cut = window.GetDirtyRect();
    EXPECT_TRUE(cut.IsEmpty());
    // The area moves to (120, 40, 130, 50), and cutting its right edge to 110 leaves the left
    // beyond the right.
    EXPECT_EQ(cut, (YRect{120, 40, 110, 50})) << "the empty rectangle the cut left";
    // An empty rectangle must not be joined with the next area: a plain union would give (100, 40,
    // 110, 50) instead of (100, 40, 104, 44).
    EXPECT_TRUE(painter.AddDirtyRect(*control, YRect{0, 0, 4, 4}));
    EXPECT_EQ(window.GetDirtyRect(), (YRect{100, 40, 104, 44})) << "a real area replaces it";
}

TEST_F(WindowPainter, TheWindowControlAddsToItselfOnce)
{
    EXPECT_TRUE(painter.AddDirtyRect(window, YRect{100, 290, 200, 400}));
    // When the control is the window itself, the area is neither moved nor cut, so it keeps the
    // part beyond (110, 300).
    EXPECT_EQ(window.GetDirtyRect(), (YRect{100, 290, 200, 400}));
    EXPECT_FALSE(painter.AddDirtyRect(window, YRect{100, 290, 110, 300}));
}

TEST_F(WindowPainter, MeasuringDrawersAnswerForTheControlAndLeaveNothingBehind)
{
    for (const bool textShadow : {false, true})
    {
        control->SetTextShadow(textShadow);
        // The counter belongs to the fixture's style, so it starts again for each pass of the
        // loop.
        shadow.shadowQueries = 0;
        const int64_t before = CountedAllocations();
        YDrawer* drawer = painter.CreateDrawer(*control);
        EXPECT_GT(CountedAllocations(), before);
        uint8_t state = 0;
        control->GetDrawState(state);
        EXPECT_EQ(drawer->GetStateFlags(), state);
        EXPECT_EQ(drawer->GetShadowAlpha(), textShadow ? 77 : 0);
        EXPECT_EQ(shadow.shadowQueries, textShadow ? 1 : 0) << "the style is asked only for a shadowed control";
        EXPECT_EQ(drawer->GetMetric(5), 8) << "style queries go to the control's style";
        // The drawer was allocated by CreateDrawer and has to go back to the same painter.
        painter.ReleaseDrawer(*control, drawer);
    }
}

TEST_F(WindowPainter, MeasuringTakesTheWindowsPainterAndGivesItsDrawerBackOnThrow)
{
    MeasuringPainter::Log log;
    {
        const LentMeasuringPainter lent(window, log, true);
        // The exception leaves the block while the measuring drawer is alive, so its destructor is
        // what returns the drawer to the lent painter.
        EXPECT_THROW(
            {
                YMeasuringDrawer measuring(*control);
                EXPECT_EQ(log.created, 1);
                throw YException(YString("measuring failed"));
            },
            YException);
    }
    EXPECT_EQ(log.deleted, 1);
    EXPECT_TRUE(log.deletedTheOneMade);
    const LentMeasuringPainter none(window, log, false);
    YMeasuringDrawer measuring(*control);
    EXPECT_EQ(measuring.Get().GetMetric(5), 8) << "without a painter the drawer on the stack";
    // The log is shared by both lent painters, so a count still at 1 shows that the second
    // measuring created nothing through a painter.
    EXPECT_EQ(log.created, 1);
}

namespace
{
// A painter that writes down the notifications it hears.
struct NotedPainter : YWindowPainter
{
    // The painter keeps a reference, so the vector must outlive it.
    explicit NotedPainter(std::vector<std::string>& notes_) : notes(notes_) {}
    void OnStyleAttach(YControl& control) override { Note("attach", control); }
    void OnControlHidden(YControl& control) override { Note("hidden", control); }
    void OnStyleDetach(YControl& control) override { Note("detach", control); }
    void Note(const char* what, YControl& control)
    {
        notes.push_back(std::string(what) + " " + control.GetIdentifier().ToUtf8());
    }
    std::vector<std::string>& notes;
};
} // namespace

TEST_F(WindowPainter, ThePainterHearsOfStylesAndHiddenControls)
{
    std::vector<std::string> notes;
    auto* inner = new FilledControl(control, "inner", YRect{0, 0, 4, 4}, YColor(0xFF808080));
    // The new child is laid out before the painter is exchanged, which keeps the notes free of
    // that layout.
    window.RelayoutWindow();
    const auto kept = window.SetWindowPainter(std::make_unique<NotedPainter>(notes));
    control->SetVisible(false);
    ASSERT_GE(notes.size(), 2u);
    EXPECT_EQ(notes[0], "hidden k") << "the control, then its children";
    EXPECT_EQ(notes[1], "hidden inner");
    control->SetVisible(true); // the window is laid out again: its controls' styles attach
    EXPECT_EQ(notes.back(), "attach inner");
    notes.clear();
    // A style update only detaches; the attach follows with the next geometry update.
    inner->UpdateStyle();
    EXPECT_EQ(notes, (std::vector<std::string>{"detach inner"}));
    notes.clear();
    inner->UpdateGeometry();
    EXPECT_EQ(notes, (std::vector<std::string>{"attach inner"}));
    // The notes die with this function but the window lives on in the fixture, so the painter that
    // refers to them has to go first.
    window.SetWindowPainter(nullptr);
}
