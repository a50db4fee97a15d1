#include "hosts/vst2/YVST2ProductEntry.h"

#include "core/YEntryGuard.h"
#include "hosts/vst2/YAudioPluginVSTAdapter.h"

namespace
{
constexpr VstInt32 ProductCode = ('V' << 24) | ('A' << 16) | ('R' << 8) | 'n';
} // namespace

AEffect* YVST2ProductMain(audioMasterCallback host)
{
    if (!host || host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    return RunGuarded(
        "VST Plugin main",
        [&]() -> AEffect* {
            YAudioPluginVSTAdapter* adapter = YVST2DispatchCreateInstance("VARNO", "", ProductCode, host);
            return adapter ? adapter->getAeffect() : nullptr;
        },
        static_cast<AEffect*>(nullptr));
}
