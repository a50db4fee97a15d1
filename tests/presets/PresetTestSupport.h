#pragma once

#include "core/YVariant.h"
#include "data/YDataNode.h"
#include "presets/YPresetMarks.h"
#include "presets/YPresetable.h"

#include <string>
#include <vector>

// A preset target whose settings are one text, stored as the attribute "value".
struct TextTarget : YPresetable
{
    std::string Value = "initial";
    bool Accept = true;
    int Randomized = 0;
    std::vector<std::string> Loaded;   // the "value" of every tree offered
    std::vector<uint8_t> LoadedMarks;  // the root flags of every tree offered
    YDataNode LastTree;

    bool SaveAsPreset(YDataNode& preset, int32_t index, YControl* parent, bool quiet, const YString& name) override
    {
        if (!YPresetable::SaveAsPreset(preset, index, parent, quiet, name))
            return false;
        preset.SetAttribute(YHashedString::Constant("value"), YVariant(YString::FromUtf8(Value.c_str())));
        return true;
    }
    bool LoadPreset(YDataNode& tree, YControl*) override
    {
        const std::string value = tree.GetAttributeText(YHashedString::Constant("value"), YString()).ToUtf8();
        Loaded.push_back(value);
        LoadedMarks.push_back(tree.GetRoot()->GetFlags());
        LastTree.Assign(tree);
        if (Accept)
            Value = value;
        return Accept;
    }
    void Randomize() override { ++Randomized; }
};
