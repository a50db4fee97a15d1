#include "gui/YControl.h"

#include "ControlPaintSupport.h"
#include "FixedCellLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{
// A window of nested layouts: a header, a sidebar of four buttons (one wider than the
// sidebar, so that its parent clips it) and a content panel with a 2 x 2 grid of knobs,
// each with a dot placed freely inside it. Every control fills its extent in a colour of
// its own.
struct ControlScreenshot : ControlPaintFixture
{
    YColor NextColour()
    {
        const uint32_t n = uint32_t(controls.size()) + 1;
        return YColor(0xFF000000u | ((n * 0x3F) & 0xFF) << 16 | ((n * 0x71) & 0xFF) << 8 | ((n * 0xA3) & 0xFF));
    }
    FilledControl* Make(YControl& parent, const std::string& name, YRect place)
    {
        auto* control = new FilledControl(&parent, name.c_str(), place, NextColour());
        controls.push_back(control);
        return control;
    }

    void Build()
    {
        window.SetSize(320, 240);
        controls.push_back(&window);
        FixedCellLayout& frame = AddFixedCellLayout(window);
        FilledControl* header = Make(window, "header", YRect{0, 0, 9, 9});
        FilledControl* sidebar = Make(window, "sidebar", YRect{0, 0, 9, 9});
        FilledControl* content = Make(window, "content", YRect{0, 0, 9, 9});
        frame.Add(*header, YRect{0, 0, 319, 39});
        frame.Add(*sidebar, YRect{0, 40, 79, 239});
        frame.Add(*content, YRect{80, 40, 319, 239});

        FixedCellLayout& stack = AddFixedCellLayout(*sidebar);
        for (int32_t i = 0; i < 4; ++i)
        {
            FilledControl* button = Make(*sidebar, "button" + std::to_string(i), YRect{0, 0, 9, 9});
            button->SetLayoutBorder(4, 2);
            stack.Add(*button, YRect{0, i * 40, i == 2 ? 139 : 79, i * 40 + 39});
        }

        FixedCellLayout& grid = AddFixedCellLayout(*content);
        for (int32_t i = 0; i < 4; ++i)
        {
            FilledControl* knob = Make(*content, "knob" + std::to_string(i), YRect{0, 0, 47, 47});
            knob->SetLayoutRatio(0, 0);
            knob->SetFlag(YControl::Flag::AutoSize, false); // keeps its size around its dot
            knob->SetLayoutPlacement(0); // centred in its cell
            const int32_t column = i % 2;
            const int32_t row = i / 2;
            grid.Add(*knob, YRect{column * 120, row * 100, column * 120 + 119, row * 100 + 99});
            Make(*knob, "dot" + std::to_string(i), YRect{30, 30, 59, 59}); // reaches past the knob
        }
        Open(window);
    }

    // Which control a colour belongs to.
    std::map<uint32_t, YControl*> ByColour() const
    {
        std::map<uint32_t, YControl*> owners;
        for (YControl* control : controls)
            if (control != &window)
                owners[static_cast<FilledControl*>(control)->colour.value] = control;
        return owners;
    }
    // The control's visible part in window coordinates.
    static YRect VisibleInWindow(const YControl& control)
    {
        return YRectOffset(control.GetVisibleRect(), control.GetWindowX(), control.GetWindowY());
    }
    static bool Inside(const YRect& rect, int32_t x, int32_t y)
    {
        return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
    }
    void Save(const char* name)
    {
        std::filesystem::create_directories("screenshots");
        YBitmap copy;
        copy.Copy(BackBuffer(window));
        copy.SetAlpha(255);
        copy.SavePNGFile(YString("screenshots/") + YString(name));
    }

    YControl window{nullptr, YString("Screenshot")};
    std::vector<YControl*> controls;
};
} // namespace

// Every pixel of the window belongs to a control whose visible part holds it, and a leaf
// control covers its whole visible part.
TEST_F(ControlScreenshot, EveryControlPaintsInsideItsRectangleAndClip)
{
    Build();
    Save("YControlScreenshotTest.png");
    const YBitmap& pixels = BackBuffer(window);
    const std::map<uint32_t, YControl*> owners = ByColour();
    for (int32_t y = 0; y < 240; ++y)
        for (int32_t x = 0; x < 320; ++x)
        {
            const auto owner = owners.find(pixels.GetPixel(x, y).value);
            ASSERT_NE(owner, owners.end()) << "a pixel no control painted at " << x << "," << y;
            ASSERT_TRUE(Inside(VisibleInWindow(*owner->second), x, y))
                << owner->second->GetIdentifier().ToUtf8() << " painted outside its clip at " << x << "," << y;
        }
    for (YControl* control : controls)
    {
        if (control->GetChildCount() != 0)
            continue;
        const YRect visible = VisibleInWindow(*control);
        ASSERT_FALSE(visible.IsEmpty()) << control->GetIdentifier().ToUtf8();
        for (int32_t y = visible.top; y <= visible.bottom; ++y)
            for (int32_t x = visible.left; x <= visible.right; ++x)
                ASSERT_EQ(pixels.GetPixel(x, y), static_cast<FilledControl*>(control)->colour)
                    << control->GetIdentifier().ToUtf8() << " at " << x << "," << y;
    }
    // The layouts placed what the picture shows.
    EXPECT_EQ(VisibleInWindow(*controls[6]), (YRect{4, 122, 79, 157})) << "button2, cut by the sidebar";
    EXPECT_EQ(VisibleInWindow(*controls[8]), (YRect{116, 66, 163, 113})) << "knob0, centred in its cell";
    EXPECT_EQ(VisibleInWindow(*controls[9]), (YRect{146, 96, 163, 113})) << "dot0, cut by its knob";
}

// A partial repaint changes the dirty rectangle only: with every colour changed, the
// pixels outside it stay as they were, those inside show the new colours.
TEST_F(ControlScreenshot, APartialRepaintChangesNothingOutsideTheDirtyRectangle)
{
    Build();
    YBitmap before;
    before.Copy(BackBuffer(window));
    for (YControl* control : controls)
        if (control != &window)
            static_cast<FilledControl*>(control)->colour.value ^= 0x00FFFFFF;

    YControl& knob = *controls[10]; // knob1
    knob.InvalidateRect(YRect{10, 10, 39, 29});
    YControl& button = *controls[4]; // button0
    button.InvalidateRect(YRect{0, 0, 5, 5});
    const YRect dirty = window.GetWindowDirtyRect(); // right and bottom exclusive
    window.FlushInvalidRect();
    ASSERT_TRUE(PaintPending(window));
    Save("YControlScreenshotTest-partial.png");

    const YBitmap& after = BackBuffer(window);
    const std::map<uint32_t, YControl*> owners = ByColour();
    int32_t changed = 0;
    for (int32_t y = 0; y < 240; ++y)
        for (int32_t x = 0; x < 320; ++x)
        {
            const bool inside = x >= dirty.left && x < dirty.right && y >= dirty.top && y < dirty.bottom;
            if (!inside)
            {
                ASSERT_EQ(after.GetPixel(x, y), before.GetPixel(x, y)) << "outside the dirty rectangle at " << x << ","
                                                                      << y;
                continue;
            }
            ASSERT_EQ(after.GetPixel(x, y).value, before.GetPixel(x, y).value ^ 0x00FFFFFF) << x << "," << y;
            ++changed;
        }
    EXPECT_EQ(changed, (dirty.right - dirty.left) * (dirty.bottom - dirty.top));
    EXPECT_EQ(dirty, (YRect{4, 42, 276, 96})) << "the union of both, window coordinates";
}
