#pragma once

#include "core/YString.h"
#include "params/YPresetable.h"

#include <cstdint>
#include <vector>

class YDataNode;
struct YStoreContext;


// Which channels of a surround set-up take part, each channel's linear gain, and the
// ambisonics order. Stored with the global settings while the channel mode is a surround
// one, or as a preset of its own.
class YSurroundSettings : public YPresetable
{
public:
    static constexpr int32_t MaxChannels = 64;
    static constexpr int32_t CustomOrderIndex = 7;
    static constexpr int32_t DefaultCustomChannels = 10;

    // Sizes both lists; new channels are enabled at gain 1.0.
    void Resize(int32_t channelCount);
    int32_t GetChannelCount() const { return int32_t(enabled.size()); }

    bool IsChannelEnabled(int32_t channel) const { return enabled[size_t(channel)] != 0; }
    void SetChannelEnabled(int32_t channel, bool on) { enabled[size_t(channel)] = on ? 1 : 0; }
    double GetVolume(int32_t channel) const { return volumes[size_t(channel)]; }
    void SetVolume(int32_t channel, double volume) { volumes[size_t(channel)] = volume; }
    int32_t GetAmbisonicsOrder() const { return ambisonicsOrder; }
    void SetAmbisonicsOrder(int32_t index);
    int32_t GetCustomChannels() const { return customChannels; }
    void SetCustomChannels(int32_t count);
    // Orders 1 to 7 give (order + 1)^2 channels; the custom index gives the custom count.
    int32_t GetAmbisonicsChannelCount() const;

    // Saves or loads "SurroundChannelsEnable", "AmbisonicsOrder", "AmbisonicsCustomChannels"
    // and the element "SurroundVolume". Loaded numbers are brought into range: the order
    // index to 0..7, the custom count to 1..64, a volume that is not finite to 1.0.
    void Store(YStoreContext& context);
    void LoadFromPreset(YDataNode& node);

    // Each value of the list as attribute prefix + (first + i), written when it differs
    // from the default by 1e-10 or more. Loading also accepts the older form, a subitem of
    // that name with a "value" attribute.
    static void StoreDoubleList(YStoreContext& context, std::vector<double>& list, const YString& prefix,
                                int32_t first, double defaultValue);

private:
    std::vector<uint8_t> enabled;
    std::vector<double> volumes;
    int32_t ambisonicsOrder = 0;
    int32_t customChannels = DefaultCustomChannels;
};
