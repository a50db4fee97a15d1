#pragma once

#include "dsp/YGraphLayer.h"
#include "dsp/YSpectrogram.h"
#include "graphics/YBitmap.h"

#include <cstdint>

class YSampleBuffer;

// A graph layer that shows an audio sample as a waveform or a spectrogram. The visible part
// of the sample is rendered into a bitmap the size of the plot, which each paint stretches
// onto the plot; it is rendered again only when the plot size changed or the layer was told
// that its view or its sample changed. Spectrogram columns are computed on the shared task
// queue. Render and paint run on the GUI thread.
class YSampleGraph : public YGraphLayer
{
public:
    enum RenderFlag : uint8_t
    {
        Vertical = 0x01,    // time on the vertical axis, values (frequencies) on the horizontal one
        NeedsRender = 0x02, // the bitmap is stale
        Spectrogram = 0x04, // a spectrogram instead of the waveform
        ShowLength = 0x08   // the sample length in seconds at the top right
    };
    // The transfer of each sample value before it is placed on the value axis.
    enum WaveMode : int32_t
    {
        Bipolar = 0,    // x on -1..1
        Absolute = 1,   // |x| on 0..1
        Squared = 2,    // x * x on 0..1
        Decibels80 = 3, // 80 dB below full scale at 0
        Decibels120 = 4 // 120 dB below full scale at 0
    };

    YSampleGraph();

    // Shows the sample (null: none; not owned) and drops the old picture. The caller then
    // invalidates the editor.
    void SetSample(YSampleBuffer* shown);
    YSampleBuffer* GetSample() const { return sample; }
    // The picture as rendered last.
    const YBitmap& GetBitmap() const { return bitmap; }

    // Renders the picture when stale, then stretches it onto the plot at the layer colour's
    // opacity, with the length label when asked for.
    void Paint(const YGraphView& view, YDrawer& drawer) override;
    void OnViewChanged(YGraphLayerOwner& editor) override;
    // Brings the picture up to date with the view: empty without a sample, frames, a valid
    // sample rate or a valid channel, or for an empty plot.
    void Render(const YGraphView& view, YDrawer& drawer);

    // The frames under the ends of the time axis for the view fractions start..end.
    static void GetTimeWindow(int32_t length, double start, double end, int32_t& first, int32_t& last);
    // "seconds.milliseconds" of a length in frames, "12.345".
    static YString FormatLength(int32_t frames, double sampleRate);

    // Options; a change takes effect at the next render, so whoever changes one sets
    // NeedsRender.
    uint8_t renderFlags = NeedsRender;
    double floorDb = -140.0;  // spectrogram level of the first gradient colour
    double ceilingDb = 0.0;   // spectrogram level of the last gradient colour
    int32_t fontIndex = 4;    // drawer standard font of the length label
    int32_t waveMode = Bipolar;
    int32_t channel = -1;     // the channel shown; -1: every channel
    YSpectrogramSettings spectrogram;

private:
    void MakeColors(YDrawer& drawer, YColor& first, YColor& second) const;

    YSampleBuffer* sample = nullptr;
    YBitmap bitmap;
};
