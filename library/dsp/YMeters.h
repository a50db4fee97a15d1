#pragma once

#include "core/YString.h"
#include "dsp/YAlignedBuffer.h"

#include <cstdint>
#include <memory>
#include <vector>

class YLevelSource;
class YLock;

// A level display or a time-graph layer as the meters know it until an editor draws it:
// its name, the source it shows, its own flags and what the last update read.
struct YMeterItem
{
    explicit YMeterItem(const YString& name, YLevelSource* source = nullptr) : Name(name), Source(source) {}

    YString Name;
    YLevelSource* Source;
    bool Shown = true;     // the item's own enable flag
    bool Processed = true; // layers: the curve is computed
    // Displays: the level and the maximum since the last reset, at the last update.
    double Level = 0;
    double Maximum = 0;
    // Layers: the source's history at the last update and its write position.
    YAlignedBuffer History;
    int32_t WritePosition = 0;
};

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
    YMeterItem& AddDisplay(std::unique_ptr<YMeterItem> display);
    YMeterItem& AddTimeGraphLayer(std::unique_ptr<YMeterItem> layer);
    int32_t GetSourceCount() const { return int32_t(sources.size()); }

    // Configure: at most MaxChannels channels (the first shown kept within the count),
    // then the rate.
    void SetChannels(int32_t channels, double rate);
    // The time-graph step from SecondsPerPixel (at least 1 sample); from a rate of 1 on,
    // every source is set up for ChannelCount channels at the rate with its blocks sized.
    void SetSampleRate(double rate);
    // Every source back to its rest level, under Lock when one is set.
    void Reset();
    // The periodic refresh: while a rate is set and the meters are active, enabled and
    // visible, displays read their sources' level and maximum when no view shows the time
    // graph, and layers their sources' history when no view shows the meters.
    void Update();

    bool IsTimeGraphItemShown(const YMeterItem& display) const;
    bool IsTimeGraphItemProcessed(const YMeterItem& layer) const;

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
    std::vector<std::unique_ptr<YMeterItem>> displays;
    std::vector<std::unique_ptr<YMeterItem>> layers;
};
