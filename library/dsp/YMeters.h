#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class YLevelSource;
class YLock;
class YMeterSettings;

// The measuring hub behind live displays: it owns the level sources that the audio thread
// feeds, the level displays and the time-graph layers over them, and answers before each
// feed whether a display is on screen or a layer must be computed. Set-up (channels and
// rate), reset and the periodic update run off the audio thread; the two questions only
// read flags, so a stale answer feeds or skips one block.
struct YMeters
{
    // Sources receive the fed values in pieces of at most this many samples.
    static constexpr int32_t FeedPieceLength = 64;

    YMeters();
    ~YMeters();
    YMeters(const YMeters&) = delete;
    YMeters& operator=(const YMeters&) = delete;

    // The meters own what they are given; each gets these meters as its owner.
    YLevelSource& AddSource(std::unique_ptr<YLevelSource> source);
    YMeterSettings& AddDisplay(std::unique_ptr<YMeterSettings> display);
    YMeterSettings& AddTimeGraphLayer(std::unique_ptr<YMeterSettings> layer);
    int32_t GetSourceCount() const { return int32_t(sources.size()); }

    // Configure: at most MaxChannels channels (the first shown kept within the count),
    // then the rate.
    void SetChannels(int32_t channels, double rate);
    // The time-graph step from SecondsPerPixel (at least 1 sample); from a rate of 1 on,
    // every source is set up for ChannelCount channels at the rate with its blocks sized.
    void SetSampleRate(double rate);
    // Every source back to its rest level, under Lock when one is set.
    void Reset();
    // The periodic refresh (GUI thread): while a rate is set and the meters are active,
    // enabled and visible, the displays update their views when no view shows the time
    // graph, and the layers when no view shows the meters.
    void Update();

    bool IsTimeGraphItemShown(const YMeterSettings& display) const;
    // A layer is computed while it is shown and visible.
    bool IsTimeGraphItemProcessed(const YMeterSettings& layer) const;

    // Set while an editor uses the meters; nothing is fed or updated without it.
    bool Active = false;
    bool Enabled = true;
    // Whether an editor view shows the meters, and whether that view is on screen.
    bool ViewAttached = false;
    bool ViewVisible = true;
    // false: the view shows the meter displays; true: the time graph.
    bool Mode = false;
    bool ProcessHiddenGraphs = false;
    YLock* Lock = nullptr;
    double SampleRate = 0;
    int32_t ChannelCount = 2;
    int32_t FirstChannel = 0;
    int32_t MaxChannels = 8;
    double SecondsPerPixel = 0.005;
    // Samples that make one time-graph column; at least 1 once a rate is known.
    int32_t SamplesPerPixel = 0;
    // While set, a source keeps its history in place and reports its write offset here.
    bool TimeGraphStatic = true;
    int32_t StaticWritePosition = 0;
    // Lowest level of the time graph in decibels.
    int32_t TimeGraphFloor = -40;

private:
    std::vector<std::unique_ptr<YLevelSource>> sources;
    std::vector<std::unique_ptr<YMeterSettings>> displays;
    std::vector<std::unique_ptr<YMeterSettings>> layers;
};
