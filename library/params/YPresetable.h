#pragma once

#include "core/YString.h"
#include "data/YStoreContext.h"

class YControl;
class YDataNode;
class YItemContentRef;

// The operations by which a preset manager reaches its target: nearly every settings
// object of the framework (plug-ins, modules, editors, generators) can be one.
class YPresetable
{
public:
    YPresetable() = default;
    YPresetable(const YPresetable&) = delete;
    YPresetable& operator=(const YPresetable&) = delete;
    virtual ~YPresetable() = default;

    // Whether the presets menu hands a packed preset's unpacked settings to
    // GetPresetName instead of the preset element.
    virtual bool NeedsPresetSettings() { return false; }
    // The caption of a preset in lists and menus: the element's "name" ("Unnamed preset"
    // when empty), centred. False, and the content unchanged, without a "name".
    virtual bool GetPresetName(YDataNode& preset, YItemContentRef& content, YControl* parent);
    // Fills a new or emptied preset element with the settings; false when the user
    // cancelled. The base only names the preset: quietly not at all, else through the
    // name-and-information dialog (proposing "Preset <index + 1>" without a name).
    // Overrides call it first and then store their settings into the element.
    virtual bool SaveAsPreset(YDataNode& preset, int32_t index, YControl* parent, bool quiet,
                              const YString& proposedName);
    // Takes settings from a tree; true when accepted.
    virtual bool LoadPreset(YDataNode& /*settings*/, YControl* /*parent*/) { return false; }
    // Changes the object's own settings at random (after the preset randomizer).
    virtual void Randomize() {}

protected:
    // The SaveAsPreset of a settings object that stores itself: names the preset through
    // this base, then store(context) saves the settings into it; false when cancelled.
    template <typename Store>
    bool SaveStoredPreset(YDataNode& preset, int32_t index, YControl* parent, bool quiet,
                          const YString& proposedName, Store store)
    {
        if (!YPresetable::SaveAsPreset(preset, index, parent, quiet, proposedName))
            return false;
        YStoreContext context{YStoreContext::Saving, &preset};
        store(context);
        return true;
    }
};
