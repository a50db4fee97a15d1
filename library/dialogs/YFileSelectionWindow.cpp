/*
 * Runs the modal window in which the user picks a file to load or names one to save. A selector
 * holds the folder tree and file list; its events fill the path and name fields, and typed paths
 * travel the other way through NavigateTo. The chosen path is never stored but joined on demand
 * from the current folder and name. Both ways of accepting, the Ok button and activating a file,
 * end in EndWithResult, which may still refuse to close. In load mode there is no name field, and
 * its null pointer is what the methods test to tell the modes apart. State loading depends on
 * order: filter, root, folder, then file name.
 */
#include "dialogs/YFileSelectionWindow.h"

#include "controls/YButton.h"
#include "controls/YEdit.h"
#include "controls/YFileListItem.h"
#include "controls/YMenu.h"
#include "controls/YMenuItem.h"
#include "controls/YPanel.h"
#include "controls/YStatic.h"
#include "core/YFormat.h"
#include "core/YHashedString.h"
#include "core/YNameIndex.h"
#include "core/YStringArray.h"
#include "data/YDataNode.h"
#include "data/YFile.h"
#include "data/YFileTypeGroup.h"
#include "data/YModule.h"
#include "gui/YWindowsModule.h"
#include "data/YVariant.h"
#include "data/YXMLEntities.h"
#include "dialogs/YDirectoryTree.h"
#include "dialogs/YFileList.h"
#include "dialogs/YFileSelector.h"
#include "dialogs/YStandardDialogs.h"
#include "gui/YLayout.h"
#include "gui/YLinearLayout.h"

#include <algorithm>
#include <climits>

namespace
{
constexpr int32_t MinClientWidth = 600;
constexpr int32_t SelectorRows = 16;
constexpr int32_t FieldBorder = 4;
constexpr int32_t LocateMinWidth = 50;
constexpr int32_t ButtonMinHeight = 24;
constexpr int32_t OkResult = 1;
constexpr int32_t CancelResult = 2;

// StoreState writes under these names and LoadState looks them up again; a state stored under
// another name is simply not found.
const YHashedString FilterIndexKey = YHashedString::Constant("filterindex");
const YHashedString RootPathKey = YHashedString::Constant("RootPath");
const YHashedString PathKey = YHashedString::Constant("Path");
const YHashedString FileNameKey = YHashedString::Constant("FileName");

YString Text(const char* text) { return YString(text); }
YItemContentRef Centred(const YString& text) { return YItemContentRef::MakeText(text, YItemContent::CenteredItem); }

// Null without a caller or when its module is missing. The constructor then creates no window and
// only sets the caption.
YControl* DesktopOf(const YControl* caller)
{
    return caller && caller->GetModule() ? caller->GetModule()->GetDesktopControl() : nullptr;
}

// Ignores case; the limit of INT32_MAX makes the comparison cover the whole of both names.
bool SameName(const YString& a, const YString& b) { return CompareNoCase(a.View(), b.View(), INT32_MAX) == 0; }

// A relative path that climbs out of its base ("..") or names the base's top ("/").
bool LeavesTheRoot(const YString& relative)
{
    if (relative.GetLength() > 0 && relative[0] == u'/')
        return true;
    YStringArray parts;
    relative.Split(u'/', parts, YString());
    // Only a whole part ".." counts, so "a..b" passes. "a/../b" is refused although it would end
    // inside the base, since nothing is resolved here.
    for (int32_t i = 0; i < parts.GetCount(); ++i)
        if (parts[i] == "..")
            return true;
    return false;
}

const char* const WindowHelp =
    "<name>File selection window</name> serves to select a file to save or load data. You can see a file selector "
    "in the middle of the window. The file selector contains a directory tree that you use to move across the file "
    "system. In many cases the range is limited to a sub-tree to maintain better organisation. Next to the tree you "
    "can see the list of files present in the selected directory. There is a splitter between both of them that you "
    "can use to change the width of both of the lists.";
const char* const PathHelp =
    "<name>Path</name> contains the current path. Write a different one and press Enter to jump into it.";
const char* const LocateHelp =
    "<name><img icon=search> Locate</name> button shows the selected folder in system explorer/finder.";
const char* const FileNameHelp =
    "<name>Filename</name> contains the current filename into which to save data. It is modified automatically when "
    "you select an existing file or you can modify it manually.";
const char* const FilterHelp =
    "<name>Filter</name> button changes the current filter, which modifies the set of files shown in the file list "
    "based on their extension.";
} // namespace

// The overwrite flag is set in either mode, but EndWithResult acts on it only together with
// SaveMode. The group is kept by pointer and read again whenever the filter changes, so it must
// outlive the window.
YFileSelectionWindow::YFileSelectionWindow(YControl* caller, const YString& name, bool save, const YString& title,
                                           const YFileTypeGroup* group_, const YString& rootPath, uint16_t options)
    : YControl(DesktopOf(caller), YString("File_") + name), group(group_),
      mode(uint8_t((save ? SaveMode : 0) | AskBeforeOverwrite))
{
    // A caller that is itself a window root is not passed on as owner; the window then gets none.
    YControl* const owner = caller && !caller->HasFlag(Flag::WindowRoot) ? caller : nullptr;
    if (DesktopOf(caller))
        CreateWindow(owner, title, false, YPoint{0, 0}, 0, 0, false);
    else
        SetCaption(title);
    SetFlag(Flag::CloseOnEscape, true);
    // StoreState and LoadState handle the selector and the custom panel by name, in place of
    // general saving of the child controls.
    SetFlag(Flag::SaveSubControlState, false);
    SetFlag(Flag::SaveStateOnSuccessOnly, true);
    SetMinClientSize(MinClientWidth, GetMinClientHeight());
    SetHelp(Text(WindowHelp));

    // Must come before the selector's events are subscribed: UpdatePathField writes to the path
    // field without testing it.
    CreatePathRow(!(options & YFileSelector::NoSplitterOption));

    selector = new YFileSelector(this, YString("fileselector"), rootPath, group, options);
    selector->GetTree().SetMinVisibleRows(SelectorRows);
    selector->GetList().SetMinVisibleRows(SelectorRows);
    SetClientLayoutControl(selector);
    selector->OnDirectorySelect.Subscribe(this, &YFileSelectionWindow::UpdatePathField);
    selector->OnFileClick.Subscribe(this, &YFileSelectionWindow::OnListClick);
    selector->OnFileActivate.Subscribe(this, &YFileSelectionWindow::OnListActivate);

    YStatic* nameLabel = nullptr;
    if (save)
    {
        nameLabel = new YStatic(this, YString("filenamelabel"), Centred(Text("Filename")), false);
        nameLabel->SetLayoutRatio(0, nameLabel->GetLayoutRatioY());
        nameField = new YEdit(this, YString("filename"), YString(), false);
        nameField->SetLayoutBorder(FieldBorder, FieldBorder);
        nameField->SetHelp(Text(FileNameHelp));
    }

    // With two or more filters the selector is narrowed to one at a time through ApplyFilter. With
    // fewer there is nothing to choose, and the group given to the selector above stays in use.
    if (GetFilterCount() > 1)
    {
        filterButton = new YButton(this, YString("filter"), YItemContentRef(),
                                   YEventHandler<YControlPointArgs>::Make(this, &YFileSelectionWindow::OnFilterButton));
        filterButton->SetHelp(Text(FilterHelp));
        ApplyFilter();
    }
    else
        selector->RefreshFileList(YString());

    customPanel = new YPanel(this, YString("custom"), false);
    okButton = new YButton(this, YString("ok"), Centred(Text("Ok")),
                           YEventHandler<YControlPointArgs>::Make(this, &YFileSelectionWindow::OnOk));
    okButton->SetDefault();
    okButton->SetMinClientSize(okButton->GetMinClientWidth(), ButtonMinHeight);
    // Cancel carries its result as a modal value and needs no handler, so it bypasses the checks
    // in OnOk and EndWithResult.
    cancelButton = new YButton(this, YString("cancel"), Centred(Text("Cancel")));
    cancelButton->SetModalValue(CancelResult);
    cancelButton->SetMinClientSize(cancelButton->GetMinClientWidth(), ButtonMinHeight);

    YLayout& buttons = YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Bottom));
    buttons.Append(*okButton);
    buttons.Append(*cancelButton);
    YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Bottom)).Append(*customPanel);
    YLayout& filterRow = YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Bottom));
    if (filterButton)
        filterRow.Append(*filterButton);
    YLayout& nameRow = YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Bottom));
    if (nameField)
    {
        nameRow.Append(*nameLabel);
        nameRow.Append(*nameField);
        nameField->SetFocus();
    }
    else
        selector->SetFocus();
}

// Members are destroyed after this body but before the YControl base, so children left to the base
// would still exist when ownFilter is already gone.
YFileSelectionWindow::~YFileSelectionWindow()
{
    // The selector's list refers to the filter copy: the children go first.
    RemoveChildren(0);
}

void YFileSelectionWindow::CreatePathRow(bool withPath)
{
    YLayout& row = YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Top));
    pathField = new YEdit(this, YString("path"), YString(), false);
    pathField->SetLayoutBorder(pathField->GetLayoutBorderX(), FieldBorder);
    pathField->SetHelp(Text(PathHelp));
    pathField->OnEnter.Subscribe(this, &YFileSelectionWindow::OnPathEnter);
    YLabel* label = AttachLabel(*this, Centred(Text("Path")), *pathField);
    // The field is only hidden, not left out, because NavigateTo, StoreState's counterpart
    // LoadState and the selector's event use it unconditionally.
    if (!withPath)
    {
        pathField->SetVisible(false);
        label->SetVisible(false);
        return;
    }
    locateButton =
        new YButton(this, YString(), YItemContentRef::MakeIcon(YNameIndex::StandardIcons().Find(YString("search"))),
                    YEventHandler<YControlPointArgs>::Make(this, &YFileSelectionWindow::OnLocate));
    locateButton->SetLayoutRatio(0, locateButton->GetLayoutRatioY());
    locateButton->SetMinClientSize(LocateMinWidth, locateButton->GetMinClientHeight());
    locateButton->SetHelp(Text(LocateHelp));
    row.Append(*locateButton);
}

// A filter "Tables" with csv and txt reads "Tables (csv;txt)"; one without extensions shows its
// bare name.
YString YFileSelectionWindow::MakeFilterText(const YFileFilter& filter)
{
    if (filter.GetExtensions().IsEmpty())
        return filter.GetName();
    return YFormat(YTextView("{0} ({1})"))
        .InsertArg(filter.GetName().View())
        .InsertArg(JoinStrings(filter.GetExtensions(), YTextView(";")).View())
        .GetText();
}

YString YFileSelectionWindow::MakeOverwriteQuestion(const YString& path, bool multiSelection)
{
    if (multiSelection)
        return Text("Are you sure you want to rewrite selected files?");
    // The path goes into markup and is escaped, so that special characters in a folder or file
    // name show as typed.
    return YFormat(YTextView("Are you sure you want to rewrite the file?<p><p singleline=1><cred>{0}</cred>"))
        .InsertArg(EscapeXMLText(path).View())
        .GetText();
}

int32_t YFileSelectionWindow::GetFilterCount() const { return group ? group->GetFilters().GetCount() : 0; }

// The index is clamped on reading: with 3 filters an index of 7 gives the last one, number 2. Null
// means there is no group or it is empty.
const YFileFilter* YFileSelectionWindow::GetCurrentFilter() const
{
    const int32_t count = GetFilterCount();
    return count > 0 ? group->GetFilters()[std::clamp(filterIndex, 0, count - 1)] : nullptr;
}

// True only for exactly one extension that is not empty. Otherwise the output is untouched and
// names are neither stripped nor completed.
bool YFileSelectionWindow::GetSingleExtension(YString& extension) const
{
    const YFileFilter* filter = GetCurrentFilter();
    if (!filter || filter->GetExtensions().GetCount() != 1 || filter->GetExtensions()[0].IsEmpty())
        return false;
    extension = filter->GetExtensions()[0];
    return true;
}

// The counterpart of GetFileName, which puts the extension back. With the single extension csv,
// "Data.CSV" is shown as "Data", while "Data.txt" stays whole because its extension is a different
// one.
YString YFileSelectionWindow::StripFilterExtension(const YString& name) const
{
    YString extension;
    if (!GetSingleExtension(extension) || !SameName(YFile::GetExtension(name), extension))
        return name;
    return YFile::GetFileNameWithoutExtension(name);
}

YString YFileSelectionWindow::GetFileName() const
{
    if (!nameField)
    {
        const YFileList& list = selector->GetList();
        const YFileListItem* current = list.GetFileItem(list.GetSelection());
        return current ? current->GetFileName() : YString();
    }
    YString name = nameField->GetText();
    YString extension;
    // With the single extension csv, "data" becomes "data.csv" and "data.txt" becomes
    // "data.txt.csv". After AppendExtensionOnlyWhenMissing the second stays "data.txt", as it
    // already has an extension.
    const bool keepsOwn = (mode & ExtensionOnlyWhenMissing) && !YFile::GetExtension(name).IsEmpty();
    if (GetSingleExtension(extension) && !keepsOwn)
        name = name + YString(".") + extension;
    return name;
}

YString YFileSelectionWindow::GetChosenFolder() const { return selector->GetCurrentFolder(); }

// Computed from the controls at each call, so the result changes with every navigation, filter
// change or edit of the name.
YString YFileSelectionWindow::GetChosenPath() const { return YFile::JoinPath(GetChosenFolder(), GetFileName()); }

// Selects the first match; when no row has the name, the previous selection stays.
void YFileSelectionWindow::SelectFile(const YString& name)
{
    YFileList& list = selector->GetList();
    for (int32_t i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItem(i)->CompareText(name) == 0)
        {
            list.Select(i, false);
            return;
        }
}

void YFileSelectionWindow::ApplyFilter()
{
    const int32_t count = GetFilterCount();
    if (count == 0)
    {
        selector->SetFilter(nullptr);
        if (filterButton)
            filterButton->SetVisible(false);
        return;
    }
    // The clamped value is written back, so an index from an old state is corrected before it is
    // stored again.
    filterIndex = std::clamp(filterIndex, 0, count - 1);
    const YFileFilter& chosen = *group->GetFilters()[filterIndex];
    // The selector expects a whole group, so the one chosen filter is wrapped in a group of its
    // own.
    auto copy = std::make_unique<YFileTypeGroup>();
    copy->AddFilter(chosen.GetName(), JoinStrings(chosen.GetExtensions(), YTextView(";")));
    // The selector gets the new group before ownFilter is replaced. The assignment destroys the
    // previous copy, and in the reverse order the list would for a moment refer to a deleted
    // filter.
    selector->SetFilter(copy.get());
    ownFilter = std::move(copy);
    if (filterButton)
    {
        filterButton->SetVisible(true);
        filterButton->SetContent(Centred(MakeFilterText(chosen)));
    }
}

void YFileSelectionWindow::OnFilterButton(YControlPointArgs& /*args*/)
{
    if (GetFilterCount() > 1)
        filterMenu.ShowContextMenu(this, YString("FilterMenu"));
}

void YFileSelectionWindow::FilterMenuOwner::FillContextMenu(YMenu& menu)
{
    const YFileFilterList& filters = window.group->GetFilters();
    // Each entry's value is its index in the group, which ExecuteContextMenu takes over as the new
    // filter index.
    for (int32_t i = 0; i < filters.GetCount(); ++i)
        menu.AddItem(new YMenuItem(Centred(MakeFilterText(*filters[i])), i));
}

void YFileSelectionWindow::FilterMenuOwner::ExecuteContextMenu(YMenu& /*menu*/, int64_t chosenValue,
                                                               YControl* /*control*/)
{
    if (chosenValue < 0 || chosenValue >= window.GetFilterCount())
        return;
    window.filterIndex = int32_t(chosenValue);
    window.ApplyFilter();
}

// The event arguments are not read, which lets NavigateTo call this directly with arguments of its
// own. Without a current folder the field is emptied.
void YFileSelectionWindow::UpdatePathField(YControlEventArgs& /*args*/)
{
    const YDirectoryTreeItem* selected = selector->GetTree().GetCurrent();
    pathField->SetText(selected ? selected->GetRelativePath() : YString());
}

void YFileSelectionWindow::UpdateNameField()
{
    if (!nameField)
        return;
    const YFileList& list = selector->GetList();
    const YFileListItem* current = list.GetFileItem(list.GetSelection());
    nameField->SetText(StripFilterExtension(current ? current->GetFileName() : YString()));
    // The whole name is selected so that typing replaces it at once.
    nameField->SetSelection(0, YEdit::SelectAllEnd);
}

void YFileSelectionWindow::OnListClick(YControlPointArgs& /*args*/)
{
    const YFileList& list = selector->GetList();
    // A click that leaves no row selected keeps the name the user has typed.
    if (list.GetFileItem(list.GetSelection()))
        UpdateNameField();
}

void YFileSelectionWindow::OnListActivate(YControlEventArgs& /*args*/)
{
    const YFileList& list = selector->GetList();
    if (!list.GetFileItem(list.GetSelection()))
        return;
    // The name field is filled first, because EndWithResult builds the path for the overwrite
    // question from that field and not from the list.
    UpdateNameField();
    YControlEventArgs chosen;
    chosen.Control = this;
    OnChange.Post(&GlobalEventDispatcher(), chosen);
    OnFileChosen.Post(&GlobalEventDispatcher(), chosen);
    EndWithResult(OkResult);
}

// Turns typed text into what NavigateTo expects. With the root "/data", "/data/a/" loses its last
// slash and becomes "a", while "a/b" is returned unchanged. The length test keeps a lone "/" from
// being cut to nothing.
YString YFileSelectionWindow::ReadTypedPath(const YString& typed) const
{
    YString path = typed;
    path.ReplaceChar(u'\\', u'/');
    while (path.GetLength() > 1 && path[path.GetLength() - 1] == u'/')
        path = path.Mid(0, path.GetLength() - 1);
    const YString root = selector->GetTree().GetRootPath();
    // Below the top level of the computer the full paths are the relative ones.
    if (root.IsEmpty() || path.IsEmpty() || path[0] != u'/')
        return path;
    return YFile::MakeRelativePath(path, root);
}

bool YFileSelectionWindow::IsBelowRoot(const YString& relativeFolder) const
{
    if (!selector->GetTree().GetRootPath().IsEmpty())
        return !LeavesTheRoot(relativeFolder);
    // Without a root the full path serves as the relative one. It must start with a slash, which
    // is cut off before the check because LeavesTheRoot refuses a leading one: "/home/a" is tested
    // as "home/a".
    return relativeFolder.IsEmpty() ||
           (relativeFolder[0] == u'/' && !LeavesTheRoot(relativeFolder.Mid(1, relativeFolder.GetLength() - 1)));
}

void YFileSelectionWindow::NavigateTo(const YString& relativeFolder, bool fromState)
{
    const YString full = YFile::JoinPath(selector->GetTree().GetRootPath(), relativeFolder);
    // A folder outside the root or not present changes nothing, and the text in the path field
    // stays for the user to correct.
    if (!IsBelowRoot(relativeFolder) || !YFile::IsDirectoryOnVolume(full))
        return;
    selector->GoToPath(relativeFolder, YString());
    YControlEventArgs moved;
    moved.Control = this;
    UpdatePathField(moved);
    // LoadState moves to the stored root and folder only while this flag is set, so fromState true
    // makes the folder set here survive a later LoadState.
    pathField->SetFlag(Flag::EnableSaveState, !fromState);
}

// With the root "/data", "/data/x/report.csv" moves to the folder "x" and leaves "report.csv" in
// the name field. False means that nothing was changed and the text is to be judged as a plain
// name. Needs the name field, so save mode only.
bool YFileSelectionWindow::TakeTypedPath()
{
    YString typed = nameField->GetText();
    typed.TrimLeft();
    typed.TrimRight();
    if (typed.IsEmpty() || typed[0] != u'/')
        return false;
    const YString relativeFolder = ReadTypedPath(YFile::GetParentPath(typed));
    // NavigateTo makes the same checks but returns no result, so they are made here first;
    // otherwise the name would be cut although the folder had not changed.
    if (!IsBelowRoot(relativeFolder) ||
        !YFile::IsDirectoryOnVolume(YFile::JoinPath(selector->GetTree().GetRootPath(), relativeFolder)))
        return false;
    NavigateTo(relativeFolder, false);
    nameField->SetText(YFile::GetFileName(typed));
    return true;
}

void YFileSelectionWindow::OnPathEnter(YControlEventArgs& /*args*/)
{
    NavigateTo(ReadTypedPath(pathField->GetText()), false);
}

void YFileSelectionWindow::OnLocate(YControlPointArgs& /*args*/) { YFile::ExecuteWWW(GetChosenFolder()); }

void YFileSelectionWindow::OnOk(YControlPointArgs& /*args*/)
{
    // An empty name would save under the filter's extension alone.
    if (nameField)
    {
        YString typed;
        // A full path that was taken skips the name check, which only text without a usable folder
        // has to pass.
        if (!TakeTypedPath() && !nameField->GetText().IsEmpty() &&
            !YDirectoryTree::CheckTypedName(this, nameField->GetText(), typed))
            return;
        if (nameField->GetText().IsEmpty())
        {
            ShowInformationBox(this, Centred(Text("You have to select a file.")), YString());
            return;
        }
    }
    // Without a folder (the tree's "Root" of the whole file system) the path would be a bare
    // name, which the host's working folder would take.
    const YString folder = GetChosenFolder();
    // The folder is read only now, since TakeTypedPath may have moved the selector to another one.
    if (folder.IsEmpty() || !YFile::IsDirectoryOnVolume(folder))
    {
        ShowInformationBox(this, Centred(Text("You have to select a folder.")), YString());
        return;
    }
    const YString full = GetChosenPath();
    // Saving accepts a name that does not exist yet, loading needs an existing file. A path that
    // is a folder is refused in both modes.
    if ((nameField || YFile::Exists(full)) && !YFile::IsDirectory(full) && !GetFileName().IsEmpty())
    {
        ExecuteOnChange();
        EndWithResult(OkResult);
        return;
    }
    ShowInformationBox(this, Centred(Text("You have to select a file.")), YString());
}

// Only a successful save asks about an existing file. Answering "No" returns without EndModal, so
// the window stays open and another name can be chosen.
void YFileSelectionWindow::EndWithResult(int32_t result)
{
    if (result == OkResult && (mode & SaveMode) && (mode & AskBeforeOverwrite))
    {
        const YString full = GetChosenPath();
        if (YFile::Exists(full))
        {
            const YString question = MakeOverwriteQuestion(full, selector->GetList().IsMultiSelect());
            if (!ShowQuestionBox(this, MakeMarkupMessage(question), false, YString()))
                return;
        }
    }
    EndModal(result);
}

bool YFileSelectionWindow::StoreState(YDataNode& node)
{
    YControl::StoreState(node);
    selector->StoreState(*node.GetOrAddSubItem(YString("Selector")));
    customPanel->StoreState(*node.GetOrAddSubItem(YString("Custom")));
    if (GetFilterCount() > 1)
        node.SetAttribute(FilterIndexKey, YVariant(filterIndex));
    // A root fixed by the caller is not stored, because the caller supplies it again; only one
    // that started out empty belongs to the user's state.
    if (selector->RootWasEmpty())
        node.SetAttribute(RootPathKey, YVariant(selector->GetTree().GetRootPath()));
    const YDirectoryTreeItem* selected = selector->GetTree().GetCurrent();
    node.SetAttribute(PathKey, YVariant(selected ? selected->GetRelativePath() : YString()));
    // Stored with the filter's extension. SetFileName strips it again on loading, so it does not
    // pile up from one run to the next.
    node.SetAttribute(FileNameKey, YVariant(GetFileName()));
    return true;
}

// Each part is restored only if it was stored and, for selector, folder and name, if the matching
// flag still allows it. A missing entry leaves the current value.
void YFileSelectionWindow::LoadState(YDataNode& node)
{
    YControl::LoadState(node);
    if (selector->HasFlag(Flag::EnableSaveState))
        if (YDataNode* stored = node.FindSubItem(YString("Selector")))
            selector->LoadState(*stored);
    if (YDataNode* stored = node.FindSubItem(YString("Custom")))
        customPanel->LoadState(*stored);
    if (GetFilterCount() > 1 && node.HasAttribute(FilterIndexKey))
    {
        // A group that shrank since the index was stored keeps to its last filter.
        filterIndex = YVariant(node.GetAttributeText(FilterIndexKey, YString())).ToInt();
        ApplyFilter();
    }
    if (nameField)
        SelectFile(GetFileName());
    if (pathField->HasFlag(Flag::EnableSaveState))
    {
        // The root comes before the folder, since NavigateTo resolves and checks the stored path
        // against the root then in force.
        if (selector->RootWasEmpty() && node.HasAttribute(RootPathKey))
            selector->SetRootPath(node.GetAttributeText(RootPathKey, YString()), true);
        if (node.HasAttribute(PathKey))
            NavigateTo(node.GetAttributeText(PathKey, YString()), false);
    }
    // Comes last: SelectFile searches the rows now listed, so filter and folder must already be in
    // place.
    if (selector->HasFlag(Flag::EnableSaveState) && node.HasAttribute(FileNameKey))
        SetFileName(node.GetAttributeText(FileNameKey, YString()), true);
}

void YFileSelectionWindow::SetFileName(const YString& name, bool fromState)
{
    SelectFile(name);
    // LoadState tests this flag before it restores the selector and the file name. Passing true
    // clears it, so a further LoadState does not replace the name set here with the stored one.
    selector->SetFlag(Flag::EnableSaveState, !fromState);
    if (!nameField)
        return;
    // "data.csv" under the single extension csv is shown as "data". Left whole, GetFileName would
    // by default read it back as "data.csv.csv".
    nameField->SetText(StripFilterExtension(name));
    nameField->SetSelection(0, YEdit::SelectAllEnd);
}
