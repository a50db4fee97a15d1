#include "controls/YPianoKeyboard.h"
#include "controls/YRepeatButton.h"
#include "controls/YZoomer.h"
#include "core/YEventDispatcher.h"
#include "core/YEventSubscriber.h"
#include "data/YDataNode.h"
#include "graphics/YBitmap.h"

#include "ControlTestStyle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <vector>

namespace
{
// A keyboard 200 pixels wide at style scale 1, where all keys take 1194 pixels.
struct PianoFixture : ::testing::Test
{
    PianoFixture()
    {
        window.SetStyle(&style);
        piano->SetSize(200, 60);
        piano->UpdateGeometry();
    }

    ControlTestStyle style;
    YControl window{nullptr, YString("W")};
    YPianoKeyboard* piano = new YPianoKeyboard(&window, YString("Piano"), YPianoKeyboard::BorderButtons);
};

TEST_F(PianoFixture, NoteReferenceBindsWritesOrReturnsToOwnStorage)
{
    EXPECT_EQ(piano->GetCurrentNote(), 0);
    int32_t outside = 64;
    piano->SetNoteReference(YValueBinding<int32_t>::Bind(&outside), false);
    EXPECT_EQ(piano->GetCurrentNote(), 64);
    outside = 65;
    EXPECT_EQ(piano->GetCurrentNote(), 65) << "bound to the outside integer";
    piano->SetNoteReference(YValueBinding<int32_t>(70), false);
    EXPECT_EQ(outside, 70) << "a value goes into the bound integer";
    piano->SetNoteReference(YValueBinding<int32_t>(), false);
    EXPECT_EQ(piano->GetCurrentNote(), 0) << "own storage again";
    outside = 1;
    EXPECT_EQ(piano->GetCurrentNote(), 0);
}

TEST_F(PianoFixture, ScrollingToANoteCentresItUnlessItIsInView)
{
    const struct
    {
        int32_t note;
        int32_t scroll;
    } cases[] = {
        {60, 460},  // C4 at 560 px, centred
        {62, 460},  // D4 at 578 px, in view
        {0, 0},     // centring would scroll before the first key
        {127, 994}, // the last keys end the view
        {120, 994}, // in view
        {36, 236},
    };
    for (const auto& c : cases)
    {
        piano->SetNoteReference(YValueBinding<int32_t>(c.note), true);
        EXPECT_EQ(piano->GetScrollPosition(), c.scroll) << c.note;
    }
    piano->SetNoteReference(YValueBinding<int32_t>(36), true);
    piano->ScrollTo(5000);
    EXPECT_EQ(piano->GetScrollPosition(), 994);
    piano->ScrollTo(-5);
    EXPECT_EQ(piano->GetScrollPosition(), 0);
}

TEST_F(PianoFixture, KeepsTheNoteInViewWhenTheGeometryChanges)
{
    piano->SetNoteReference(YValueBinding<int32_t>(96), false);
    piano->UpdateGeometry();
    EXPECT_EQ(piano->GetScrollPosition(), 0) << "not kept in view";
    piano->SetKeepNoteInView(true);
    piano->UpdateGeometry();
    EXPECT_EQ(piano->GetScrollPosition(), 796); // C7 at 896 px
}

TEST_F(PianoFixture, WiderThanItsKeysStaysAtTheStart)
{
    piano->SetSize(1500, 60);
    piano->UpdateGeometry();
    piano->SetNoteReference(YValueBinding<int32_t>(127), true);
    piano->ScrollTo(300);
    EXPECT_EQ(piano->GetScrollPosition(), 0);
    int32_t width = 0;
    int32_t height = 0;
    piano->GetContentExtent(width, height);
    EXPECT_EQ(width, 1194);
    EXPECT_EQ(height, 56);
}

TEST(YPianoKeyboardUnsized, ScrollsNowhereWithoutWidth)
{
    YControl window(nullptr, YString("W"));
    auto* piano = new YPianoKeyboard(&window, YString("Piano"), YPianoKeyboard::BorderButtons);
    piano->SetNoteReference(YValueBinding<int32_t>(100), true);
    EXPECT_EQ(piano->GetCurrentNote(), 100);
    EXPECT_EQ(piano->GetScrollPosition(), 0);
}
} // namespace

namespace
{
constexpr YColor Backdrop{0xFF0000FFu};

// Counts what a keyboard posts.
struct PianoEvents : YEventSubscriber
{
    void Watch(YPianoKeyboard& piano)
    {
        piano.OnChange.Subscribe(this, &PianoEvents::Changed);
        piano.OnPress.Subscribe(this, &PianoEvents::Pressed);
    }
    void Changed(YControlEventArgs& /*args*/) { ++changes; }
    void Pressed(YControlPointArgs& /*args*/) { ++presses; }
    int32_t changes = 0;
    int32_t presses = 0;
};

// A keyboard fitted to 1194 pixels at style scale 1: one unit of the octave layout is one
// pixel. 70 pixels high: upper parts in rows 0-36, lower parts 37-55, the label strip 56-69.
struct FittedPiano : ::testing::Test
{
    FittedPiano()
    {
        window.SetStyle(&style);
        piano->SetSize(1194, 70);
        piano->UpdateGeometry();
    }
    ~FittedPiano() override { GlobalEventDispatcher().ExecutePendingEvents(); }
    YBitmap Paint()
    {
        YBitmap target(1194, 70);
        target.Fill(Backdrop);
        PaintControlInto(*piano, style, target);
        return target;
    }
    int32_t Send(int32_t type, int32_t x, int32_t y, int32_t wheel = 0)
    {
        YControlEvent event;
        event.Type = type;
        event.X = piano->GetWindowX() + x;
        event.Y = piano->GetWindowY() + y;
        event.WheelDelta = wheel;
        return piano->ProcessEvent(event);
    }
    YColor StdColour(int32_t index) { return style.GetStdColor(index, piano, 0); }
    // A pixel the painted keyboard must show: what it shows, where, in which colour.
    struct ExpectedPixel
    {
        const char* what;
        YPoint at;
        YColor colour;
    };
    static void ExpectPixels(const YBitmap& painted, std::initializer_list<ExpectedPixel> pixels)
    {
        for (const ExpectedPixel& p : pixels)
            EXPECT_EQ(painted.GetPixel(p.at.x, p.at.y).value, p.colour.value) << p.what;
    }

    ControlTestStyle style;
    YControl window{nullptr, YString("W")};
    YPianoKeyboard* piano = new YPianoKeyboard(&window, YString("Piano"), YPianoKeyboard::FitToWidth);
};

YColor Opaque(int32_t red, int32_t green, int32_t blue)
{
    return YColor::FromRGBA(uint8_t(red), uint8_t(green), uint8_t(blue), 255);
}

TEST_F(FittedPiano, KeysAreHitByTheirUpperAndLowerParts)
{
    EXPECT_EQ(piano->HitTest(5, 5), -1) << "no key before the first paint";
    Paint();
    ASSERT_EQ(piano->GetControlRect(), (YRect{0, 0, 1193, 69}));
    const struct
    {
        int32_t x, y, key;
    } cases[] = {
        {0, 0, 0},     {9, 36, 0},     {10, 0, 1},    {19, 36, 1},    {20, 10, 2},    {37, 10, 3},
        {45, 10, 4},   {46, 10, -1},   {47, 10, 5},   {109, 10, 11},  {110, 10, -1},  {111, 50, -1},
        {112, 0, 12},  {14, 37, 0},    {15, 40, -1},  {16, 55, 2},    {30, 50, 2},    {31, 50, -1},
        {32, 50, 4},   {45, 50, 4},    {46, 50, -1},  {47, 50, 5},    {95, 50, 11},   {560, 50, 60},
        {5, 56, -1},   {5, 69, -1},    {1193, 50, 127}, {1182, 50, -1}, {-1, 10, -1}, {1120 + 66, 10, 127},
    };
    for (const auto& c : cases)
        EXPECT_EQ(piano->HitTest(c.x, c.y), c.key) << c.x << "," << c.y;
    EXPECT_EQ(piano->GetUpperRects()[127], (YRect{1186, 0, 1193, 36})) << "G9 reaches unit 1193";
    EXPECT_EQ(piano->GetLowerRects()[127], (YRect{1183, 37, 1197, 55})) << "G9's lower part ends outside";
    EXPECT_EQ(piano->GetLowerRects()[1], (YRect{0, 0, -1, -1})) << "black keys have no lower part";
}

TEST_F(FittedPiano, ClicksPickTheNoteOrToggleTheMarkSet)
{
    PianoEvents events;
    events.Watch(*piano);
    Paint();
    const struct
    {
        int32_t x, y, note, changes, presses;
    } clicks[] = {
        {564, 50, 60, 1, 1}, // C4
        {564, 10, 60, 1, 2}, // C4 again: no change
        {110, 10, 60, 1, 3}, // between keys
        {560, 60, 60, 1, 4}, // the label strip
        {12, 10, 1, 2, 5},   // C#-1
    };
    for (const auto& c : clicks)
    {
        EXPECT_EQ(Send(YControlEventType::LeftButtonDown, c.x, c.y), 1);
        GlobalEventDispatcher().ExecutePendingEvents();
        EXPECT_EQ(piano->GetCurrentNote(), c.note) << c.x;
        EXPECT_EQ(events.changes, c.changes) << c.x;
        EXPECT_EQ(events.presses, c.presses) << c.x;
    }
    piano->SetMarkSet(std::vector<uint8_t>(128, 0));
    for (const uint8_t marked : {1, 0, 1})
    {
        Send(YControlEventType::LeftButtonDown, 25, 50); // D-1
        GlobalEventDispatcher().ExecutePendingEvents();
        EXPECT_EQ(piano->GetMarkSet()[2], marked);
    }
    EXPECT_EQ(events.changes, 5) << "every toggle changes";
    EXPECT_EQ(piano->GetCurrentNote(), 1) << "a mark set leaves the current note";
}

TEST_F(FittedPiano, PaintsEachKeyInItsGradientAndColour)
{
    piano->SetNoteReference(YValueBinding<int32_t>(62), false); // D4 marked
    const YBitmap painted = Paint();
    ASSERT_EQ(StdColour(1).GetAlpha(), 255) << "the expectations assume an opaque style";
    const YColor marked = StdColour(2);
    const int32_t m = std::max({marked.GetRed(), marked.GetGreen(), marked.GetBlue()});
    ASSERT_GT(m, 0);
    ASSERT_EQ(marked.GetAlpha(), 255);
    const auto scale = [](YColor c, int32_t to, int32_t from) {
        return Opaque(c.GetRed() * to / from, c.GetGreen() * to / from, c.GetBlue() * to / from);
    };
    const auto& upper = piano->GetUpperRects();
    const auto& lower = piano->GetLowerRects();
    ExpectPixels(painted, {
        {"white key top", {upper[2].left, 0}, Opaque(255, 255, 255)},
        {"white key above the lower part", {upper[2].left, 36}, Opaque(240, 240, 240)},
        {"white lower part top", {lower[2].right, 37}, Opaque(240, 240, 240)},
        {"white lower part bottom", {lower[2].right, 55}, Opaque(200, 200, 200)},
        {"C lower part top", {lower[12].left, 37}, Opaque(180, 180, 180)},
        {"C lower part bottom", {lower[12].left, 55}, Opaque(140, 140, 140)},
        {"black key top", {upper[1].left, 0}, Opaque(40, 40, 40)},
        {"black key bottom", {upper[1].right, 36}, Opaque(20, 20, 20)},
        {"between octaves", {110, 20}, Backdrop},
        {"separator of the lower parts", {15, 45}, Backdrop},
        {"label strip", {108, 57}, Opaque(20, 20, 20)},
        {"last label strip end", {1193, 69}, Opaque(20, 20, 20)},
        {"marked key bottom", {lower[62].left, 55}, scale(marked, std::max(m - 40, 0), m)},
        {"marked key top", {upper[62].left, 0}, scale(marked, std::min(m, 235) + 20, m)},
    });
    bool labelInk = false;
    for (int32_t x = 0; x < 40; ++x)
        for (int32_t y = 56; y < 70; ++y)
            labelInk |= painted.GetPixel(x, y).GetRed() > 100;
    EXPECT_TRUE(labelInk) << "\"C-1\" is written in the first strip";
    std::filesystem::create_directories("screenshots");
    painted.SavePNGFile(YString("screenshots/PianoKeyboard.png"));
}

TEST_F(FittedPiano, MarkedAndHighlightedSetsTakeTheirColoursInOrderOfPrecedence)
{
    piano->SetColours({2, Opaque(200, 0, 0)}, {4, Opaque(0, 200, 0)}, {3, Opaque(0, 0, 200)});
    std::vector<uint8_t> marks(128, 0);
    std::vector<uint8_t> highlights(128, 0);
    marks[2] = marks[4] = marks[1] = 1;      // D-1, E-1 and C#-1 marked
    highlights[4] = highlights[5] = highlights[3] = 1; // E-1, F-1 and D#-1 highlighted
    piano->SetMarkSet(marks);
    piano->SetHighlightSet(highlights);
    const YBitmap painted = Paint();
    const auto& upper = piano->GetUpperRects();
    const auto& lower = piano->GetLowerRects();
    ExpectPixels(painted, {
        {"marked white key, darkened at the bottom", {lower[2].left, 55}, Opaque(160, 0, 0)},
        {"marked and highlighted", {lower[4].left, 55}, Opaque(0, 0, 160)},
        {"highlighted", {lower[5].left, 55}, Opaque(0, 160, 0)},
        {"marked black key, dimmed", {upper[1].left, 36}, Opaque(120, 0, 0)},
        {"highlighted black key, dimmed", {upper[3].left, 36}, Opaque(0, 120, 0)},
        {"the current note is no longer marked", {lower[0].left + 1, 37}, Opaque(180, 180, 180)},
    });
}

TEST_F(FittedPiano, TheHoveredKeyIsLightenedUntilThePointerLeaves)
{
    Paint();
    Send(YControlEventType::MouseMove, 25, 50);
    EXPECT_EQ(piano->GetHoveredKey(), 2);
    const YBitmap hovered = Paint();
    EXPECT_EQ(hovered.GetPixel(25, 36).value, Opaque(255, 255, 255).value) << "240 lightened";
    EXPECT_EQ(hovered.GetPixel(25, 55).value, Opaque(215, 215, 215).value) << "255 darkened";
    Send(YControlEventType::MouseLeave, 0, 0);
    EXPECT_EQ(piano->GetHoveredKey(), -1);
    const YBitmap left = Paint();
    EXPECT_EQ(left.GetPixel(25, 36).value, Opaque(240, 240, 240).value);
}

TEST_F(PianoFixture, WheelScrollsTwentyPixelsPerStep)
{
    const struct
    {
        int32_t delta, scroll;
    } wheel[] = {{60, 20}, {-60, 0}, {240, 40}, {-1, 20}, {0, 20}, {-600, 0}, {120 * 100, 994}};
    for (const auto& w : wheel)
    {
        YControlEvent event;
        event.Type = YControlEventType::MouseWheel;
        event.WheelDelta = w.delta;
        EXPECT_EQ(piano->ProcessEvent(event), 1);
        EXPECT_EQ(piano->GetScrollPosition(), w.scroll) << w.delta;
    }
}

TEST(YPianoKeyboardZoom, CtrlWheelZoomsWithinOneAndSixteen)
{
    ControlTestStyle style;
    YControl window(nullptr, YString("W"));
    window.SetStyle(&style);
    auto* piano = new YPianoKeyboard(&window, YString("Piano"), YPianoKeyboard::WithZoomer);
    piano->SetSize(300, 80);
    piano->UpdateGeometry();
    ASSERT_NE(piano->GetZoomer(), nullptr);
    int32_t width = 0, height = 0;
    piano->GetContentExtent(width, height);
    EXPECT_EQ(width, 1) << "elastic";
    YControl::SetModifierKeys(YControl::ModifierCtrl);
    const auto wheel = [&](int32_t delta) {
        YControlEvent event;
        event.Type = YControlEventType::MouseWheel;
        event.WheelDelta = delta;
        piano->ProcessEvent(event);
        return piano->GetZoom();
    };
    EXPECT_EQ(wheel(120), 2);
    EXPECT_EQ(wheel(0), 1) << "a delta of 0 zooms out";
    EXPECT_EQ(wheel(-120), 1);
    for (int32_t i = 0; i < 20; ++i)
        wheel(120);
    EXPECT_EQ(piano->GetZoom(), 16);
    YControl::SetModifierKeys(0);
    piano->ScrollTo(100);
    EXPECT_EQ(piano->GetScrollPosition(), 100);
    EXPECT_DOUBLE_EQ(piano->GetZoomer()->Size().Get(), 300 / 16);
    piano->ScrollTo(5000);
    EXPECT_EQ(piano->GetScrollPosition(), 1194 - 300 / 16);

    YControl::SetModifierKeys(YControl::ModifierCtrl);
    for (int32_t i = 0; i < 20; ++i)
        wheel(-120);
    EXPECT_EQ(wheel(120), 2);
    YControl::SetModifierKeys(0);
    piano->ScrollTo(0);
    piano->SetNoteReference(YValueBinding<int32_t>(60), true);
    EXPECT_EQ(piano->GetScrollPosition(), (1120 - 150) / 2) << "C4 at 1120 pixels of the doubled keys, centred";
    YBitmap target(300, 80);
    PaintControlInto(*piano, style, target);
    EXPECT_EQ(piano->GetUpperRects()[60].left, 150);
    EXPECT_EQ(piano->GetUpperRects()[60].right, 150 + 2 * 9) << "twice the unzoomed width";
}
TEST_F(PianoFixture, BorderButtonsScrollByTheirStepEachPress)
{
    YControl* left = piano->GetLeftButton();
    YControl* right = piano->GetRightButton();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->GetAttachments().Get(YPianoKeyboard::ScrollStepKey)->Number, -55);
    const auto press = [](YControl* button) {
        YControlPointArgs args;
        args.Control = button;
        button->OnPress.ExecuteImmediately(args);
    };
    press(right);
    press(right); // a repeat of a held button
    EXPECT_EQ(piano->GetScrollPosition(), 110);
    press(left);
    EXPECT_EQ(piano->GetScrollPosition(), 55);
    press(left);
    press(left);
    EXPECT_EQ(piano->GetScrollPosition(), 0) << "held to the first key";
    EXPECT_EQ(piano->GetZoomer(), nullptr);
}

TEST_F(PianoFixture, HelpNamesTheKeyboardAndItsMouseUse)
{
    YDataNode help;
    piano->StoreHelpInfo(help);
    EXPECT_EQ(help.GetAttributeText(YHashedString::Constant("controlname"), YString()).ToUtf8(), "Piano");
    EXPECT_EQ(help.GetAttributeText(YHashedString::Constant("control"), YString()).ToUtf8(),
              "Piano provides an easy way to mark a set of keys for some purpose.");
    EXPECT_EQ(help.CountSubItemsRecursive(YString("controlitem")), 2);
}

TEST_F(FittedPiano, FittedKeysNeitherScrollNorWheel)
{
    piano->SetSize(597, 70); // half the width: every unit half a pixel
    piano->UpdateGeometry();
    Paint();
    EXPECT_EQ(piano->GetUpperRects()[0], (YRect{0, 0, 5, 36})) << "4.5 pixels round away from zero";
    EXPECT_EQ(piano->GetUpperRects()[12].left, 56);
    EXPECT_EQ(Send(YControlEventType::MouseWheel, 0, 0, 240), 1);
    EXPECT_EQ(piano->GetScrollPosition(), 0);
    piano->SetNoteReference(YValueBinding<int32_t>(127), true);
    EXPECT_EQ(piano->GetScrollPosition(), 0);
}
} // namespace
