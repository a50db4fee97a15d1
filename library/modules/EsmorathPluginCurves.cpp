/*
 * Turns the four editable curves (EQ, threshold, attack, release) into one number per band for the
 * detectors to use. Decibel curves become linear factors and weights, while time curves become
 * smoothing coefficients copied into each detector bank. Methods ending in Held expect the caller
 * to hold the plug-in lock already; their namesakes take it first. Control also runs backwards: a
 * flat time curve can set its parameter, and a capture of detector levels can replace the
 * threshold curve.
 */
#include "modules/EsmorathPlugin.h"

#include "core/YException.h"
#include "core/YScopedLock.h"
#include "dialogs/YStandardDialogs.h"

#include <algorithm>
#include <iterator>
#include <cmath>

namespace
{
// ln(10)/20, so exp(dB * this) equals 10^(dB/20): -20 dB gives 0.1.
constexpr double NeperPerDecibel = 0.11512925464970228;

// Per-step decay of a one-pole smoother whose time constant is given in steps: 10 steps give
// exp(-0.1), about 0.905. A zero time returns 0, which avoids the division and means no smoothing.
double Coefficient(double samples)
{
    return std::fabs(samples) < 1e-10 ? 0.0 : std::exp(-1.0 / samples);
}

// A parameter set from the module's own code: value, processing value and the
// notifications that schedule the next ApplyParameterChanges.
void SetParameterValue(YNumericParameter& parameter, double value)
{
    const YValueParameter& range = parameter.GetValue();
    const double normalized = range.ValueToNormalized(std::clamp(value, range.GetMin(), range.GetMax()));
    parameter.SetNormalized(normalized);
    parameter.NotifyChanged(normalized);
    parameter.SetChanged(true, false, true);
}
}

// Makes a curve follow its parameter. A flat or nearly empty curve is rebuilt flat at x; a shaped
// one is shifted by the change since last, so it keeps its shape. While last is NotSet there is no
// change to measure, so a shaped curve stays put and only last is recorded.
bool EsmorathPlugin::MoveCurveToValue(double x, double& last, YEnvelope& curve)
{
    if (std::fabs(x - last) < 1e-10)
        return false;
    const int32_t count = curve.GetPointCount();
    if (count < 2 || (count == 2 && std::fabs(curve.GetPoint(0).Y - curve.GetPoint(1).Y) < 1e-10))
    {
        curve.DeletePoints();
        curve.AdvanceChangeCounter();
        curve.ResetTwoPoints(x, x);
    }
    else
        curve.Offset(0.0, last == NotSet ? 0.0 : x - last, false);
    last = x;
    return true;
}

void EsmorathPlugin::SampleCurve(YEnvelope& curve, float* out)
{
    curveSegments.Build(curve, true, true);
    // Dividing by BandCount - 1 puts the first sample on MinX and the last on MaxX.
    curveSegments.EvalRamp(out, curve.MinX, (curve.MaxX - curve.MinX) / (BandCount - 1), BandCount);
}

void EsmorathPlugin::SampleCurves()
{
    YScopedLock lock(PluginLock());
    SampleCurvesHeld();
}

void EsmorathPlugin::SampleCurvesHeld()
{
    SampleCurve(EqCurve, eqFactors);
    for (float& e : eqFactors)
        e = float(std::exp(e * NeperPerDecibel));
    SampleCurve(ThresholdCurve, thresholdWeights);
    // A huge LastThreshold marks one not yet set; 0 dB then serves as the reference.
    const double t0 = LastThreshold < 8.5e307 ? LastThreshold : 0.0;
    for (int32_t i = 0; i < BandCount; ++i)
    {
        // Scales a band so that its own threshold lands on the common one: with t0 at -20 and the
        // curve at -40 dB, w is 10. The display weight undoes w but leaves out the EQ factor,
        // which affects detection only.
        const double w = std::exp((t0 - thresholdWeights[i]) * NeperPerDecibel);
        displayWeights[i] = float(1.0 / w);
        thresholdWeights[i] = float(w * eqFactors[i]);
    }
}

void EsmorathPlugin::ApplyTimeCurves()
{
    YScopedLock lock(PluginLock());
    ApplyTimeCurvesHeld();
}

void EsmorathPlugin::ApplyTimeCurvesHeld()
{
    ApplyTimeCurve(AttackCurve, Attack, true);
    ApplyTimeCurve(ReleaseCurve, Release, false);
}

void EsmorathPlugin::ApplyTimeCurve(const YEnvelope& curve, const YNumericParameter& parameter, bool attack)
{
    // Detectors step once per spectral frame, so times are counted in frames, not audio samples.
    const double rate = frameRate;
    const YValueParameter& range = parameter.GetValue();
    const double min = range.GetMin(), max = range.GetMax();
    float* coefficients = sampleScratch;
    if (curve.IsConstant())
        std::fill(coefficients, coefficients + BandCount, float(Coefficient(rate * parameter.GetProcessing())));
    else
    {
        std::fill(coefficients, coefficients + BandCount, YBandBufferArray::Unset);
        SampleCurve(const_cast<YEnvelope&>(curve), coefficients);
        for (int32_t i = 0; i < BandCount; ++i)
        {
            const double y = coefficients[i];
            // The fourth power gives short times more of the curve's height: y = 0.5 lies 1/16 of
            // the way from min to max. LinkTimeCurve uses the same law and must stay in step with
            // it.
            const double time = std::clamp(min + (max - min) * y * y * y * y, min, max);
            coefficients[i] = float(Coefficient(rate * time));
        }
    }
    for (YDetectorBank& bank : detectorBanks)
    {
        double* c = attack ? bank.AttackCoefficients() : bank.ReleaseCoefficients();
        const int32_t bands = std::min(bank.GetCount(), BandCount);
        for (int32_t i = 0; i < bands; ++i)
            c[i] = coefficients[i];
    }
}

void EsmorathPlugin::LinkTimeCurve(YEnvelope& curve, YNumericParameter& parameter, double& last)
{
    // Only a flat curve can be expressed as a single parameter value; an empty one has no point to
    // read.
    if (curve.GetPointCount() == 0 || !curve.IsConstant())
        return;
    const YValueParameter& range = parameter.GetValue();
    const double y = std::clamp(curve.GetPoint(0).Y, 0.0, 1.0);
    SetParameterValue(parameter, range.GetMin() + (range.GetMax() - range.GetMin()) * y * y * y * y);
    // The curve already stands at the parameter's new place: the next
    // ApplyParameterChanges must not move it by the change once more.
    last = y;
}

void EsmorathPlugin::LinkAttackCurve()
{
    LinkTimeCurve(AttackCurve, Attack, LastAttack);
}

void EsmorathPlugin::LinkReleaseCurve()
{
    LinkTimeCurve(ReleaseCurve, Release, LastRelease);
}

// Works as a toggle: the first call clears the sums and starts counting, ProcessFrame then adds
// the first curve's detector levels each frame, and the next call averages them into a threshold
// curve. While Capture is on, a call always restarts the count.
void EsmorathPlugin::CaptureThreshold()
{
    int32_t frames = 0;
    {
        YScopedLock lock(PluginLock());
        if (captureCount < 0 || Capture.IsOn())
        {
            std::fill(std::begin(captureAccumulator), std::end(captureAccumulator), 0.0f);
            captureCount = 0;
            return;
        }
        frames = captureCount;
        for (float& sum : captureAccumulator)
            sum *= float(1.0 / frames);
        // A negative count stops ProcessFrame adding, so the averages stay unchanged after the
        // lock is released.
        captureCount = -1;
    }
    if (frames <= 1)
    {
        if (IsEditorOpen())
            ShowInformationBox(nullptr, YItemContentRef::MakeText(YString::Literal(NoCaptureMessage)), YString());
        return;
    }
    try
    {
        YScopedLock lock(PluginLock());
        ThresholdCurve.DeletePoints();
        ThresholdCurve.AdvanceChangeCounter();
        ThresholdCurve.ReservePoints(BandCount);
        const double step = (ThresholdCurve.MaxX - ThresholdCurve.MinX) / (BandCount - 1);
        for (int32_t i = 0; i < BandCount; ++i)
        {
            // A silent band gives minus infinity and lands at the floor.
            double level = std::min(20.0 * std::log10(double(captureAccumulator[i])), 0.0);
            // Written as a negated comparison so that NaN also falls to the floor.
            if (!(level > -80.0))
                level = -80.0;
            // Same spacing as SampleCurve, so point i falls on band i.
            ThresholdCurve.AddPoint(YEnvelope::Point(ThresholdCurve.MinX + i * step, level, 0.0));
        }
        ThresholdCurve.DrawingMode = true;
        ThresholdCurve.AdvanceChangeCounter();
        SetParameterValue(Processors[0].Threshold, CaptureThresholdValue);
        // Must precede the sampling below, which takes LastThreshold as its reference level.
        LastThreshold = -50.0;
        SampleCurvesHeld();
    }
    catch (const YException& exception)
    {
        ShowErrorBox(nullptr, YItemContentRef::MakeText(exception.GetMessage()), YString());
        return;
    }
    ShowEqualizerGraph = ShowAttackGraph = ShowReleaseGraph = false;
    ShowThresholdGraph = true;
    // Stored last with release order, so a reader that acquires it also sees the graph flags set
    // above.
    pendingRefresh.store(true, std::memory_order_release);
}
