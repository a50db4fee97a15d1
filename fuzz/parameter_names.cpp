// Stored parameter names come from state chunks and presets: resolving any of them
// against a host parameter table reads nothing out of range and answers a row or -1.
#include "core/YMessageHook.h"
#include "params/YNumericParameter.h"
#include "params/YParameterSetup.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YParameterNameRules.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>

namespace
{
class NamedPlugin : public YAudioPlugin
{
public:
    NamedPlugin() : YAudioPlugin(YPluginIdentity{nullptr, "Fuzz", "FX"})
    {
        for (const char* name :
             {"Gain", "Band 1 - Threshold", "Band 1 Drive", "Modulators - Mod 2 - Parameter 1 Value",
              "MultiParameters - Param 3 - Parameter 1 Value", "Param 3", "Legato - Attack", "EQ 1 - Gain",
              "MIDI controllers - 1 Enabled", "MIDI note controllers - 2 Shift", "Output level",
              "Saturator - Drive (Mix) \xE9t\xE9"})
        {
            YDoubleParameter<>& p = parameters.emplace_back(0.5, 0.0, 1.0);
            SetupNumericParameter(p, nullptr, YString(name), "", "");
            AddParameter(p, YString());
        }
        ReindexParameters();
    }

private:
    std::deque<YDoubleParameter<>> parameters;
};

int32_t Silent(const YUserMessage& message)
{
    return message.defaultAnswer;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static NamedPlugin* plugin = [] {
        YMessageHook::SetHandler(&Silent);
        return new NamedPlugin;
    }();
    // Half the inputs as UTF-8, half as raw 8-bit text.
    const char* text = reinterpret_cast<const char*>(data);
    const YString name = size > 0 && (data[0] & 1) ? YString::FromUtf8(text, int32_t(size))
                                                   : YString(text, int32_t(size));
    YString stored = name;
    const int32_t row = plugin->ResolveParameterName(name, &stored);
    if (row < -1 || row >= plugin->GetHostRowCount())
        std::abort();
    // The stored text is left alone or becomes the found row's name.
    if (!(stored == name) && (row < 0 || !(stored == plugin->GetParameterRowText(row))))
        std::abort();
    plugin->GetParameterReplacementLog().Clear();

    std::string narrow = YParameterNameRules::ToNarrow(name);
    YParameterNameRules::MoveBracketedText(narrow);
    YParameterNameRules::RenameModulator(narrow);
    YParameterNameRules::RenameMultiParameterValue(narrow);
    YParameterNameRules::ShortForm(narrow);
    YParameterNameRules::SplitWords(narrow);
    return 0;
}
