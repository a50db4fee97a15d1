#pragma once

#include "controls/YContextMenuOwner.h"
#include "controls/YTreeControlOf.h"
#include "core/YStringArray.h"
#include "dialogs/YDirectoryTreeItem.h"

#include <cstdint>

class YButton;
class YLayout;

// The file selector's tree of folders below a root path: folders are read when they are
// opened or walked and dropped when they close; stored state names them by their names.
// Optional buttons create, rename and delete folders and, below the top level of the
// computer (the empty root path), jump to the quick locations, the drives and the
// user's favourite folders ("FavouritePaths.xml" in the user data folder).
class YDirectoryTree : public YTreeControlOf<YDirectoryTreeItem>
{
public:
    // The quick locations of the left button row, in row order.
    enum QuickLocation : int32_t
    {
        RootLocation,
        HomeLocation,
        DesktopLocation,
        DocumentsLocation,
        DownloadsLocation,
        QuickLocationCount
    };
    // The favourites menu's commands beside the favourites' indexes.
    static constexpr int64_t AddFavouriteCommand = 10000;
    static constexpr int64_t RemoveFavouriteCommand = 10001;
    static constexpr const char* FavouritesFileName = "FavouritePaths.xml";

    // A tree over the folder (the empty path: the top level of the computer), with files
    // when listFiles is set, folder icons and ".dirsettings" when showIcons is set. The
    // root starts open and shows the caption "Root"; clicks that open rows never close the
    // other branches.
    YDirectoryTree(YControl* parent, const YString& identifier, const YString& rootPath, bool listFiles,
                   bool showIcons = false);
    ~YDirectoryTree() override;

    const YItemContentRef& GetRootCaption() const { return rootCaption; }
    // The root's row shows the root caption, every other row its item's caption.
    YItemContentRef GetNodeContent(YDirectoryTreeItem& node, uint8_t flags) override;
    // Rows with icons are at least 18 pixels high.
    void UpdateGeometry() override;

    // --- Paths and selection ---
    // A new root over the path with the current root's modes; the old items go and the
    // new root's row becomes current. The caption is the path (with pathAsCaption and a path), else "Root".
    // With notify OnChange and OnSelect are posted.
    void SetRoot(const YString& path, bool notify, bool pathAsCaption);
    YString GetRootPath() const;
    // Selects the item of the absolute path (made relative to the root path).
    void SelectPath(const YString& path, bool notify);
    // Selects the deepest item that the relative path reaches, opening its ancestors.
    void SelectRelativePath(const YString& relativePath, bool notify);
    // The item the relative path names, each component matched in natural order (a child
    // whose name is a full path matches that whole path); with nearest the deepest item
    // reached, else none when a component matches nothing.
    YDirectoryTreeItem* FindItem(const YString& relativePath, bool nearest);
    // The item's full path; the root's for none.
    YString GetItemPath(const YDirectoryTreeItem* item) const;
    // The path of the selection, or of the root when nothing is selected.
    YString GetSelectedPath() const;
    // Removes the item with its subtree; a selection inside it moves to the row above.
    void RemoveItem(YDirectoryTreeItem* item, bool notify);

    // --- Stored state ---
    // The tree's state; always answers true.
    bool StoreState(YDataNode& data) override;
    // Rereads the root's folder before the stored state opens and selects its items.
    void LoadState(YDataNode& data) override;

    // --- Buttons and their commands ---
    // Adds "Create", "Rename" and "Delete" in a row below the tree (into the layout when
    // one is given) and, for a tree over the top level, the quick locations, "Drives" and
    // "Favourites" in a column on its left.
    void CreateButtons(YLayout* layout, bool noBackground);
    // Asks for a name and creates the folder in the selected one (or the root's).
    void OnCreateDirectory(YControlPointArgs& args);
    // Asks for a new name of the selected folder and renames it in place.
    void OnRenameDirectory(YControlPointArgs& args);
    // Asks before deleting the selected folder with everything in it. The root, the
    // roots of the file system, the user's folders and empty paths are never deleted.
    void OnDeleteDirectory(YControlPointArgs& args);
    // Shows the pressed quick location's folder as the root.
    void OnQuickLocation(YControlPointArgs& args);
    // A menu of the file system's roots; choosing one makes it the root.
    void OnDrives(YControlPointArgs& args);
    void OnDriveChosen(int64_t value);
    // The favourites menu: the favourite folders and the add and remove commands.
    void OnFavourites(YControlPointArgs& args);
    void OnFavouriteChosen(int64_t value);

    // The paths of the quick-location buttons and of the last menu's entries.
    const YStringArray& GetQuickPaths() const { return quickPaths; }
    const YStringArray& GetMenuPaths() const { return menuPaths; }
    YContextMenu* GetPopup() const { return popupOwner.GetCurrentMenu(); }
    // The favourites file of the user data folder.
    static YString GetFavouritesPath();

    // Trims a name typed for a new or renamed folder; false (after an error message) when
    // it holds a path separator or is "." or "..", which would leave the folder.
    static bool CheckTypedName(YControl* owner, const YString& typed, YString& name);

private:
    enum class PopupKind
    {
        Drives,
        Favourites
    };
    // Fills, shows and answers the drives and favourites menus; the last menu lives until
    // the next one or the tree's end.
    class PopupOwner : public YContextMenuOwner
    {
    public:
        explicit PopupOwner(YDirectoryTree& tree) : tree(tree) {}

    private:
        void FillContextMenu(YMenu& menu) override;
        void ExecuteContextMenu(YMenu& menu, int64_t chosenValue, YControl* control) override;
        YDirectoryTree& tree;
    };

    void ShowPopup(PopupKind kind);
    // Whether the folder may be deleted: not the root, a file-system root, one of the
    // user's folders or an empty or relative path.
    bool MayDelete(const YDirectoryTreeItem& item) const;
    // Removes the first stored favourite equal to the path and rewrites the file; false
    // when it is not there. A file that cannot be read is never rewritten.
    bool RemoveFavourite(const YString& path);
    void AddFavourite(const YString& path);
    void PostChange();
    void PostSelection();

    YItemContentRef rootCaption;
    PopupKind popupKind = PopupKind::Drives;
    YStringArray quickPaths;
    YStringArray menuPaths;
    PopupOwner popupOwner{*this};
};
