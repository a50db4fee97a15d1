/*
 * Turns a live control tree into a matching tree of data nodes, one node per control, by recursing
 * through the children. Switches are written only where they differ from a fixed expectation, so a
 * missing key carries meaning; identifier, descendant count, positions and sizes are written for
 * every control. Install passes the recursive writer to YControl as a function pointer.
 */
#include "guidesc/YControlStructure.h"

#include "core/YFormat.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "gui/YControl.h"
#include "gui/YLayout.h"

namespace
{
using Flag = YControl::Flag;

void SetPair(YDataNode& node, const char* key, int32_t x, int32_t y)
{
    YFormat pair(YTextView("{0.6},{1.6}"));
    pair.ArgInt(x).ArgInt(y);
    node.SetAttribute(YHashedString(YTextView(key)), YVariant(pair.GetText()));
}

void SetFalse(YDataNode& node, const char* key) { node.SetAttribute(YHashedString(YTextView(key)), YVariant(false)); }
void SetTrue(YDataNode& node, const char* key) { node.SetAttribute(YHashedString(YTextView(key)), YVariant(true)); }
} // namespace

void YControlStructure::WriteControlStructure(YControl& control, YDataNode& node)
{
    node.SetAttribute(YHashedString(YTextView("ID")), YVariant(control.GetIdentifier()));
    node.SetAttribute(YHashedString(YTextView("SUBCONTROLS")), YVariant(control.CountDescendants()));
    // The two visibility keys come from different queries, so either one can appear without the
    // other.
    if (!control.IsShownWithSize())
        SetFalse(node, "Visible");
    if (!control.IsVisible())
        SetFalse(node, "VisibleControl");
    if (!control.IsEnabledInTree())
        SetFalse(node, "Enabled");
    if (control.HasFlag(Flag::Plastic))
        SetTrue(node, "Plastic");
    if (control.HasFlag(Flag::UseParentHelp))
        SetTrue(node, "UseParentHelp");
    if (control.HasFlag(Flag::HelpRoot))
        SetTrue(node, "HelpRoot");
    // These two flags are written when clear, the three above when set: a missing key means set
    // here and clear there.
    if (!control.HasFlag(Flag::ShowSubControlHelp))
        SetFalse(node, "ShowSubControlHelp");
    if (!control.HasFlag(Flag::EnabledSubControls))
        SetFalse(node, "EnabledSubControls");
    if (control.IsCollapsed())
        SetTrue(node, "Collapsed");
    // Bit 0 stands for the X axis and bit 1 for Y: a value of 1 writes only ResizableY as false.
    const uint8_t plasticAxes = control.GetPlasticAxes();
    if (!(plasticAxes & 1))
        SetFalse(node, "ResizableX");
    if (!(plasticAxes & 2))
        SetFalse(node, "ResizableY");

    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    control.GetCollapseAwareSize(shownWidth, shownHeight);
    SetPair(node, "Pos", control.GetX(), control.GetY());
    SetPair(node, "MinSize", control.GetMinWidth(), control.GetMinHeight());
    SetPair(node, "Size", shownWidth, shownHeight);
    SetPair(node, "TotalPos", control.GetWindowX(), control.GetWindowY());
    SetPair(node, "LayoutRatio", control.GetLayoutRatioX(), control.GetLayoutRatioY());
    if (const YControl* clientLayout = control.GetClientLayoutControl())
        node.SetAttribute(YHashedString(YTextView("ClientLayout")), YVariant(clientLayout->GetIdentifier()));

    for (const YLayout* layout : control.GetLayouts())
    {
        // A layout without children still gets its subitem, with an empty text, so the number of
        // layouts can be read from the node.
        YString members;
        for (const YControl* member : layout->GetChildren())
        {
            members.Append(member->GetIdentifier().View());
            members.Append(YTextView(", "));
        }
        node.AddSubItem(YString("layout"))->SetValue(YVariant(members));
    }
    // Each child fills the subitem just added for it, so the record keeps the order and nesting of
    // the controls.
    for (YControl* child : control.GetChildren())
        WriteControlStructure(*child, *node.AddSubItem(YString("control")));
}

void YControlStructure::Install() { YControl::SetStructureWriter(&WriteControlStructure); }
