#pragma once

#include "core/YString.h"
#include "data/YDataNodeBounds.h"

#include <cstdint>
#include <functional>

class YControl;
class YDataDocument;
class YDataNode;
class YMultiParameterOwner;
struct YStoreContext;

// A plug-in's own presets: one XML file per preset ("<name>.preset", root "preset") in
// the preset folder of its section, below the documents folder, the company and the
// product ("Documents/Tollerwick/VARNO", sections other than 0 in "@<ID>"). Every folder,
// name and ID that comes from stored state or a preset joins below the section's folder
// only: a path that would leave it is refused.
class YPluginPresetFiles
{
public:
    // A preset file, like a settings file the editor loads, holds one plug-in's settings:
    // its multiparameters and modules, some thousands of values at most.
    static constexpr YDataNodeBounds FileBounds{
        .bytes = int64_t(16) << 20, .elements = 65536, .attributes = 262144, .depth = 64};

    YPluginPresetFiles(YDataDocument& document, YMultiParameterOwner& plugin, const YString& pluginName);

    // The documents folders (user and common); empty: the system's.
    YString DocumentsFolder;
    YString CommonDocumentsFolder;
    // What a loaded preset file's tree goes through; ApplyPresetNode when not set. The
    // plug-in puts its own here (undo step, locking, the host's notification).
    std::function<void(YDataNode& tree, const YString& id)> ApplyLoadedTree;
    // The owner of the error box that reports installed presets that could not be copied.
    YControl* ErrorOwner = nullptr;

    // The section's preset folder, created when missing; the user's folder starts as a
    // copy of the common one (a failure there is shown in an error box and skipped).
    YString GetPresetsFolder(const YString& id, bool common);
    YString GetPresetFilePath(const YString& folder, const YString& name, const YString& id);

    // The section's multiparameters (attributes "1", "2", ...) and modules into node; in
    // section 0 also "Presets" with every other section's current folder and name.
    void StorePresetNode(YDataNode& node, const YString& id);
    // The section's modules, then its multiparameters, from node (into the active slot).
    void ApplyPresetNode(YDataNode& node, const YString& id);
    // Writes the preset file, then makes it the section's current preset.
    void SavePresetFile(const YString& folder, const YString& name, const YString& id);
    // Loads the section's current preset. A file that cannot be read or holds no tree
    // throws before anything is applied.
    void LoadPresetFile(const YString& id);
    // Loads the preset of the folder and name, which then becomes the section's current one.
    void LoadPresetFile(const YString& folder, const YString& name, const YString& id);
    // Loads the previous (-1) or next (+1) preset file of the section, wrapping around.
    void StepPreset(int32_t step, const YString& id);

    // Every stored module's settings in the subitem of its name, in both directions; a
    // preset tree leaves out the modules that presets do not carry.
    void StoreModules(YStoreContext& context);

    // Preset files in the section's folder first, then those in sub-folders, each in
    // natural order.
    static int32_t ComparePresetPaths(const YString& a, const YString& b);

private:
    YString GetProductFolder(bool common) const;

    YDataDocument& document;
    YMultiParameterOwner& plugin;
    YString pluginName;
};
