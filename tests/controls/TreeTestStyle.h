#pragma once

#include "graphics/YDrawer.h"
#include "graphics/YGeometry.h"

#include "ListTestStyle.h"

#include <string>
#include <vector>

// The list test style with plain tree painters that also write each call down with the
// drawer's clip (control coordinates): "row L,T,R,B flags current", "line x1,y1,x2,y2",
// "expander L,T,R,B open", "check L,T,R,B state", each followed by " clip L,T,R,B". The
// current row is filled, lines and frames are drawn in the frame colour, an open
// expander shows a minus, a closed one a plus, a checked box a filled centre.
class TreeTestStyle : public ListTestStyle
{
public:
    static constexpr YColor CurrentRow{0xFFB8D0F0};
    static constexpr YColor Line{0xFF808080};
    static constexpr YColor Mark{0xFF102040};

    void PaintTreeRow(YControl& /*tree*/, YDrawer& drawer, const YRect& rect, uint8_t flags, bool current) override
    {
        Write(drawer, [&] { return "row " + Text(rect) + " " + std::to_string(flags) + (current ? " current" : ""); });
        if (flags & 0x08)
            drawer.FillRectangle(rect, CurrentRow, YBlendMode::Copy);
    }
    void PaintTreeLine(YControl& /*tree*/, YDrawer& drawer, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        Write(drawer, [&] {
            return "line " + std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) + "," +
                   std::to_string(y2);
        });
        drawer.Line(YPoint{x1, y1}, YPoint{x2, y2}, YLinePaint{Line, 1, int32_t(YBlendMode::Copy)});
    }
    void PaintTreeNodeButton(YControl& /*tree*/, YDrawer& drawer, const YRect& box, int32_t x, int32_t y,
                           bool open) override
    {
        Write(drawer, [&] { return "expander " + Text(box) + (open ? " open" : " closed"); });
        drawer.FillRectangle(box, colours[WindowColour], YBlendMode::Copy);
        drawer.Rectangle(box, colours[FrameColour], YBlendMode::Copy);
        const YLinePaint mark{Mark, 1, int32_t(YBlendMode::Copy)};
        drawer.Line(YPoint{box.left + 2, y}, YPoint{box.right - 2, y}, mark);
        if (!open)
            drawer.Line(YPoint{x, box.top + 2}, YPoint{x, box.bottom - 2}, mark);
    }
    void PaintListCheckBox(YControl& /*control*/, YDrawer& drawer, uint8_t flags, const YRect& box) override
    {
        Write(drawer, [&] { return "check " + Text(box) + " " + std::to_string(flags & 3); });
        drawer.Rectangle(box, colours[FrameColour], YBlendMode::Copy);
        if (flags & 3)
            drawer.FillRectangle(YRect{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2}, Mark, YBlendMode::Copy);
    }

    static std::string Text(const YRect& rect)
    {
        return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
               std::to_string(rect.bottom);
    }
    // The calls whose text starts with the prefix.
    std::vector<std::string> Calls(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& call : calls)
            if (call.rfind(prefix, 0) == 0)
                found.push_back(call);
        return found;
    }

    std::vector<std::string> calls;
    // Off: the painters paint without writing anything down (nor allocating).
    bool recording = true;

private:
    template <typename MakeCall>
    void Write(YDrawer& drawer, MakeCall makeCall)
    {
        if (recording)
            calls.push_back(makeCall() + " clip " + Text(drawer.GetClipRect()));
    }
};
