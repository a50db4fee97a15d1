#pragma once

#include "FuzzChecks.h"
#include "data/YDataNode.h"
#include "presets/YPresetManager.h"

// The preset database file keeps element and attribute names in 8 bits: a name holding a
// wider character loads back as another name. Only a tree whose names all fit must load
// back equal to what was saved.
inline bool NamesFitEightBits(const YDataNode& node)
{
    const auto fits = [](const YString& name) {
        for (int32_t i = 0; i < name.GetLength(); ++i)
            if (name[i] >= 256)
                return false;
        return true;
    };
    if (!fits(node.GetName()))
        return false;
    for (auto* entry = node.GetAttributes().GetFirst(); entry; entry = entry->Next)
        if (!fits(YString(entry->Key.GetText())))
            return false;
    for (const YDataNode* child = node.GetFirstSubItem(); child; child = child->GetNext())
        if (!NamesFitEightBits(*child))
            return false;
    return true;
}

// Checks what a second manager loaded from the file the first one saved: equal to the
// first's presets when every name fits, and otherwise stable (saved again, it loads back
// to the same tree).
inline void CheckSavedPresets(YPresetManager& saver, YPresetManager& loaded, YPresetable* target,
                              const YString& path)
{
    if (NamesFitEightBits(saver.GetPresets()))
    {
        Check(loaded.GetPresets().Compare(saver.GetPresets()) == 0);
        return;
    }
    loaded.SaveXML();
    YPresetManager again;
    again.SetTarget(target, YString::Literal("fuzz"), nullptr, path);
    again.LoadXML();
    Check(again.GetPresets().Compare(loaded.GetPresets()) == 0);
}
