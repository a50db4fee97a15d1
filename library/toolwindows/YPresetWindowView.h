#pragma once

#include "gui/YControl.h"
#include "presets/YPresetWindow.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class YButton;
class YCaptionButton;
class YDataNode;
class YEdit;
class YPresetFolderTree;
class YPresetListBox;
class YPresetManager;
class YPresetWindowCommand;
struct YListMoveEventArgs;
class YSplitter;

// The preset management window of one preset manager: its database's folders as a tree
// on the left, the presets of the selected folder as a list on the right, the folder and
// preset buttons under them, and (when the presets carry names) a search row and an
// information field. The window's logic (YPresetWindow) keeps the folder items, the rows
// and the switches; this control shows them and runs the buttons' operations on them,
// asking the user through the standard dialogs. The window's identifier holds the preset
// type, so every type keeps its own saved state. GUI thread only.
class YPresetWindowView : public YControl
{
public:
    // Builds the window for the manager over the editor control (none: a window of its
    // own without owner). A database file that cannot be read is reported to the user
    // (the window shows none of it); a failure of building the folders passes on.
    YPresetWindowView(YPresetManager& manager, YControl* editor);
    ~YPresetWindowView() override;

    // Opens the manager's window for the editor control, or closes it when it shows; the
    // opener the manager calls. A window that cannot be built is reported instead.
    static void Open(YPresetManager& manager, YControl* editor, bool modeless);
    // Does nothing but makes whoever calls it link the window in, and with it the opener
    // that this file installs when the program starts (the preset bar calls it).
    static void Link();

    YPresetWindow& GetLogic() { return logic; }
    YPresetManager& GetManager() const { return manager; }
    YPresetFolderTree& GetTree() const { return *tree; }
    YPresetListBox& GetList() const { return *list; }
    YSplitter& GetSplitter() const { return *splitter; }
    // Null without named presets.
    YEdit* GetSearchEdit() const { return searchEdit; }
    YEdit* GetInfoEdit() const { return infoEdit; }
    // True once a preset was loaded from the window.
    bool HasLoadedPreset() const { return loaded; }
    // The switches of the caption buttons (saved with the window's state).
    bool IsAutoOpen() const { return autoOpen != 0; }
    bool IsShowingFavourites() const { return showFavourite != 0; }
    bool IsSortingView() const { return sortView != 0; }

    // --- Folder tree ---
    // The tree's auto-open bit follows the "AutoOpen" switch.
    void OnAutoOpen();
    // Opens every folder.
    void OpenAll();
    // Closes the first level of folders; the root stays open and deeper folders keep
    // their open bits.
    void CloseAll();
    // The folder buttons: a name asked for, a name changed, the selected folder deleted
    // after a question.
    void AddFolder();
    void RenameFolder();
    void DeleteFolder();
    // The selected folder written to a ".ypresets" file, or such a file's presets added to
    // it or put in place of its contents; the file chosen in a file selection window.
    void ExportFolder();
    void ImportFolder();
    // The extended tools: every ".ypresets" file below a chosen folder added to the
    // selected folder, and the report of the selected folder's authors.
    void ImportAll();
    void ShowAuthors();
    // Every preset file of the user's data folder into one backup file, and back.
    void Backup();
    void RestoreFromBackup();
    // The folder the file selection windows start from (empty: the whole file system).
    void SetFileRoot(const YString& path) { fileRoot = path; }

    // --- Presets ---
    // The list's current row changed: its information shows.
    void OnPresetSelected();
    // Loads the selected preset into the target; the window stays open.
    void LoadSelectedPreset();
    // Select and load a random, the previous or the next row, wrapping around.
    void LoadRandomListPreset();
    void LoadPreviousListPreset();
    void LoadNextListPreset();
    // A preset dragged from row from to row to inside the list goes where the preset of
    // row to stood (among the folder's own presets only).
    void OnPresetMoved(int32_t from, int32_t to);
    void ToggleFavourite();
    // A new preset of the current settings, named in the target's dialog; closes the
    // window when made.
    void AddPreset();
    void AddRandomNamedPreset();
    void RandomRenamePreset();
    void RenamePreset();
    // The selected preset's settings replaced by the current ones after a question;
    // closes the window.
    void ReplacePreset();
    void DeletePreset();
    // Sorts the selected folder's elements by name for good.
    void SortPresetsByName();
    void EditPresetInformation();
    void ClearSearch();
    // Neither touches the network or the database: both rebuild the folder tree.
    void SubmitPreset();
    void DownloadPresets();
    // Shows the preset's folder and selects its row (without a change notice).
    void SelectPreset(YDataNode& preset);

    // --- Virtual operations ---
    void UpdateGeometry() override;
    // The refresh: the list of the tree's selected folder through the search and the
    // switches, the folder captions, the buttons' enabled states and the information.
    void Actualise() override;
    // The base's state and the three switches ("AutoOpen", "ShowFavourite", "Sort").
    bool StoreState(YDataNode& node) override;
    // The switches, the window and the tree first, then the list refilled for the
    // restored folder, then the list's own state; a preset waiting for selection is
    // selected last.
    void LoadState(YDataNode& node) override;

private:
    // Adds a preset under the folder that fill makes (false: cancelled, nothing stays; a
    // failure takes it out before it passes on), makes it current and closes the window.
    void AddNewPreset(YPresetFolderItem& folder, const std::function<bool(YDataNode&)>& fill);
    void BuildCaptionButtons();
    void BuildTree();
    void BuildTreeButtons();
    void BuildList();
    void BuildListButtons();
    void BuildSearchAndInformation();
    // A caption button added to the control: a push button, or a switch bound to the byte.
    YCaptionButton& AddCaptionButton(YControl& control, const char* identifier, const YItemContentRef& content,
                                     uint8_t* switched, const char* help, void (YPresetWindowView::*handler)());
    // A button without tab stop appended to the row, calling the handler.
    YButton* AddRowButton(YControl& parent, YLayout& row, const char* identifier, const YItemContentRef& content,
                          const char* help, void (YPresetWindowView::*handler)());
    // A handler's runner for a control's event, kept as long as the window.
    YPresetWindowCommand& MakeCommand(void (YPresetWindowView::*handler)());
    // The selected preset element; null without one.
    YDataNode* GetSelectedPreset() const;
    // Selects the row (with the change notice) and loads it.
    void SelectAndLoadRow(int32_t row);
    // Runs a change of the database; after a YException the file is read again and the
    // tree rebuilt, so nothing unsaved stays on screen, then the message is shown.
    void RunWithRecovery(const std::function<void()>& change);
    // Shows a failure's message in an error box.
    void ReportFailure(const YString& message);
    // SaveXML when the manager has a type or a file.
    void Save();
    // The logic's folder items built again, then shown.
    void RebuildFolderTree();
    // The tree shows the logic's folder items (changed or made again) with its selected
    // folder current, and the list follows.
    void ShowFolders();
    // The logic's rows, selection, buttons and information into the controls.
    void ShowLogicState();
    // The question about the selected preset, with its name without mark-up.
    bool AskAboutPreset(const char* namedQuestion, const char* plainQuestion, YDataNode& preset);
    // Closes the window after an operation that made or replaced a preset.
    void CloseAfterChange();
    // The tree's selection changed (by the user or a drop).
    void OnFolderSelected(YControlEventArgs& args);
    void OnListSelect(YControlEventArgs& args);
    void OnListActivate(YControlPointArgs& args);
    void OnListEnter(YControlEventArgs& args);
    void OnListMoved(YListMoveEventArgs& args);
    void OnSearchChange(YControlEventArgs& args);
    // The list filled itself again (after a drag).
    void OnListRefreshed(YControlEventArgs& args);

    YPresetManager& manager;
    YPresetWindow logic;
    bool loaded = false;
    bool extendedTools = false;
    uint8_t autoOpen = 0;
    uint8_t showFavourite = 0;
    uint8_t sortView = 0;
    YSplitter* splitter = nullptr;
    YPresetFolderTree* tree = nullptr;
    YPresetListBox* list = nullptr;
    // Folder buttons: add, rename, delete, export, import.
    YButton* folderButtons[5] = {};
    // Preset buttons: load, rename, replace, delete, submit, permanent sort.
    YButton* presetButtons[6] = {};
    YEdit* searchEdit = nullptr;
    YEdit* infoEdit = nullptr;
    YDataNode* pendingPreset = nullptr;
    YString fileRoot;
    std::vector<std::unique_ptr<YPresetWindowCommand>> commands;
    // While the controls are filled from the logic, their notices change nothing.
    bool filling = false;
};
