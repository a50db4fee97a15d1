/*
 * Checks which displays receive the samples handed over while audio is processed, and how many
 * arrive. An analyser is offered three signals at once and sends one or two of them to its two
 * feeds, depending on its source setting and on which signals are available. The tuner display
 * passes one signal to its tuner, its poly analyser, both or neither. The last test drives both
 * displays through a slot of the plug-in's feed. The tests read fill counts, so each starts from
 * new displays and feeds them once.
 */
#include "editors/YCustomTuner.h"
#include "multiband/analyser/YAnalyzer.h"
#include "plugin/YAnalyserFeed.h"
#include "support/AllocationCounter.h"
#include "support/YTestThreads.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Silence is enough for the tuner and slot tests, which check how many samples arrived and not
// their values.
float samples[2][8] = {};
// The three signals of a tap, told apart by their constant values 1, 2 and 3.
float firstValues[8] = {1, 1, 1, 1, 1, 1, 1, 1};
float secondValues[8] = {2, 2, 2, 2, 2, 2, 2, 2};
float thirdValues[8] = {3, 3, 3, 3, 3, 3, 3, 3};
const float* firstSignal[] = {firstValues};
const float* secondSignal[] = {secondValues};
const float* thirdSignal[] = {thirdValues};

// A small analyser, set up at 48 kHz (no decimation, so pushed samples reach the feeds'
// frames unchanged) and shown in one editor.
void PrepareShown(YAnalyzer& analyzer)
{
    analyzer.Settings.FFTSizePow = 8;
    analyzer.Setup(48000.0, true);
    analyzer.SetAttachedEditorCount(1);
}

// The (signal, feed) pairs analysed: each feed that received samples, with the signal
// (1, 2 or 3) its frame holds.
std::vector<std::pair<int, int>> Analysed(YAnalyzer& analyzer)
{
    std::vector<std::pair<int, int>> result;
    for (int32_t feed = 0; feed < 2; ++feed)
    {
        // The analyser is new and fed once, so Frame[0] is the first sample pushed. A feed given
        // thirdSignal holds 3 there and yields the pair {3, feed}. A fill of 0 means nothing was
        // pushed, so the frame is not read.
        const YAnalyzerFeed::Level& level = analyzer.GetFeed(feed).Levels[0];
        if (level.Fill > 0)
            result.emplace_back(int(level.Frame[0]), feed);
    }
    return result;
}
using Pairs = std::vector<std::pair<int, int>>;
}

// The single curve and the first curve of a pair go to feed 0, the pair's second to feed 1.
TEST(YAnalyzer, SourceChoosesSignalsAndCurves)
{
    // A chosen signal that is not available is replaced by the third. Source 2 asks for signals 1
    // and 2: without the second it gives {1, 0}, {3, 1}, without the first {3, 0}, {2, 1}. Sources
    // outside the known range, here -1, 6 and 1000, feed nothing.
    const struct
    {
        bool first, second;
        int32_t source;
        Pairs analysed;
    } cases[] = {
        {true, true, 0, {{1, 0}}},            {true, true, 3, {{1, 0}, {3, 1}}},
        {true, true, 5, {{3, 0}, {2, 1}}},    {true, false, 2, {{1, 0}, {3, 1}}},
        {true, false, 1, {{3, 0}}},           {false, true, 2, {{3, 0}, {2, 1}}},
        {false, true, 0, {{3, 0}}},           {false, false, 4, {{3, 0}}},
        {true, true, 6, {}},                  {false, false, -1, {}},
        {true, false, 1000, {}},
    };
    for (const auto& row : cases)
    {
        YAnalyzer analyzer;
        PrepareShown(analyzer);
        analyzer.SetFirstSignalAvailable(row.first);
        analyzer.SetSecondSignalAvailable(row.second);
        analyzer.Settings.Source = row.source;
        // Each signal array holds a single channel pointer, so the channel count passed last must
        // stay 1.
        analyzer.FeedTap(firstSignal, secondSignal, thirdSignal, 8, 1);
        EXPECT_EQ(Analysed(analyzer), row.analysed) << row.first << row.second << " source " << row.source;
    }
}

TEST(YAnalyzer, HiddenOrFrozenAnalysersAreNotFed)
{
    // Freezing stops the feed even with an editor attached, and so does having no editor.
    // EnableWhenHidden overrides both, as the last row shows: frozen, no views, still fed.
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
        PrepareShown(analyzer);
        analyzer.Settings.Freeze = row.freeze;
        analyzer.Settings.EnableWhenHidden = row.whenHidden;
        analyzer.SetAttachedEditorCount(row.views);
        analyzer.FeedTap(firstSignal, secondSignal, thirdSignal, 8, 1);
        EXPECT_EQ(!Analysed(analyzer).empty(), row.fed);
    }
    YAnalyzer busy;
    PrepareShown(busy);
    // The lock is held here while another thread feeds. The feed is expected to drop its samples
    // when it cannot get the lock, so both fills stay 0 after the unlock.
    busy.GetAnalysisLock().Lock();
    OnOtherThread([&] { busy.FeedTap(firstSignal, secondSignal, thirdSignal, 8, 1); return true; });
    busy.GetAnalysisLock().Unlock();
    EXPECT_TRUE(Analysed(busy).empty());
}

TEST(YCustomTuner, FeedsTheAnalysersTheSettingsEnable)
{
    // PlainTuner keeps samples from the poly analyser even when that is enabled (fourth row: 8 and
    // 0), but it does not switch the tuner on by itself (last row: 0 and 0).
    const struct
    {
        bool tuner, poly, plain;
        int32_t first, second;
    } cases[] = {{true, false, false, 8, 0}, {false, true, false, 0, 8}, {true, false, true, 8, 0},
                 {true, true, true, 8, 0},   {false, false, true, 0, 0}};
    for (const auto& row : cases)
    {
        YCustomTuner display;
        display.Prepare(48000.0, nullptr);
        display.Settings.TunerEnabled = row.tuner;
        display.Settings.PolyTunerEnabled = row.poly;
        display.PlainTuner = row.plain;
        display.Feed(samples[0], 8);
        EXPECT_EQ(display.Tuner.GetFill(), row.first);
        EXPECT_EQ(display.PolyAnalyzer.GetFill(), row.second);
    }
    YCustomTuner busy;
    busy.Prepare(48000.0, nullptr);
    busy.Settings.PolyTunerEnabled = true;
    // Tuner and poly analyser have separate locks. Both are held, so a feed that tried one and
    // ignored the other would show up as a fill of 8.
    busy.GetPolyLock().Lock();
    busy.Tuner.GetLock().Lock();
    OnOtherThread([&] { busy.Feed(samples[0], 8); return true; });
    busy.Tuner.GetLock().Unlock();
    busy.GetPolyLock().Unlock();
    EXPECT_EQ(busy.PolyAnalyzer.GetFill(), 0);
    EXPECT_EQ(busy.Tuner.GetFill(), 0);
}

TEST(YAnalyserFeed, TapsFeedDisplaysWithoutAllocating)
{
    YAnalyserFeed feed;
    YAnalyzer analyzer;
    PrepareShown(analyzer);
    YCustomTuner tuner;
    tuner.Prepare(48000.0, nullptr);
    YAnalyserFeed::Slot& slot = feed.GetSlot(15);
    slot.Analyzer = &analyzer;
    slot.Tuner = &tuner;
    slot.Channels[0] = samples[0];
    slot.ChannelCount = 1;
    slot.SampleCount = 8;
    // Counted after the set-up, so that memory reserved by Prepare and Setup does not count
    // against the feed itself.
    const int64_t before = CountedAllocations();
    EXPECT_TRUE(feed.FeedGathered(2));
    EXPECT_EQ(CountedAllocations(), before);
    EXPECT_EQ(analyzer.GetFeed(0).Levels[0].Fill, 8);
    EXPECT_EQ(tuner.Tuner.GetFill(), 8);
    EXPECT_EQ(tuner.PolyAnalyzer.GetFill(), 8);
    // Feeding empties the slot, so the same 8 samples are not handed on a second time.
    EXPECT_EQ(slot.SampleCount, 0);
}
