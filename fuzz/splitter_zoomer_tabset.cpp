// Reads arbitrary bytes as GUI description elements of splitters, zoomers and tab sets and
// loads each the way the descriptions load them (a splitter's "control" subelements are
// made, loaded and appended to its last layout after it), with the root's "state" subitem
// as their stored state. Then the window is laid out and painted, and presses, drags,
// keys and zoom steps are played. Whatever the input says: a zoomer's view stays inside
// its range and its bar inside its units, a tab set's selection names a tab and its
// offset is not negative, a splitter's sizes are finite and not negative.
//
// The root's "width" and "height" give the window's size, "columnbar", "rowbar",
// "tableft", "tabright" and "taboverlap" the style's metrics 23, 22, 12, 13 and 14.
#include <cstddef>
#include <cstdint>

#include "FuzzChecks.h"
#include "FuzzTreeInput.h"
#include "FuzzWindowDescription.h"
#include "controls/YScrollBar.h"
#include "controls/YSplitter.h"
#include "controls/YTabSet.h"
#include "controls/YZoomer.h"
#include "core/YException.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "graphics/YBitmap.h"
#include "gui/YControl.h"
#include "gui/YLayout.h"
#include "gui/YLinearLayout.h"
#include "platform/YWindowMessages.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YPlainStyle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr int32_t MaxNodes = 2000;

int32_t IntAttribute(const YDataNode& node, const char* key, int32_t fallback, int32_t low, int32_t high)
{
    return std::clamp(IntAttribute(node, key, fallback), low, high);
}

class FuzzStyle : public YPlainStyle
{
public:
    int32_t GetMetric(int32_t index) override
    {
        return index >= 0 && index < int32_t(std::size(metrics)) ? metrics[index] : 0;
    }
    int32_t metrics[24] = {};
};

void Send(YControl& control, int32_t type, int32_t x, int32_t y, uint32_t key = 0)
{
    YControlEvent event;
    event.Control = control.GetWindowControl();
    event.Type = type;
    event.X = x;
    event.Y = y;
    event.Key = key;
    control.ProcessEvent(event);
}

void CheckZoomer(YZoomer& zoomer)
{
    const double position = zoomer.Position().Get();
    const double size = zoomer.Size().Get();
    Check(std::isfinite(position) && std::isfinite(size));
    Check(position >= zoomer.GetMin() && size >= zoomer.GetMinimalSize());
    if (size <= zoomer.GetMax() - zoomer.GetMin())
        Check(position <= zoomer.GetMax() - size + 1e-9 * std::max(1.0, std::fabs(zoomer.GetMax())));
    if (const YScrollBar* bar = zoomer.GetScrollBar())
        Check(bar->page >= 1 && bar->position >= 0 && int64_t(bar->position) + bar->page <= YZoomer::BarUnits);
}

void PlayZoomer(YZoomer& zoomer)
{
    CheckZoomer(zoomer);
    zoomer.ZoomIn(true, false);
    CheckZoomer(zoomer);
    zoomer.ZoomInAt(zoomer.Position().Get(), true, true);
    CheckZoomer(zoomer);
    zoomer.Scroll(-3, true);
    CheckZoomer(zoomer);
    zoomer.ZoomOutAt(zoomer.GetMax(), true, false);
    zoomer.ZoomOut(true, true);
    CheckZoomer(zoomer);
    zoomer.Scroll(2, true);
    zoomer.ZoomToDefault();
    CheckZoomer(zoomer);
}

void CheckTabSet(YTabSet& tabSet)
{
    Check(tabSet.GetTabCount() == 0 ? tabSet.GetSelection() == 0
                                    : tabSet.GetSelection() >= 0 && tabSet.GetSelection() < tabSet.GetTabCount());
    Check(tabSet.GetScrollOffset() >= 0);
}

void PlayTabSet(YTabSet& tabSet)
{
    CheckTabSet(tabSet);
    for (int32_t x : {0, 5, 60, 150, 399})
    {
        Send(tabSet, YControlEventType::LeftButtonDown, tabSet.GetWindowX() + x, tabSet.GetWindowY() + 4);
        Send(tabSet, YControlEventType::MouseMove, tabSet.GetWindowX() + x / 2, tabSet.GetWindowY() + 4);
        CheckTabSet(tabSet);
    }
    for (uint32_t key : {VK_RIGHT, VK_RIGHT, VK_LEFT})
    {
        Send(tabSet, YControlEventType::KeyDown, 0, 0, key);
        CheckTabSet(tabSet);
    }
    tabSet.ScrollToTab(tabSet.GetTabCount() - 1);
    tabSet.Select(tabSet.GetTabCount() - 1, true);
    CheckTabSet(tabSet);
}

void CheckSplitter(YSplitter& splitter)
{
    for (int32_t i = 0; i < splitter.GetColumnCount(); ++i)
        Check(std::isfinite(splitter.GetColumn(i).size.Get()) && splitter.GetColumn(i).size.Get() >= 0);
    for (int32_t i = 0; i < splitter.GetRowCount(); ++i)
        Check(std::isfinite(splitter.GetRow(i).size.Get()) && splitter.GetRow(i).size.Get() >= 0);
}

// Presses on every bar and drags it both ways.
void PlaySplitter(YSplitter& splitter)
{
    CheckSplitter(splitter);
    for (int32_t boundary = 0; boundary + 1 < std::min(splitter.GetColumnCount(), 8); ++boundary)
    {
        const YRect bar = splitter.GetColumnBarRect(boundary);
        Send(splitter, YControlEventType::LeftButtonDown, splitter.GetWindowX() + bar.left,
             splitter.GetWindowY() + bar.top);
        splitter.SetFlag(YControl::Flag::LeftPressed, true);
        for (int32_t x : {-1000, 3, 5000})
        {
            Send(splitter, YControlEventType::MouseMove, x, x);
            CheckSplitter(splitter);
        }
        splitter.SetFlag(YControl::Flag::LeftPressed, false);
        Send(splitter, YControlEventType::LeftButtonUp, 0, 0);
    }
    const void* cursor = nullptr;
    splitter.GetCursorShape(10, 10, cursor);
}

// The splitter's cells as a description fills them: each "control" subelement is made,
// loaded and appended to the splitter's last layout.
void AddDescribedChildren(YSplitter& splitter, const YDataNode& element)
{
    const YString controlName("control");
    for (const YDataNode* node = element.GetFirstSubItem(); node; node = node->GetNext())
    {
        if (node->GetName() != controlName)
            continue;
        auto* child = new YControl(&splitter, YString("cell"));
        child->LoadProperties(*node);
        if (!splitter.GetLayouts().IsEmpty())
            splitter.GetLayouts()[splitter.GetLayouts().GetCount() - 1]->Append(*child);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root) || CountNodes(root, MaxNodes) > MaxNodes)
        return 0;
    FuzzStyle style;
    style.metrics[YSplitter::MetricColumnBar] = IntAttribute(root, "columnbar", 4, -64, 64);
    style.metrics[YSplitter::MetricRowBar] = IntAttribute(root, "rowbar", 4, -64, 64);
    style.metrics[YTabSet::MetricLeftSize] = IntAttribute(root, "tableft", 8, -64, 64);
    style.metrics[YTabSet::MetricRightSize] = IntAttribute(root, "tabright", 8, -64, 64);
    style.metrics[YTabSet::MetricOverlapSize] = IntAttribute(root, "taboverlap", 4, -64, 64);
    YControl window(nullptr, YString("window"));
    window.SetStyle(&style);
    window.SetSize(IntAttribute(root, "width", 400, 1, 4000), IntAttribute(root, "height", 300, 1, 4000));
    YLayout& column = YLayout::Create<YStackLayout>(window, int32_t(YStackLayout::Vertical));
    YDataNode noState(YString("state"));
    YDataNode* state = root.FindSubItem(YString("state"));
    std::vector<YSplitter*> splitters;
    std::vector<YZoomer*> zoomers;
    std::vector<YTabSet*> tabSets;
    try
    {
        for (const YDataNode* node = root.GetFirstSubItem(); node; node = node->GetNext())
        {
            YControl* made = nullptr;
            if (node->GetName() == YString("splitter"))
            {
                auto* splitter = new YSplitter(&window, YString("splitter"), false);
                splitter->LoadProperties(*node);
                AddDescribedChildren(*splitter, *node);
                splitters.push_back(splitter);
                made = splitter;
            }
            else if (node->GetName() == YString("zoomer"))
            {
                auto* zoomer = new YZoomer(&window, YString("zoomer"));
                zoomer->LoadProperties(*node);
                zoomers.push_back(zoomer);
                made = zoomer;
            }
            else if (node->GetName() == YString("tabset"))
            {
                auto* tabSet = new YTabSet(&window, YString("tabset"), true);
                tabSet->LoadProperties(*node);
                tabSets.push_back(tabSet);
                made = tabSet;
            }
            if (!made)
                continue;
            column.Append(*made);
            made->LoadState(state ? *state : noState);
        }
        LayOutAndPaint(window);
        for (YZoomer* zoomer : zoomers)
            PlayZoomer(*zoomer);
        for (YTabSet* tabSet : tabSets)
            PlayTabSet(*tabSet);
        for (YSplitter* splitter : splitters)
            PlaySplitter(*splitter);
        LayOutAndPaint(window);
    }
    catch (const YException&)
    {
    }
    return 0;
}
