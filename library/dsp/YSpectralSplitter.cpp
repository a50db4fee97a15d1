/*
 * Splits a signal into bands by level rather than by frequency. ProcessFrame measures each bin in
 * dB, weighs it against the band edges and writes one synthesis frame per band and channel.
 * Configure must come first, since it sizes the work arrays, edges and detectors. For each block,
 * ProcessBand computes all bands when asked for band 0 and serves the others from the stored
 * buffers.
 */
#include "dsp/YSpectralSplitter.h"

#include "platform/YVector.h"
#include "simd/YModulationKernels.h"
#include "simd/YSpectralTilt.h"

#include <algorithm>
#include <cmath>

void YBandEdges::Set(int32_t bandCount, const double* levels, double width)
{
    Count = std::max(bandCount, 0);
    Width = std::abs(width);
    Upper.assign(size_t(Count), 0.0);
    Lower.assign(size_t(Count), 0.0);
    for (int32_t e = 0; e + 1 < Count; ++e)
    {
        // Width is the slope in dB per dB, and the 6 dB offset makes neighbouring bands cross at
        // -6 dB for any width. An edge at -40 with width 2 gives -37 and -43, so a level of -40
        // costs both bands 6 dB.
        Upper[size_t(e)] = levels[e] + 6.0 / Width;
        Lower[size_t(e)] = levels[e] - 6.0 / Width;
    }
}

double YBandEdges::WeightDb(int32_t band, double level) const
{
    double weight = 0.0;
    // Edges below the band reduce levels under them, and edges from the band's own index upward
    // reduce levels above them. Between its two edges a band gets 0 dB. With the single edge at
    // -40 and width 2, a level of -50 gives band 1 a weight of -26 dB and band 0 none.
    for (int32_t e = 0; e < band; ++e)
        weight += std::min(0.0, (level - Upper[size_t(e)]) * Width);
    for (int32_t e = band; e + 1 < Count; ++e)
        weight += std::min(0.0, (Lower[size_t(e)] - level) * Width);
    return weight;
}

void YBinDetector::Configure(double detector, double release, double sampleRate, int32_t hop)
{
    DetectorTime = detector;
    ReleaseTime = release;
    FrameRate = sampleRate / hop;
    // The factor is 1 / 44100, so the scale is the frame rate relative to that sample rate.
    FrameScale = FrameRate * 2.2675736961451248e-05;
    // The window is counted in whole frames, one at least: 48000 Hz with a hop of 512 is 93.75
    // frames a second, so 0.05 s gives 4.
    const int32_t length = std::max(1, int32_t(std::trunc(detector * FrameRate)));
    if (length != Window.GetLength())
        Window.SetLength(length);
    const double t = detector;
    // A sixth-degree polynomial in the detector time, in nested form. Measure uses the result as
    // the scaled rise that counts as a full transient.
    Limit = ((((((6571.60321045 * t - 4340.17949486) * t + 1110.73858786) * t - 139.423931897) * t + 9.19609538838) *
                  t -
              0.354776623542) *
                 t +
             0.010402976880000026);
    const double frames = FrameRate * release;
    // Without a release time the coefficient is 0 and the hold falls at once.
    ReleaseCoefficient = std::abs(frames) >= 1e-10 ? std::exp(-1.0 / frames) : 0.0;
}

void YBinDetector::Reset()
{
    Window.Reset();
    Hold = 0.0;
}

float YBinDetector::Measure(float level)
{
    const double length = Window.GetLength();
    // The old mean must be read before Admit changes the window. The floor on both means avoids
    // dividing by zero and gives silence a ratio of 1, hence no transient.
    const double before = std::max(Window.GetSum() / length, 1e-8);
    const double after = std::max(Window.Admit(level) / length, 1e-8);
    const double ratio = after / before;
    float t = 0.0f;
    // Only a rising mean counts; the rise maps linearly to 0 to 1 and saturates at Limit.
    if (ratio > 1.0 && Limit != 0.0)
        t = float(std::min((ratio - 1.0) * FrameScale, Limit) / Limit);
    // Jumps up with a stronger transient and otherwise decays by the release coefficient per
    // frame.
    Hold = std::max(double(t), ReleaseCoefficient * Hold);
    return std::min(float(Hold), 1.0f);
}

void YBinDetectorList::Resize(int32_t count)
{
    count = std::max(count, 0);
    // Growing only appends, so existing detectors keep their state.
    while (GetCount() < count)
        detectors.push_back(std::make_unique<YBinDetector>());
    Truncate(count);
}

void YBinDetectorList::Truncate(int32_t count)
{
    if (count >= GetCount())
        return;
    detectors.resize(size_t(std::max(count, 0)));
    detectors.shrink_to_fit();
}

void YBandBufferSet::SetSize(int32_t newBands, int32_t newChannels, int32_t newStride, int32_t newSamples)
{
    newBands = std::max(newBands, 0);
    newChannels = std::max(newChannels, 0);
    newStride = std::max(newStride, newChannels);
    newSamples = std::max(newSamples, 0);
    if (newBands == bands && newChannels == channels && newStride == stride && newSamples == samples &&
        !table.empty())
        return;
    const int32_t product = newBands * newChannels;
    // The block is remade only when bands times channels changes or more samples are needed. With
    // 4 bands and 2 channels at 512 samples, a later request for 256 reuses the same 4096 floats.
    if (product != bands * channels || newSamples > capacity)
    {
        capacity = std::max(newSamples, product != bands * channels ? newSamples : capacity);
        block.Resize(0);
        block.Resize(product * capacity);
        if (product == 0)
            block.Free();
    }
    bands = newBands;
    channels = newChannels;
    stride = newStride;
    samples = newSamples;
    table.assign(size_t(bands * stride), nullptr);
    // The table has stride slots per band, and those past the channel count stay null. Rows in the
    // block are packed by channel and spaced by capacity: with 2 channels, stride 4 and capacity
    // 512, band 1 channel 0 is slot 4 at offset 1024.
    for (int32_t b = 0; b < bands; ++b)
        for (int32_t c = 0; c < channels; ++c)
            table[size_t(b * stride + c)] = block.GetData() + (b * channels + c) * capacity;
}

void YSpectralSplitter::Configure(YSpectralSplitterSettings& settings)
{
    mode = settings.Mode;
    bands = std::max(settings.Bands, 0);
    sampleRate = settings.SampleRate;
    tilt = settings.Tilt;
    smoothingWidth = settings.SmoothingWidth;
    detectorTime = settings.DetectorTime;
    releaseTime = settings.ReleaseTime;
    // Written back to the caller's settings, so the caller sees the raised stride too.
    settings.Stride = std::max(settings.Stride, settings.Channels);

    Inputs = 1;
    Outputs = bands;
    Channels = settings.Channels;
    Stride = settings.Stride;
    FrameSize = settings.FrameSize;
    Overlap = settings.Overlap;
    Setup();
    const int32_t edgeCount = std::min(std::max(bands - 1, 0), settings.EdgeLevels.GetCount());
    // Edges without a given level sit at 0, and surplus levels are ignored.
    std::vector<double> levels(size_t(std::max(bands - 1, 0)), 0.0);
    std::copy(settings.EdgeLevels.GetData(), settings.EdgeLevels.GetData() + edgeCount, levels.begin());
    edges.Set(bands, levels.data(), settings.EdgeWidth);
    // Room for four arrays of half a frame each: magnitude, phase, level and weight in
    // ProcessFrame.
    frameWork.Resize(4 * std::max(FrameSize / 2, 1));
    if (mode == 1 && FrameSize >= 2)
    {
        SetChannelCount(Channels);
        for (YBinDetectorList& list : detectorLists)
        {
            // Every bin of every channel has its own detector: a frame of 1024 needs 512 per
            // channel.
            list.Resize(FrameSize / 2);
            for (int32_t j = 0; j < list.GetCount(); ++j)
                list[j].Configure(detectorTime, releaseTime, sampleRate, GetHop());
        }
    }
    // Once a block size has been prepared, the buffers are laid out again for the new bands and
    // channels.
    if (bandBuffers.GetCapacity() > 0)
        PrepareBlockSize(bandBuffers.GetCapacity());
}

void YSpectralSplitter::PrepareBlockSize(int32_t samples)
{
    bandBuffers.SetSize(bands, Channels, Stride, samples);
}

void YSpectralSplitter::SetChannelCount(int32_t count)
{
    detectorLists.resize(size_t(std::max(count, 0)));
}

void YSpectralSplitter::ResetAll()
{
    Reset();
    for (YBinDetectorList& list : detectorLists)
        for (int32_t j = 0; j < list.GetCount(); ++j)
            list[j].Reset();
}

void YSpectralSplitter::ProcessBand(int32_t band, const float* const* inputs, float* const* outputs, int32_t n)
{
    if (n <= 0 || band < 0 || band >= bands)
        return;
    // Band 0 must be asked for first in each block, because only that call consumes the inputs.
    if (band == 0)
    {
        bandBuffers.SetSize(bands, Channels, Stride, n);
        Process(inputs, bandBuffers.GetTable(), n);
    }
    // A request longer than the block computed for band 0 leaves the outputs untouched.
    if (bandBuffers.GetSamples() < n)
        return;
    for (int32_t c = 0; c < Channels; ++c)
        YVector::Copy(bandBuffers.Get(band, c), outputs[c], n);
}

void YSpectralSplitter::ProcessFrame(float* const* analysis, float* const* synthesis, int32_t n)
{
    const int32_t bins = n / 2;
    if (bins < 1 || frameWork.GetCount() < 4 * bins)
        return;
    float* magnitude = frameWork.GetData();
    float* phase = magnitude + bins;
    float* level = phase + bins;
    float* weight = level + bins;
    const int32_t stride = std::max(Stride, Channels);
    const bool transient = mode == 1 && FrameSize >= 2;
    // Scales only the level used for the decision, by 1/32 for n = 1024; the magnitude that is
    // resynthesised stays unscaled.
    const float levelScale = float(std::sqrt(1.0 / n));
    for (int32_t c = 0; c < Channels; ++c)
    {
        YVector::CartToPolar(analysis[c], magnitude, phase, bins);
        YVector::MultiplyByConstant(magnitude, levelScale, level, bins);
        if (std::abs(tilt) >= 1e-10)
            ApplySpectralTilt(level, level, bins, tilt, sampleRate);
        if (smoothingWidth > 0)
        {
            // The average goes to the weight array as scratch, which is free until the band loop.
            MovingAverage(weight, level, bins, smoothingWidth, true);
            YVector::Copy(weight, level, bins);
        }
        if (transient && c < int32_t(detectorLists.size()) && detectorLists[size_t(c)].GetCount() >= bins)
        {
            YBinDetectorList& detectors = detectorLists[size_t(c)];
            // Replaces the level with the transient measure from 0 to 1, so the edges now compare
            // transients: 1 becomes 0 dB and 0.1 becomes -20 dB.
            for (int32_t j = 0; j < bins; ++j)
                level[j] = detectors[j].Measure(level[j]);
        }
        // The floor keeps the logarithm finite and corresponds to -300 dB.
        YVector::ThresholdBelow(level, level, bins, 1e-15f);
        YVector::Ln(level, level, bins);
        // The factor is 20 / ln 10, turning natural logarithms into dB; the one below is its
        // inverse, so -6 dB becomes a gain of about 0.501.
        YVector::MultiplyByConstant(8.68588924407959f, level, bins);
        for (int32_t k = 0; k < bands; ++k)
        {
            for (int32_t j = 0; j < bins; ++j)
                weight[j] = float(edges.WeightDb(k, level[j]));
            YVector::MultiplyByConstant(0.115129254758358f, weight, bins);
            YVector::Exp(weight, weight, bins);
            // Applies the gain to the original magnitude. The phase is shared by all bands, so
            // they differ only in amplitude.
            YVector::Multiply(magnitude, weight, bins);
            YVector::PolarToCart(weight, phase, synthesis[k * stride + c], bins);
        }
    }
}
