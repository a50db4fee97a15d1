// The graph editor's help page: its own description, the zoom gestures and a section for
// every visible layer.
#include "editors/YGraphEditor.h"

#include "core/YFormat.h"
#include "data/YDataNode.h"
#include "dsp/YGraphLayer.h"

#include <vector>

namespace
{
constexpr YHashedString InfoKey = YHashedString::Constant("info");
constexpr YHashedString NameKey = YHashedString::Constant("controlname");
constexpr YHashedString PurposeKey = YHashedString::Constant("control");

// "<header1>name</header1>", the paragraph, then each usage line as a list item.
YString LayerSection(YDataNode& help)
{
    YString section = YString("<header1>") + help.GetAttributeText(NameKey, YString()) + YString("</header1>");
    section += help.GetAttributeText(PurposeKey, YString()).View();
    for (YDataNode* item = help.GetFirstSubItem(); item; item = item->GetNext())
        if (item->GetName() == YString("controlitem"))
            section += YFormat(YTextView("<li>{0}</li>")).InsertArg(item->GetValue().ToText().View()).GetText().View();
    return section;
}
} // namespace

void YGraphEditor::StoreHelpInfo(YDataNode& node)
{
    YControl::StoreHelpInfo(node);
    SetHelpName(node, YString("Graph editor"));
    SetHelpPurpose(node, YString("Graph editor will show and edit one or more graphs."));
    const bool zoomerX = HasOption(ShowZoomerX), zoomerY = HasOption(ShowZoomerY);
    if (zoomerX || zoomerY)
        AddHelpItem(node, YString("<control>Zoomers</control> below and on the right control the zoom amount and "
                                  "position of the view."));
    if (zoomerX && zoomerY)
    {
        AddHelpItem(node,
                    YString("<control>Mouse wheel</control> zooms in or out. Hold <control>Shift</control> to move the "
                            "view horizontally instead, without zooming. Hold <control>Ctrl</control> to move the "
                            "view vertically instead, without zooming. Alternatively you can zoom in using "
                            "<control>Alt + right button double click</control> and out using <control>Alt + left "
                            "button double click</control>. You can also use keyboard <control>numbers 0 to "
                            "9</control> to quickly set the zoom level."));
        AddHelpItem(node, YString("<control>Drag a rectangle using the left mouse button while holding Alt</control> "
                                  "zooms into the selected rectangle if possible."));
        AddHelpItem(node, YString("<control>Drag using the left mouse button while holding Alt and Ctrl</control> to "
                                  "scroll the view. This is not possible when zoomed all the way out as there is "
                                  "nothing to scroll."));
    }
    YString sections;
    for (YGraphLayer* layer : std::vector<YGraphLayer*>(layers))
    {
        if (!layer->HasFlag(YGraphLayer::Visible))
            continue;
        YDataNode help;
        layer->StoreHelpInfo(help);
        if (!help.GetAttributeText(NameKey, YString()).IsEmpty())
            sections += LayerSection(help).View();
    }
    if (!sections.IsEmpty())
        node.SetAttribute(InfoKey, YVariant(node.GetAttributeText(InfoKey, YString()) + sections));
}
