#pragma once

#include "graphics/YBitmap.h"
#include "gui/YControl.h"

#include "ControlPaintSupport.h"
#include "FixedCellLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// A window of nested layouts: a header, a sidebar of four buttons (one wider than the
// sidebar, so that its parent clips it) and a content panel with a 2 x 2 grid of knobs,
// each with a dot placed freely inside it and reaching past it. Every control fills its
// extent in a colour of its own; controls[0] is the window.
struct NestedLayoutWindow
{
    NestedLayoutWindow()
    {
        window.SetSize(320, 240);
        window.SetFlag(YControl::Flag::PlasticExempt, true);
        controls.push_back(&window);
        FixedCellLayout& frame = AddFixedCellLayout(window);
        FilledControl* header = Make(window, "header");
        FilledControl* sidebar = Make(window, "sidebar");
        FilledControl* content = Make(window, "content");
        frame.Add(*header, YRect{0, 0, 319, 39});
        frame.Add(*sidebar, YRect{0, 40, 79, 239});
        frame.Add(*content, YRect{80, 40, 319, 239});

        FixedCellLayout& stack = AddFixedCellLayout(*sidebar);
        for (int32_t i = 0; i < 4; ++i)
        {
            FilledControl* button = Make(*sidebar, "button" + std::to_string(i));
            button->SetLayoutBorder(4, 2);
            stack.Add(*button, YRect{0, i * 40, i == 2 ? 139 : 79, i * 40 + 39});
        }

        FixedCellLayout& grid = AddFixedCellLayout(*content);
        for (int32_t i = 0; i < 4; ++i)
        {
            FilledControl* knob = Make(*content, "knob" + std::to_string(i), YRect{0, 0, 47, 47});
            knob->SetLayoutRatio(0, 0);
            knob->SetLayoutPlacement(0);                       // centred in its cell
            knob->SetFlag(YControl::Flag::AutoSize, false); // keeps its size around its dot
            const int32_t column = i % 2;
            const int32_t row = i / 2;
            grid.Add(*knob, YRect{column * 120, row * 100, column * 120 + 119, row * 100 + 99});
            Make(*knob, "dot" + std::to_string(i), YRect{30, 30, 59, 59});
        }
    }

    FilledControl* Make(YControl& parent, const std::string& name, YRect place = YRect{0, 0, 9, 9})
    {
        const uint32_t n = uint32_t(controls.size());
        const YColor colour(0xFF000000u | ((n * 0x3F) & 0xFF) << 16 | ((n * 0x71) & 0xFF) << 8 | ((n * 0xA3) & 0xFF));
        auto* control = new FilledControl(&parent, name.c_str(), place, colour);
        controls.push_back(control);
        return control;
    }
    FilledControl& Filled(size_t index) const { return *static_cast<FilledControl*>(controls[index]); }
    // Every control changes its colour (each stays its own).
    void ChangeColours()
    {
        for (size_t i = 1; i < controls.size(); ++i)
            Filled(i).colour.value ^= 0x00FFFFFF;
    }

    // The control's visible part in window coordinates.
    static YRect VisibleInWindow(const YControl& control)
    {
        return YRectOffset(control.GetVisibleRect(), control.GetWindowX(), control.GetWindowY());
    }

    // Every pixel of the picture belongs to a control whose visible part holds it, and a
    // leaf control covers its whole visible part.
    void ExpectEveryControlInsideItsClip(const YBitmap& picture) const
    {
        std::map<uint32_t, const YControl*> owners;
        for (size_t i = 1; i < controls.size(); ++i)
            owners[Filled(i).colour.value | 0xFF000000u] = controls[i];
        for (int32_t y = 0; y < picture.GetHeight(); ++y)
            for (int32_t x = 0; x < picture.GetWidth(); ++x)
            {
                const auto owner = owners.find(picture.GetPixel(x, y).value | 0xFF000000u);
                ASSERT_NE(owner, owners.end()) << "a pixel no control painted at " << x << "," << y;
                const YRect clip = VisibleInWindow(*owner->second);
                ASSERT_TRUE(x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom)
                    << owner->second->GetIdentifier().ToUtf8() << " painted outside its clip at " << x << "," << y;
            }
        for (size_t i = 1; i < controls.size(); ++i)
        {
            if (controls[i]->GetChildCount() != 0)
                continue;
            const YRect visible = VisibleInWindow(*controls[i]);
            ASSERT_FALSE(visible.IsEmpty()) << controls[i]->GetIdentifier().ToUtf8();
            for (int32_t y = visible.top; y <= visible.bottom; ++y)
                for (int32_t x = visible.left; x <= visible.right; ++x)
                    ASSERT_EQ(picture.GetPixel(x, y).value | 0xFF000000u, Filled(i).colour.value)
                        << controls[i]->GetIdentifier().ToUtf8() << " at " << x << "," << y;
        }
    }

    // After ChangeColours and a repaint of dirty (window coordinates, right and bottom
    // exclusive): the pixels inside show the new colours, those outside the old ones.
    static void ExpectOnlyTheDirtyRectangleChanged(const YBitmap& before, const YBitmap& after, const YRect& dirty)
    {
        for (int32_t y = 0; y < after.GetHeight(); ++y)
            for (int32_t x = 0; x < after.GetWidth(); ++x)
            {
                const bool inside = x >= dirty.left && x < dirty.right && y >= dirty.top && y < dirty.bottom;
                const uint32_t expected = (before.GetPixel(x, y).value ^ (inside ? 0x00FFFFFFu : 0u)) | 0xFF000000u;
                ASSERT_EQ(after.GetPixel(x, y).value | 0xFF000000u, expected)
                    << (inside ? "inside" : "outside") << " the dirty rectangle at " << x << "," << y;
            }
    }

    static void Save(const YBitmap& picture, const char* name)
    {
        std::filesystem::create_directories("screenshots");
        YBitmap copy;
        copy.Copy(picture);
        copy.SetAlpha(255);
        copy.SavePNGFile(YString("screenshots/") + YString(name));
    }

    YControl window{nullptr, YString("Screenshot")};
    std::vector<YControl*> controls;
};
