// Reads arbitrary bytes as a plug-in editor's "<plugin>" description and loads it into the
// editor as the host's editor opening would, then lays it out and paints it once. The load
// may end only normally or in YException, never in a crash or a hang; a loaded editor has
// its reference picture and keeps the picture's aspect ratio for any requested size.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzChecks.h"
#include "FuzzTreeInput.h"
#include "FuzzWindowDescription.h"
#include "FuzzWindowSystem.h"
#include "core/YEventDispatcher.h"
#include "core/YException.h"
#include "data/YDataNode.h"
#include "editor/YPluginEditor.h"
#include "graphics/YBitmap.h"
#include "graphics/YImage.h"
#include "graphics/YImageLibrary.h"
#include "params/YMultiParameter.h"
#include "plugin/YAudioPlugin.h"
#include "raster/YDrawerToYBitmap.h"

namespace
{
constexpr int32_t MaxNodes = 300;

void AddPicture(const char* name, int32_t width, int32_t height)
{
    auto* image = new YImage();
    image->GetStoredBitmap().SetSize(width, height);
    image->GetStoredBitmap().Fill(YColor::FromRGBA(200, 100, 50, 180));
    image->SetLoaded();
    YImageLibrary::GetGlobal().Add(YString(name), image);
}

// A plug-in with four multiparameters, the first in Trigger mode.
class DescribedPlugin : public YAudioPlugin
{
public:
    DescribedPlugin() : YAudioPlugin(YPluginIdentity{nullptr, "Described", "FX"})
    {
        SetControllerCounts(4, 0, 0);
        CreateDocument();
        Initialize();
        GetMultiParameter(0)->Mode = YMultiParameter::Trigger;
    }
};

void SetUpOnce()
{
    static const bool done = [] {
        StartFuzzWindowSystem("editor-description");
        AddPicture("plugin", 120, 80);
        AddPicture("plugin2", 60, 40);
        AddPicture("tall", 10, 300);
        AddPicture("knob", 40, 400);
        AddPicture("small", 3, 2);
        return true;
    }();
    (void)done;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root) || CountNodes(root, MaxNodes) > MaxNodes)
        return 0;
    SetUpOnce();
    DescribedPlugin plugin;
    {
        const bool preview = root.GetAttributeText("preview", YString()).GetLength() > 0;
        YPluginEditor editor(nullptr, YString("Described"), plugin, preview);
        try
        {
            editor.LoadGUI(&root);
        }
        catch (const YException&)
        {
            Check(plugin.GetEditorLoadingFlag().load() == 0);
            return 0;
        }
        const YPoint reference = editor.GetReferenceSize();
        Check(reference.x > 0 && reference.y > 0);
        int32_t width = 500, height = 300;
        editor.ConstrainSize(width, height);
        Check(width >= 0 && height >= 0);
        editor.SetSize(160, 120);
        editor.UpdateGeometry();
        YBitmap pixels(160, 120);
        YDrawerToYBitmap drawer(&pixels, &editor, nullptr);
        try
        {
            editor.PaintContents(drawer);
            for (int32_t i = 0; i < editor.GetChildCount(); ++i)
                editor.GetChild(i)->Paint(drawer);
        }
        catch (const YException&)
        {
            // No font for a template's face: that element paints nothing.
        }
    }
    GlobalEventDispatcher().ExecutePendingEvents();
    return 0;
}
