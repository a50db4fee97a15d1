// Loads a window's state from arbitrary bytes into a window with children (collapsable
// sections, nested panels, namesakes, a child that saves nothing), then lays the window
// out again and paints it. Whatever the state says, an expanded window must land on the
// work area, every size must stay at least one pixel, every control's visible part must
// lie inside its extent, and the state stored afterwards must load back without moving
// the window.
#include <cstdint>

#include "FuzzChecks.h"
#include "FuzzTreeInput.h"
#include "data/YDataNode.h"
#include "graphics/YBitmap.h"
#include "gui/YControl.h"
#include "raster/YDrawerToYBitmap.h"
#include "window/YWorkArea.h"

namespace
{
constexpr YRect WorkArea{0, 0, 1279, 959};

// A control that fills what it is asked to paint.
class Panel : public YControl
{
public:
    Panel(YControl* parent, const char* identifier, int32_t x, int32_t y, int32_t width, int32_t height)
        : YControl(parent, YString(identifier))
    {
        SetPosition(x, y);
        SetSize(width, height);
        SetFlag(Flag::Collapsable, true);
    }
    void PaintContents(YDrawer& drawer) override
    {
        drawer.FillRectangle(YRect{0, 0, GetWidth() - 1, GetHeight() - 1}, YColor(0xFF406080), YBlendMode::Copy);
    }
};

void CheckVisibleParts(const YControl& control)
{
    const YRect visible = control.GetVisibleRect();
    int32_t width = 0;
    int32_t height = 0;
    control.GetCollapseAwareSize(width, height);
    Check(visible.IsEmpty() || (visible.left >= 0 && visible.top >= 0 && visible.right < width && visible.bottom < height));
    for (const YControl* child : control.GetChildren())
        CheckVisibleParts(*child);
}

void CheckOnTheWorkArea(const YControl& window)
{
    Check(window.GetWidth() >= 1 && window.GetHeight() >= 1);
    Check(window.GetX() >= WorkArea.left && window.GetY() >= WorkArea.top);
    Check(int64_t(window.GetX()) + window.GetWidth() - 1 <= WorkArea.right);
    Check(int64_t(window.GetY()) + window.GetHeight() - 1 <= WorkArea.bottom);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root))
        return 0;
    SetWorkArea(WorkArea);

    YControl window(nullptr, YString("Fuzz"));
    window.SetFlag(YControl::Flag::AutoSaveState, false); // no state file of its own
    window.SetFlag(YControl::Flag::Collapsable, true);
    window.SetSize(300, 200);
    Panel* top = new Panel(&window, "top", 0, 0, 300, 40);
    Panel* body = new Panel(&window, "body", 0, 40, 300, 160);
    new Panel(body, "knob", 10, 10, 48, 48);
    new Panel(body, "knob", 60, 10, 48, 48); // a namesake
    new Panel(top, "", 0, 0, 20, 20);        // saves nothing
    window.SetClientLayoutControl(nullptr);
    window.RelayoutWindow();

    window.LoadState(root);
    if (!window.IsCollapsed())
        CheckOnTheWorkArea(window);
    window.RelayoutWindow();
    Check(window.GetWidth() >= 1 && window.GetHeight() >= 1);
    CheckVisibleParts(window);

    YBitmap surface(64, 64);
    YDrawerToYBitmap drawer(&surface, nullptr, nullptr);
    window.PerformPaintDispatch(drawer);

    // What the window stores now is its own state again: loading it keeps the window put.
    YDataNode stored(YString("ControlState"));
    window.StoreState(stored);
    const int32_t x = window.GetX();
    const int32_t y = window.GetY();
    window.LoadState(stored);
    if (!window.IsCollapsed())
    {
        CheckOnTheWorkArea(window);
        Check(window.GetX() == x);
        Check(window.GetY() == y);
    }
    return 0;
}
