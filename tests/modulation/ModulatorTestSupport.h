#pragma once

#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"
#include "data/YStoreContext.h"
#include "modulation/YLFO.h"
#include "plugin/YAudioPlugin.h"

#include <memory>
#include <string>

// A plug-in with a chosen input configuration (0 none, 1 main, 2 main and side-chain)
// and feedback channel count, holding one modulator.
class ModulatorPlugin : public YAudioPlugin
{
public:
    explicit ModulatorPlugin(int32_t inputs = 1, int32_t feedbackChannels = 0)
        : YAudioPlugin(YPluginIdentity{nullptr, "Modulator Test", "FX"})
    {
        SetBusLayout(inputs, 1);
        CreateFeedbackTable(feedbackChannels, 0, 0);
    }
};

// A plug-in with its modulator.
struct ModulatorRig
{
    explicit ModulatorRig(int32_t inputs = 1, int32_t feedbackChannels = 0, int32_t index = 0)
        : Plugin(inputs, feedbackChannels)
    {
        auto made = std::make_unique<YLFO>(&Plugin, index);
        LFO = made.get();
        Plugin.AddModulator(std::move(made));
    }

    ModulatorPlugin Plugin;
    YLFO* LFO = nullptr;
};

inline YStoreContext Saving(YDataNode& node)
{
    return YStoreContext{YStoreContext::Saving, &node};
}

inline YStoreContext Loading(YDataNode& node)
{
    return YStoreContext{0, &node};
}

// The tree that an XML text describes.
inline std::unique_ptr<YDataNode> ParseTree(const std::string& xml)
{
    auto root = std::make_unique<YDataNode>(YString::Literal("Root"));
    YMemoryStream input;
    input.AttachBuffer(reinterpret_cast<const uint8_t*>(xml.data()), int64_t(xml.size()));
    root->LoadFromStream(input);
    return root;
}

inline std::string Attribute(const YDataNode& node, const char* key)
{
    return node.GetAttributeText(YHashedString(key), YString::Literal("<absent>")).ToUtf8();
}
