// Reads arbitrary bytes as a data tree and builds an order control from it the way an
// owner and stored state do: "count" items ("item" subitems with "text" and "colour"),
// the stored order value "order", the current position "current", the description and
// state of the value control (subitems "valuecontrol" and "state"); then lays it out,
// paints it and drags, double-clicks and steps through it at the positions "x1" to "x4".
// Counts and items beyond 12 must be refused with a YException, and afterwards the order
// must hold each item once, its value lie in 0 .. 1 and the current position among the
// items.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "FuzzChecks.h"
#include "FuzzTreeInput.h"
#include "controls/YOrderControl.h"
#include "core/YTextConversions.h"
#include "graphics/YBitmap.h"
#include "params/YRangedValue.h"
#include "platform/YWindowMessages.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YPlainStyle.h"

namespace
{
int32_t IntAttribute(const YDataNode& node, const char* key, int32_t fallback)
{
    const YString text = node.GetAttributeText(YHashedString(YString(key)), YString());
    return text.IsEmpty() ? fallback : ParseLeadingInt(text);
}

double DoubleAttribute(const YDataNode& node, const char* key)
{
    const YString text = node.GetAttributeText(YHashedString(YString(key)), YString());
    if (text == "nan")
        return std::numeric_limits<double>::quiet_NaN();
    return TextToDouble(text);
}

void CheckOrder(const YOrderControl& control)
{
    const YOrderRecord& record = control.GetOrderRecord();
    Check(record.GetCount() >= 0 && record.GetCount() <= YOrderRecord::MaxItems);
    Check(control.GetItemCount() <= record.GetCount());
    std::vector<bool> seen(size_t(record.GetCount()), false);
    for (int32_t p = 0; p < record.GetCount(); ++p)
    {
        const int32_t item = record.GetItem(p);
        Check(item >= 0 && item < record.GetCount() && !seen[size_t(item)]);
        seen[size_t(item)] = true;
    }
    Check(record.GetValue() >= 0.0 && record.GetValue() <= 1.0);
    Check(control.GetCurrentItem() >= 0 && control.GetCurrentItem() <= std::max(record.GetCount() - 1, 0));
}

int32_t Send(YOrderControl& control, int32_t type, int32_t x, uint32_t key = 0)
{
    YControlEvent event;
    event.Type = type;
    event.X = control.GetWindowX() + x;
    event.Y = control.GetWindowY() + 10;
    event.Key = key;
    return control.ProcessEvent(event);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root))
        return 0;
    YPlainStyle style;
    YControl window(nullptr, YString("Window"));
    window.SetStyle(&style);
    YValueParameter orderValue{YValueRef<double>(0.0), 0.0, 1.0};
    auto* control = new YOrderControl(&window, YString("Order"), &orderValue);
    try
    {
        control->SetItemCount(IntAttribute(root, "count", 0));
    }
    catch (const YException&)
    {
    }
    for (const YDataNode* item = root.GetFirstSubItem(); item; item = item->GetNext())
    {
        if (!(item->GetName() == "item"))
            continue;
        try
        {
            control->AddItem(YItemContentRef::MakeText(item->GetAttributeText(YHashedString(YString("text")), YString())),
                             YColor(uint32_t(IntAttribute(*item, "colour", -1))));
        }
        catch (const YException&)
        {
        }
    }
    if (const YDataNode* description = root.FindSubItem(YString("valuecontrol")))
        try
        {
            control->LoadProperties(*description);
        }
        catch (const YException&)
        {
        }
    if (YDataNode* state = root.FindSubItem(YString("state")))
        control->LoadState(*state);
    orderValue.SetText(root.GetAttributeText(YHashedString(YString("order")), YString()));
    control->UpdateFromValue();
    CheckOrder(*control);
    control->SetOrderFlags(uint8_t(IntAttribute(root, "flags", YOrderControl::FrameCurrent)));
    control->SetCurrentItem(IntAttribute(root, "current", 0), true);
    CheckOrder(*control);

    control->SetSize(120, 30);
    control->UpdateGeometry();
    YBitmap picture(120, 30);
    YDrawerToYBitmap drawer(&picture, control, &style);
    control->PaintContents(drawer);
    int32_t extentWidth = 0, extentHeight = 0;
    control->GetContentExtent(extentWidth, extentHeight);
    Check(extentWidth >= 0 && extentHeight >= 0);

    const int32_t x[] = {IntAttribute(root, "x1", 5), IntAttribute(root, "x2", 60), IntAttribute(root, "x3", 110),
                         IntAttribute(root, "x4", -7)};
    Send(*control, YControlEventType::LeftButtonDown, x[0]);
    control->SetFlag(YControl::Flag::LeftPressed, true);
    Send(*control, YControlEventType::MouseMove, x[1]);
    Send(*control, YControlEventType::MouseMove, x[2]);
    control->PaintContents(drawer);
    Send(*control, YControlEventType::MouseMove, x[3]);
    Send(*control, YControlEventType::LeftButtonUp, x[3]);
    control->SetFlag(YControl::Flag::LeftPressed, false);
    Send(*control, YControlEventType::LeftDoubleClick, x[1]);
    Send(*control, YControlEventType::KeyDown, 0, VK_RIGHT);
    Send(*control, YControlEventType::KeyDown, 0, VK_LEFT);
    CheckOrder(*control);
    Check(orderValue.GetNormalized() >= 0.0 && orderValue.GetNormalized() <= 1.0);

    control->GetOrderRecord().SetFromValue(DoubleAttribute(root, "raw"));
    control->SetOrderValue(nullptr);
    control->PaintContents(drawer);
    CheckOrder(*control);
    return 0;
}
