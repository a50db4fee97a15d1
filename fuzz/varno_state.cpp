// Loads arbitrary bytes as VARNO's state chunk into the product's own store (the keys
// "Bypass", "Oversampling", "AB", "EditorSize2", the preset memory and the A/B snapshots).
// The loaded values must stay in their ranges, and the state saved after the load must
// load back to an equal tree.
#include <cstdlib>

#include "FuzzChecks.h"
#include "CustomPlugin.h"
#include "FuzzTreeInput.h"
#include "data/YStoreContext.h"
#include "core/YMessageHook.h"

namespace
{
CustomPlugin& Plugin()
{
    static CustomPlugin* plugin = [] {
        auto* made = new CustomPlugin(YPluginCreationRecord{nullptr, YString::Literal("VARNO"), YString()});
        made->SetHostSampleRate(48000);
        made->SetHostMaxBlockSize(512);
        made->SetTotalChannelCount(2);
        made->Initialize();
        return made;
    }();
    return *plugin;
}

void SaveState(YDataNode& tree)
{
    YStoreContext saving{YStoreContext::Saving, &tree};
    Plugin().Store(saving);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YMessageHook::SetHandler(&Silent);
    YDataNode tree;
    if (!LoadFuzzTree(data, size, tree))
        return 0;
    CustomPlugin& plugin = Plugin();
    YStoreContext loading{0, &tree};
    plugin.Store(loading);

    const YDataDocument& document = *plugin.GetDocument();
    Check(document.OversamplingSelection.Value >= 0 && document.OversamplingSelection.Value <= 3);
    Check(plugin.GetStoredEditorWidth() <= CustomPlugin::MaxEditorSize);
    Check(plugin.GetStoredEditorHeight() <= CustomPlugin::MaxEditorSize);
    Check(document.ABValues[0].size() == 5 && document.ABValues[1].size() == 5);

    YDataNode saved;
    SaveState(saved);
    YStoreContext reload{0, &saved};
    plugin.Store(reload);
    YDataNode again;
    SaveState(again);
    Check(saved.Compare(again) == 0);
    return 0;
}
