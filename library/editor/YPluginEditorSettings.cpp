// Settings files: the plug-in's current settings as one line of text ("$" and the base64
// of the compressed YBX tree), written to and read from a file the user chooses.
#include "editor/YPluginEditor.h"

#include "core/YException.h"
#include "data/YBoundedStream.h"
#include "data/YDataNode.h"
#include "data/YFileStream.h"
#include "data/YFileTypeGroup.h"
#include "data/YMemoryStream.h"
#include "data/YStreamUtilities.h"
#include "dialogs/YFileDialogs.h"
#include "plugin/YAudioPlugin.h"

namespace
{
const YFileTypeGroup& SettingsFiles()
{
    static const YFileTypeGroup group(YString("Settings files"), YString("settings"));
    return group;
}

YString ChooseSettingsFile(YControl& editor, bool save)
{
    return ChooseFileWithDialog(&editor, save, YString(save ? "Save settings" : "Load settings"),
                                YString("SaveSettings"), &SettingsFiles(), YString());
}
} // namespace

void YPluginEditor::SaveSettingsFile()
{
    const YString path = ChooseSettingsFile(*this, true);
    if (path.IsEmpty())
        return;
    YFileStream file(path, YFileStream::WriteNew);
    file.WriteLine(MakeSettingsText());
    file.Close();
}

void YPluginEditor::LoadSettingsFile()
{
    const YString path = ChooseSettingsFile(*this, false);
    if (path.IsEmpty())
        return;
    YMemoryStream bytes;
    {
        YBoundedStream file(path, MaxSettingsSize, "settings file");
        CopyStream(file, bytes, INT64_MAX);
    }
    ApplySettings(bytes.GetData(), bytes.GetSize());
}

YString YPluginEditor::MakeSettingsText()
{
    YDataNode node(YString("settings"));
    GetPlugin().StorePresetNode(node, YString());
    return node.SaveToText();
}

void YPluginEditor::ApplySettings(const void* data, int64_t size)
{
    if (size > MaxSettingsSize)
        throw YException(YString(), YString("The settings are too large."), 0);
    // The whole tree is read first: data that does not parse leaves the plug-in as it was.
    YMemoryStream stream;
    stream.AttachBuffer(data, size);
    YDataNode node(YString("settings"));
    node.LoadFromStream(stream, YPluginPresetFiles::FileBounds);
    GetPlugin().ApplyPresetNode(node, YString());
}
