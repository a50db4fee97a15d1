/*
 * Carries the target's settings through the clipboard as a data tree; both directions return false
 * at once when the manager is unconfigured or has no target.
 */
#include "presets/YPresetManager.h"

#include "core/YEntryGuard.h"
#include "data/YClipboardTrees.h"
#include "params/YPresetable.h"
#include "window/YModifierKeys.h"

bool YPresetManager::ClipboardCopy(YControl* parent)
{
    if (!IsConfigured() || !target)
        return false;
    return RunGuarded("YPresetManager::ClipboardCopy", [&]
    {
        YDataNode tree(presetType);
        target->SaveAsPreset(tree, 0, parent, true, YString());
        const bool alt = parent && (YModifierKeys::Get() & YModifierKeys::Alt);
        ClipboardCopyNode(tree, !alt);
        return true;
    }, false);
}

bool YPresetManager::ClipboardPaste(YControl* parent)
{
    if (!IsConfigured() || !target)
        return false;
    return RunGuarded("YPresetManager::ClipboardPaste", [&]
    {
        YDataNode tree;
        ClipboardPasteNode(tree);
        // A refused tree returns false before the announcement, so a pasted preset is announced
        // only after the target has taken it.
        if (!target->LoadPreset(tree, parent))
            return false;
        AnnouncePresetLoaded();
        return true;
    }, false);
}
