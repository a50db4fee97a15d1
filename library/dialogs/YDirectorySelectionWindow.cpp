#include "dialogs/YDirectorySelectionWindow.h"

#include "controls/YDialogButtons.h"
#include "controls/YPanel.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YModule.h"
#include "gui/YWindowsModule.h"
#include "data/YVariant.h"
#include "dialogs/YDirectoryTree.h"
#include "gui/YLayout.h"
#include "gui/YLinearLayout.h"

namespace
{
constexpr int32_t TreeMinSize = 300;

const YHashedString RootKey = YHashedString::Constant("Root");
const YHashedString PathKey = YHashedString::Constant("Path");
} // namespace

YDirectorySelectionWindow::YDirectorySelectionWindow(YControl* caller, const YString& name, const YString& title,
                                                     const YString& rootPath, bool withOkAndCancel)
    : YControl(caller && caller->GetModule() ? caller->GetModule()->GetDesktopControl() : nullptr,
               YString("Directory_") + name)
{
    if (caller && caller->GetModule() && caller->GetModule()->GetDesktopControl())
        CreateWindow(caller->HasFlag(Flag::WindowRoot) ? nullptr : caller, title, false, YPoint{0, 0}, 0, 0, false);
    else
        SetCaption(title);
    SetFlag(Flag::CloseOnEscape, true);
    tree = new YDirectoryTree(this, YString("tree"), rootPath, false, true);
    tree->SetMinClientSize(TreeMinSize, TreeMinSize);
    tree->CreateButtons(nullptr, true);
    SetClientLayoutControl(tree);
    customPanel = new YPanel(this, YString("custom"), false);
    if (withOkAndCancel)
        AddOkCancelButtons(*this, YDefaultChoice::Ok);
    YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Bottom)).Append(*customPanel);
}

YString YDirectorySelectionWindow::GetChosenFolder() const { return tree->GetSelectedPath(); }

bool YDirectorySelectionWindow::StoreState(YDataNode& node)
{
    YControl::StoreState(node);
    node.SetAttribute(RootKey, YVariant(tree->GetRootPath()));
    node.SetAttribute(PathKey, YVariant(GetChosenFolder()));
    return true;
}

void YDirectorySelectionWindow::LoadState(YDataNode& node)
{
    YControl::LoadState(node);
    if (!tree->HasFlag(Flag::EnableSaveState))
        return;
    if (node.HasAttribute(RootKey))
        tree->SetRoot(node.GetAttributeText(RootKey, YString()), false, false);
    if (node.HasAttribute(PathKey))
    {
        tree->SelectPath(node.GetAttributeText(PathKey, YString()), false);
        tree->SetFlag(Flag::EnableSaveState, false);
    }
}
