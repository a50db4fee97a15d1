// Reads arbitrary bytes as pasted settings or a settings file (the "$" and base64 form, or
// any tree form) and applies them through the editor. Applying may end only normally or in
// YException; a refused text leaves the plug-in's settings exactly as they were.
#include <cstddef>
#include <cstdint>

#include "FuzzChecks.h"
#include "FuzzTempFolder.h"
#include "core/YException.h"
#include "core/YMessageHook.h"
#include "data/YDataNode.h"
#include "editor/YPluginEditor.h"
#include "params/YMultiParameter.h"
#include "plugin/YAudioPlugin.h"

namespace
{
// A plug-in with three public multiparameters.
class SettingsPlugin : public YAudioPlugin
{
public:
    SettingsPlugin() : YAudioPlugin(YPluginIdentity{nullptr, "Settings", "FX"})
    {
        SetControllerCounts(3, 0, 0);
        CreateDocument().Description.SetAttribute(YHashedString("publicmulti"), YVariant(YString("3")));
        Initialize();
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        UseFuzzDataFolders("settings-text");
        YMessageHook::SetHandler(&Silent);
        YDataNode::MaxDataSize = 16 << 20;
        return true;
    }();
    (void)ready;
    SettingsPlugin plugin;
    YPluginEditor editor(nullptr, YString("Settings"), plugin, false);
    const YString before = editor.MakeSettingsText();
    try
    {
        editor.ApplySettings(data, int64_t(size));
    }
    catch (const YException&)
    {
        Check(editor.MakeSettingsText() == before);
    }
    return 0;
}
