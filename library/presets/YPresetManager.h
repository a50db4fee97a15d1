#pragma once

#include "core/YEvent.h"
#include "core/YEventSubscriber.h"
#include "core/YString.h"
#include "data/YDataNode.h"
#include "graphics/YItemContent.h"
#include "params/YPanelPresets.h"
#include "presets/YPresetBarButton.h"
#include "presets/YPresetFileStamp.h"
#include "window/YControlEventArgs.h"

#include <cstdint>
#include <memory>
#include <vector>

class YControl;
class YControlInterface;
class YPresetManager;
class YPresetable;

// The argument of the manager's own events: the manager that raised it.
struct YPresetManagerEventArgs : YEventArgs
{
    YPresetManager* Manager = nullptr;
};

// The presets of one settings object (the target) and one preset type, kept in one
// preset folder file ("<type>.presets" in the user's data folder, or an explicit path).
// The manager caches the file's tree and reads it again only when the file's size or
// last-write time changed; it loads and steps through presets, creates and replaces
// them, copies settings through the clipboard and mixes random settings from the stored
// presets. It reaches its target only through the YPresetable operations and takes no
// lock: GUI thread only.
class YPresetManager : public YEventSubscriber, public YPanelPresets
{
public:
    YPresetManager();
    ~YPresetManager() override;

    // Sets target and context (the control laid out again after a load); a type or path
    // other than the current ones (compared without regard to case) also empties the
    // cache. The current preset stays.
    void SetTarget(YPresetable* target, const YString& presetType, YControlInterface* context,
                   const YString& presetFilePath);
    // Every preset operation does nothing (false, 0) until a type or a path is set.
    bool IsConfigured() const { return !presetType.IsEmpty() || !presetFilePath.IsEmpty(); }
    const YString& GetPresetType() const { return presetType; }
    YPresetable* GetTarget() const { return target; }

    // --- The folder file ---
    // The file name part of the explicit path, else "<type>.presets".
    YString GetPresetFileName() const;
    // The explicit path, else the file in the user's (or, global, the installed) data folder.
    YString GetPresetFilePath(bool global) const;
    YString GetLegacyFileName() const;
    // Empty with an explicit path.
    YString GetLegacyFilePath() const;
    // The most a preset folder file (or a preset file to import) may hold: the bytes of
    // its tree after decompression, and its presets. A larger one is refused with a
    // message that says so, and its presets stay in the file. Its tree is held to what
    // that many presets need (packed, each is an element of a few attributes), with room
    // for folders and for presets stored unpacked.
    static constexpr int64_t MaxFileSize = int64_t(64) << 20;
    static constexpr int32_t MaxPresetCount = 100000;
    static constexpr YDataNodeBounds FileBounds{
        .bytes = MaxFileSize, .elements = 2 * MaxPresetCount, .attributes = 8 * MaxPresetCount, .depth = 64};
    // Loads such a file within these bounds.
    static void LoadPresetFile(YDataNode& tree, const YString& path);

    // Makes the cached tree current: nothing while the file's stamp is unchanged; else
    // the file, or when it does not exist the legacy file, then the installed file.
    void LoadXML();
    // Loads the file unconditionally (no fallback).
    void ReloadXML();
    // Packs the presets and writes the tree to the file it came from. A file that exists
    // but could not be read is first copied aside ("<file>.unreadable"), so its presets
    // are never lost to the save.
    void SaveXML();
    void RememberFileStamp();
    // Whether the last read found the file but could not read it (its presets are not in
    // the cache; the file is kept and saved aside before the next save).
    bool IsFileUnread() const { return loadedFileUnread; }
    // The cached tree (root "<type>presets", carrying the preset mark).
    YDataNode& GetPresets() { return presets; }

    // --- Loading and stepping ---
    // Hands a preset (unpacked when compressed) to the target under the preset mark; true
    // when the target took it.
    bool ApplyPreset(YDataNode& preset, YControl* parent);
    // Steps delta presets from the current one, wrapping at both ends; false without presets.
    bool LoadRelativePreset(YControl* parent, int32_t delta);
    // Loads a preset drawn at random (not the current one, within ten draws).
    bool LoadRandomPreset(YControl* parent);
    // The n-th preset directly below the root; throws "Preset hasn't been found.".
    YDataNode& FindPresetByIndex(int32_t n);
    // The n-th root preset's settings, unpacked with its shared attributes.
    void LoadPresetByIndex(int32_t n, YDataNode& out);

    // --- Creating and replacing ---
    // A preset of the current settings named name; with nameHasFolders the name's "/"
    // parts before the last name folders (made when missing).
    void CreatePreset(YControl* parent, const YString& name, bool nameHasFolders, bool save);
    // A preset whose name and information the user enters (the target's SaveAsPreset).
    void CreatePresetWithDialog(YControl* parent, const YString& proposedName);
    // Stores the current settings into the current preset; throws "No preset is selected.".
    bool ReplaceCurrentPreset(YControl* parent);

    // --- Clipboard ---
    // The settings as one tree named after the type: "$" text, or XML while Alt is held.
    bool ClipboardCopy(YControl* parent);
    // Offers the clipboard's tree to the target (without the preset mark).
    bool ClipboardPaste(YControl* parent);

    // --- Randomizer ---
    // Mixes stored presets (from the "Randomizer" or "Randomizer Multi" folder when there
    // is one) into new settings for the target; the number of presets drawn from (its
    // square for "Randomizer Multi") when the target took them, else 0.
    int32_t GenerateRandomSettings() override;

    // --- Preset bar hooks ---
    // The captions of the first limit presets directly below the root.
    void CollectPresetNames(YControl* parent, std::vector<YItemContentRef>& contents, int32_t limit);
    // Shows the current preset's name (or "Presets") on the bar's Presets button and
    // enables every bar button while the manager is configured (disables them when not);
    // nothing without a Presets button or while the bar shows no name.
    void UpdatePresetNameButton() override;
    // The text the Presets button shows.
    const YString& GetNameButtonCaption() const { return nameCaption; }
    YPresetNameButton* GetNameButton() const { return nameButton; }
    void SetNameButton(YPresetNameButton* button) { nameButton = button; }
    const std::vector<YPresetBarButton*>& GetBarButtons() const { return barButtons; }
    void AddBarButton(YPresetBarButton* button) { barButtons.push_back(button); }
    // A button that goes away leaves the list.
    void RemoveBarButton(const YPresetBarButton* button);
    // The handler of the Presets button's destruction: every bar button forgets the
    // manager, and the manager forgets the bar.
    void ForgetPresetBar(YControlEventArgs& argument);
    bool ShowPresetName = true;

    // --- The preset management window ---
    // Opens the window for the editor control, or closes it when it shows; the layer of
    // the tool windows installs what does it (nothing without one).
    using WindowOpener = void (*)(YPresetManager& manager, YControl* editor, bool modeless);
    // Returns the opener installed before.
    static WindowOpener SetWindowOpener(WindowOpener opener);
    void OpenPresetWindow(YControl* editor, bool modeless);
    // The window the manager owns (shown or not); none before the first opening.
    YControlInterface* GetPresetWindow() const { return presetWindow.get(); }
    // Takes the window over; the one held before is deleted.
    void SetPresetWindow(std::unique_ptr<YControlInterface> window);
    void DeletePresetWindow();
    // The window is being destroyed by someone else (its module): forgotten, not deleted.
    void ForgetPresetWindow(const YControlInterface* window);

    // After the target took settings (a preset, pasted or random settings); Control = the context.
    YEvent<YControlEventArgs> OnPresetLoaded;
    // At the end of every randomizer run.
    YEvent<YPresetManagerEventArgs> OnRandomized;
    // After a random stored preset was loaded.
    YEvent<YPresetManagerEventArgs> OnRandomPresetLoaded;

private:
    // Loads path into the cached tree: packs it and writes it back when anything was packed.
    void LoadFile(const YString& path);
    // Applies the preset the chooser picks (its index among the stored presets, folders'
    // included) and makes it current; false when not configured or no preset is stored.
    template <class Chooser>
    bool LoadListedPreset(YControl* parent, Chooser&& choose);
    // The current preset's key and name from a stepped-to preset.
    void SetCurrent(YDataNode& preset, const std::vector<YDataNode*>& list);
    void AnnouncePresetLoaded();
    // Loads randomized settings into the target, marked as the randomizer's while it
    // runs; a load that throws counts as accepted.
    bool LoadRandomSettings(YDataNode& settings);
    // After randomizing: no current preset, the target's own randomisation when allowed,
    // and the events.
    void FinishRandomizing(bool postProcessing, bool accepted);
    // The context as the parent of the target's calls.
    YControl* GetContextControl() const;
    void AnnounceManagerEvent(YEvent<YPresetManagerEventArgs>& event);

    YString presetType;
    YString presetFilePath;
    YPresetable* target = nullptr;
    YControlInterface* context = nullptr;
    YPresetNameButton* nameButton = nullptr;
    std::vector<YPresetBarButton*> barButtons;
    YDataNode presets;
    YString loadedPath;
    YPresetFileStamp loadedStamp;
    // The file at loadedPath exists but could not be read: saves copy it aside first.
    bool loadedFileUnread = false;
    YString nameCaption;
    std::unique_ptr<YControlInterface> presetWindow;
};
