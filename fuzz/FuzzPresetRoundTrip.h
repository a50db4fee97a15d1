#pragma once

#include "FuzzChecks.h"
#include "data/YDataNode.h"
#include "presets/YPresetManager.h"

// The preset database file keeps element and attribute names in 8 bits, and its texts
// in UTF-8: a name holding a wider character loads back as another name, and a text
// holding an unpaired surrogate (which lenient UTF-8 input decodes to) loads back with
// U+FFFD in its place. Only a tree whose names all fit and whose texts are all whole
// must load back equal to what was saved.
inline bool SavesAsItIs(const YDataNode& node)
{
    const auto fits = [](const YString& name) {
        for (int32_t i = 0; i < name.GetLength(); ++i)
            if (name[i] >= 256)
                return false;
        return true;
    };
    const auto whole = [](const YVariant& value) {
        if (value.GetType() != YVariant::Text)
            return true;
        const YString text = value.ToText();
        for (int32_t i = 0; i < text.GetLength(); ++i)
        {
            const char16_t unit = text[i];
            if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.GetLength() && text[i + 1] >= 0xDC00 &&
                text[i + 1] <= 0xDFFF)
                ++i;
            else if (unit >= 0xD800 && unit <= 0xDFFF)
                return false;
        }
        return true;
    };
    if (!fits(node.GetName()) || !whole(node.GetValue()))
        return false;
    for (auto* entry = node.GetAttributes().GetFirst(); entry; entry = entry->Next)
        if (!fits(YString(entry->Key.GetText())) || !whole(entry->Value))
            return false;
    for (const YDataNode* child = node.GetFirstSubItem(); child; child = child->GetNext())
        if (!SavesAsItIs(*child))
            return false;
    return true;
}

// Checks what a second manager loaded from the file the first one saved: equal to the
// first's presets when they save as they are, and otherwise stable (saved again, it loads back
// to the same tree).
inline void CheckSavedPresets(YPresetManager& saver, YPresetManager& loaded, YPresetable* target,
                              const YString& path)
{
    if (SavesAsItIs(saver.GetPresets()))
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
