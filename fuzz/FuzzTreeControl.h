#pragma once
// Loads a tree control from any data node as the GUI description's "treecontrol"
// element, applies a stored tree state to it, then lays it out, paints it, drives it
// with the keys and stores its state again. Descriptions and stored state are outside
// input: a YException is the only failure allowed, and afterwards the current node must
// be one of the rows (or none without rows), every check state within two bits.
#include <cstdlib>

#include "controls/YTreeControl.h"
#include "core/YException.h"
#include "data/YDataNode.h"
#include "graphics/YBitmap.h"
#include "platform/YWindowMessages.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YPlainStyle.h"

namespace FuzzTreeControlDetail
{
// Rows of 16 pixels with check boxes of 11 in a style that has no fonts.
class RowStyle : public YPlainStyle
{
public:
    int32_t GetMetric(int32_t index) override { return index == 10 ? 16 : index == 11 ? 11 : 0; }
};

inline void CheckInvariants(YTreeControl& tree)
{
    if (tree.GetRowCount() == 0 ? tree.GetCurrent() != nullptr : tree.FindRow(tree.GetCurrent()) < 0)
        std::abort();
    for (int32_t row = 0; row < tree.GetRowCount(); ++row)
        if (tree.GetRowNode(row)->GetCheckState() > 3)
            std::abort();
}
} // namespace FuzzTreeControlDetail

inline void ExerciseTreeControl(const YDataNode& description, YDataNode& state)
{
    using namespace FuzzTreeControlDetail;
    RowStyle style;
    YControl window(nullptr, YString("Window"));
    window.SetStyle(&style);
    auto* tree = new YTreeControl(&window, YString("Tree"));
    try
    {
        tree->LoadProperties(description);
    }
    catch (const YException&)
    {
    }
    tree->SetSize(160, 120);
    tree->UpdateGeometry();
    CheckInvariants(*tree);
    tree->LoadState(state);
    tree->Actualise();
    CheckInvariants(*tree);
    YBitmap picture(160, 120);
    YDrawerToYBitmap drawer(&picture, tree, &style);
    tree->PaintContents(drawer);
    for (const uint32_t key : {VK_END, VK_SPACE, VK_UP, VK_RETURN, VK_PRIOR, VK_HOME, VK_DOWN, VK_NEXT, VK_RETURN})
    {
        YControlEvent event;
        event.Control = tree;
        event.Type = YControlEventType::KeyDown;
        event.Key = key;
        tree->ProcessEvent(event);
        CheckInvariants(*tree);
    }
    tree->PaintContents(drawer);
    YDataNode stored(YString("Tree"));
    tree->StoreState(stored);
    tree->LoadState(stored);
    CheckInvariants(*tree);
}
