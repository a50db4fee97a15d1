// Feeds arbitrary bytes to a plug-in as a ".preset" file: a plug-in with five public
// multiparameters, two further sections and a module loads it through LoadPresetFile (an
// undo step first), then loads the current presets the file named for the other sections.
// Multiparameter values must stay in 0..1, and every preset path must lie inside the
// preset folder and hold no U+0000 (the system would cut the name short there).
#include "FuzzTempFolder.h"
#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YFileStream.h"
#include "data/YStoreContext.h"
#include "params/YMultiParameter.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YPluginPresetFiles.h"

namespace
{
// A module whose settings are one number it holds to 0..1.
struct LevelModule : YPluginUnit
{
    LevelModule() : YPluginUnit(YPluginIdentity{}) {}
    double level = 0.5;
    void OnSettingsLoaded() override {}
    void ApplyPendingEditorSize() override {}
    void Store(YStoreContext& context) override
    {
        const YHashedString key = YHashedString::Constant("Level");
        if (context.IsSaving())
            context.Node->SetAttribute(key, YVariant(level));
        else if (context.Node->HasAttribute(key))
        {
            const double x = context.Node->GetAttribute().ToDouble();
            level = x > 0 ? std::min(x, 1.0) : 0.0;
        }
    }
};

const std::string& Folder()
{
    static const std::string folder = MakeFuzzTempFolder("plugin-preset");
    return folder;
}

void CheckInside(YAudioPlugin& plugin, YDataDocument& document, const YString& id)
{
    try
    {
        const YString base = plugin.GetPresetsFolder(id, false) + YString::Literal("/");
        const YString path =
            plugin.GetPresetFilePath(document.GetCurrentPresetFolder(id), document.GetCurrentPresetName(id), id);
        const std::string bytes = path.ToUtf8();
        if (bytes.rfind(base.ToUtf8(), 0) != 0 || bytes.find('\0') != std::string::npos)
            std::abort();
    }
    catch (const YException&)
    {
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode::MaxDataSize = 4 << 20;
    static LevelModule module;
    static YAudioPlugin& plugin = []() -> YAudioPlugin&
    {
        static YAudioPlugin made(YPluginIdentity{nullptr, "Fuzz", "FX"});
        made.SetControllerCounts(6, 0, 0);
        made.Initialize();
        made.GetUndoSuspend().store(0);
        return made;
    }();

    // A fresh document every run: the current presets of one input never reach the next.
    YDataDocument& document = plugin.CreateDocument();
    document.Description.SetAttribute(YHashedString::Constant("publicmulti"), YVariant(YString::Literal("5")));
    for (const char* name : {"Bass Amp", "Cab"})
    {
        YDataNode* section = document.Description.AddSubItem(YString::Literal("presetid"));
        section->SetAttribute(YHashedString::Constant("name"), YVariant(YString::Literal(name)));
        section->SetValue(YVariant(YString::Literal("1, 3,9")));
    }
    document.Description.FindSubItem(YString::Literal("presetid"))
        ->SetAttribute(YHashedString::Constant("Modules"), YVariant(YString::Literal("level")));
    plugin.ApplyDescriptionOptions();
    plugin.LoadPresetSections([](const YString&) -> YPluginUnit* { return &module; });
    document.StoredModules.push_back(YPresetModuleRecord{YString::Literal("level"), &module, true});

    YPluginPresetFiles& files = *plugin.GetPresetFiles();
    files.DocumentsFolder = YString::FromUtf8(Folder().c_str());
    files.CommonDocumentsFolder = YString::FromUtf8((Folder() + "/common").c_str());
    const YString path = files.GetPresetFilePath(YString(), YString::Literal("Input"), YString());
    {
        YFileStream file(path, YFileStream::WriteNew);
        file.Write(data, int64_t(size));
        file.Close();
    }
    document.GetCurrentPresetName(YString()) = YString::Literal("Input");
    for (const char* id : {"", "Bass Amp", "Cab"})
    {
        CheckInside(plugin, document, YString::Literal(id));
        try
        {
            plugin.LoadPresetFile(YString::Literal(id));
        }
        catch (const YException&)
        {
        }
    }
    for (int i = 0; i < plugin.GetMultiParameterCount(); ++i)
    {
        const double value = plugin.GetMultiParameter(i)->GetValue().GetNormalized();
        if (!(value >= 0.0 && value <= 1.0))
            std::abort();
    }
    if (!(module.level >= 0.0 && module.level <= 1.0))
        std::abort();
    ::unlink(path.ToUtf8().c_str());
    return 0;
}
