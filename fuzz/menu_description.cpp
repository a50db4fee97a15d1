// Reads arbitrary bytes as GUI description elements of menus, menu bars and list boxes,
// loads each the way the descriptions load them, then lays every window out and paints it
// into a bitmap of at most FuzzPaintLimit pixels a side: a description may only end in
// YException or be ignored, never in a crash, a hang or a division by zero.
//
// The root's subitems "menu" (a context menu of the window), "menubar" (a bar in the
// window), "listbox" (a list box of text rows in the window) and "treecontrol" (a tree,
// with the root's "treestate" as its stored state) are loaded; others are ignored. The root's "screenwidth" and "screenheight" give the work area the menus fit into,
// "rowheight", "left", "right" and "overlap" the style's metrics 8, 15, 16 and 17.
#include <cstddef>
#include <cstdint>

#include "controls/YContextMenu.h"
#include "controls/YMenuBar.h"
#include "controls/YTextListBox.h"
#include "core/YException.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "FuzzChecks.h"
#include "FuzzTreeControl.h"
#include "FuzzTreeInput.h"
#include "FuzzWindowDescription.h"
#include "graphics/YBitmap.h"
#include "gui/YControl.h"
#include "gui/YLinearLayout.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YPlainStyle.h"
#include "window/YWorkArea.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// Description nodes per input, so that a large tree stays quick.
constexpr int32_t MaxNodes = 2000;

class FuzzStyle : public YPlainStyle
{
public:
    int32_t GetMetric(int32_t index) override
    {
        switch (index)
        {
        case 8:
            return rowHeight;
        case YMenuBar::MetricLeftMargin:
            return left;
        case YMenuBar::MetricRightMargin:
            return right;
        case YMenuBar::MetricOverlap:
            return overlap;
        default:
            return 0;
        }
    }
    int32_t rowHeight = 18;
    int32_t left = 4;
    int32_t right = 4;
    int32_t overlap = 2;
};

// The menu and its submenus, each a window of its own.
void RunMenuTree(YMenu& menu, int32_t depth)
{
    int32_t width = 0;
    int32_t height = 0;
    menu.GetContentExtent(width, height);
    Check(width >= 0 && height >= 0 && menu.GetColumnCount() >= 1);
    LayOutAndPaint(menu);
    for (int32_t i = 0; i < menu.GetItemCount() && depth < YContextMenu::MaxDescriptionDepth + 1; ++i)
        if (YMenuItem* item = menu.GetMenuItem(i); item && item->GetSubMenu())
            RunMenuTree(*item->GetSubMenu(), depth + 1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root) || CountNodes(root, MaxNodes) > MaxNodes)
        return 0;
    FuzzStyle style;
    style.rowHeight = IntAttribute(root, "rowheight", 18);
    style.left = IntAttribute(root, "left", 4);
    style.right = IntAttribute(root, "right", 4);
    style.overlap = IntAttribute(root, "overlap", 2);
    SetWorkArea(YRect{0, 0, std::clamp(IntAttribute(root, "screenwidth", 1920), 0, 1 << 20) - 1,
                              std::clamp(IntAttribute(root, "screenheight", 1040), 0, 1 << 20) - 1});
    YControl window(nullptr, YString("window"));
    window.SetStyle(&style);
    window.SetSize(400, 300);
    YLayout& column = YLayout::Create<YStackLayout>(window, int32_t(YStackLayout::Vertical));
    std::vector<std::unique_ptr<YContextMenu>> menus;
    const YString menuName("menu");
    const YString barName("menubar");
    const YString listName("listbox");
    const YString treeName("treecontrol");
    YDataNode noState(YString("treestate"));
    YDataNode* treeState = root.FindSubItem(YString("treestate"));
    try
    {
        for (const YDataNode* node = root.GetFirstSubItem(); node; node = node->GetNext())
        {
            if (node->GetName() == menuName)
            {
                menus.push_back(std::make_unique<YContextMenu>(&window, YString()));
                menus.back()->SetStyle(&style);
                menus.back()->LoadProperties(*node);
            }
            else if (node->GetName() == barName)
            {
                auto* bar = new YMenuBar(&window, YString("bar"));
                column.Append(*bar);
                bar->LoadProperties(*node);
            }
            else if (node->GetName() == listName)
            {
                auto* list = new YTextListBox(&window, YString("list"));
                column.Append(*list);
                list->LoadProperties(*node);
            }
            else if (node->GetName() == treeName)
                ExerciseTreeControl(*node, treeState ? *treeState : noState);
        }
        LayOutAndPaint(window);
        for (const auto& menu : menus)
            RunMenuTree(*menu, 0);
    }
    catch (const YException&)
    {
    }
    return 0;
}
