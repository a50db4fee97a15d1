#include "dialogs/YDirectoryTree.h"

#include "controls/YButton.h"
#include "controls/YContextMenu.h"
#include "controls/YMenuItem.h"
#include "controls/YTreeControlOf.inl"
#include "core/YException.h"
#include "core/YFormat.h"
#include "data/YDataNode.h"
#include "data/YDataPaths.h"
#include "data/YFile.h"
#include "data/YModule.h"
#include "data/YXMLEntities.h"
#include "dialogs/YEditDialog.h"
#include "dialogs/YStandardDialogs.h"
#include "gui/YLinearLayout.h"

#include <memory>

template class YTreeControlOf<YDirectoryTreeItem>;

namespace
{
constexpr int32_t ItalicFont = 2;
constexpr int32_t IconRowHeight = 18;
constexpr int32_t DriveIcon = 44;
constexpr int32_t FavouritesIcon = 109;
constexpr int32_t FavouriteIcon = 42;
constexpr int32_t AddFavouriteIcon = 12;
constexpr int32_t RemoveFavouriteIcon = 13;
// The favourites file is read whole; a larger one is no favourites file.
constexpr int64_t MaxFavouritesFileSize = YSettingsFileBounds.bytes;

constexpr const char* QuickLocationNames[] = {"Root", "Home", "Desktop", "Documents", "Downloads"};
constexpr int32_t QuickLocationFolders[] = {-1, SpecialFolderUserProfile, SpecialFolderDesktop,
                                            SpecialFolderDocuments, SpecialFolderDownloads};

YString Text(const char* text) { return YString::Literal(text); }

YString Format(const char* pattern, const YString& argument)
{
    return YFormat(YString::Literal(pattern)).InsertArg(argument).GetText();
}

void ShowError(YControl* owner, const YException& error)
{
    ShowErrorBox(owner, YItemContentRef::MakeText(error.GetMessage()), YString());
}

void ShowInformation(YControl* owner, const YString& text)
{
    ShowInformationBox(owner, YItemContentRef::MakeText(text), YString());
}

// The favourites file as a data tree; throws when it cannot be read.
void LoadFavourites(YDataNode& root)
{
    const YString path = YDirectoryTree::GetFavouritesPath();
    if (YFile::GetFileSize(path) > MaxFavouritesFileSize)
        throw YException(YString(), Format("The favourites file \"{0}\" is too large.", path), 2);
    root.LoadFromFile(path, YSettingsFileBounds);
}

// Whether the name would leave the folder it is typed for.
bool LeavesFolder(const YString& name)
{
    for (int32_t i = 0; i < name.GetLength(); ++i)
        if (name[i] == u'/' || name[i] == u'\\')
            return true;
    return name == Text(".") || name == Text("..");
}
} // namespace

YDirectoryTree::YDirectoryTree(YControl* parent, const YString& identifier, const YString& rootPath, bool listFiles,
                               bool showIcons)
    : YTreeControlOf(parent, identifier)
{
    SetTreeFlag(CloseOthersFlag, false);
    SetTreeFlag(OwnsRootFlag, true);
    YTreeControlOf::SetRoot(new YDirectoryTreeItem(rootPath, listFiles, showIcons));
    rootCaption = YItemContentRef::MakeText(Text("Root"));
    rootCaption.GetForWriting()->fontNumber = ItalicFont;
}

YDirectoryTree::~YDirectoryTree() = default;

YItemContentRef YDirectoryTree::GetNodeContent(YDirectoryTreeItem& node, uint8_t flags)
{
    return &node == GetRoot() ? rootCaption : YTreeControlOf::GetNodeContent(node, flags);
}

void YDirectoryTree::UpdateGeometry()
{
    YTreeControlOf::UpdateGeometry();
    if (GetRoot() && GetRoot()->ReadsInfo() && GetRowHeight() < IconRowHeight)
        SetRowHeight(IconRowHeight);
}

// --- Paths and selection ---

void YDirectoryTree::SetRoot(const YString& path, bool notify, bool pathAsCaption)
{
    const YDirectoryTreeItem* old = GetRoot();
    auto* root = new YDirectoryTreeItem(path, old && old->ListsFiles(), old && old->ReadsInfo());
    SelectNode(nullptr, false);
    YTreeControlOf::SetRoot(root);
    root->SetOpen(true);
    rootCaption = YItemContentRef::MakeText(pathAsCaption && !path.IsEmpty() ? path : Text("Root"));
    rootCaption.GetForWriting()->fontNumber = ItalicFont;
    Actualise();
    Invalidate();
    if (notify)
        PostChange();
}

void YDirectoryTree::PostChange()
{
    YControlEventArgs args;
    args.Control = this;
    OnChange.Post(&GlobalEventDispatcher(), args);
    PostSelection();
}

void YDirectoryTree::PostSelection()
{
    YControlEventArgs args;
    args.Control = this;
    OnSelect.Post(&GlobalEventDispatcher(), args);
}

YString YDirectoryTree::GetRootPath() const
{
    return GetRoot() ? GetRoot()->GetPath() : YString();
}

void YDirectoryTree::SelectPath(const YString& path, bool notify)
{
    SelectRelativePath(YFile::MakeRelativePath(path, GetRootPath()), notify);
}

void YDirectoryTree::SelectRelativePath(const YString& relativePath, bool notify)
{
    YDirectoryTreeItem* item = FindItem(relativePath, true);
    if (!item || item == GetCurrent())
        return;
    for (YDirectoryTreeItem* up = item->GetParent(); up; up = up->GetParent())
        up->SetOpen(true);
    Actualise();
    SelectNode(item, notify);
}

YDirectoryTreeItem* YDirectoryTree::FindItem(const YString& relativePath, bool nearest)
{
    YDirectoryTreeItem* item = GetRoot();
    if (!item)
        return nullptr;
    item->EnsureChildren();
    YString rest = relativePath;
    while (!rest.IsEmpty())
    {
        // The child whose name is the whole rest or its longest leading part: names are
        // single components, or full paths (the roots and the user's folders on top).
        YDirectoryTreeItem* match = nullptr;
        int32_t matchLength = 0;
        for (YDirectoryTreeItem* child : item->GetChildren())
        {
            const YString& name = child->GetName();
            const int32_t length = name.GetLength();
            if (length == 0 || length > rest.GetLength() || length <= matchLength)
                continue;
            const bool endsAtSeparator = length == rest.GetLength() || rest[length] == u'/' ||
                                         rest[length] == u'\\' || name[length - 1] == u'/';
            if (endsAtSeparator && YDirectoryTreeItemList::CompareNames(rest.Mid(0, length), name) == 0)
            {
                match = child;
                matchLength = length;
            }
        }
        if (!match)
            return nearest ? item : nullptr;
        item = match;
        item->EnsureChildren();
        rest = rest.Mid(matchLength, rest.GetLength() - matchLength);
        while (!rest.IsEmpty() && (rest[0] == u'/' || rest[0] == u'\\'))
            rest = rest.Mid(1, rest.GetLength() - 1);
    }
    return item;
}

YString YDirectoryTree::GetItemPath(const YDirectoryTreeItem* item) const
{
    if (item)
        return item->GetPath();
    return GetRoot() ? GetRoot()->GetPath() : YString();
}

YString YDirectoryTree::GetSelectedPath() const
{
    return GetItemPath(GetCurrent());
}

void YDirectoryTree::RemoveItem(YDirectoryTreeItem* item, bool notify)
{
    if (!item)
        return;
    if (item == GetRoot())
    {
        if (GetCurrent())
            SelectNode(nullptr, notify);
        YTreeControlOf::SetRoot(nullptr);
        return;
    }
    YDirectoryTreeItem* current = GetCurrent();
    if (current && (current == item || current->IsBelow(item)))
    {
        // The row shown above the removed one: the previous sibling's last open
        // descendant, else the parent.
        YDirectoryTreeItem* above = item->GetPreviousSibling();
        while (above && above->IsOpen() && above->GetLastChild())
            above = above->GetLastChild();
        if (!above)
            above = item->GetParent();
        if (above != current)
            SelectNode(above, notify);
    }
    YDirectoryTreeItem* parent = item->GetParent();
    YDirectoryTreeItemList& siblings = parent->GetChildren();
    for (int32_t i = 0; i < siblings.GetCount(); ++i)
        if (siblings[i] == item)
        {
            siblings.RemoveAt(i, false, false);
            break;
        }
    Actualise();
}

// --- Stored state ---

bool YDirectoryTree::StoreState(YDataNode& data)
{
    YTreeControlOf::StoreState(data);
    return true;
}

void YDirectoryTree::LoadState(YDataNode& data)
{
    if (YDirectoryTreeItem* root = GetRoot())
    {
        SelectNode(nullptr, false);
        root->Reread();
        root->EnsureChildren();
    }
    YTreeControlOf::LoadState(data);
}

// --- Buttons ---

void YDirectoryTree::CreateButtons(YLayout* layout, bool noBackground)
{
    auto addButton = [&](YLayout& row, const YString& identifier, const YItemContentRef& caption,
                         void (YDirectoryTree::*handler)(YControlPointArgs&)) {
        auto* button = new YButton(this, identifier, caption, YEventHandler<YControlPointArgs>::Make(this, handler));
        button->SetShowBackground(!noBackground);
        row.Append(*button);
        return button;
    };
    auto sideLayout = [&](int32_t side) -> YLayout& {
        auto made = std::make_unique<YSideLayout>(side);
        YLayout& row = *made;
        AddLayout(std::move(made));
        return row;
    };
    YLayout& commands = layout ? *layout : sideLayout(YSideLayout::Bottom);
    addButton(commands, Text("create"), YItemContentRef::MakeText(Text("Create")), &YDirectoryTree::OnCreateDirectory);
    addButton(commands, Text("rename"), YItemContentRef::MakeText(Text("Rename")), &YDirectoryTree::OnRenameDirectory);
    addButton(commands, Text("delete"), YItemContentRef::MakeText(Text("Delete")), &YDirectoryTree::OnDeleteDirectory);
    if (!GetRootPath().IsEmpty())
        return;
    YLayout& locations = sideLayout(YSideLayout::Left);
    quickPaths.Free();
    for (int32_t row = 0; row < QuickLocationCount; ++row)
    {
        const YString name = Text(QuickLocationNames[row]);
        quickPaths.Add(QuickLocationFolders[row] < 0 ? YString() : GetSpecialFolderPath(QuickLocationFolders[row]));
        addButton(locations, name, YItemContentRef::MakeText(name), &YDirectoryTree::OnQuickLocation);
    }
    addButton(locations, Text("Drives"), YItemContentRef::MakeTextWithIcon(Text("Drives"), DriveIcon),
              &YDirectoryTree::OnDrives);
    addButton(locations, Text("Favourites"), YItemContentRef::MakeTextWithIcon(Text("Favourites"), FavouritesIcon),
              &YDirectoryTree::OnFavourites);
}

bool YDirectoryTree::CheckTypedName(YControl* owner, const YString& typed, YString& name)
{
    name = typed;
    name.TrimLeft();
    name.TrimRight();
    if (!LeavesFolder(name))
        return true;
    ShowErrorBox(owner,
                 YItemContentRef::MakeText(Format("The name \"{0}\" may not hold \"/\" or \"\\\" or be \".\" or \"..\".",
                                                  YFile::GetDisplayPath(name))),
                 YString());
    return false;
}

void YDirectoryTree::OnCreateDirectory(YControlPointArgs& /*args*/)
{
    YString typed;
    if (!ShowEditDialog(this, Text("Enter new directory name"), typed))
        return;
    YString name;
    if (!CheckTypedName(this, typed, name))
        return;
    YDirectoryTreeItem* parent = GetCurrent() ? GetCurrent() : GetRoot();
    if (!parent)
        return;
    const YString parentPath = parent->GetPath();
    // Below the top level of the computer there is no folder to create anything in: the
    // name would be taken relative to the process's working folder.
    if (parentPath.IsEmpty() || parentPath[0] != u'/')
    {
        ShowErrorBox(this, YItemContentRef::MakeText(Text("Select a directory to create the new directory in.")),
                     YString());
        return;
    }
    const YString path = name.IsEmpty() ? parentPath : YFile::JoinPath(parentPath, name);
    try
    {
        YFile::CreatePath(path);
    }
    catch (const YException& error)
    {
        ShowError(this, error);
    }
    parent->Reread();
    SelectNode(parent, false);
    Actualise();
    SelectPath(path, true);
    Actualise();
}

void YDirectoryTree::OnRenameDirectory(YControlPointArgs& /*args*/)
{
    YDirectoryTreeItem* item = GetCurrent();
    if (!item || item == GetRoot())
        return;
    YString typed = item->GetName();
    if (!ShowEditDialog(this, Format("Rename directory \"{0}\" to", item->GetName()), typed))
        return;
    YString name;
    if (!CheckTypedName(this, typed, name))
        return;
    const YString oldPath = item->GetPath();
    const YString parentPath = YFile::GetParentPath(oldPath);
    // The user's folders and the roots on top have no parent folder to rename in.
    if (name.IsEmpty() || item->NameIsPath() || parentPath.IsEmpty() || parentPath[0] != u'/')
        return;
    try
    {
        YFile::RenameFile(oldPath, YFile::JoinPath(parentPath, name));
        item->Rename(name);
    }
    catch (const YException& error)
    {
        ShowError(this, error);
    }
    Actualise();
    PostSelection();
}

bool YDirectoryTree::MayDelete(const YDirectoryTreeItem& item) const
{
    if (item.IsRoot() || item.NameIsPath() || item.GetParent() == nullptr)
        return false;
    const YString path = YFile::MakeAbsolutePath(item.GetPath());
    if (item.GetPath().IsEmpty() || item.GetPath()[0] != u'/' || path == Text("/") || path.IsEmpty())
        return false;
    if (YFile::MakeAbsolutePath(GetRootPath()) == path)
        return false;
    for (int32_t index = 0; index < SpecialFolderCount; ++index)
    {
        if (index == SpecialFolderUserTemp)
            continue;
        // Nor any folder that holds one of them.
        const YString special = YFile::MakeAbsolutePath(GetSpecialFolderPath(index));
        if (!special.IsEmpty() && (special == path || special.Mid(0, path.GetLength() + 1) == path + Text("/")))
            return false;
    }
    return true;
}

void YDirectoryTree::OnDeleteDirectory(YControlPointArgs& /*args*/)
{
    YDirectoryTreeItem* item = GetCurrent();
    if (!item)
        return;
    if (!MayDelete(*item))
    {
        ShowErrorBox(this,
                     YItemContentRef::MakeText(Format("The directory \"{0}\" cannot be deleted.",
                                                      YFile::GetDisplayPath(GetItemPath(item)))),
                     YString());
        return;
    }
    const YString question = Format("Are you sure you want to delete directory<p><p singleline=1><cred>{0}</cred><p><p>"
                                    "and all subdirectories?",
                                    EscapeXMLText(item->GetName()));
    if (!ShowQuestionBox(this, MakeMarkupMessage(question), false, YString()))
        return;
    try
    {
        // The walk deletes symbolic links themselves, never what they lead to.
        YFile::DeleteTree(item->GetPath());
    }
    catch (const YException& error)
    {
        ShowError(this, error);
        return;
    }
    RemoveItem(item, false);
    Actualise();
    PostSelection();
}

void YDirectoryTree::OnQuickLocation(YControlPointArgs& args)
{
    for (int32_t row = 0; row < QuickLocationCount && row < quickPaths.GetCount(); ++row)
        if (args.Control && args.Control->GetIdentifier() == Text(QuickLocationNames[row]))
            SetRoot(quickPaths[row], true, true);
}

// --- Menus ---

void YDirectoryTree::ShowPopup(PopupKind kind)
{
    popupKind = kind;
    popupOwner.ShowContextMenu(this);
}

void YDirectoryTree::OnDrives(YControlPointArgs& /*args*/)
{
    menuPaths.Free();
    YFile::GetDrives(menuPaths);
    if (menuPaths.GetCount() > 0)
        ShowPopup(PopupKind::Drives);
}

void YDirectoryTree::OnFavourites(YControlPointArgs& /*args*/)
{
    YDataNode file;
    try
    {
        LoadFavourites(file);
    }
    catch (const YException&)
    {
        // A missing or unreadable file offers only the two commands.
    }
    menuPaths.Free();
    for (YDataNode* entry = file.GetFirstSubItem(); entry; entry = entry->GetNext())
        if (entry->GetName() == Text("Path"))
            menuPaths.Add(entry->GetValue().ToText());
    menuPaths.SortNoCase();
    ShowPopup(PopupKind::Favourites);
}

void YDirectoryTree::PopupOwner::FillContextMenu(YMenu& menu)
{
    YDirectoryTree& owner = tree;
    const bool favourites = owner.popupKind == PopupKind::Favourites;
    for (int32_t i = 0; i < owner.menuPaths.GetCount(); ++i)
        menu.AddItem(new YMenuItem(owner.menuPaths[i], favourites ? FavouriteIcon : DriveIcon, i, false));
    if (!favourites)
        return;
    menu.AddSeparator();
    menu.AddItem(new YMenuItem(Text("Add selected directory to favourites"), AddFavouriteIcon, AddFavouriteCommand,
                               false));
    menu.AddItem(new YMenuItem(Text("Remove selected directory from favourites"), RemoveFavouriteIcon,
                               RemoveFavouriteCommand, false));
}

void YDirectoryTree::PopupOwner::ExecuteContextMenu(YMenu& /*menu*/, int64_t chosenValue, YControl* /*control*/)
{
    if (tree.popupKind == PopupKind::Favourites)
        tree.OnFavouriteChosen(chosenValue);
    else
        tree.OnDriveChosen(chosenValue);
}

void YDirectoryTree::OnDriveChosen(int64_t value)
{
    if (value >= 0 && value < menuPaths.GetCount())
        SetRoot(menuPaths[int32_t(value)], true, true);
}

YString YDirectoryTree::GetFavouritesPath()
{
    return YModule::GetDataPath_File_User(Text(FavouritesFileName), false);
}

bool YDirectoryTree::RemoveFavourite(const YString& path)
{
    YDataNode file;
    LoadFavourites(file);
    YDataNode* entry = file.FindSubItemWithValue(Text("Path"), path);
    if (!entry)
        return false;
    entry->Delete();
    file.SaveXMLToFile(GetFavouritesPath(), false);
    return true;
}

void YDirectoryTree::AddFavourite(const YString& path)
{
    YDataNode file;
    file.SetName(Text("FavouritePaths"));
    // Only a missing file starts a new one: a file that is there but cannot be read (a
    // damaged file, one being written by another instance) is never replaced.
    if (YFile::Exists(GetFavouritesPath()))
        LoadFavourites(file);
    file.AddSubItem(Text("Path"))->SetValue(YVariant(path));
    file.SaveXMLToFile(GetFavouritesPath(), false);
}

void YDirectoryTree::OnFavouriteChosen(int64_t value)
{
    if (value < 0)
        return;
    const YString current = GetSelectedPath();
    try
    {
        if (value == RemoveFavouriteCommand)
        {
            if (!RemoveFavourite(current))
                ShowInformation(this, Format("Directory '{0}' is not present in the Favourites.", current));
            return;
        }
        if (value == AddFavouriteCommand)
        {
            for (const YString& listed : menuPaths)
                if (CompareNoCase(listed.View(), current.View(), INT32_MAX) == 0)
                {
                    ShowInformation(this, Format("Directory '{0}' already is in the Favourites.", current));
                    return;
                }
            AddFavourite(current);
            return;
        }
        if (value >= menuPaths.GetCount())
            return;
        const YString path = menuPaths[int32_t(value)];
        if (YFile::IsDirectory(path) || path.IsEmpty())
        {
            SetRoot(YString(), true, true);
            SelectPath(path, true);
            return;
        }
        const YString question =
            Format("Directory '{0}' doesn't exist. Do you want to remove it from the favourites?", path);
        if (ShowQuestionBox(this, YItemContentRef::MakeText(question), true, YString()))
            RemoveFavourite(path);
    }
    catch (const YException& error)
    {
        ShowError(this, error);
    }
}
