#pragma once

#include "controls/YScrollBar.h"

#include "ButtonTestSupport.h"
#include "ControlTestStyle.h"

#include <algorithm>

// The control tests' style for row controls: scroll bars 16 pixels thick, painted as a
// track with its thumb, and the row metrics a test may change.
class ListTestStyle : public ControlTestStyle
{
public:
    static constexpr int32_t BarThickness = 16;
    static constexpr YColor Track{0xFFC8C8C8};
    static constexpr YColor Thumb{0xFF404040};

    ListTestStyle()
    {
        metrics[8] = 18;  // a list box's shortest row
        metrics[9] = 12;  // a list box's check box
        metrics[10] = 16; // a row control's shortest row
        metrics[11] = 11; // a row control's check box
    }

    void ApplyDecorationMinimum(YControl& control, int32_t& width, int32_t& /*height*/) override
    {
        if (control.GetControlType() == YScrollBar::VerticalLook)
            width = std::max(width, BarThickness);
    }
    bool PaintControl(YControl& control, YDrawer& drawer) override
    {
        auto* bar = dynamic_cast<YScrollBar*>(&control);
        if (!bar)
            return ControlTestStyle::PaintControl(control, drawer);
        drawer.FillRectangle(YRect{0, 0, bar->GetWidth() - 1, bar->GetHeight() - 1}, Track, YBlendMode::Copy);
        bar->UpdateThumb(BarThickness, BarThickness);
        drawer.FillRectangle(bar->GetThumbRect(), Thumb, YBlendMode::Copy);
        return false;
    }
};

// A dialog of 300 x 200 on the in-memory window layer with one row control of kind L in
// a fixed cell, laid out in the list test style.
template <typename L>
struct ListWindowFixture : ButtonFixture
{
    explicit ListWindowFixture(const YRect& cell = YRect{10, 10, 209, 109}) : list(Add<L>(cell, "List")) {}
    void OpenWindow() { Open(window, &look); }
    int32_t SendAt(int32_t type, int32_t x, int32_t y, uint8_t modifiers = 0, int32_t wheel = 0)
    {
        return SendAtControl(list, type, x, y, modifiers, wheel);
    }
    void Repaint()
    {
        window.FlushInvalidRect();
        PaintPending(window);
    }

    ListTestStyle look;
    L& list;
};
