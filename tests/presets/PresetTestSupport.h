#pragma once

#include "data/YDataNode.h"
#include "data/YPresetMarks.h"
#include "data/YVariant.h"
#include "params/YPresetable.h"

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

#include "data/YMemoryStream.h"

// A tree read from XML text.
inline void ReadTree(YDataNode& tree, const std::string& xml)
{
    YMemoryStream stream;
    stream.AttachBuffer(xml.data(), int64_t(xml.size()));
    tree.LoadFromStream(stream);
}

// The attribute's text, or "-" when the element has none.
inline std::string AttributeOf(YDataNode& element, const char* key)
{
    const YHashedString hashed{YTextView(key)};
    return element.HasAttribute(hashed) ? element.GetAttribute().ToText().ToUtf8() : std::string("-");
}

// The "name" (presets) or "Name" (folders, shown as "[Name]") of every child, in order.
inline std::string ChildNames(YDataNode& element)
{
    std::string names;
    for (YDataNode* child = element.GetFirstSubItem(); child; child = child->GetNext())
    {
        if (child != element.GetFirstSubItem())
            names += ",";
        const bool folder = child->GetName().ToUtf8() == "Directory";
        names += folder ? "[" + AttributeOf(*child, "Name") + "]" : AttributeOf(*child, "name");
    }
    return names;
}
