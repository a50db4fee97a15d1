#include "dsp/YDynamicsEngine.h"

#include "data/YStoreValues.h"
#include "dsp/YDetectorBank.h"
#include "dsp/YDetectorChannel.h"
#include "dsp/YScratchArray.h"
#include "platform/YVector.h"
#include "simd/YChannelKernels.h"
#include "simd/YDoubleKernels.h"
#include "simd/YFloatKernels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The marker follows the envelope: a channel whose envelope moved since the last test (a
// tail falling, or a new attack after an earlier release) is still running.
bool IsSettled(double envelope, double& marker)
{
    if (std::abs(envelope - marker) > 1e-8)
    {
        marker = envelope;
        if (envelope >= 1e-5)
            return false;
    }
    return true;
}

constexpr double LevelOffset = 1e-15;
constexpr double LogLimit = 690.0;

bool IsFullyLinked(double link)
{
    return std::abs(link - 1.0) < 1e-10;
}

double LinearGain(YEnvelopeSegments& curve, double x)
{
    return curve.ValueAt(x) / x;
}

double RootGain(YEnvelopeSegments& curve, double x)
{
    const double y = curve.ValueAt(std::sqrt(x));
    return y * y / x;
}

double LogGain(YEnvelopeSegments& curve, double x)
{
    return x <= 1e-10 ? 1.0 : std::exp(curve.ValueAt(std::log(x))) / x;
}

// Moves the curve's points into the engine's domain: square roots, or natural logarithms
// over a range of +-690.
void ConvertCurve(YEnvelope& curve, int32_t domain)
{
    if (domain != 1 && domain != 2)
        return;
    for (int32_t i = 0; i < curve.GetPointCount(); ++i)
    {
        YEnvelope::Point& p = curve.GetPoint(i);
        if (domain == 2)
        {
            p.X = std::log(std::max(p.X, 1e-30));
            p.Y = std::log(std::max(p.Y, 1e-30));
        }
        else
        {
            p.X = std::sqrt(std::max(p.X, 0.0));
            p.Y = std::sqrt(std::max(p.Y, 0.0));
        }
    }
    if (domain == 2)
    {
        curve.MinX = curve.MinY = -LogLimit;
        curve.MaxX = curve.MaxY = LogLimit;
        curve.ClampPoints();
    }
}

// The x (in the curve's domain) up to which a converted curve is the identity: its points
// from the first on lie on y = x, straight and plain, up to the first smoothed one, whose
// knee starts where its smoothing span does (the segments there are checked at their ends
// and middles). Minus infinity when the curve starts elsewhere.
double IdentityLimit(const YEnvelope& curve, YEnvelopeSegments& segments)
{
    constexpr double Tolerance = 1e-9;
    auto identityAt = [&](double x) { return std::abs(segments.ValueAt(x) - x) <= Tolerance; };
    double limit = -std::numeric_limits<double>::infinity();
    for (int32_t i = 0; i < curve.GetPointCount(); ++i)
    {
        const YEnvelope::Point& p = curve.GetPoint(i);
        if (p.Type != 1 || p.Curvature != 0.0 || std::abs(p.Y - p.X) > Tolerance)
            break;
        const bool smoothed = p.SmoothingLeft != 0.0 || p.GetSmoothingRight() != 0.0;
        const double end = smoothed ? std::min(segments.GetSmoothingSpan(i).A, p.X) : p.X;
        if (!identityAt(end) || (i > 0 && !identityAt((end + limit) / 2.0)))
            break;
        limit = std::max(limit, end);
        if (smoothed)
            break;
    }
    return limit;
}

void EnsureCount(YAlignedBuffer& buffer, int32_t n)
{
    if (buffer.GetCount() < n)
        buffer.Resize(n);
}
}

YDynamicsEngine::YDynamicsEngine() = default;


void YDynamicsEngine::Setup(YDynamicsSettings& s)
{
    YLevelDetector::Setup(s);
    mix = s.Mix;
    dry = 1.0 - mix;
    inputGain = s.InputGain;
    outputGain = s.OutputGain;
    if (s.AutoGain > 1e-8 && s.Curve1.GetPointCount() > 0)
    {
        const double atFullScale = std::max(s.Curve1.GetValueAt(1.0), 1e-5);
        outputGain = (s.AutoGain / atFullScale + (1.0 - s.AutoGain)) * outputGain;
    }
    const double e = inputGain * s.CurveGain * outputGain;
    wetGain = s.Invert ? -e : e;
    processedGain = mix * wetGain;

    curveDomain = std::clamp(s.CurveDomain, 0, 2);
    static constexpr TransferGainFunction Transfers[3] = {LinearGain, RootGain, LogGain};
    transfer1 = transfer2 = Transfers[curveDomain];
    ConvertCurve(s.Curve1, curveDomain);
    if (s.SecondCurve)
        ConvertCurve(s.Curve2, curveDomain);
    curve1.Build(s.Curve1, false, true);
    // Levels below the identity part of the curve keep gain 1 without evaluating it.
    const double identity = IdentityLimit(s.Curve1, curve1);
    unityLevel = curveDomain == 2 ? std::exp(identity) : curveDomain == 1 && identity > 0.0 ? identity * identity
                                                      : curveDomain == 0 ? identity : 0.0;
    if (s.SecondCurve)
    {
        if (s.Curve2.GetPointCount() == 0)
            s.Curve2.CopyFrom(s.Curve1);
        curve2.Build(s.Curve2, false, false);
    }
}

void YDynamicsEngine::RampMixFrom(double previousMix)
{
    mixFrom = previousMix;
    mixRampPending = true;
}

bool YDynamicsEngine::ApplyDetectorSettings(YDynamicsSettings& s)
{
    s.TrueRMS = TrueRMS;
    s.LevelFloor = SuperFastAttack ? s.Threshold : 0.0;
    Setup(s);
    if (Inactive)
    {
        lookAheadActive = false;
        return SideChainSecondaryChannel;
    }
    sideChain.Setup(s.SampleRate);
    lookAheadActive = LookAheadDelay > 0;
    secondaryChannelInUse = SideChainSecondaryChannel;
    return SideChainSecondaryChannel;
}

void YDetectorSettings::ApplyToDynamics(YDynamicsEngine& engine, YDetectorChannel& channel) const
{
    ApplyTo(engine, channel);
    YDynamicsEngine::SizeChannel(channel);
    YDetectorEngineState& state = channel.EngineState();
    engine.GetSideChain().PrepareChannel(state.SideChain);
    if (engine.Inactive)
        return;
    if (engine.LookAheadDelay > 0)
        state.LookAhead.SetLength(std::min(engine.LookAheadDelay, YDynamicsEngine::MaxLookAhead));
    else
        state.LookAhead = YDelayLine();
}

void YDynamicsEngine::SizeChannel(YDetectorChannel& channel)
{
    YDetectorEngineState& state = channel.EngineState();
    EnsureCount(state.EnvelopeCopy, SliceLength);
    EnsureCount(state.GainMeter, SliceLength);
    EnsureCount(state.Filtered, SliceLength);
}

void YDynamicsEngine::UpdateLinking(int32_t channelCount, YDetectorChannel* channels)
{
    for (int32_t i = 1; i < channelCount; ++i)
    {
        if (IsFullyLinked(LinkChannels))
            ClearBuffers(channels[i]);
        else
        {
            channels[i].Envelope = channels[0].Envelope;
            channels[i].AdaptiveRelease = channels[0].AdaptiveRelease;
        }
    }
}

void YDynamicsEngine::Process(const float* const* inputs, float* const* outputs, const float* const* source, int32_t n,
                              int32_t channelCount, YDetectorChannel* channels, bool gainOnly)
{
    if (n <= 0 || channelCount <= 0)
        return;
    MixRamp ramp{mix, 0.0};
    if (mixRampPending && std::abs(mix - mixFrom) >= 1e-10)
        ramp = {mixFrom, (mix - mixFrom) / n};
    mixRampPending = false;
    if (n <= SliceLength)
        return ProcessSlice(inputs, outputs, source, n, channelCount, channels, gainOnly, ramp);
    ProcessInSlices(inputs, outputs, source, n, channelCount, channels, gainOnly, ramp);
}

// Out of line: a block of one slice (the usual case) keeps Process's frame small.
[[gnu::noinline]] void YDynamicsEngine::ProcessInSlices(const float* const* inputs, float* const* outputs,
                                                        const float* const* source, int32_t n, int32_t channelCount,
                                                        YDetectorChannel* channels, bool gainOnly, MixRamp ramp)
{
    YScratchArray<const float*, 64> in(channelCount), src(channelCount);
    YScratchArray<float*, 64> out(channelCount);
    for (int32_t done = 0; done < n; done += SliceLength)
    {
        for (int32_t c = 0; c < channelCount; ++c)
        {
            in.GetData()[c] = inputs[c] + done;
            out.GetData()[c] = outputs[c] + done;
            src.GetData()[c] = source ? source[c] + done : nullptr;
        }
        ProcessSlice(in.GetData(), out.GetData(), source ? src.GetData() : nullptr, std::min(SliceLength, n - done),
                     channelCount, channels, gainOnly, {ramp.Start + done * ramp.Step, ramp.Step});
    }
}

namespace
{
// True when the outputs can take the gain straight from the inputs in any channel order: no
// output shares a sample with another channel's input or output, nor, unless it is its own
// input, with its input or a detector signal (which a copy of the inputs would change).
bool OutputsApart(const float* const* inputs, const float* const* outputs, const float* const* detector, int32_t n,
                  int32_t channelCount)
{
    // Spans of n >= 1 samples overlap when their starts lie less than n samples apart: one
    // unsigned compare of the difference shifted by n - 1 samples.
    const uintptr_t bytes = uintptr_t(n) * sizeof(float);
    const auto overlap = [bytes](const float* a, const float* b) {
        return reinterpret_cast<uintptr_t>(a) - reinterpret_cast<uintptr_t>(b) + (bytes - 1) < 2 * bytes - 1;
    };
    for (int32_t o = 0; o < channelCount; ++o)
    {
        const float* output = outputs[o];
        const bool own = output == inputs[o];
        if (!own && overlap(output, inputs[o]))
            return false;
        for (int32_t c = 0; c < channelCount; ++c)
        {
            if (c != o && (overlap(output, inputs[c]) || overlap(output, outputs[c])))
                return false;
            if (!own && overlap(output, detector[c]))
                return false;
        }
    }
    return true;
}
} // namespace

[[gnu::always_inline]] inline bool YDynamicsEngine::ApartSet::Holds(const float* const* inputs,
                                                                     const float* const* outputs,
                                                                     const float* const* detector, int32_t n,
                                                                     int32_t channelCount) const
{
    if (n != length || channelCount != count)
        return false;
    for (int32_t c = 0; c < channelCount; ++c)
        if (inputs[c] != this->inputs[c] || outputs[c] != this->outputs[c] || detector[c] != this->detector[c])
            return false;
    return true;
}

void YDynamicsEngine::ApartSet::Keep(const float* const* inputs, const float* const* outputs,
                                     const float* const* detector, int32_t n, int32_t channelCount)
{
    length = n;
    count = channelCount;
    for (int32_t c = 0; c < channelCount; ++c)
    {
        this->inputs[c] = inputs[c];
        this->outputs[c] = outputs[c];
        this->detector[c] = detector[c];
    }
}

[[gnu::always_inline]] inline bool YDynamicsEngine::AreOutputsApart(const float* const* inputs,
                                                                   const float* const* outputs,
                                                                   const float* const* detector, int32_t n,
                                                                   int32_t channelCount)
{
    if (apart.Holds(inputs, outputs, detector, n, channelCount))
        return true;
    if (!OutputsApart(inputs, outputs, detector, n, channelCount))
        return false;
    if (channelCount <= ApartSet::MaxChannels)
        apart.Keep(inputs, outputs, detector, n, channelCount);
    return true;
}

// Inlined into ProcessSlice, its one caller: a small slice spends more on the call and its
// eight arguments than on the choice of linking.
[[gnu::always_inline]] inline void YDynamicsEngine::ComputeLinkedGain(const float* const* x, const float* const* audio,
                                                                     float* const* outputs, int32_t n,
                                                                     int32_t channelCount, YDetectorChannel* channels,
                                                                     bool gainOnly, bool apart, MixRamp ramp)
{
    float r[SliceLength];
    const float g = float(inputGain), g2 = float(inputGain * inputGain);
    auto deliver = [&](int32_t c) {
        if (gainOnly)
            YVector::Copy(r, outputs[c], n);
        else
            YVector::Multiply(audio[c], r, outputs[c], n);
    };
    if (IsFullyLinked(LinkChannels))
    {
        const float share = 1.0f / float(channelCount);
        if (DetectorOn)
            SumChannelPowersScaled(r, x, channelCount, n, g2 * share);
        else
        {
            YVector::MultiplyByConstant(x[0], g * share, r, n);
            for (int32_t c = 1; c < channelCount; ++c)
                AddScaled(r, x[c], n, g * share);
        }
        // The one gain goes to every channel in its own pass when the channels lie apart.
        const int32_t targets = gainOnly || (!apart && channelCount > 1) ? 0 : channelCount;
        const bool applied = ComputeGain(channels[0], r, n, ramp, {audio, outputs, targets});
        activeDetectors = 1;
        if (!applied)
            for (int32_t c = 0; c < channelCount; ++c)
                deliver(c);
        return;
    }
    activeDetectors = channelCount;
    const bool partlyLinked = channelCount > 1 && std::abs(LinkChannels) >= 1e-10;
    const double others = partlyLinked ? LinkChannels / channelCount : 0.0;
    const double own = partlyLinked ? 1.0 - LinkChannels + others : 1.0;
    for (int32_t c = 0; c < channelCount; ++c)
    {
        if (DetectorOn)
            MultiplyScaled(r, x[c], x[c], n, float(g2 * own));
        else
            YVector::MultiplyByConstant(x[c], float(g * own), r, n);
        if (partlyLinked)
            for (int32_t j = 0; j < channelCount; ++j)
            {
                if (j == c)
                    continue;
                if (DetectorOn)
                    AddMultiplyScaled(r, x[j], x[j], n, float(g2 * others));
                else
                    AddScaled(r, x[j], n, float(g * others));
            }
        if (!ComputeGain(channels[c], r, n, ramp, {audio + c, outputs + c, gainOnly ? 0 : 1}))
            deliver(c);
    }
}

void YDynamicsEngine::ProcessSlice(const float* const* inputs, float* const* outputs, const float* const* source,
                                   int32_t n, int32_t channelCount, YDetectorChannel* channels, bool gainOnly,
                                   MixRamp ramp)
{
    if (Inactive)
    {
        // The gain 1 - m + m w is linear in the mix m: a mix ramp is a gain ramp.
        const double start = 1.0 + ramp.Start * (wetGain - 1.0), step = ramp.Step * (wetGain - 1.0);
        for (int32_t c = 0; c < channelCount; ++c)
        {
            if (gainOnly)
                FillRamp(outputs[c], n, start, step);
            else
                MultiplyByRamp(outputs[c], inputs[c], n, start, step);
        }
        lookAheadActive = false;
        activeDetectors = 1;
        ResetGainDisplay(channels[0], n);
        return;
    }
    YScratchArray<const float*, 64> detectorArray(channelCount);
    const float** detector = detectorArray.GetData();
    for (int32_t c = 0; c < channelCount; ++c)
        detector[c] = secondaryChannelInUse && source ? source[c] : inputs[c];

    if (sideChain.IsActive() || SideChainPlay)
        for (int32_t c = 0; c < channelCount; ++c)
        {
            YDetectorEngineState& state = channels[c].EngineState();
            EnsureCount(state.Filtered, n);
            sideChain.Process(state.SideChain, detector[c], state.Filtered.GetData(), n, !SideChainPlay);
            detector[c] = state.Filtered.GetData();
        }

    // The outputs are written before every detector signal is read when the audio is
    // delayed or the channels are partly linked: a detector signal in an output buffer
    // moves to the channel's own buffer first.
    const bool partlyLinked = channelCount > 1 && !IsFullyLinked(LinkChannels) && std::abs(LinkChannels) >= 1e-10;
    if (lookAheadActive || partlyLinked)
        for (int32_t c = 0; c < channelCount; ++c)
            for (int32_t o = 0; o < channelCount; ++o)
                if (detector[c] == outputs[o])
                {
                    YAlignedBuffer& filtered = channels[c].EngineState().Filtered;
                    EnsureCount(filtered, n);
                    YVector::Copy(detector[c], filtered.GetData(), n);
                    detector[c] = filtered.GetData();
                    break;
                }
    // The gain multiplies the inputs into the outputs in one pass; the delayed inputs, or
    // outputs that overlap what is read after them, are written to the outputs first.
    const bool direct = gainOnly || (!lookAheadActive && AreOutputsApart(inputs, outputs, detector, n, channelCount));
    if (!direct)
        for (int32_t c = 0; c < channelCount; ++c)
        {
            if (lookAheadActive)
                channels[c].EngineState().LookAhead.Process(inputs[c], outputs[c], n);
            else if (inputs[c] != outputs[c])
                YVector::Copy(inputs[c], outputs[c], n);
        }

    ComputeLinkedGain(detector, direct ? inputs : outputs, outputs, n, channelCount, channels, gainOnly, direct, ramp);

    if (!gainOnly && sideChain.Enabled && SideChainPlay)
        for (int32_t c = 0; c < channelCount; ++c)
            YVector::Copy(detector[c], outputs[c], n);
}

bool YDynamicsEngine::ComputeGain(YDetectorChannel& channel, float* r, int32_t n, MixRamp ramp, GainTarget target)
{
    if (DetectorOn)
        ProcessBlock(channel, r, n);
    else
    {
        YVector::ThresholdBelow(r, r, n, float(LevelOffset));
        channel.Envelope = r[n - 1];
    }
    if (KeepEnvelope)
    {
        YAlignedBuffer& copy = channel.EngineState().EnvelopeCopy;
        EnsureCount(copy, n);
        YVector::Copy(r, copy.GetData(), n);
    }
    float d[SliceLength];
    const bool rootDomain = curveDomain == 1;
    if (rootDomain)
        OffsetIntoRoot(d, r, n, float(LevelOffset));
    else
        YVector::AddConstant(float(LevelOffset), r, n);
    switch (curveDomain)
    {
    case 0:
        curve1.ProcessBlock(d, r, n);
        break;
    case 1:
        curve1.ProcessBlock(d, d, n);
        break;
    default:
        YVector::Ln(r, d, n);
        curve1.ProcessBlock(d, d, n);
        YVector::Exp(d, d, n);
        break;
    }
    if (rootDomain && !KeepGain && ramp.Step == 0.0)
    {
        // The usual block of the root domain: the square, the gain and the mix in one pass,
        // which also applies the gain to the target's audio when there is one.
        if (target.count > 0)
        {
            SquareRatioScaleOffsetApplied(target.outputs, target.audio, target.count, d, r, n, float(processedGain),
                                          float(dry));
            return true;
        }
        SquareRatioScaleOffset(r, d, r, n, float(processedGain), float(dry));
        return false;
    }
    if (rootDomain)
        YVector::Square(d, d, n);
    YVector::Divide(d, r, r, n);
    if (KeepGain)
    {
        YAlignedBuffer& meter = channel.EngineState().GainMeter;
        EnsureCount(meter, n);
        ScaleThenOffset(meter.GetData(), r, n, float(mix), float(dry));
    }
    if (ramp.Step == 0.0)
    {
        ScaleThenOffset(r, r, n, float(processedGain), float(dry));
        return false;
    }
    // 1 - m + m w r = 1 + m (w r - 1) with the mix m ramping.
    ScaleThenOffset(r, r, n, float(wetGain), -1.0f);
    MultiplyByRamp(r, r, n, ramp.Start, ramp.Step);
    YVector::AddConstant(1.0f, r, n);
    return false;
}

double YDynamicsEngine::ComputeGainSample(YDetectorChannel& channel, double x)
{
    const double e = ProcessSample(channel, x);
    return transfer1(curve1, e + LevelOffset) * processedGain + dry;
}

void YDynamicsEngine::ComputeGainSamples(YDetectorChannel* channels, YDetectorBank& bank, const double* x,
                                         double* gains, int32_t count)
{
    ProcessSamples(channels, bank, x, gains, count);
    constexpr int32_t Chunk = 256;
    for (int32_t done = 0; done < count; done += Chunk)
    {
        const int32_t n = std::min(Chunk, count - done);
        double* g = gains + done;
        // g holds the envelopes; the levels on the curve's identity part get gain 1, scaled
        // and offset as every other band's gain.
        double level[Chunk], y[Chunk];
        int32_t index[Chunk];
        int32_t m = 0;
        // Without branches: which bands fall on the identity part follows the signal.
        const bool logDomain = curveDomain == 2;
        const double unityGain = processedGain + dry;
        for (int32_t i = 0; i < n; ++i)
        {
            const double l = g[i] + LevelOffset;
            const bool unity = (l < unityLevel) | (logDomain & (l <= 1e-10));
            g[i] = unity ? unityGain : g[i];
            index[m] = i;
            level[m] = l;
            m += unity ? 0 : 1;
        }
        // The transfer gains as LinearGain, RootGain and LogGain give them, curve lookups
        // batched.
        switch (curveDomain)
        {
        case 0:
            curve1.ValuesAt(y, level, m);
            break;
        case 1:
            SquareRootDouble(y, level, m);
            curve1.ValuesAt(y, y, m);
            for (int32_t j = 0; j < m; ++j)
                y[j] = y[j] * y[j];
            break;
        default:
            LnDouble(y, level, m);
            curve1.ValuesAt(y, y, m);
            ExpDouble(y, y, m);
            break;
        }
        DivideDouble(y, y, level, m);
        for (int32_t j = 0; j < m; ++j)
            g[index[j]] = y[j] * processedGain + dry;
    }
}

void YDynamicsEngine::ResetGainDisplay(YDetectorChannel& channel, int32_t n)
{
    activeDetectors = 1;
    YDetectorEngineState& state = channel.EngineState();
    EnsureCount(state.EnvelopeCopy, n);
    EnsureCount(state.GainMeter, n);
    YVector::Zero(state.EnvelopeCopy.GetData(), n);
    YVector::Set(1.0f, state.GainMeter.GetData(), n);
}

void YDynamicsEngine::DecayChannel(YDetectorChannel& channel, int32_t n)
{
    float block[SliceLength];
    for (int32_t done = 0; done < n; done += SliceLength)
    {
        const int32_t m = std::min(SliceLength, n - done);
        YVector::Zero(block, m);
        if (DetectorOn)
            ProcessBlock(channel, block, m);
        else
            channel.Envelope = 0.0;
        if (KeepEnvelope)
        {
            YAlignedBuffer& copy = channel.EngineState().EnvelopeCopy;
            EnsureCount(copy, m);
            YVector::Copy(block, copy.GetData(), m);
        }
        if (KeepGain)
        {
            YAlignedBuffer& meter = channel.EngineState().GainMeter;
            EnsureCount(meter, m);
            YVector::Set(1.0f, meter.GetData(), m);
        }
    }
}

void YDynamicsEngine::ProcessSilence(int32_t n, int32_t channelCount, YDetectorChannel* channels)
{
    if (Inactive || n <= 0 || channelCount <= 0)
        return;
    if (sideChain.IsActive())
        for (int32_t c = 0; c < channelCount; ++c)
            if (YDetectorEngineState* state = channels[c].FindEngineState())
                sideChain.ResetChannel(state->SideChain);
    activeDetectors = IsFullyLinked(LinkChannels) ? 1 : channelCount;
    for (int32_t c = 0; c < activeDetectors; ++c)
        DecayChannel(channels[c], n);
}

bool YDynamicsEngine::IsReleased(int32_t channelCount, YDetectorChannel* channels)
{
    if (Inactive)
        return true;
    for (int32_t c = 0; c < channelCount; ++c)
        if (!IsSettled(channels[c].Envelope, channels[c].ReleaseMarker))
            return false;
    return true;
}

bool YDynamicsEngine::IsReleased(YDetectorBank& bank)
{
    if (Inactive)
        return true;
    const double* envelopes = bank.Envelopes();
    double* markers = bank.ReleaseMarkers();
    for (int32_t i = 0; i < bank.GetCount(); ++i)
        if (!IsSettled(envelopes[i], markers[i]))
            return false;
    return true;
}

void YDynamicsEngine::ClearBuffers(YDetectorChannel& channel)
{
    Reset(channel);
    // A channel without the engine's state has nothing more to clear.
    YDetectorEngineState* state = channel.FindEngineState();
    if (!state)
        return;
    sideChain.ResetChannel(state->SideChain);
    state->LookAheadState = 0.0;
    // The line keeps its length: the owner reports it as latency until the next set-up.
    state->LookAhead.Clear();
}

void YDynamicsEngine::StoreDetectorSettings(YStoreContext& context, bool storeLimits)
{
    // An amount outside 0..1 would weigh a channel's own level negatively.
    const double link = YStoreDoubleAlways(context, "LinkChannels", LinkChannels);
    LinkChannels = std::isnan(link) ? LinkChannels : std::clamp(link, 0.0, 1.0);
    SideChainPlay = YStoreBoolAlways(context, "SideChainPlay", SideChainPlay);
    SideChainSecondaryChannel = YStoreBoolAlways(context, "SideChainSecondaryChannel", SideChainSecondaryChannel);
    LookAheadDelay = std::clamp(YStoreIntAlways(context, "LookAheadDelay", LookAheadDelay), 0, MaxLookAhead);
    TrueRMS = YStoreBool(context, "TrueRMS", TrueRMS, true, true);
    SuperFastAttack = YStoreBool(context, "SuperFastAttack", SuperFastAttack, false, false);
    sideChain.Store(context, storeLimits);
    // The loaded equaliser is designed here, off the audio thread, and not by the next block.
    if (context.IsLoading())
        sideChain.UpdateEqualizer();
}

void YDynamicsEngine::InitSideChain(void* owner)
{
    sideChainInitialised = true;
    sideChain.Init(owner);
}
