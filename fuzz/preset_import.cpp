// Feeds arbitrary bytes to the preset folder import as a ".ypresets" file: the tree is
// imported into a folder of a preset database with Add, with Replace and with
// categories (as Import all does), then the database is saved. Nothing may crash or
// hang, and the saved file must load back equal in a second manager (see CheckSavedPresets).
#include "FuzzPresetRoundTrip.h"
#include "FuzzTempFolder.h"
#include <string>
#include <unistd.h>

#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YFileStream.h"
#include "data/YMemoryStream.h"
#include "presets/YPresetImport.h"
#include "presets/YPresetManager.h"
#include "presets/YPresetMerge.h"

namespace
{
const std::string& Folder()
{
    static const std::string folder = MakeFuzzTempFolder("import");
    return folder;
}

const char* const Database = R"(<fuzzpresets><preset name="Root preset" v="1"/>
    <Directory Name="Pads"><preset name="Warm" info="soft" v="2"/><Directory Name="Deep"/></Directory>
    <Directory Name="Target"><preset name="Old"/></Directory></fuzzpresets>)";

YDataNode* Child(YDataNode& parent, int32_t index)
{
    YDataNode* child = parent.GetFirstSubItem();
    for (int32_t i = 0; child && i < index; ++i)
        child = child->GetNext();
    return child;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode::MaxDataSize = 4 << 20;
    const YString path = YString::FromUtf8((Folder() + "/fuzz.presets").c_str());
    {
        YFileStream file(path, YFileStream::WriteNew);
        file.Write(Database, int64_t(std::char_traits<char>::length(Database)));
        file.Close();
    }
    YPresetManager manager;
    manager.SetTarget(nullptr, YString::Literal("fuzz"), nullptr, path);
    try
    {
        manager.LoadXML();
        YDataNode imported;
        YMemoryStream input;
        input.AttachBuffer(data, int64_t(size));
        imported.LoadFromStream(input);
        YDataNode& presets = manager.GetPresets();
        // Add into "Pads", Replace into "Target", then categorised into the root. A failed
        // merge keeps what it took over; the save below must still load back equal.
        for (const YPresetImportChoice choice : {YPresetImportChoice::Add, YPresetImportChoice::Replace})
            try
            {
                YDataNode copy;
                copy.Assign(imported);
                ImportPresetTree(*Child(presets, int32_t(choice)), copy, choice, YString::Literal("Author: fuzz\n"));
            }
            catch (const YException&)
            {
            }
        try
        {
            MergePresetTree(presets, imported, -1, YPresetMergeMode::Add, true, false);
        }
        catch (const YException&)
        {
        }
        manager.SaveXML();
        YPresetManager other;
        other.SetTarget(nullptr, YString::Literal("fuzz"), nullptr, path);
        other.LoadXML();
        CheckSavedPresets(manager, other, nullptr, path);
    }
    catch (const YException&)
    {
    }
    ::unlink((Folder() + "/fuzz.presets").c_str());
    ::unlink((Folder() + "/fuzz.presets.unreadable").c_str());
    return 0;
}
