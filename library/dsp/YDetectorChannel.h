#pragma once

#include "core/YCopiedPointer.h"
#include "dsp/YAlignedBuffer.h"
#include "dsp/YDelayLine.h"
#include "dsp/YMovingMaximum.h"
#include "dsp/YMovingSum.h"
#include "dsp/YSideChainFilter.h"
#include "dsp/YSmallArray.h"

#include <cstdint>
#include <type_traits>
#include <limits>

// What the dynamics engine keeps per channel: meter copies, side-chain state and the
// look-ahead delay.
struct YDetectorEngineState
{
    YAlignedBuffer EnvelopeCopy;
    YAlignedBuffer GainMeter;
    YSideChainFilter::Channel SideChain;
    YAlignedBuffer Filtered;
    YDelayLine LookAhead;
    double LookAheadState = 0.0;
};

// The running state of one channel of a level detector, and the dynamics engine's state
// of the channel in a block of its own. The engine makes that block when it sizes the
// channel (off the audio thread) or first processes it; band detectors, which only turn
// levels into gains, never get one.
struct YDetectorChannel
{
    using IsTriviallyRelocatable = std::true_type; // heap buffers, relocatable filters and plain fields
    // The release marker of a reset channel: above every envelope, so that the release
    // test follows the first decay instead of answering "released" at once.
    static constexpr double UnsetReleaseMarker = std::numeric_limits<double>::infinity();

    YDetectorChannel();
    // Clears the level state and releases the windows and the engine's buffers.
    void FreeBuffers();

    // The engine's state, made when missing; null from FindEngineState while none was made.
    YDetectorEngineState& EngineState() { return engineState.Make(); }
    YDetectorEngineState* FindEngineState() const { return engineState.Get(); }

    // A band detector keeps these five in its bank (YDetectorBank) while the bank steps it.
    double HoldLevel = 0.0; // averaged and held power, before the square root
    double Envelope = 0.0;
    double AttackCoefficient = 0.0;
    double ReleaseCoefficient = 0.0;
    double ReleaseMarker = UnsetReleaseMarker; // the lowest envelope seen by the release test
    double AdaptiveRelease = 0.0; // samples
    YMovingSum Average;
    YMovingMaximum Hold;
    int8_t UpdateCounter = 0;
    // Set for a band detector whose true RMS window is its bank's (YBandAverages): its own
    // window stays empty.
    bool BankWindow = false;

private:
    YCopiedPointer<YDetectorEngineState> engineState;
};

// The channels of one detector: two inline, so mono and stereo allocate nothing.
class YDetectorChannelArray : public YInlineArray2<YDetectorChannel>
{
public:
    // Unless keepContents, frees every channel's buffers; with freeStorage the array's own
    // storage goes too. The count becomes 0.
    void Clear(bool keepContents, bool freeStorage);
};
