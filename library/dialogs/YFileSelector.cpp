#include "dialogs/YFileSelector.h"

#include "controls/YButton.h"
#include "controls/YFileListItem.h"
#include "controls/YSplitter.h"
#include "core/YException.h"
#include "core/YHashedString.h"
#include "core/YSharedRandom.h"
#include "core/YStringArray.h"
#include "data/YDataNode.h"
#include "data/YFile.h"
#include "data/YFileTypeGroup.h"
#include "dialogs/YDirectoryTree.h"
#include "dialogs/YDirectoryTreeItem.h"
#include "dialogs/YFileList.h"
#include "graphics/YListItemSource.h"
#include "core/YNameIndex.h"
#include "gui/YBorderLayout.h"
#include "gui/YLinearLayout.h"

#include <algorithm>
#include <climits>

namespace
{
// The rows the tree and the list ask room for.
constexpr int32_t PreferredRows = 4;
// The small caption type.
constexpr int32_t SmallCaption = 1;
// The gap between the step buttons and the list's rows.
constexpr int32_t StepRowGap = 5;

bool SamePath(const YString& a, const YString& b) { return CompareNoCase(a.View(), b.View(), INT32_MAX) == 0; }
} // namespace

YFileSelector::YFileSelector(YControl* parent, const YString& identifier, const YString& rootPath,
                             const YFileTypeGroup* filter, uint16_t options)
    : YPanel(parent, identifier, false), filter(filter), options(options), rootWasEmpty(rootPath.IsEmpty())
{
    SetFlag(Flag::AcceptsFiles, true);
    if (YControl* window = GetWindowControl())
        window->SetFlag(Flag::AcceptsFiles, true);
    YControl* childParent = this;
    if (!(options & NoSplitterOption))
    {
        splitter = new YSplitter(this, YString::Literal("splitter"), false);
        splitter->SetGridSize(2, 1);
        SetClientLayoutControl(splitter);
        splitter->SetFlag(Flag::UseParentHelp, true);
        childParent = splitter;
    }

    tree = new YDirectoryTree(childParent, YString::Literal("DirectoryTree"), rootPath, false,
                              (options & TreeIconsOption) != 0);
    if (options & CaptionsOption)
        tree->SetCaption(YString::Literal("Directory tree"), SmallCaption);
    tree->OnSelect.Subscribe(this, &YFileSelector::OnFolderChosen);
    tree->OnSelect.Subscribe(&OnDirectorySelect, &YEvent<YControlEventArgs>::ForwardEventArgument);
    tree->OnSelect.Subscribe(this, &YFileSelector::OnTreeChange);
    tree->SetFlag(Flag::UseParentHelp, true);
    tree->SetMinVisibleRows(PreferredRows);
    if (options & TreeButtonsOption)
        tree->CreateButtons(nullptr, true);

    list = new YFileList(childParent, YString::Literal("FileList"), false, ListShowsIcons());
    if (options & CaptionsOption)
        list->SetCaption(YString::Literal("Available files"), SmallCaption);
    list->SetFlag(Flag::UseParentHelp, true);
    list->SetMinVisibleRows(PreferredRows);
    list->OnDoubleClick.Subscribe(this, &YFileSelector::OnListDoubleClick);
    if (options & ListButtonsOption)
        list->CreateButtons(nullptr, true);
    list->OnClick.Subscribe(&OnFileClick, &YEvent<YControlPointArgs>::ForwardEventArgument);
    list->OnSelect.Subscribe(this, &YFileSelector::OnTreeChange);
    if (options & StepButtonsOption)
        CreateStepButtons();

    if (options & NoSplitterOption)
    {
        tree->SetVisible(false);
        SetClientLayoutControl(list);
    }
    else
    {
        splitter->SetCell(0, 0, tree);
        splitter->SetCell(1, 0, list);
    }

    // A missing root is made with its parents; when that fails the tree shows what exists.
    try
    {
        YFile::CreatePath(rootPath);
    }
    catch (const YException&)
    {
    }
    RefreshFileList(YString());
}

YFileSelector::~YFileSelector() = default;

void YFileSelector::CreateStepButtons()
{
    YLayout& row = YLayout::Create<YSideLayout>(*list, int32_t(YSideLayout::Top));
    YLayout::Create<YBorderLayout>(*list, 0, StepRowGap, 0, 0);
    const auto makeButton = [&](const char* identifier, const char* icon, void (YFileSelector::*clicked)(YControlPointArgs&)) {
        auto* button = new YButton(list, YString(identifier),
                                   YItemContentRef::MakeIcon(YNameIndex::StandardIcons().Find(YString(icon))),
                                   YEventHandler<YControlPointArgs>::Make(this, clicked));
        row.Append(*button);
        return button;
    };
    makeButton("Previous", "lefttriangle", &YFileSelector::OnStepClicked)
        ->GetAttachments()
        .Set(StepKey, YAttachedValue::FromNumber(-1));
    makeButton("Random", "randomize", &YFileSelector::OnRandomClicked);
    makeButton("Next", "righttriangle", &YFileSelector::OnStepClicked)
        ->GetAttachments()
        .Set(StepKey, YAttachedValue::FromNumber(1));
}

void YFileSelector::OnStepClicked(YControlPointArgs& args)
{
    const YAttachedValue* step = args.Control ? args.Control->GetAttachments().Get(StepKey) : nullptr;
    if (step)
        StepFile(int32_t(step->Number));
}

void YFileSelector::OnRandomClicked(YControlPointArgs& /*args*/) { SelectRandomFile(); }

bool YFileSelector::ListShowsIcons() const
{
    if (!(options & ListIconsOption))
        return false;
    if (!(options & SingleExtensionNoIcons) || !filter || filter->GetFilters().IsEmpty())
        return true;
    int32_t extensions = 0;
    for (const YFileFilter* each : filter->GetFilters())
        extensions += each->GetExtensions().GetCount();
    return extensions != 1;
}

YString YFileSelector::GetCurrentFolder() const { return tree->GetItemPath(tree->GetCurrent()); }

int32_t YFileSelector::FindFile(const YString& fileName) const
{
    for (int32_t i = 0; i < list->GetItemCount(); ++i)
        if (list->GetItem(i)->CompareText(fileName) == 0)
            return i;
    return -1;
}

void YFileSelector::RefreshFileList(const YString& fileName)
{
    const YString path = GetCurrentFolder();
    if (YFile::IsDirectoryOnVolume(path))
    {
        list->SetEnabled(true);
        list->SetDirectory(path, filter);
        if (!fileName.IsEmpty())
        {
            const int32_t index = FindFile(fileName);
            if (index >= 0)
                list->Select(index, false);
        }
        return;
    }
    list->SetEnabled(false);
    static_cast<YListItemSource*>(list->GetItemSource())->Clear();
    list->Actualise();
}

void YFileSelector::GoToPath(const YString& relativeFolder, const YString& fileName)
{
    const YDirectoryTreeItem* selected = tree->GetCurrent();
    const YString current = selected ? selected->GetRelativePath() : YString();
    if (SamePath(current, relativeFolder))
    {
        const int32_t index = FindFile(fileName);
        if (index >= 0)
            list->Select(index, false);
        return;
    }
    if (YDirectoryTreeItem* item = tree->FindItem(relativeFolder, true))
    {
        tree->SelectNode(item, false);
        tree->Actualise();
    }
    RefreshFileList(fileName);
}

void YFileSelector::GoToFile(const YString& path)
{
    YString folder = path;
    YString fileName;
    if (!YFile::IsDirectory(path))
    {
        fileName = YFile::GetFileName(path);
        folder = YFile::GetParentPath(path);
    }
    GoToPath(YFile::MakeRelativePath(folder, tree->GetItemPath(nullptr)), fileName);
}

void YFileSelector::SetRootPath(const YString& path, bool pathAsCaption)
{
    if (SamePath(tree->GetItemPath(nullptr), path))
        return;
    tree->SetRoot(path, false, pathAsCaption);
    RefreshFileList(YString());
}

void YFileSelector::SetFilter(const YFileTypeGroup* newFilter)
{
    filter = newFilter;
    const YFileListItem* current = list->GetFileItem(list->GetSelection());
    RefreshFileList(current ? current->GetFileName() : YString());
}

void YFileSelector::GetSelectedFiles(YStringArray& paths) const
{
    const YString base = GetCurrentFolder();
    bool any = false;
    for (int32_t i = 0; i < list->GetItemCount(); ++i)
        if (list->GetItem(i)->IsSelected())
        {
            paths.Add(YFile::JoinPath(base, list->GetFileItem(i)->GetFileName()));
            any = true;
        }
    const YFileListItem* current = list->GetFileItem(list->GetSelection());
    if (!any && current && !current->GetFileName().IsEmpty())
        paths.Add(YFile::JoinPath(base, current->GetFileName()));
}

void YFileSelector::StepFile(int32_t step)
{
    const int32_t count = list->GetItemCount();
    if (count < 2)
        return;
    int32_t index = std::min(list->GetSelection() + step, count - 1);
    if (index <= 0)
        index = 0;
    list->SetSelection(index, false);
    NotifyChange();
    PostActivate();
}

void YFileSelector::SelectRandomFile()
{
    const int32_t count = list->GetItemCount();
    if (count < 2)
        return;
    const uint32_t drawn = YSharedRandom::Draw();
    list->SetSelection(int32_t(drawn % uint32_t(count)), true);
    NotifyChange();
    PostActivate();
}

void YFileSelector::NotifyChange()
{
    YControlEventArgs changed;
    changed.Control = this;
    OnChange.Post(&GlobalEventDispatcher(), changed);
}

void YFileSelector::PostActivate()
{
    YControlEventArgs activated;
    activated.Control = this;
    OnFileActivate.Post(&GlobalEventDispatcher(), activated);
}

void YFileSelector::UpdateGeometry()
{
    YPanel::UpdateGeometry();
    tree->SetColorize(GetColorize());
    list->SetColorize(GetColorize());
}

void YFileSelector::StoreHelpInfo(YDataNode& node)
{
    YPanel::StoreHelpInfo(node);
    node.SetAttribute(YHashedString("controlname"), YVariant(YString::Literal("File selector")));
    node.SetAttribute(
        YHashedString("control"),
        YVariant(YString::Literal(
            "File selector contains a directory tree that you use to move across the file system. In many cases the "
            "range is limited to a sub-tree to maintain better organisation. Next to the tree you can see the list of "
            "files present in the selected directory. There is a splitter between both of them that you can use to "
            "change the width of both of the lists.")));
}

void YFileSelector::LoadState(YDataNode& node)
{
    list->SetFlag(Flag::EnableSaveState, false);
    YPanel::LoadState(node);
    list->SetFlag(Flag::EnableSaveState, true);
    RefreshFileList(YString());
    tree->SetFlag(Flag::EnableSaveState, false);
    YPanel::LoadState(node);
    tree->SetFlag(Flag::EnableSaveState, true);
}

bool YFileSelector::AcceptFiles(const YStringArray& files)
{
    if (files.IsEmpty() || !IsEnabledInTree())
        return false;
    try
    {
        GoToFile(files[0]);
        return true;
    }
    catch (const YException&)
    {
        return false;
    }
}

void YFileSelector::OnFolderChosen(YControlEventArgs& /*args*/) { RefreshFileList(YString()); }

void YFileSelector::OnTreeChange(YControlEventArgs& /*args*/) { NotifyChange(); }

void YFileSelector::OnListDoubleClick(YControlPointArgs& /*args*/)
{
    const int32_t index = list->GetSelection();
    if (index >= 0 && index < list->GetItemCount())
        PostActivate();
}
