#pragma once

#include "core/YString.h"
#include "dsp/YAlignedBuffer.h"
#include "dsp/YSmallArray.h"
#include "dsp/YSmoothingFilter.h"

#include <cstdint>

class YMenuInterface;
class YMeters;
struct YStoreContext;

// What a level display or time graph reads of a signal: the block level, a held peak, the
// maximum since the last reset and a history ring with one mapped level per period of the
// owner's time graph. Fed in blocks by the processing code; the concrete sources add
// their mappings and peak ballistics.
class YLevelSource
{
public:
    explicit YLevelSource(YMeters* owner) : owner(owner) {}
    virtual ~YLevelSource() = default;
    YLevelSource(const YLevelSource&) = delete;
    YLevelSource& operator=(const YLevelSource&) = delete;

    virtual void Setup(int32_t channels, double rate);
    // Off the audio thread after Setup: room for fed blocks of up to length samples and
    // for one period of the owner, so that feeding allocates nothing.
    void PrepareBlocks(int32_t length);
    void SetOwner(YMeters* meters) { owner = meters; }
    virtual void Reset();
    virtual void ClearHistory();
    virtual void SetWritePosition(int32_t position);
    // Takes one channel's block (null: the floor); the last channel processes the block.
    virtual void SetInput(int32_t channel, const float* samples, int32_t count);
    // Analyses a block (null inputs or channels: the floor), pushing one history value
    // per completed period of the owner.
    virtual void ProcessBlock(const float* const* inputs, int32_t count, int32_t channels);
    virtual YString GetValueText(double value, bool withUnit) const;
    virtual void SetHistoryLength(int32_t length);
    virtual double MapLevel(double value) const { return value; }
    virtual double MapHistoryValue(double value) const { return value; }
    virtual double GetLevel() const;
    virtual double GetPeak() const { return main.HeldPeak; }
    virtual double GetDisplayPeak() const { return GetPeak(); }
    virtual double GetMaximum() const { return main.Maximum; }
    // Copies the ring into out; returns the write index, or 0 while the owner's graph is
    // static (the index then goes to the owner).
    virtual int32_t CopyHistory(YAlignedBuffer& out) const;
    virtual double GetChannelLevel(int32_t) const { return -1.0; }
    virtual double GetChannelPeak(int32_t) const { return -1.0; }
    virtual double GetChannelDisplayPeak(int32_t channel) const { return GetChannelPeak(channel); }
    virtual double GetChannelMaximum(int32_t) const { return -1.0; }
    // Sources with a second history copy it as CopyHistory copies the first; others
    // leave out empty and answer 0.
    virtual int32_t CopySecondHistory(YAlignedBuffer& out) const;
    virtual double SetLevel(double value, int32_t count);
    // Settings of the source's own that its display stores and offers in its menu. The
    // menu answer false keeps the display's own items out.
    virtual bool HasSettings() const { return false; }
    virtual void Store(YStoreContext&) {}
    virtual bool AddMenuItems(YMenuInterface&) { return true; }
    virtual void AnalyseBlock(const float* const*, int32_t, int32_t) {}
    virtual void PushHistory();

    int32_t GetChannelCount() const { return channelCount; }
    double GetSampleRate() const { return sampleRate; }
    const YSmoothingFilter& GetMain() const { return main; }

    int32_t DisplayChannelLimit = 2;
    float Floor = 0.0f;

protected:
    // Copies the statistics' ring into out; the write index, or 0 while the owner's graph
    // is static (the index then goes to the owner).
    int32_t CopyRing(const YSmoothingFilter& statistics, YAlignedBuffer& out) const;
    // Whether the owner's time graph stands still (its rings keep their slots).
    bool IsGraphStatic() const;

    YMeters* owner;
    int32_t channelCount = 0;
    double sampleRate = 0.0;
    YSmoothingFilter main;

private:
    int32_t OwnerPeriod() const;

    YSmallArray2<const float*> inputPointers;
    YAlignedBlockArray inputBuffers;
    YSmallArray2<float*> periodPointers;
    YAlignedBlockArray periodBuffers;
    int32_t fill = 0;
    int32_t ownerPeriod = 0;
};

// A level source that also keeps one level record per channel.
class YChannelLevelSource : public YLevelSource
{
public:
    using YLevelSource::YLevelSource;

    void Setup(int32_t channels, double rate) override;
    void Reset() override;
    void ClearHistory() override;
    void SetWritePosition(int32_t position) override;
    double GetPeak() const override;
    double GetChannelLevel(int32_t channel) const override;
    double GetChannelPeak(int32_t channel) const override { return channelRecords[channel].HeldPeak; }
    double GetChannelMaximum(int32_t channel) const override { return channelRecords[channel].Maximum; }
    // Per channel the block peak becomes the channel level; the loudest sets the level.
    void AnalyseBlock(const float* const* inputs, int32_t count, int32_t channels) override;
    // The largest magnitude of the samples; the floor without samples, 0 for no count.
    virtual double GetChannelBlockPeak(int32_t channel, const float* samples, int32_t count);
    virtual double SetChannelLevel(int32_t channel, double value, int32_t count);

protected:
    YInlineArray2<YSmoothingFilter> channelRecords;
};
