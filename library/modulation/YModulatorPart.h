#pragma once

#include "core/YEventSubscriber.h"
#include "dsp/YLevelSource.h"

#include <cstdint>
#include <memory>

struct YMeters;

// One display of a modulator in its meter panel and time graph: it holds the meter
// source and passes the modulator's values to it, but only while attached to the meters
// object and active (shown or processed there). The level display, the time-graph layer
// and the context menu come with the editor; until then the menu answers false.
class YModulatorPart : public YEventSubscriber
{
public:
    // The channel limit of the meters object.
    static constexpr int32_t ChannelLimit = 8;
    // Constant values are fed in pieces of this many samples.
    static constexpr int32_t PieceLength = 64;

    explicit YModulatorPart(std::unique_ptr<YLevelSource> source) : source(std::move(source)) {}

    void Attach(YMeters* meters);
    // Feeds do nothing again; nothing is deleted.
    void Forget();
    bool IsAttached() const { return meters != nullptr; }
    // The item's own enable flag in the meters object.
    void SetActive(bool on) { active = on; }

    // Audio thread: one channel's block, a constant value for count samples, or every
    // channel at once (at most ChannelLimit).
    void FeedBlock(int32_t channel, const float* samples, int32_t count);
    void FeedConstant(int32_t channel, double value, int32_t count);
    void FeedChannels(const float* const* channels, int32_t count, int32_t channelCount);

    virtual bool HandleMenuCommand(int32_t /*id*/) { return false; }

    YLevelSource& GetSource() { return *source; }

private:
    bool IsFed() const { return meters && active; }

    std::unique_ptr<YLevelSource> source;
    YMeters* meters = nullptr;
    bool active = true;
};
