#pragma once

#include "data/YEnvelope.h"
#include "data/YEnvelopeSegments.h"
#include "dsp/YDetectorSettings.h"
#include "simd/YDetectorLaws.h"

#include <cstdint>

class YDetectorBank;
struct YDetectorChannel;

// Turns squared audio into an amplitude envelope: averaging (peak, exponential RMS or true
// windowed RMS), a decaying or true window hold, then attack and release by the chosen
// shapes, with a release time that may follow the programme. Holds what follows from the
// settings and is shared by all channels; each channel keeps its state in a
// YDetectorChannel. Setup runs between blocks, never during one.
class YLevelDetector
{
public:
    // The next release coefficient of a channel, given the current one and the envelope.
    using ReleaseTimeFunction = double (*)(const double* parameters, YDetectorChannel& channel, double coefficient,
                                           double envelope);

    YLevelDetector();
    YLevelDetector(const YLevelDetector&) = delete;
    YLevelDetector& operator=(const YLevelDetector&) = delete;

    // Flattens both custom curves at 1.0 over their x range.
    void ClearEnvelopes();
    void Setup(const YDetectorSettings& settings);
    // Clears a channel's level, windows and coefficients (instant attack until ApplyTo).
    void Reset(YDetectorChannel& channel);
    // In place: squared samples in, envelope out.
    void ProcessBlock(YDetectorChannel& channel, float* values, int32_t n);
    // One squared sample in, the envelope out.
    double ProcessSample(YDetectorChannel& channel, double x);
    // One squared sample for each of count bands of a bank (as ProcessSample, band by
    // band), their envelopes out; the logarithms and exponentials of the logarithmic
    // laws run as vectors (within 4.5e-16 relative of the math library's). The bands'
    // levels, envelopes and coefficients are the bank's, and so are the true RMS
    // windows (set up for this detector and count bands), which advance by one sample.
    // channels: the bands' records, for the rest of their state.
    void ProcessSamples(YDetectorChannel* channels, YDetectorBank& bank, const double* x, double* envelopes,
                        int32_t count);

    YEnvelope& GetAttackCurve() { return attackCurve; }
    YEnvelope& GetReleaseCurve() { return releaseCurve; }
    const YEnvelope& GetAttackCurve() const { return attackCurve; }
    const YEnvelope& GetReleaseCurve() const { return releaseCurve; }
    double GetSampleRate() const { return sampleRate; }
    double GetAttackCoefficient() const { return attackCoefficient; }
    double GetManualReleaseCoefficient() const { return manualReleaseCoefficient; }
    double GetAveragingLength() const { return averagingLength; }
    bool IsAveragingOn() const { return !averagingOff; }
    bool IsTrueRMS() const { return trueRMS; }
    bool IsTrueHold() const { return trueHold; }
    int32_t GetHoldLength() const { return holdLength; }
    int32_t GetReleaseTimeMode() const { return releaseTimeMode; }

private:
    friend struct YDetectorShapes;

    // Averaging and decaying hold of one block of power values.
    void Average(YDetectorChannel& channel, float* values, int32_t n);
    // ProcessBlock's whole work for the linear laws with a manual release time and no hold:
    // averaging, root and envelope in one pass.
    void ProcessLinear(YDetectorChannel& channel, float* values, int32_t n);
    void ApplyTrueHold(YDetectorChannel& channel, float* values, int32_t n);
    double CustomCurveAt(bool attack, double d);
    // The averaged power of one squared sample after the decaying hold, kept in the channel.
    double HeldPower(YDetectorChannel& channel, double x);
    // HeldPower without a true RMS window (averaging off or exponential): the new held
    // power from the last one.
    double HeldAverage(double held, double x) const;
    // A true RMS window's mean after the decaying hold of the last held power.
    double HeldMean(double held, double mean) const;
    // The averaged, held amplitude of one squared sample (ProcessSample's first half).
    double LevelOf(YDetectorChannel& channel, double x);
    // ProcessBlock's limit of a shape step's result v: the floor when it is active, else
    // the limit at 1 when set.
    double Limited(double v) const;
    // Limited on n values in place.
    void LimitAll(double* v, int32_t n) const;
    // The shape step's result v limited, the release coefficient advanced (the channel's
    // release state with it) and the floor applied: the new envelope.
    double FinishStep(YDetectorChannel& channel, double& releaseCoefficient, double v);

    double sampleRate = 0.0;
    bool trueRMS = true;
    bool averagingOff = false;
    double averagingLength = 0.0;
    double averagingGain = 0.0;
    double averagingFeedback = 0.0;
    bool trueHold = true;
    bool limitLevel = false;
    double holdCoefficient = 0.0;
    int32_t holdLength = 0;
    double attackCoefficient = 0.0;
    double levelFloor = 0.0;
    int32_t releaseTimeMode = YReleaseManual;
    double manualReleaseCoefficient = 0.0;
    YEnvelope attackCurve;
    YEnvelope releaseCurve;
    YEnvelopeSegments attackSegments;
    YEnvelopeSegments releaseSegments;
    // k0, k1, base, release, threshold, rate (their meaning depends on the mode).
    double releaseParameters[6] = {};
    ReleaseTimeFunction releaseTime = nullptr;
    // YDetectorShape of each; the logarithmic shapes work on ln(level + 1e-15).
    int32_t attackShape = YShapeFast;
    int32_t releaseShape = YShapeFast;
    YDetectorLaw attackLaw = YDetectorLaw::Linear;
    YDetectorLaw releaseLaw = YDetectorLaw::Steady;
    bool attackLogarithmic = false;
    bool releaseLogarithmic = false;
};
