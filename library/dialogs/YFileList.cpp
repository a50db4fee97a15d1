/*
 * Lists one folder's entries and lets the user rename or delete the selected file. SetDirectory
 * stores folder and filter first, because adding items, captions and icons all read them, then
 * fills the item source in sorted order. Renaming and deleting work on the disk first and then
 * adjust the single row, without reading the folder again. Captions may lack the extension, so
 * disk operations use an item's file name and never its shown name.
 */
#include "dialogs/YFileList.h"

#include "controls/YButton.h"
#include "controls/YFileListItem.h"
#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YStringArray.h"
#include "data/YFile.h"
#include "data/YFileTypeGroup.h"
#include "data/YXMLEntities.h"
#include "dialogs/YEditDialog.h"
#include "dialogs/YStandardDialogs.h"
#include "graphics/YListItemSource.h"
#include "gui/YLinearLayout.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace
{
void ShowError(YControl* owner, const YString& message)
{
    ShowErrorBox(owner, YItemContentRef::MakeText(message), YString());
}

// The delete question over the list's window: "Yes" and "No", "No" the default. True for
// "Yes".
bool AskToDelete(YControl* owner, const YString& caption)
{
    // The question is markup, so the caption is escaped; an ampersand or angle bracket in a file
    // name would otherwise be read as part of it.
    const YString question = YFormat("Are you sure you want to delete the file?<p><p singleline=1><cred>{0}</cred>")
                                 .InsertArg(EscapeXMLText(caption).View())
                                 .GetText();
    return ShowQuestionBox(owner, MakeMarkupMessage(question), false, YString());
}
} // namespace

YFileList::YFileList(YControl* parent, const YString& identifier, bool listDirectories_, bool showIcons_)
    : YListBox(parent, identifier), items(new YListItemSource(true)), listDirectories(listDirectories_),
      showIcons(showIcons_)
{
    SetItemSource(items, true);
    SetListBoxFlag(ComputeColumnCountFlag, true);
    // Only raises the height: rows that are already taller than the icons need stay as they are.
    if (showIcons && GetItemHeight() < IconRowHeight)
        SetItemHeight(IconRowHeight, false);
}

// Counts over all filters together: one filter with "csv" gives true, "csv" and "txt" give false,
// and so do two filters that both hold "csv". The output gets the first extension found even when
// the result is false, so it may be used only after true.
bool YFileList::HasSingleExtension(YString* extension) const
{
    if (!filter)
        return false;
    int32_t count = 0;
    for (const YFileFilter* entry : filter->GetFilters())
    {
        const YStringArray& extensions = entry->GetExtensions();
        if (extensions.GetCount() > 0 && count == 0 && extension)
            *extension = extensions[0];
        count += extensions.GetCount();
    }
    return count == 1;
}

YString YFileList::GetDisplayName(const YFileListItem& item) const
{
    if (!item.IsDirectory() && HasSingleExtension(nullptr))
        return YFile::GetFileNameWithoutExtension(item.GetFileName());
    return item.GetFileName();
}

YFileListItem* YFileList::GetFileItem(int32_t index) const { return static_cast<YFileListItem*>(GetItem(index)); }

// The key is in lower case, so "A.WAV" and "b.wav" share one lookup. The first file with an
// extension supplies the icon for the rest, and a null icon is remembered too.
YBitmap* YFileList::FileIcons::Find(const YString& directory, const YString& name)
{
    YString extension = YFile::GetExtension(name);
    extension.MakeLower();
    for (const auto& [known, icon] : icons)
        if (known == extension)
            return icon;
    YBitmap* icon = YFile::GetIcon(YFile::JoinPath(directory, name));
    icons.emplace_back(extension, icon);
    return icon;
}

void YFileList::AddEntries(const YStringArray& names, bool isDirectory, bool singleExtension, FileIcons& fileIcons)
{
    // The shown names are the file names unless the one extension is left out.
    YStringArray stripped;
    if (singleExtension && !isDirectory)
        for (const YString& name : names)
            stripped.Add(YFile::GetFileNameWithoutExtension(name));
    // Refers to one of two arrays that outlive the loop below, so no names are copied when
    // captions and file names are the same.
    const YStringArray& captions = singleExtension && !isDirectory ? stripped : names;
    // Sorting indices compares names held side by side, not behind items.
    std::vector<int32_t> order(size_t(names.GetCount()));
    // Only the indices move: "b10", "b2", "a" give the order 2, 1, 0. The same index then fetches
    // both the file name and its caption, which keeps the pair together.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&captions](int32_t a, int32_t b) {
        return YString::CompareNatural(captions[a].View(), captions[b].View()) < 0;
    });
    for (const int32_t index : order)
        AddItem(names[index], captions[index], isDirectory, fileIcons);
}

void YFileList::AddItem(const YString& name, const YString& caption, bool isDirectory, FileIcons& fileIcons)
{
    if (YFile::IsHiddenEntry(directory, name))
        return;
    auto* item = new YFileListItem(name, caption, isDirectory ? YFileListItem::Directory : 0);
    // A folder's icon is looked up by its own path each time; files go through the cache by
    // extension, which would be wrong for folders.
    if (showIcons)
        item->SetIconOverride(isDirectory ? YFile::GetIcon(YFile::JoinPath(directory, name))
                                          : fileIcons.Find(directory, name));
    items->Add(item);
}

void YFileList::SetDirectory(const YString& path, const YFileTypeGroup* newFilter)
{
    // Both members are set before anything is added: HasSingleExtension reads the filter, AddItem
    // the directory.
    directory = path;
    filter = newFilter;
    items->Clear();
    FileIcons fileIcons;
    // The names are read in the folder's own order; names that compare equal keep that
    // order as a sorted listing would. SortItems puts the files before the folders.
    YStringArray folders;
    // Folders are read without the filter, so a filter narrows the files only and navigation stays
    // possible.
    if (listDirectories)
        YFile::GetFileListRecursed(true, false, directory, YString(), false, folders, nullptr, nullptr);
    YStringArray files;
    YFile::GetFileListRecursed(false, true, directory, YString(), false, files, filter, nullptr);
    AddEntries(files, false, HasSingleExtension(nullptr), fileIcons);
    AddEntries(folders, true, false, fileIcons);
    // Finds the rows in order with one comparison each; the order's single definition.
    SortItems();
    Actualise();
}

void YFileList::SortItems()
{
    items->StableSort([](const YListItem* a, const YListItem* b) {
        const auto& first = static_cast<const YFileListItem&>(*a);
        const auto& second = static_cast<const YFileListItem&>(*b);
        // When just one of the two is a folder, the first precedes exactly if the second is the
        // folder. Swapping the arguments then gives false, as a sort's comparison must.
        if (first.IsDirectory() != second.IsDirectory())
            return second.IsDirectory();
        return YString::CompareNatural(first.GetShownName().View(), second.GetShownName().View()) < 0;
    });
}

// DeleteSelected and RenameSelected take the empty text as nothing to do, which keeps them away
// from folder rows.
YString YFileList::GetSelectedPath() const
{
    const YFileListItem* item = GetFileItem(GetSelection());
    if (!item || item->IsDirectory() || item->GetFileName().GetLength() == 0)
        return YString();
    return YFile::JoinPath(directory, item->GetFileName());
}

void YFileList::CreateButtons(YLinearLayout* layout, bool noBackground)
{
    if (!layout)
        layout = &YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Bottom));
    // Both buttons are children of the list even when the layout passed in belongs to another
    // control.
    auto* rename = new YButton(this, YString("rename"), YItemContentRef::MakeText(YString("Rename")),
                               YEventHandler<YControlPointArgs>::Make(this, &YFileList::OnRenameClicked));
    auto* remove = new YButton(this, YString("delete"), YItemContentRef::MakeText(YString("Delete")),
                               YEventHandler<YControlPointArgs>::Make(this, &YFileList::OnDeleteClicked));
    for (YButton* button : {rename, remove})
    {
        button->SetShowBackground(!noBackground);
        layout->Append(*button);
    }
}

void YFileList::OnRenameClicked(YControlPointArgs& /*args*/) { RenameSelected(); }
void YFileList::OnDeleteClicked(YControlPointArgs& /*args*/) { DeleteSelected(); }

bool YFileList::OnDeleteKey()
{
    DeleteSelected();
    // The key counts as handled even when nothing was selected or the user declined.
    return true;
}

void YFileList::DeleteSelected()
{
    const YString path = GetSelectedPath();
    if (path.GetLength() == 0)
        return;
    const int32_t index = GetSelection();
    if (!AskToDelete(this, GetFileItem(index)->GetShownName()))
        return;
    try
    {
        YFile::DeleteFile(path);
    }
    catch (const YException& error)
    {
        ShowError(this, error.GetMessage());
        return;
    }
    // Reached only when the file is gone from the disk, so after an error the row stays with its
    // file.
    items->RemoveAt(index);
    Actualise();
}

void YFileList::RenameSelected()
{
    const YString path = GetSelectedPath();
    if (path.GetLength() == 0)
        return;
    YFileListItem& item = *GetFileItem(GetSelection());
    const YString prompt = YFormat("Rename file \"{0}\" to").InsertArg(item.GetShownName().View()).GetText();
    // The edit starts from the caption, which has no extension when the filter holds a single one;
    // that extension is put back further down.
    YString name = item.GetShownName();
    if (!ShowEditDialog(this, prompt, name))
        return;
    name.TrimLeft();
    name.TrimRight();
    // A typed name must stay a plain name inside the shown folder.
    if (name.IsEmpty() || name == "." || !IsPlainFileName(name))
    {
        ShowError(this, YFormat("\"{0}\" is not a valid file name.").InsertArg(name.View()).GetText());
        return;
    }
    YString extension;
    // With the single extension "csv" a typed "data" becomes "data.csv". With several extensions,
    // or none, the typed name is taken whole, including any extension in it.
    if (HasSingleExtension(&extension))
    {
        name += u'.';
        name += extension.View();
    }
    try
    {
        YFile::RenameFile(path, YFile::JoinPath(YFile::GetParentPath(path), name));
    }
    catch (const YException& error)
    {
        ShowError(this, error.GetMessage());
        return;
    }
    // The file name has to be set first, since GetDisplayName derives the caption from it, and the
    // caption before the sort, which compares captions.
    item.SetFileName(name);
    item.SetShownName(GetDisplayName(item));
    SortItems();
    // The sort may have moved the row, so the old index no longer serves and the item is searched
    // by its new name.
    for (int32_t index = 0; index < GetItemCount(); ++index)
        if (GetFileItem(index)->CompareText(name) == 0)
        {
            Select(index, false);
            break;
        }
    Actualise();
}
