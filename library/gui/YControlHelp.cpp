// The control base's help: the help window's text, the help popup, and the control side of
// the help export.

#include "gui/YControl.h"

#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "gui/YHelpExporter.h"

#include <atomic>

namespace
{
constexpr const char* TagSetPrefix =
    "<tagset name=\"name\"><l1><cred></tagset><tagset name=\"shortcut\"><p><cgreen></tagset>"
    "<tagset name=\"shortcutnop\"><cgreen></tagset><tagset name=\"control\"><cgreen></tagset>"
    "<tagset name=\"value\"><cgreen></tagset><tagset name=\"reference\"><cred><i></tagset>"
    "<tagset name=\"symbol\"><cgreen></tagset><tagset name=\"example\"><i></tagset>"
    "<tagset name=\"range\"><cgreen></tagset><tagset name=\"module\"><b><cred></tagset>";
constexpr const char* OwnHelpLead = "<p><s/>";
constexpr const char* ListedLineLead = "<p><s/><left>";
constexpr const char* HintLead = "<p/><p><i><cgreen>";
constexpr const char* Hint = "Move mouse cursor on a control and press F1 to get detailed info about it. If the F1 key "
                             "is captured by another application, try using Ctrl+F1 or Ctrl+H.";
constexpr const char* HintEnd = "</cgreen></i>";

constexpr YHashedString InfoKey = YHashedString::Constant("info");

std::atomic<YControl::InformationBox> g_informationBox{nullptr};
std::atomic<YControl::PopupMenuRunner> g_popupMenuRunner{nullptr};

// The "info" a control's StoreHelpInfo wrote into the node; false when it wrote none.
bool TakeInfo(YDataNode& node, YString& info)
{
    if (!node.HasAttribute(InfoKey))
        return false;
    info = node.GetAttribute().ToText();
    return true;
}
} // namespace

void YControl::StoreHelpInfo(YDataNode& node)
{
    if (!helpText.IsEmpty())
        node.SetAttribute(InfoKey, YVariant(helpText));
}

void YControl::SetHelpName(YDataNode& help, const YString& name)
{
    help.SetAttribute(YHashedString::Constant("controlname"), YVariant(name));
}

void YControl::SetHelpPurpose(YDataNode& help, const YString& text)
{
    help.SetAttribute(YHashedString::Constant("control"), YVariant(text));
}

void YControl::AddHelpItem(YDataNode& help, const YString& line)
{
    help.AddSubItem(YString("controlitem"))->SetValue(YVariant(line));
}

bool YControl::HasHelpInSubtree() const
{
    for (const YControl* child : children)
        if (!child->helpText.IsEmpty() || child->HasHelpInSubtree())
            return true;
    return false;
}

void YControl::SetHelp(const YString& text)
{
    helpText = text;
    if (text.IsEmpty())
        return;
    SetFlag(Flag::UseParentHelp, false);
    displayFlags |= 0x08;
}

YString YControl::GetHelpTagSetPrefix()
{
    return YString::Literal(TagSetPrefix);
}

YString YControl::AppendSubControlHelp(YControl& control)
{
    YString lines;
    if (!control.HasFlag(Flag::ShowSubControlHelp))
        return lines;
    for (YControl* child : control.children)
    {
        if (!child->IsVisible())
            continue;
        if (child->HasFlag(Flag::HelpRoot))
        {
            lines += AppendSubControlHelp(*child).View();
        }
        else if (child->HasFlag(Flag::ListedInParentHelp))
        {
            YDataNode node;
            child->StoreHelpInfo(node);
            YString info;
            if (TakeInfo(node, info))
            {
                lines += YTextView(ListedLineLead);
                lines += info.View();
            }
        }
    }
    return lines;
}

YString YControl::BuildHelpText(YControl& control)
{
    // The help of the last control on the way up that has a text wins: each StoreHelpInfo
    // replaces the "info" of the one before.
    YDataNode node;
    YControl* source = &control;
    while (!source->IsWindowControl() && source->parent && source->HasFlag(Flag::UseParentHelp))
    {
        source->StoreHelpInfo(node);
        source = source->parent;
    }
    source->StoreHelpInfo(node);

    const YString lines = AppendSubControlHelp(control);
    YString info;
    const bool hasInfo = TakeInfo(node, info);
    if (lines.IsEmpty() && !hasInfo)
        return YString();
    YString text = GetHelpTagSetPrefix();
    if (hasInfo)
    {
        text += YTextView(OwnHelpLead);
        text += info.View();
    }
    if (!lines.IsEmpty())
    {
        text += lines.View();
        text += YTextView(HintLead);
        text += YTextView(Hint);
        text += YTextView(HintEnd);
    }
    return text;
}

void YControl::ShowControlHelp(YControl& control)
{
    const YString text = BuildHelpText(control);
    const InformationBox box = g_informationBox.load(std::memory_order_acquire);
    if (text.IsEmpty() || !box)
        return;
    YItemContentRef message = YItemContentRef::MakeNew();
    message.GetForWriting()->SetMarkup(text, false);
    box(&control, message, YString::Literal("Help"));
}

void YControl::ShowHelpPopup()
{
    YPopupMenuEntry entry;
    entry.Caption = YString::Literal("Help");
    entry.Help = YString::Literal("Displays information about the control.");
    entry.Icon = HelpIcon;
    entry.Command = HelpCommand;
    if (RunPopupMenu(*this, &entry, 1) == HelpCommand)
        ShowControlHelp(*this);
}

void YControl::OpenSubWindow(YHelpExporter& exporter, const YString& name)
{
    SetFlag(Flag::CloseWhenDeactivated, false);
    SetFlag(Flag::AutoSaveState, false);
    ShowWindow();
    exporter.ExportWindow(*this, name);
    CloseWindow();
}

void YControl::SetInformationBox(InformationBox box)
{
    g_informationBox.store(box, std::memory_order_release);
}

void YControl::SetPopupMenuRunner(PopupMenuRunner runner)
{
    g_popupMenuRunner.store(runner, std::memory_order_release);
}

int64_t YControl::RunPopupMenu(YControl& owner, const YPopupMenuEntry* entries, int32_t count)
{
    const PopupMenuRunner runner = g_popupMenuRunner.load(std::memory_order_acquire);
    return runner ? runner(owner, entries, count) : -1;
}
