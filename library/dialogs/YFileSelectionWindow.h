#pragma once

#include "controls/YContextMenuOwner.h"
#include "core/YEvent.h"
#include "core/YString.h"
#include "gui/YControl.h"

#include <cstdint>
#include <memory>

class YButton;
class YEdit;
class YFileFilter;
class YFileSelector;
class YFileTypeGroup;
class YPanel;

// The framework's modal dialog that chooses a file to load or a name to save under: a
// path field with a Locate button over a file selector, in save mode a file-name field,
// with several filters a Filter button, a panel for the caller's options, Ok and Cancel.
// Callers run it with ExecuteModal and on the result 1 read GetChosenPath. The window
// "File_<name>" remembers its folder, filter and file name per name, stored only when it
// closes with Ok (or its close box), so Cancel leaves the last choice as it was.
class YFileSelectionWindow : public YControl
{
public:
    enum ModeBit : uint8_t
    {
        SaveMode = 0x01,
        AskBeforeOverwrite = 0x02,
        // A typed name that has an extension keeps it alone (the desktop's own dialogs).
        ExtensionOnlyWhenMissing = 0x04
    };

    // The group (may be null) belongs to the caller and must outlive the window; the
    // options go to the file selector (the dialogs pass YFileSelector::DefaultOptions).
    YFileSelectionWindow(YControl* caller, const YString& name, bool save, const YString& title,
                         const YFileTypeGroup* group, const YString& rootPath, uint16_t options);
    ~YFileSelectionWindow() override;

    // "{0} ({1})": the filter's name and its extensions joined by ";", or the name alone
    // without extensions.
    static YString MakeFilterText(const YFileFilter& filter);

    // The mark-up question asked before the file at the path is overwritten, the path
    // escaped; in a multi-selection list it asks about the selected files.
    static YString MakeOverwriteQuestion(const YString& path, bool multiSelection);

    // The chosen file's name without folder: in load mode the list's current entry, in
    // save mode the typed name with the filter's extension when the filter has exactly one
    // (with ExtensionOnlyWhenMissing only when the name has no extension of its own).
    YString GetFileName() const;
    // From now on a typed name that has an extension is taken as it is.
    void AppendExtensionOnlyWhenMissing() { mode |= ExtensionOnlyWhenMissing; }
    // The folder of the tree's selection (the root when nothing is selected).
    YString GetChosenFolder() const;
    // The chosen folder joined with GetFileName.
    YString GetChosenPath() const;
    // Selects the list entry of the name and, in save mode, shows the name without the
    // filter's extension. A name set from the stored state is not set again by a later
    // LoadState.
    void SetFileName(const YString& name, bool fromState);
    // Opens the folder (relative to the root) when it exists below the root; nothing
    // otherwise.
    void NavigateTo(const YString& relativeFolder, bool fromState);

    YFileSelector& GetSelector() const { return *selector; }
    YPanel& GetCustomPanel() const { return *customPanel; }
    YEdit* GetPathField() const { return pathField; }
    YEdit* GetNameField() const { return nameField; }
    YButton* GetLocateButton() const { return locateButton; }
    YButton* GetFilterButton() const { return filterButton; }
    YButton* GetOkButton() const { return okButton; }
    YButton* GetCancelButton() const { return cancelButton; }
    int32_t GetFilterIndex() const { return filterIndex; }
    uint8_t GetMode() const { return mode; }
    YContextMenu* GetFilterMenu() const { return filterMenu.GetCurrentMenu(); }

    // Window place and size, then "Selector", "Custom", "filterindex" (several filters),
    // "RootPath" (a selector built without root), "Path" and "FileName".
    bool StoreState(YDataNode& node) override;
    // The stored folder first, then the filter and the file name.
    void LoadState(YDataNode& node) override;

    // Posted when a list entry is chosen (double click or a step), before the window ends.
    YEvent<YControlEventArgs> OnFileChosen;

private:
    // Fills the Filter menu with the group's filters and applies the chosen one.
    class FilterMenuOwner : public YContextMenuOwner
    {
    public:
        explicit FilterMenuOwner(YFileSelectionWindow& window) : window(window) {}

    private:
        void FillContextMenu(YMenu& menu) override;
        void ExecuteContextMenu(YMenu& menu, int64_t chosenValue, YControl* control) override;
        YFileSelectionWindow& window;
    };

    int32_t GetFilterCount() const;
    const YFileFilter* GetCurrentFilter() const;
    // The current filter's one extension; false when it has none or several.
    bool GetSingleExtension(YString& extension) const;
    // The name without the current filter's single extension (case ignored).
    YString StripFilterExtension(const YString& name) const;
    // Selects the first list entry of the name.
    void SelectFile(const YString& name);
    // The typed path relative to the root: a full path inside it is made relative, any
    // other text is taken as relative already.
    YString ReadTypedPath(const YString& typed) const;
    // Whether the relative folder stays below the root (never climbs above it with "..";
    // below the top level of the computer it must be a full path).
    bool IsBelowRoot(const YString& relativeFolder) const;
    // A full path typed into the name field whose folder the window can show: opens the
    // folder and leaves the last part in the field. False for any other text.
    bool TakeTypedPath();
    void CreatePathRow(bool withPath);
    void ApplyFilter();
    void UpdatePathField(YControlEventArgs& args);
    void UpdateNameField();
    void EndWithResult(int32_t result);
    void OnPathEnter(YControlEventArgs& args);
    void OnLocate(YControlPointArgs& args);
    void OnFilterButton(YControlPointArgs& args);
    void OnOk(YControlPointArgs& args);
    void OnListClick(YControlPointArgs& args);
    void OnListActivate(YControlEventArgs& args);

    YEdit* pathField = nullptr;
    YButton* locateButton = nullptr;
    YFileSelector* selector = nullptr;
    YEdit* nameField = nullptr;
    YButton* filterButton = nullptr;
    YPanel* customPanel = nullptr;
    FilterMenuOwner filterMenu{*this};
    const YFileTypeGroup* group;
    int32_t filterIndex = 0;
    // A copy of the current filter, given to the selector when there are several.
    std::unique_ptr<YFileTypeGroup> ownFilter;
    uint8_t mode;
    YButton* okButton = nullptr;
    YButton* cancelButton = nullptr;
};
