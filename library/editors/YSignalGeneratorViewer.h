#pragma once

#include "graphics/YGeometry.h"
#include "gui/YControl.h"
#include "simd/waveform/YWaveformKernels.h"

#include <cstdint>

class YSignalGenerator;
struct YSignalGeneratorEventArgs;

// The waveform view of the signal generator editor: one period of what the generator's
// edited settings produce, redrawn on every paint, with a centre line, the filled curve,
// the generator's playback position and the depth of its custom sample. A horizontal
// drag shifts the bound phase (the pointer held in place), the wheel steps it by 0.01 a
// notch and a double click resets it; every such change runs OnChange at once.
class YSignalGeneratorViewer : public YControl
{
public:
    static constexpr double WheelStep = 0.01;

    explicit YSignalGeneratorViewer(YControl* parent = nullptr, const YString& identifier = YString("Viewer"));

    // The generator shown (not owned) and the phase the mouse edits (none: no editing).
    void SetGenerator(YSignalGenerator* shown) { generator = shown; }
    YSignalGenerator* GetGenerator() const { return generator; }
    void SetPhase(double* edited) { phase = edited; }
    double* GetPhase() const { return phase; }
    bool IsDragging() const { return dragging; }
    // The curve's points of the last paint (control coordinates).
    const YPointArray& GetPoints() const { return points; }

    // Count values of the wavetable oscillator over the table, from the start phase on by
    // the step (both in periods), read with linear interpolation.
    static void RenderPreview(const YWaveformTable& table, float* output, double startPhase, double phaseStep,
                              int32_t count);

    // Subscribed to the generator's viewer refresh event: repaints.
    void OnGeneratorRefresh(YSignalGeneratorEventArgs& args);

    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    uint8_t GetPlasticAxes() override { return 3; }
    void PaintContents(YDrawer& drawer) override;
    int32_t ProcessEvent(YControlEvent& event) override;
    int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor) override;

private:
    void PaintCurve(YDrawer& drawer, const YRect& client, int32_t mid, YColor colour);
    void PaintPosition(YDrawer& drawer, const YRect& client, YColor colour);
    void PaintSampleDepth(YDrawer& drawer, const YRect& client);
    // Moves the phase by the amount within -1..1 and reports the change.
    void ChangePhase(double amount);

    YWaveformTable table;
    YSignalGenerator* generator = nullptr;
    YPoint dragAnchor{0, 0};
    bool dragging = false;
    YPointArray points;
    double* phase = nullptr;
};
