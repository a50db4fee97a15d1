#pragma once

#include "core/YStringArray.h"
#include "data/YDataNode.h"

#include <cstdint>
#include <functional>
#include <vector>

class YMultiParameterOwner;
class YPluginUnit;

// A module whose settings a preset or the plug-in's settings carry under Name.
struct YPresetModuleRecord
{
    YString Name;
    YPluginUnit* Plugin = nullptr; // not owned
    bool InPresets = true;
};

// A switch value an editor button binds to; Changed tells the editor to repaint.
struct YSwitchValue
{
    bool Value = false;
    bool Changed = false;
    void Set(bool on)
    {
        Value = on;
        Changed = true;
    }
};

// The plug-in's parsed description (Description, the root of the plugin element) with
// the state of the plug-in's own presets: the preset sections, the current preset of
// each section per comparison slot, the slots A and B, and the oversampling selection.
// Section 0 (the empty ID) is the whole plug-in and exists from construction.
class YDataDocument
{
public:
    YDataDocument();

    YDataNode Description;
    // The active GUI variant of the editor.
    int32_t GUIIndex = 0;

    // --- Preset sections ---
    YStringArray PresetIDs;
    // Per section from 1: 0-based multiparameter indexes, and the modules.
    std::vector<std::vector<int32_t>> SectionMultiParameters;
    std::vector<std::vector<YPresetModuleRecord>> SectionModules;
    std::vector<YPresetModuleRecord> StoredModules;
    // Per slot (A, B) and section: the current preset's folder and name.
    YStringArray PresetFolders[2];
    YStringArray PresetNames[2];

    // Appends a section: empty folders, "INIT" as the current name in both slots.
    void AddPresetSection(const YString& id);
    // The section's index (case and accents ignored); throws "Unknown preset ID.".
    int32_t FindPresetID(const YString& id) const;
    // The same, or -1 for an unknown section.
    int32_t IndexOfPresetID(const YString& id) const;
    // The active slot's current name of the section.
    YString& GetCurrentPresetName(const YString& id);
    YString& GetCurrentPresetFolder(const YString& id);

    // Description attributes: "publicmulti" (0 when absent), "presetfolders" (on when
    // absent) and "presetfoldersshow".
    int32_t GetPublicMultiParameterCount() const;
    bool UsesPresetFolders() const;
    int32_t ShowsPresetFolder() const;
    // Adds a section per "presetid" element: its value lists multiparameter numbers from
    // 1, "Modules" module ids found through lookup (which throws for an unknown id).
    // Numbers outside 1.."publicmulti" are dropped.
    using ModuleLookup = std::function<YPluginUnit*(const YString& id)>;
    void LoadPresetSections(const ModuleLookup& lookup);

    // --- Description options ---
    // Sizes the slots to "publicmulti" zeros and sets the oversampling selection's range
    // from "maxoversampling" (0 .. integer part of its base-2 logarithm; 0..3 when
    // absent, 0..0 below 2). Answers the "resizable" flag (absent or non-zero: true).
    bool ApplyDescriptionOptions();
    // The oversampling factor is 2 to the power of Selection.
    struct IntValue
    {
        int32_t Minimum = 0;
        int32_t Maximum = 0;
        int32_t Value = 0;
    } OversamplingSelection;

    // --- Comparison slots A and B ---
    int8_t ABIndex = 0;
    bool ABOtherFilled = false;
    std::vector<double> ABValues[2];
    YSwitchValue ASwitch;
    YSwitchValue BSwitch;

    // The public multiparameters' values into the active slot (and, the first time, into
    // the other slot as well).
    void CaptureABSlot(YMultiParameterOwner& plugin);
    // The active slot's values back to the storable public multiparameters.
    void ApplyABSlot(YMultiParameterOwner& plugin, bool notify);
    void SyncABSwitches();
    // The click of "a" and of "b": both switch to the other slot.
    void ToggleAB(YMultiParameterOwner& plugin);
    // "copyab": the active slot's values, names and folders into the other slot.
    void CopyABSlot(YMultiParameterOwner& plugin);
    // A stored "AB" value: anything but 1 selects slot A.
    void SetABIndexFromStore(int32_t stored) { ABIndex = stored == 1 ? 1 : 0; }

private:
    int32_t AttributeInt(const char* key, int32_t absent) const;
};
