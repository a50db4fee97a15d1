// Reads arbitrary bytes as the description of a window's layouts and controls, builds them
// the way GUI descriptions are built, and runs the minimum-size and arrange passes twice:
// a description may only end in YException or in clamped values, never in a crash, an
// overflow or a division by zero. A measured extent never turns negative where the passes
// clamp it. Then the window runs its own layout pass over the tree and paints itself into
// a bitmap of at most FuzzPaintLimit pixels a side.
//
// The root's subitems are layout elements ("left", "right", "top", "bottom", "vertical",
// "horizontal", "corner", "overlay", "occupyborder", "grid"); each takes the layout's
// attributes, and its subitems are controls (any other name) placed by it or, nested,
// further layouts. A control reads the common attributes and, for the fuzzer's sake,
// "sizex", "sizey", "minx", "miny", "maxx", "maxy", "collapsed", "collapsedx",
// "collapsedy", "placement" and "aspect" (a plastic control's length across for a length
// along, in percent). The root's "width" and
// "height" give the window's area, "space" and "gridspace" the style's two gaps.
#include <cstddef>
#include <cstdint>

#include "core/YException.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "FuzzChecks.h"
#include "FuzzTreeInput.h"
#include "FuzzWindowDescription.h"
#include "graphics/YBitmap.h"
#include "gui/YControl.h"
#include "gui/YLayout.h"
#include "gui/YLayoutDescription.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YPlainStyle.h"

#include <algorithm>
#include <limits>

namespace
{
// Nodes looked at per input, so that a large tree stays quick.
constexpr int32_t MaxNodes = 400;

class FuzzStyle : public YPlainStyle
{
public:
    int32_t GetMetric(int32_t index) override
    {
        return index == MetricDefLayoutSpace ? layoutSpace : index == MetricDefGridLayoutSpace ? gridSpace : 0;
    }
    int32_t layoutSpace = 1;
    int32_t gridSpace = 8;
};

class FuzzControl : public YControl
{
public:
    using YControl::YControl;
    int32_t ComputePlasticSize(int32_t length, int32_t /*axis*/) override
    {
        return int32_t(std::clamp<int64_t>(int64_t(length) * aspect / 100, std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max()));
    }
    int32_t aspect = 100;
    bool collapsedState = false;
};

void CreateControl(YControl& window, const YDataNode& node)
{
    auto* control = new FuzzControl(&window, node.GetName());
    control->LoadProperties(node);
    control->UpdateLayoutBorders();
    control->SetSize(IntAttribute(node, "sizex", 0), IntAttribute(node, "sizey", 0));
    control->SetMinimumSize(IntAttribute(node, "minx", 0), IntAttribute(node, "miny", 0));
    control->SetMaximumSize(IntAttribute(node, "maxx", std::numeric_limits<int32_t>::max()),
                            IntAttribute(node, "maxy", std::numeric_limits<int32_t>::max()));
    control->SetCollapsedSize(IntAttribute(node, "collapsedx", 0), IntAttribute(node, "collapsedy", 0));
    control->collapsedState = IntAttribute(node, "collapsed", 0) != 0;
    control->ShareCollapsed(&control->collapsedState);
    control->SetLayoutPlacement(uint8_t(IntAttribute(node, "placement", 1)));
    control->aspect = IntAttribute(node, "aspect", 100);
    PlaceDescribedControl(*control, node);
}

void CreateElements(YControl& window, const YDataNode& element, int32_t& budget)
{
    for (const YDataNode* node = element.GetFirstSubItem(); node && budget > 0; node = node->GetNext(), --budget)
    {
        if (CreateDescribedLayout(window, *node))
            CreateElements(window, *node, budget);
        else
            CreateControl(window, *node);
    }
}

void RunLayoutPass(YControl& window, const YRect& area)
{
    YLayoutExtent extent;
    uint8_t axes = 0;
    for (YLayout* layout : window.GetLayouts())
    {
        layout->ComputeMinimumExtent(window, extent);
        Check(extent.ContentWidth >= 0 && extent.ContentHeight >= 0);
        YLayoutExtent current;
        layout->ComputeCurrentExtent(window, current);
        axes |= layout->GetPlasticAxes();
    }
    Check(axes <= 3);
    YRect rest = area;
    for (YLayout* layout : window.GetLayouts())
        rest = layout->Arrange(window, rest);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root))
        return 0;
    FuzzStyle style;
    style.layoutSpace = IntAttribute(root, "space", 1);
    style.gridSpace = IntAttribute(root, "gridspace", 8);
    const YRect area{0, 0, std::clamp(IntAttribute(root, "width", 400), -1, 1 << 20) - 1,
                     std::clamp(IntAttribute(root, "height", 300), -1, 1 << 20) - 1};
    YControl window(nullptr, YString("window"));
    window.SetStyle(&style);
    try
    {
        int32_t budget = MaxNodes;
        CreateElements(window, root, budget);
        // The grid reads the row heights the previous pass left.
        RunLayoutPass(window, area);
        RunLayoutPass(window, area);
        window.SetSize(std::max(0, area.right + 1), std::max(0, area.bottom + 1));
        LayOutAndPaint(window, false);
    }
    catch (const YException&)
    {
    }
    return 0;
}
