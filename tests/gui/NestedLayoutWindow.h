#pragma once

#include "graphics/YBitmap.h"
#include "gui/YBorderLayout.h"
#include "gui/YControl.h"
#include "gui/YGridLayout.h"
#include "gui/YLinearLayout.h"

#include "ControlPaintSupport.h"

#include <gtest/gtest.h>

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
        FilledControl* header = Make(window, "header", YRect{0, 0, 319, 39});
        FilledControl* sidebar = Make(window, "sidebar", YRect{0, 0, 79, 199});
        FilledControl* content = Make(window, "content", YRect{0, 0, 239, 199});
        sidebar->SetMaximumSize(80, 200); // narrower than its widest button
        // The window's bands touch: no gap shows the window behind them.
        const auto band = [](YLinearLayout& layout, YControl& child) {
            layout.SetLayoutSpace(-1);
            layout.Append(child);
        };
        band(YLayout::Create<YSideLayout>(window, YSideLayout::Top), *header);
        band(YLayout::Create<YSideLayout>(window, YSideLayout::Left), *sidebar);
        band(YLayout::Create<YStackLayout>(window, YStackLayout::Horizontal), *content);

        YStackLayout& stack = YLayout::Create<YStackLayout>(*sidebar, YStackLayout::Vertical);
        for (int32_t i = 0; i < 4; ++i)
        {
            const bool wide = i == 2;
            FilledControl* button = Make(*sidebar, "button" + std::to_string(i), YRect{0, 0, wide ? 135 : 71, 35});
            button->SetLayoutBorder(4, 2);
            // Each keeps its height; the wide one keeps its width too, reaching past the sidebar.
            button->SetLayoutRatio(wide ? 0 : 100, 0);
            stack.Append(*button);
        }

        // The knobs keep their size in a grid inset from the content panel's edges.
        YLayout::Create<YBorderLayout>(*content, 16, 16);
        YGridLayout& grid = YLayout::Create<YGridLayout>(*content, 2);
        for (int32_t i = 0; i < 4; ++i)
        {
            FilledControl* knob = Make(*content, "knob" + std::to_string(i), YRect{0, 0, 47, 47});
            knob->SetLayoutRatio(0, 0);
            grid.Append(*knob);
            Make(*knob, "dot" + std::to_string(i), YRect{30, 30, 59, 59});
        }
    }

    FilledControl* Make(YControl& parent, const std::string& name, YRect place = YRect{0, 0, 9, 9})
    {
        const uint32_t n = uint32_t(controls.size());
        const YColor colour(0xFF000000u | ((n * 0x3F) & 0xFF) << 16 | ((n * 0x71) & 0xFF) << 8 | ((n * 0xA3) & 0xFF));
        auto* control = new FilledControl(&parent, name.c_str(), place, colour);
        control->SetFlag(YControl::Flag::AutoSize, false); // keeps the size given here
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

    YControl window{nullptr, YString("Screenshot")};
    std::vector<YControl*> controls;
};
