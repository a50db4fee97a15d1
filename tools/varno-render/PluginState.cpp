/*
 * Reads and changes a plug-in's settings through its state chunk. Setting the oversampling factor
 * is a round trip: the state is parsed into a tree, one attribute of its root is replaced, and the
 * whole tree goes back, so the other settings travel along. Files are handed over as a state too.
 * Nothing is kept here between calls, so a state file loaded after the factor was set can replace
 * it.
 */
#include "PluginState.h"

#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YBoundedStream.h"
#include "data/YMemoryStream.h"
#include "data/YStreamUtilities.h"
#include "data/YVariant.h"
#include "plugin/YPluginPresetFiles.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr const char* OversamplingKey = "Oversampling";
constexpr int32_t MaxExponent = 3;

std::unique_ptr<YDataNode> ReadState(IComponent& component)
{
    vst3host::MemoryStream state;
    if (component.getState(&state) != kResultOk)
        throw std::runtime_error("the plug-in gave no state");
    YMemoryStream stream;
    // The state is declared before the stream, so the attached bytes outlive their reader.
    stream.AttachBuffer(state.Data.data(), int64_t(state.Data.size()));
    auto tree = std::make_unique<YDataNode>();
    tree->LoadFromStream(stream);
    return tree;
}

void WriteState(IComponent& component, const YDataNode& tree)
{
    YMemoryStream stream;
    tree.WriteYBX(stream, true);
    vst3host::MemoryStream state;
    state.Data.assign(stream.GetData(), stream.GetData() + stream.GetSize());
    if (component.setState(&state) != kResultOk)
        throw std::runtime_error("the plug-in refused its own state");
}

int32_t Exponent(int32_t factor)
{
    // The state holds the exponent, not the factor: 4 gives 2, as 1 << 2 is 4, while 0, 3 or 16
    // match nothing and throw.
    for (int32_t exponent = 0; exponent <= MaxExponent; ++exponent)
        if (factor == 1 << exponent)
            return exponent;
    throw std::runtime_error("--oversampling takes 1, 2, 4 or 8, not " + std::to_string(factor));
}
} // namespace

int32_t GetOversampling(IComponent& component)
{
    const YString stored = ReadState(component)->GetAttributeText(YHashedString(OversamplingKey), YString::Literal("0"));
    // A missing attribute or text without a number counts as 0, which is 1x; a stored 7 is clamped
    // to 3, which is 8x.
    return 1 << std::clamp(std::atoi(stored.ToUtf8().c_str()), 0, MaxExponent);
}

void SetOversampling(IComponent& component, int32_t factor)
{
    // Converted first, so that a bad factor throws before the plug-in's state is touched.
    const int32_t exponent = Exponent(factor);
    std::unique_ptr<YDataNode> tree = ReadState(component);
    tree->SetAttribute(YHashedString(OversamplingKey), YVariant(exponent));
    WriteState(component, *tree);
    // An accepted state does not prove that the factor was taken, so it is read back.
    const int32_t taken = GetOversampling(component);
    if (taken != factor)
        throw std::runtime_error("the plug-in runs " + std::to_string(taken) + "x oversampling, not " +
                                 std::to_string(factor) + "x");
}

void LoadStateFile(IComponent& component, const std::string& path)
{
    const std::string expected = path + " is not a VARNO preset file (*.preset), settings file (Ctrl-click on COPY) "
                                        "or state chunk";
    const YString file = YString::FromUtf8(path.c_str());
    YMemoryStream bytes;
    YDataNode tree;
    try
    {
        {
            YBoundedStream stream(file, YPluginPresetFiles::FileBounds.bytes, "settings file");
            CopyStream(stream, bytes, INT64_MAX);
        }
        // Parsing only checks the file; the plug-in gets the bytes as read, not the tree written
        // anew.
        YMemoryStream reading;
        reading.AttachBuffer(bytes.GetData(), bytes.GetSize());
        tree.LoadFromStream(reading, YPluginPresetFiles::FileBounds);
    }
    catch (const YException& error)
    {
        throw std::runtime_error(expected + ": " + error.GetMessage().ToUtf8());
    }
    const YString& root = tree.GetName();
    // The plug-in's current state supplies the root name that a state chunk must have.
    if (!(root == "preset") && !(root == "settings") && !(root == ReadState(component)->GetName()))
        throw std::runtime_error(expected + ": it holds \"" + root.ToUtf8() + "\"");
    vst3host::MemoryStream state;
    state.Data.assign(bytes.GetData(), bytes.GetData() + bytes.GetSize());
    if (component.setState(&state) != kResultOk)
        throw std::runtime_error("the plug-in refused the settings in " + path);
}
