// Reads arbitrary bytes as GUI description elements of combo edits, loads each the way the
// descriptions load them, gives it the element's "state" subitem as its stored state,
// measures its drop-down list for the work area and paints the window and the list into
// bitmaps of at most FuzzPaintLimit pixels a side: a description or a state may only end in
// YException or be ignored, never in a crash, a hang or a division by zero. After each
// load the caret and the selection lie inside the text, and the list has at least one
// column and no more than it has rows.
//
// The root's subitems "comboedit" are loaded; others are ignored. The root's
// "screenwidth" and "screenheight" give the work area the lists fit into, "rowheight" the
// style's shortest row (metric 8).
#include <cstddef>
#include <cstdint>

#include "controls/YComboEdit.h"
#include "controls/YComboEditMenu.h"
#include "core/YException.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "FuzzChecks.h"
#include "FuzzTreeInput.h"
#include "FuzzWindowDescription.h"
#include "graphics/YBitmap.h"
#include "gui/YControl.h"
#include "gui/YLinearLayout.h"
#include "platform/YWindowMessages.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YPlainStyle.h"
#include "window/YWorkArea.h"

#include <algorithm>

namespace
{
// Description nodes per input, so that a large tree stays quick.
constexpr int32_t MaxNodes = 2000;

class FuzzStyle : public YPlainStyle
{
public:
    int32_t GetMetric(int32_t index) override { return index == 8 ? rowHeight : 0; }
    int32_t rowHeight = 18;
};

void CheckEdit(const YComboEdit& combo)
{
    const int32_t length = combo.GetText().GetLength();
    Check(combo.GetCaretPos() >= 0 && combo.GetCaretPos() <= length);
    int32_t first = 0;
    int32_t last = -1;
    combo.GetSelectionRange(first, last);
    Check(last < first || (first >= 0 && last < length));
}

void CheckList(YComboEditMenu& list)
{
    for (int32_t pass = 0; pass < 2; ++pass)
    {
        int32_t width = 0;
        int32_t height = 0;
        list.GetContentExtent(width, height);
        Check(width >= 0 && height >= 0);
        Check(list.GetColumnCount() >= 1 && list.GetColumnCount() <= std::max(1, list.GetItemCount()));
    }
    LayOutAndPaint(list);
}

void Press(YControl& target, uint32_t key)
{
    for (int32_t type : {YControlEventType::KeyDown, YControlEventType::KeyUp})
    {
        YControlEvent event;
        event.Control = target.GetWindowControl();
        event.Type = type;
        event.Key = key;
        target.ProcessEvent(event);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root) || CountNodes(root, MaxNodes) > MaxNodes)
        return 0;
    FuzzStyle style;
    style.rowHeight = IntAttribute(root, "rowheight", 18);
    SetWorkArea(YRect{0, 0, std::clamp(IntAttribute(root, "screenwidth", 1920), 0, 1 << 20) - 1,
                      std::clamp(IntAttribute(root, "screenheight", 1040), 0, 1 << 20) - 1});
    YControl window(nullptr, YString("window"));
    window.SetStyle(&style);
    window.SetSize(400, 300);
    YLayout& column = YLayout::Create<YStackLayout>(window, int32_t(YStackLayout::Vertical));
    const YString comboName("comboedit");
    const YString stateName("state");
    for (YDataNode* node = root.GetFirstSubItem(); node; node = node->GetNext())
    {
        if (node->GetName() != comboName)
            continue;
        auto* combo = new YComboEdit(&window, YString("combo"), YString());
        column.Append(*combo);
        try
        {
            combo->LoadProperties(*node);
        }
        catch (const YException&)
        {
        }
        CheckEdit(*combo);
        if (YDataNode* state = node->FindSubItem(stateName))
        {
            try
            {
                combo->LoadState(*state);
            }
            catch (const YException&)
            {
            }
            CheckEdit(*combo);
        }
        Press(*combo, VK_DOWN);
        CheckList(*combo->GetList());
    }
    LayOutAndPaint(window);
    return 0;
}
