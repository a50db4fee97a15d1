// The plug-in the bundle wraps until the product's own class exists: a gain row, a
// stepped row, MIDI in and out (notes are echoed) and a fixed latency. Its editor shows
// a spectrum analyser and a tuner of its output (analysis tap 1).

#include "data/YMemoryStream.h"
#include "editor/YPluginEditor.h"
#include "editor/YPluginEditorHooks.h"
#include "graphics/YImage.h"
#include "graphics/YImageLibrary.h"
#include "gui/YWindowsModule.h"
#include "modular/YPluginCreation.h"
#include "params/YNumericParameter.h"
#include "params/YParameterKinds.h"
#include "params/YParameterSetup.h"
#include "plugin/YAudioPlugin.h"
#include "styles/YTexturedStyle.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

namespace
{
// The editor: a plain background of 1000 x 500 with the analyser and the tuner of tap 1.
constexpr const char* EditorBackground = "VARNOTestBackground";
constexpr const char* EditorDescription =
    "<plugin Background=\"VARNOTestBackground\">"
    "<control type=\"analyzer\" source=\"1\" pos=\"20,20\" size=\"600,460\"/>"
    "<control type=\"tuner\" source=\"1\" pos=\"640,20\" size=\"340,460\"/>"
    "</plugin>";

void AddEditorBackground()
{
    static std::once_flag added;
    std::call_once(added, [] {
        auto* image = new YImage();
        image->GetStoredBitmap().SetSize(1000, 500);
        image->GetStoredBitmap().Fill(YColor::FromRGBA(40, 44, 52));
        image->SetLoaded();
        YImageLibrary::GetGlobal().Add(YString(EditorBackground), image);
    });
}

class VARNOTestPlugin : public YAudioPlugin
{
public:
    static constexpr int32_t Latency = 32;

    VARNOTestPlugin() : YAudioPlugin(YPluginIdentity{nullptr, "VARNO", "FX"}), gain(0.0, -24.0, 24.0), steps(0, 0, 3)
    {
        SetChannelLimits(1, 8);
        SetParameterOption(2 | 4, true); // MIDI buses in and out
        SetMIDIInput(true);
        SetupNumericParameter(gain, this, "Gain", "Gain", "");
        SetupIntParameter(steps, this, "Steps", "Steps", "", 0);
        SetControllerCounts(0, 0, 0);
        YMemoryStream stream;
        stream.AttachBuffer(EditorDescription, int64_t(std::strlen(EditorDescription)));
        CreateDocument().Description.LoadFromStream(stream);
    }

    void ProcessBasicPlugin(float** inputs, float** outputs, int32_t n) override
    {
        // The processing value: it follows the block's automation points slice by slice.
        const float factor = float(std::pow(10.0, gain.GetProcessing() / 20.0));
        for (int32_t c = 0; c < GetProcessingChannelCount(); ++c)
            for (int32_t i = 0; i < n; ++i)
                outputs[c][i] = inputs ? inputs[c][i] * factor : 0.0f;
        GatherAnalysis(0, outputs, GetProcessingChannelCount(), n);
    }
    int32_t PrepareEditorStyle() override { return 1; }
    YWindowInterface* CreateEditorWindow(YControl* parent, const YString& text) override
    {
        AddEditorBackground();
        auto editor = std::make_unique<YPluginEditor>(parent, text, *this, false);
        editor->LoadGUI(nullptr);
        return editor.release();
    }
    int32_t GetLatency() override { return Latency; }
    void ProcessNote(const YMIDINote& event) override
    {
        const uint8_t bytes[4] = {uint8_t((event.Kind == YMIDINote::On ? 0x90 : 0x80) + event.Channel), event.Key,
                                  uint8_t(std::lrint(event.Velocity * 127.0)), 0};
        SendMIDIOutput(event.Offset, bytes);
    }

private:
    YDecibelParameter gain;
    YIntParameter steps;
};

YAudioPlugin* CreateTestPlugin(const YPluginCreationRecord& record)
{
    auto* plugin = new VARNOTestPlugin;
    plugin->SetModule(record.Module);
    return plugin;
}

// The editor's GUI module, whose windows take the built-in textured style.
YModule* CreateGUIModule(const YString&)
{
    YTexturedStyle::InstallStyleFactory();
    return new YWindowsModule;
}

const bool registered = [] {
    RegisterPluginEditorHooks();
    RegisterPluginCreator(CreateTestPlugin);
    SetModuleFactory(&CreateGUIModule);
    return true;
}();
} // namespace
