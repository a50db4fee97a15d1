#pragma once

#include "core/YArray.h"
#include "core/YStringArray.h"
#include "core/YString.h"
#include "gui/YControl.h"

#include <memory>

class YAudioPlugin;
class YButton;
class YListBox;
struct YControlEventArgs;
struct YControlPointArgs;

// The small window a preset display opens: the preset folders of one section (unless the
// description's "presetfolders" is 0) and its preset files, with Load, New, Replace and
// Delete. The lists are read from disk whenever they are filled; every action works in
// the selected folder and shows its failure in an error box, leaving the browser open.
class YPluginPresetBrowser : public YControl
{
public:
    YPluginPresetBrowser(YControl* owner, YAudioPlugin& plugin, const YString& id);
    ~YPluginPresetBrowser() override;

    // Opens a browser into the slot, or closes the one there when it is shown; a hidden
    // one is replaced by a fresh one. Failures go to an error box over the owner.
    static void Toggle(std::unique_ptr<YPluginPresetBrowser>& slot, YControl* owner, YAudioPlugin& plugin,
                       const YString& id);

    void FillFolderList();
    void FillPresetList();
    // The sub-folder chosen in the folder list; empty for "Root" or without folders.
    YString GetSelectedFolder() const;

    // The actions behind the lists and buttons.
    void OnFolderChanged();
    void OnNewFolder();
    void OnLoad();
    void OnNewPreset();
    void OnReplace();
    void OnDelete();

    const YString& GetPresetId() const { return presetId; }
    const YString& GetPresetFolder() const { return presetFolder; }
    bool UsesFolders() const { return useFolders; }
    YListBox* GetFolderList() const { return folderList; }
    YListBox* GetPresetList() const { return presetList; }
    const YStringArray& GetFolderNames() const { return folderNames; }
    const YStringArray& GetPresetFileNames() const { return presetFileNames; }
    // The buttons under the preset list, in order.
    const YArray<YButton*>& GetPresetButtons() const { return presetButtons; }

private:
    // The preset file of the list's selected item; false when there is none (an empty
    // list, or a selection outside the names read last).
    bool GetSelectedPresetName(YString& name) const;
    // Runs the step; a failure is shown in an error box over the browser.
    template <typename Step>
    void Guarded(Step step);
    YButton* AddButton(YControl* parent, const char* caption, void (YPluginPresetBrowser::*action)());
    void OnButton(YControlPointArgs& args);
    void OnListEvent(YControlEventArgs& args);

    YAudioPlugin& plugin;
    YString presetId;
    YString presetFolder;
    bool useFolders = false;
    YListBox* folderList = nullptr;
    YListBox* presetList = nullptr;
    YStringArray folderNames;
    YStringArray presetFileNames;
    YArray<YButton*> presetButtons;
    YArray<YButton*> allButtons;
    YArray<void (YPluginPresetBrowser::*)()> buttonActions;
};
