#include "modules/EsmorathPlugin.h"

#include "core/YScopedLock.h"
#include "multiband/analyser/YSpectrumMagnitudes.h"
#include "platform/YVector.h"
#include "simd/YModulationKernels.h"

#include <algorithm>
#include <iterator>
#include <array>
#include <cmath>

namespace
{
// ln(10)/20 x 9.9658/1024: the slope's decibels per octave spread over the bands.
constexpr double SlopePerBand = 0.0011204639902226592;
}

EsmorathPlugin::FrameSetup EsmorathPlugin::ComputeFrameSetup(double rate, int32_t quality, double resolution)
{
    FrameSetup setup;
    quality = std::clamp(quality, 0, 6);
    const double c0 = std::nearbyint(rate / 48000.0 * double(512 << quality));
    int64_t d = 1;
    while (double(d) < c0)
        d <<= 1;
    if (c0 < 3)
        d = int64_t(c0);
    const int64_t half = d / 2;
    const int64_t c = int64_t(c0);
    const int64_t n = std::llabs(d - c) < std::llabs(half - c) ? d : half;
    setup.FrameSize = int32_t(std::max<int64_t>(n, 2));
    double overlap = 1.0 - resolution * rate / setup.FrameSize;
    overlap = std::max(std::min(overlap, 0.99999), 0.5);
    setup.Overlap = overlap;
    const double frames = std::nearbyint(rate / ((1.0 - overlap) * setup.FrameSize));
    setup.FrameRate = frames < 2.0 ? 1 : int32_t(frames);
    return setup;
}

int32_t EsmorathPlugin::ComputeSpectrumDecimation(double rate, int32_t frameSize)
{
    int32_t d = 1;
    while (rate / (2 * d) >= MinSpectrumRate && frameSize % (2 * d) == 0 && frameSize / (2 * d) >= 64)
        d *= 2;
    return d;
}

void EsmorathPlugin::SetupFrames(bool force)
{
    const double rate = GetSampleRate();
    // Without a rate the frames stay as they were.
    if (rate < 1.0)
        return;
    const FrameSetup setup = ComputeFrameSetup(rate, Quality.GetValue().GetIndex(), Resolution.GetProcessing());
    const int32_t n = setup.FrameSize;
    const int32_t d = FullRateSpectrum ? 1 : ComputeSpectrumDecimation(rate, n);
    const int32_t m = n / d;
    frameRate = setup.FrameRate;
    if (force || magnitudes.GetCount() != m / 2)
        magnitudes.Resize(m / 2);
    // The side chain is transformed only while a detector mode reads it.
    const int32_t inputs = GetTransformInputs();
    // One transform runs; the other keeps no buffers.
    stft.Overlap = setup.Overlap;
    stft.FrameSize = d == 1 ? n : 0;
    bandLimited.FrameSize = d == 1 ? 0 : n;
    stft.Inputs = bandLimited.Inputs = inputs;
    stft.Outputs = 1;
    stft.Channels = bandLimited.Channels = channelCount;
    stft.Stride = bandLimited.Stride = channelCount;
    bandLimited.Overlap = setup.Overlap;
    bandLimited.Decimation = d;
    bandLimited.SampleRate = rate;
    bandLimited.BandTop = SpectrumBandTop;
    if (!stftStarted)
    {
        stft.SynthesisWindow = true;
        stftStarted = true;
    }
    stft.Setup();
    bandLimited.Setup();
    if (force || d != spectrumDecimation)
    {
        stft.Reset();
        bandLimited.Reset();
    }
    frameSize = n;
    spectrumSize = m;
    spectrumDecimation = d;
    analysisWindowSum = d == 1 ? stft.GetWindow().Sum : bandLimited.GetAnalysisWindowSum();
}

int32_t EsmorathPlugin::GetTransformInputs() const
{
    // The side chain is transformed only while a detector mode reads it.
    return DetectorInput.GetValue().GetIndex() == 0 ? 2 : 3;
}

bool EsmorathPlugin::TransformChanges() const
{
    const double rate = GetSampleRate();
    if (rate < 1.0)
        return false;
    const FrameSetup setup = ComputeFrameSetup(rate, Quality.GetValue().GetIndex(), Resolution.GetProcessing());
    return setup.FrameSize != frameSize || setup.Overlap != stft.Overlap || GetTransformInputs() != stft.Inputs;
}

bool EsmorathPlugin::DetectorBuffersChange() const
{
    if (engine.LookAheadDelay != lookAheadSetUp)
        return true;
    for (const YDetectorBank& bank : detectorBanks)
        if (!bank.GetAverages().IsSetUpFor(engine, BandCount))
            return true;
    return false;
}

void EsmorathPlugin::AllocateBuffers()
{
    channelCount = std::clamp(GetProcessingChannelCount(), 1, MaxChannels);
    curveCount = Link.IsOn() ? 1 : channelCount;
    SetupFrames(true);
    const int32_t states = curveCount * BandCount;
    if (detectors.GetCount() > states)
        for (int32_t i = states; i < detectors.GetCount(); ++i)
            detectors[i].FreeBuffers();
    detectors.Resize(states);
    // The bands' true RMS windows lie in one block per curve; band 0 keeps its own for
    // the loudest band's detector ("Use maximum frequency").
    for (int32_t i = 0; i < states; ++i)
    {
        detectors[i].BankWindow = i % BandCount != 0;
        if (detectors[i].BankWindow)
            detectors[i].Average.Free();
    }
    detectorBanks.resize(size_t(curveCount));
    for (YBandBufferArray* array : {&detectorLevels, &outputLevels, &bandGains, &displayGains})
    {
        array->Resize(curveCount);
        array->Zero();
    }
    for (int32_t k = 0; k < 3; ++k)
        Layers[k].SetSource(GetLayerSource(k), PluginLock());
    bandValues.Resize(curveCount);
    storedInputBands.Resize(curveCount);
    for (int32_t i = 0; i < states; ++i)
        engine.Reset(detectors[i]);
    for (YDetectorBank& bank : detectorBanks)
        bank.Resize(BandCount);
    lookAheadLines.resize(size_t(channelCount));
    for (YDelayLine& line : lookAheadLines)
        line.Clear();
    lookAheadSetUp = -1;
    lookAheadScratch.Resize(channelCount * LookAheadSlice);
    YVector::Zero(pastSpectra.GetData(), pastSpectra.GetCount());
    pastSpectrumSlot = 0;
}

void EsmorathPlugin::SetupLookAhead()
{
    const int32_t d = engine.LookAheadDelay;
    lookAheadSetUp = d;
    const int32_t hop = std::max(spectrumDecimation > 1 ? bandLimited.GetHop() : stft.GetHop(), 1);
    const int32_t hops = d / hop;
    // At the rates where frames are band-limited, the part above the bands is rendered from
    // the current input: only a delayed audio input keeps it whole hops behind the
    // detector. The rule follows the rate, so the full-rate frames keep the same look-ahead.
    const bool bandLimitedRate = ComputeSpectrumDecimation(GetSampleRate(), frameSize) > 1;
    delayedAudio = (hops > 0 && bandLimitedRate) || int64_t(hops) * spectrumSize > YDynamicsEngine::MaxLookAhead;
    for (YDelayLine& line : lookAheadLines)
        line.SetLength(delayedAudio ? d : d - hops * hop);
    const int32_t kept = delayedAudio ? 0 : hops;
    const int32_t count = channelCount * kept * spectrumSize;
    if (kept == lookAheadHops && count == pastSpectra.GetCount() && spectrumSize == pastSpectraFrame &&
        hop == pastSpectraHop)
        return;
    lookAheadHops = kept;
    // Other frames: the spectra kept are silence, as the frames were before the first.
    pastSpectra.Resize(count);
    YVector::Zero(pastSpectra.GetData(), count);
    pastSpectrumSlot = 0;
    pastSpectraFrame = spectrumSize;
    pastSpectraHop = hop;
}

void EsmorathPlugin::SetupAnalyzer()
{
    YScopedLock lock(PluginLock());
    SetupAnalyzerHeld();
}

void EsmorathPlugin::SetupAnalyzerHeld()
{
    const double rate = GetSampleRate();
    if (rate < 1.0 || spectrumSize < 2)
        return;
    bandMap.Setup(spectrumSize, BandCount, rate / spectrumDecimation, 20.0, 20000.0);
    const float* positions = bandMap.GetPositions();
    // Band i ends just past the bin its position rounds to, so that a bin takes the gain
    // of the band nearest to it (not of the next band above).
    for (int32_t i = 0; i < BandCount - 1; ++i)
        bandEdges[i] = std::min(2 * (int32_t(std::nearbyint(positions[i])) + 1), spectrumSize);
    bandEdges[BandCount - 1] = spectrumSize;
    gainLayout.Setup(bandEdges, BandCount, spectrumSize);
    bandSmoother.SetPreferFFT(FFTSmoothing);
    bandSmoother.SetWidth(std::min(Smoothness.GetProcessing() * BandCount, double(BandCount)), 0.0);
    // Ready both smoothers' work memory here, so that frames allocate nothing.
    bandSmoother.Apply(sampleScratch, sampleScratch, BandCount, true);
    const double sigma = Slope.GetProcessing();
    slopeRatio = sigma >= 0.01 && std::fabs(sigma) >= 1e-4 ? std::exp(sigma * SlopePerBand) : 1.0;
    // ratio^i as the geometric ramp forms it, band after band.
    double gain = 1.0;
    for (double& g : slopeGains)
    {
        g = gain;
        gain *= slopeRatio;
    }
    RequestEditorUpdate(EditorInvalidate);
}

void EsmorathPlugin::ResetForSetup()
{
    YEffectModule::ResetForSetup();
    YLock* lock = PluginLock();
    for (YEnvelope* curve : {&EqCurve, &ThresholdCurve, &AttackCurve, &ReleaseCurve})
        curve->SetLock(lock);
    for (Follower& follower : followers)
        follower.Value = 0.0;
    engine.UpdateSideChain(GetSampleRate());
    AllocateBuffers();
    std::fill(std::begin(captureAccumulator), std::end(captureAccumulator), 0.0f);
    std::fill(std::begin(thresholdWeights), std::end(thresholdWeights), 0.0f);
    std::fill(std::begin(displayWeights), std::end(displayWeights), 0.0f);
    std::fill(std::begin(eqFactors), std::end(eqFactors), 0.0f);
    SetupAnalyzerHeld();
    ApplyParameterChanges();
    SampleCurvesHeld();
}

bool EsmorathPlugin::IsIdle()
{
    for (YDetectorBank& bank : detectorBanks)
        if (!engine.IsReleased(bank))
            return false;
    return true;
}

void EsmorathPlugin::ProcessBasicPlugin(float** inputs, float** outputs, int32_t n)
{
    if (!inputs || frameSize == 0)
    {
        ZeroOutputs(outputs, n);
        return;
    }
    const int32_t channels = std::min(channelCount, GetProcessingChannelCount());
    const int32_t stride = GetChannelStride();
    std::array<const float*, 3 * MaxChannels> table{};
    std::array<float*, MaxChannels> outTable{};
    const bool lines = int32_t(lookAheadLines.size()) >= channels;
    const bool delayAudio = delayedAudio && engine.LookAheadDelay > 0 && lines;
    const bool delayOutput = !delayedAudio && lines;
    const int32_t slice = delayAudio ? LookAheadSlice : std::max(n, 1);
    for (int32_t done = 0; done < n; done += slice)
    {
        const int32_t m = std::min(slice, n - done);
        for (int32_t j = 0; j < channels; ++j)
        {
            const float* main = inputs[j] + done;
            const float* side = GetInputBusCount() >= 2 && inputs[stride + j] ? inputs[stride + j] + done : main;
            if (delayAudio)
            {
                float* delayed = lookAheadScratch.GetData() + j * LookAheadSlice;
                lookAheadLines[size_t(j)].Process(main, delayed, m);
                table[size_t(j)] = delayed;
            }
            else
                table[size_t(j)] = main;
            table[size_t(channelCount + j)] = main;
            table[size_t(2 * channelCount + j)] = side;
            outTable[size_t(j)] = outputs[j] + done;
        }
        // While the detector input is the audio, once a whole frame of it was, its
        // spectra are the audio's and need no transforms of their own.
        const int32_t repeated = !delayAudio && repeatedSamples >= frameSize ? 1 : -1;
        if (spectrumDecimation > 1)
        {
            bandLimited.RepeatedInput = repeated;
            if (feedOnly)
                bandLimited.Feed(table.data(), m);
            else
                bandLimited.Process(table.data(), outTable.data(), m);
        }
        else
        {
            stft.RepeatedInput = repeated;
            // The band gains multiply the spectra in place, unless the look-ahead keeps
            // this frame's analysis spectra for a later one.
            stft.InPlaceSynthesis = lookAheadHops == 0;
            if (feedOnly)
                stft.Feed(table.data(), m);
            else
                stft.Process(table.data(), outTable.data(), m);
        }
        repeatedSamples = delayAudio ? 0 : std::min(repeatedSamples + m, frameSize);
        // The look-ahead's remainder below a hop (a line of length 0 passes); while the
        // module rests it carries the silence its outputs hold.
        if (delayOutput)
            for (int32_t j = 0; j < channels; ++j)
                lookAheadLines[size_t(j)].ProcessInPlace(outTable[size_t(j)], m);
    }
    if (!feedOnly && spectrumDisplay.load(std::memory_order_relaxed) && IsEditorOpen())
    {
        UpdateFollowers(outputs, n);
        PublishMeters();
    }
}

void EsmorathPlugin::RestWhileBypassed(float** inputs, float** outputs, int32_t n)
{
    ZeroOutputs(outputs, n);
    feedOnly = true;
    ProcessBasicPlugin(inputs, outputs, n);
    feedOnly = false;
}

void EsmorathPlugin::UpdateFollowers(float** outputs, int32_t n)
{
    const int32_t channels = std::min(channelCount, 2);
    for (int32_t c = 0; c < channels; ++c)
    {
        float peak = 0.0f;
        for (int32_t i = 0; i < n; ++i)
            peak = std::max(peak, std::fabs(outputs[c][i]));
        const double power = double(peak) * peak;
        for (int32_t slow = 0; slow < 2; ++slow)
        {
            Follower& f = followers[2 * slow + c];
            f.Value = std::max(f.Value * std::pow(f.K, n), power);
        }
    }
}

// Runs inside the block, which holds the plug-in lock shared already: taking it again
// exclusively would be an upgrade that a second reader could block for ever.
void EsmorathPlugin::PublishMeters()
{
    const int32_t second = std::min(1, channelCount - 1);
    for (int32_t slot = 0; slot < 2; ++slot)
    {
        const int32_t c = slot == 0 ? 0 : second;
        for (int32_t slow = 0; slow < 2; ++slow)
        {
            const double v = followers[2 * slow + c].Value;
            const double peak = std::clamp(std::sqrt(v) * 1.001001001001001 - 0.0010010010010010012, 0.0, 1.0);
            MeterBar& bar = meters[2 * slow + slot];
            const float y = float(std::sqrt(peak));
            if (bar.Value != y)
            {
                bar.Value = y;
                bar.Changed = true;
            }
        }
    }
}

void EsmorathPlugin::STFTProcessor::ProcessFrame(float* const* analysis, float* const* synthesis, int32_t n)
{
    ++Frames;
    owner.ProcessFrame(analysis, synthesis, n);
}

void EsmorathPlugin::BandLimitedProcessor::ProcessFrame(float* const* analysis, float* const* synthesis, int32_t n)
{
    ++Frames;
    owner.ProcessFrame(analysis, synthesis, n);
    // The top band runs up to the last bin: its gain is the gain above the bands.
    for (int32_t i = 0; i < owner.channelCount; ++i)
        SetUpperGain(i, owner.upperGains[owner.curveCount >= 2 ? i : 0]);
}

void EsmorathPlugin::ProcessFrame(float* const* analysis, float* const* synthesis, int32_t n)
{
    if (detectorMode != 1)
        ProcessSpectrum(0, analysis + channelCount, n);
    if (detectorMode != 0)
        ProcessSpectrum(1, analysis + 2 * channelCount, n);
    // The gains reach the frame k hops back, whose slot then takes this one.
    float* kept[MaxChannels];
    const float* spectra[MaxChannels];
    for (int32_t i = 0; i < channelCount; ++i)
    {
        kept[i] = lookAheadHops > 0
                      ? pastSpectra.GetData() + size_t(i * lookAheadHops + pastSpectrumSlot) * size_t(n)
                      : nullptr;
        spectra[i] = kept[i] ? kept[i] : analysis[i];
    }
    // Linked channels share one curve's gains: one pass over the bands serves them all.
    const int32_t step = curveCount >= 2 ? 1 : channelCount;
    for (int32_t i = 0; i < channelCount; i += step)
        upperGains[i] = gainLayout.Apply(spectra + i, synthesis + i, step, bandGains[i], n);
    for (int32_t i = 0; i < channelCount && lookAheadHops > 0; ++i)
        YVector::Copy(analysis[i], kept[i], n);
    if (lookAheadHops > 0)
        pastSpectrumSlot = (pastSpectrumSlot + 1) % lookAheadHops;
    if (captureCount >= 0)
    {
        const float* levels = detectorLevels[0];
        for (int32_t i = 0; i < BandCount; ++i)
            captureAccumulator[i] += levels[i];
        ++captureCount;
    }
}

void EsmorathPlugin::ProcessSpectrum(int32_t source, float* const* frames, int32_t n)
{
    const bool display = spectrumDisplay.load(std::memory_order_relaxed) && IsEditorOpen();
    // A capture reads the detector levels, so they are kept while one runs.
    const bool levels = display || captureCount >= 0;
    const int32_t half = n / 2;
    const double inputGain = GetInputFactor();
    // A full-scale sine on a bin reads 1: the window's coherent gain is its sum over 2.
    const double windowGain = analysisWindowSum / 2.0;
    const int32_t step = curveCount < 2 ? channelCount : 1;
    for (int32_t w = 0; w < channelCount; w += step)
    {
        // The magnitudes take the window's, the input gain's and the channel mean's factors
        // at once (|k P| = |k| |P|).
        double scale = windowGain > 0.0 && std::fabs(1.0 / windowGain - 1.0) >= 1e-10 ? 1.0 / windowGain : 1.0;
        if (std::fabs(inputGain - 1.0) >= 1e-5)
            scale *= std::fabs(inputGain);
        // Linked channels are detected on their mean spectrum: the magnitudes of their sum
        // (formed on the way) with the mean's factor.
        const bool mean = curveCount == 1 && channelCount != 1;
        if (mean)
            scale /= channelCount;
        // Pair 0 holds DC and Nyquist, two real terms: the lowest bin is the DC magnitude.
        // Only the bins the band map reads (up to the top band's end) are needed.
        float* m = magnitudes.GetData();
        SummedSpectrumMagnitudes(frames + w, mean ? channelCount : 1, m, std::min(half, bandMap.GetReadCount()),
                                 float(scale));

        // Mapped straight into the smoother's work memory, smoothed into the band values.
        float* b = bandValues[w];
        float* mapped = bandSmoother.PrepareInput(BandCount, true);
        std::fill(mapped, mapped + BandCount, YBandBufferArray::Unset);
        bandMap.Map(m, mapped, false, true);
        bandSmoother.ApplyToInput(b, BandCount, true);
        if (std::fabs(slopeRatio - 1.0) >= 1e-10)
            MultiplyByDoubles(b, b, slopeGains, BandCount);

        if (detectorMode >= 2)
        {
            float* s = storedInputBands[w];
            if (source == 0)
            {
                YVector::Copy(b, s, BandCount);
                continue;
            }
            // Mode 3 measures the side chain above the input and mode 4 the reverse
            // (stored settings rely on these meanings).
            for (int32_t i = 0; i < BandCount; ++i)
                switch (detectorMode)
                {
                case 2:
                    b[i] = s[i] + b[i];
                    break;
                case 3:
                    b[i] = std::max(b[i] - s[i], 0.0f);
                    break;
                case 4:
                    b[i] = std::max(s[i] - b[i], 0.0f);
                    break;
                case 5:
                    b[i] = s[i] * b[i];
                    break;
                case 6:
                    b[i] = std::max(s[i], b[i]);
                    break;
                default:
                    b[i] = std::min(s[i], b[i]);
                    break;
                }
        }
        ComputeBandGains(w, b, display, levels);
    }
}

void EsmorathPlugin::ComputeBandGains(int32_t w, const float* b, bool display, bool levels)
{
    float* t = bandGains[w];
    float* l = detectorLevels[w];
    float* o = displayGains[w];
    YDetectorChannel* states = detectors.GetData() + w * BandCount;
    YDetectorBank& bank = detectorBanks[size_t(w)];
    const double dry = 1.0 - DryWet.GetProcessing();
    const double undo = 1.0 / (GetInputFactor() * GetOutputFactor());
    if (UseMaximum.IsOn())
    {
        int32_t loudest = 0;
        for (int32_t i = 1; i < BandCount; ++i)
            if (b[i] > b[loudest])
                loudest = i;
        const double x = double(thresholdWeights[loudest]) * b[loudest];
        // The loudest band's detector is band 0's, stepped in its record.
        bank.CopyTo(0, states[0]);
        const float g = float(engine.ComputeGainSample(states[0], x * x));
        bank.CopyFrom(0, states[0]);
        std::fill(t, t + BandCount, g);
        if (levels)
            for (int32_t i = 0; i < BandCount; ++i)
                l[i] = displayWeights[i] * b[i];
        if (display)
            std::fill(o, o + BandCount, float(dry + (g - dry) * undo));
    }
    else
    {
        for (int32_t i = 0; i < BandCount; ++i)
        {
            const double x = double(b[i]) * thresholdWeights[i];
            bandPowers[i] = x * x;
        }
        engine.ComputeGainSamples(states, bank, bandPowers, bandGainValues, BandCount);
        // The gains go straight into the smoother's work memory, smoothed into t.
        float* gains = gainSmoother.PrepareInput(BandCount, true);
        for (int32_t i = 0; i < BandCount; ++i)
            gains[i] = float(bandGainValues[i]);
        if (levels)
        {
            const double* envelopes = bank.Envelopes();
            for (int32_t i = 0; i < BandCount; ++i)
                l[i] = float(envelopes[i]) * displayWeights[i];
        }
        if (display)
            for (int32_t i = 0; i < BandCount; ++i)
                o[i] = float(dry + (gains[i] - dry) * undo);
        gainSmoother.ApplyToInput(t, BandCount, true);
    }
    if (ApplyEQ.IsOn())
        YVector::Multiply(t, eqFactors, t, BandCount);
    if (display)
    {
        float* r = outputLevels[w];
        YVector::Multiply(l, t, r, BandCount);
    }
}
