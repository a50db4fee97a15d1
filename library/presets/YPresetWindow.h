#pragma once

#include "core/YString.h"
#include "core/YStringArray.h"
#include "presets/YPresetFolderItem.h"
#include "presets/YPresetImport.h"

#include <cstdint>
#include <memory>
#include <vector>

class YControlInterface;
class YDataNode;
class YPresetManager;
class YSearchTermGroups;

// One row of the preset list: the caption the target gives the preset and its element.
struct YPresetListRow
{
    YItemContentRef Caption;
    YDataNode* Preset = nullptr;
    bool Favourite = false; // the row shows the heart icon
};

// Which of the window's buttons are enabled after a refresh.
struct YPresetWindowButtons
{
    bool FolderAdd = false;
    bool FolderRename = false;
    bool FolderDelete = false;
    bool FolderImport = false;
    bool Load = false;
    bool PresetRename = false;
    bool Replace = false;
    bool PresetDelete = false;
    bool SubmitPreset = false;
    bool Sort = false;
};

// The preset management window's logic: the folder tree of the manager's database with
// its selection and open bits, the switches, the search text, the preset list's rows and
// the button states, and the handlers behind the buttons. The controls and dialogs come
// with the window system; handlers take the dialogs' answers as arguments and return
// the report to show. A handler that changes the database and fails reloads the file and
// rebuilds the folder tree before the YException passes on, so nothing unsaved stays.
class YPresetWindow
{
public:
    explicit YPresetWindow(YPresetManager& manager);
    YPresetWindow(const YPresetWindow&) = delete;
    YPresetWindow& operator=(const YPresetWindow&) = delete;
    ~YPresetWindow();

    // The control that shows the window (null without one): repainted when the list is
    // filled again, and the parent of the target's preset calls.
    void LinkControl(YControlInterface* windowControl) { control = windowControl; }

    // --- State ---
    YPresetFolderItem& GetRootItem() { return *root; }
    YPresetFolderItem* GetSelectedItem() const { return selected; }
    // Selects a folder (as a click in the tree does) and refreshes.
    void SelectFolder(YPresetFolderItem* item);
    bool HasNamedPresets() const { return namedPresets; }
    bool AutoOpen = false;
    bool ShowFavourite = false;
    bool SortView = false;
    void SetSearchText(const YString& text) { searchText = text; }
    const std::vector<YPresetListRow>& GetRows() const { return rows; }
    int32_t GetSelectedRow() const { return selectedRow; }
    void SetSelectedRow(int32_t row);
    const YPresetWindowButtons& GetButtons() const { return buttons; }
    const YString& GetInfoText() const { return infoText; }

    // --- Folder tree and refresh ---
    // Throws the folder items away, builds them again from the database and refreshes.
    void RebuildFolderTree();
    // The caption mark-up of the item and every item below it, with preset counts.
    void UpdateFolderCaptions(YPresetFolderItem& item, const YSearchTermGroups* filter);
    // Opens every closed ancestor of the item.
    void RevealItem(YPresetFolderItem* item);
    // Fills the list from the selected folder and sets the button states; names of
    // duplicate presets in a flat listing are made unique and saved.
    void Actualise();
    // Appends one row per listed preset; returns the number of presets renamed.
    int32_t FillPresetList(const std::vector<YDataNode*>& candidates, const YSearchTermGroups* filter);
    void ShowSelectedPresetInfo();
    // Records the preset as the manager's current preset.
    void MakePresetCurrent(YDataNode& preset);
    // Moves the selected row's preset to the end of the folder and saves.
    void MovePresetToFolder(YPresetFolderItem* folder);

    // --- Handlers ---
    // Writes every preset file of the user's data folder into the backup file.
    YString Backup(const YString& backupPath);
    // Restores a backup into the user's data folder (after the user confirmed).
    YString RestoreFromBackup(const YString& backupPath);
    void AddFolder(const YString& name);
    void RenameFolder(const YString& name);
    // The mark-up question to ask before DeleteFolder, with the name escaped.
    YString GetDeleteFolderQuestion() const;
    void DeleteFolder();
    void ExportFolder(const YString& path);
    // Imports a ".ypresets" file into the selected folder; empty for Cancel.
    YString ImportFolder(const YString& path, const YString& infoText, YPresetImportChoice choice);
    // Imports every ".ypresets" file below the folder, by category; a file that fails is
    // added to the failures and skipped.
    YString ImportAll(const YString& folderPath, YStringArray& failures);
    // The author report of the selected folder, also copied to the clipboard.
    YString ShowAuthors();

private:
    // Runs a change of the database; on failure reloads and rebuilds, then rethrows.
    template <typename Change>
    void ChangeDatabase(Change change);
    void CreateRootItem();
    YDataNode& SelectedFolderElement() const;

    YPresetManager& manager;
    YControlInterface* control = nullptr;
    std::unique_ptr<YPresetFolderItem> root;
    YPresetFolderItem* selected = nullptr;
    YPresetFolderItem* shown = nullptr;
    bool namedPresets = false;
    YString searchText;
    std::vector<YPresetListRow> rows;
    int32_t selectedRow = -1;
    YPresetWindowButtons buttons;
    YString infoText;
};
