#include "editors/YPolyTunerDisplay.h"
#include "multiband/YAnalyserFeed.h"
#include "multiband/YAnalyzer.h"
#include "support/AllocationCounter.h"
#include "support/YTestThreads.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
float samples[2][8] = {};
const float* firstSignal[] = {samples[0]};
const float* secondSignal[] = {samples[1]};
const float* thirdSignal[] = {samples[0], samples[1]};

// The analysed (signal, curve) pairs: signal 1, 2 or 3 by argument.
std::vector<std::pair<int, int>> Analysed(YAnalyzer& analyzer)
{
    std::vector<std::pair<int, int>> result;
    for (int32_t i = 0; i < analyzer.GetRecordCount(); ++i)
    {
        const YAnalyzer::Record& record = analyzer.GetRecord(i);
        const int signal = record.Channels == firstSignal ? 1 : record.Channels == secondSignal ? 2 : 3;
        result.emplace_back(signal, record.Curve);
    }
    analyzer.ForgetRecorded();
    return result;
}
using Pairs = std::vector<std::pair<int, int>>;
}

TEST(YAnalyzer, SourceChoosesSignalsAndCurves)
{
    const struct
    {
        bool first, second;
        int32_t source;
        Pairs analysed;
    } cases[] = {
        {true, true, 0, {{1, -1}}},           {true, true, 3, {{1, 0}, {3, 1}}},
        {true, true, 5, {{3, 0}, {2, 1}}},    {true, false, 2, {{1, 0}, {3, 1}}},
        {true, false, 1, {{3, -1}}},          {false, true, 2, {{3, 0}, {2, 1}}},
        {false, true, 0, {{3, -1}}},          {false, false, 4, {{3, -1}}},
        {true, true, 6, {}},                  {false, false, -1, {}},
        {true, false, 1000, {}},
    };
    for (const auto& row : cases)
    {
        YAnalyzer analyzer;
        analyzer.FirstSignalAvailable = row.first;
        analyzer.SecondSignalAvailable = row.second;
        analyzer.Source = row.source;
        analyzer.FeedTap(firstSignal, secondSignal, thirdSignal, 8, 1);
        EXPECT_EQ(Analysed(analyzer), row.analysed) << row.first << row.second << " source " << row.source;
    }
}

TEST(YAnalyzer, HiddenOrFrozenAnalysersAreNotFed)
{
    const struct
    {
        bool freeze, whenHidden;
        int32_t views;
        bool fed;
    } cases[] = {{false, false, 1, true}, {true, false, 1, false}, {false, false, 0, false},
                 {true, true, 0, true}};
    for (const auto& row : cases)
    {
        YAnalyzer analyzer;
        analyzer.Freeze = row.freeze;
        analyzer.EnableWhenHidden = row.whenHidden;
        analyzer.ViewCount = row.views;
        analyzer.FeedTap(firstSignal, secondSignal, thirdSignal, 8, 1);
        EXPECT_EQ(analyzer.GetRecordCount() > 0, row.fed);
    }
    YAnalyzer busy;
    busy.GetAnalysisLock().Lock();
    OnOtherThread([&] { busy.FeedTap(firstSignal, secondSignal, thirdSignal, 8, 1); return true; });
    busy.GetAnalysisLock().Unlock();
    EXPECT_EQ(busy.GetRecordCount(), 0);
}

TEST(YPolyTunerDisplay, FeedsTheAnalysersTheSettingsEnable)
{
    const struct
    {
        bool tuner, poly, plain;
        int64_t first, second;
    } cases[] = {{true, false, false, 8, 0}, {false, true, false, 0, 8}, {true, false, true, 8, 8},
                 {false, false, true, 0, 0}};
    for (const auto& row : cases)
    {
        YPolyTunerDisplay display;
        display.Tuner.TunerEnabled = row.tuner;
        display.Tuner.PolyTunerEnabled = row.poly;
        display.PlainTuner = row.plain;
        display.FeedTap(samples[0], 8);
        EXPECT_EQ(display.TunerAnalyser.GetReceivedCount(), row.first);
        EXPECT_EQ(display.SecondAnalyser.GetReceivedCount(), row.second);
    }
    YPolyTunerDisplay busy;
    busy.Tuner.PolyTunerEnabled = true;
    busy.GetSecondLock().Lock();
    OnOtherThread([&] { busy.FeedTap(samples[0], 8); return true; });
    busy.GetSecondLock().Unlock();
    EXPECT_EQ(busy.SecondAnalyser.GetReceivedCount(), 0);
}

TEST(YAnalyserFeed, TapsFeedDisplaysWithoutAllocating)
{
    YAnalyserFeed feed;
    YAnalyzer analyzer;
    YPolyTunerDisplay tuner;
    YAnalyserFeed::Slot& slot = feed.GetSlot(15);
    slot.Analyzer = &analyzer;
    slot.Tuner = &tuner;
    slot.Channels[0] = samples[0];
    slot.ChannelCount = 1;
    slot.SampleCount = 8;
    const int64_t before = CountedAllocations();
    EXPECT_TRUE(feed.FeedGathered(2));
    EXPECT_EQ(CountedAllocations(), before);
    ASSERT_EQ(analyzer.GetRecordCount(), 1);
    EXPECT_EQ(analyzer.GetRecord(0).SampleCount, 8);
    EXPECT_EQ(tuner.TunerAnalyser.GetReceivedCount(), 8);
    EXPECT_EQ(slot.SampleCount, 0);
}
