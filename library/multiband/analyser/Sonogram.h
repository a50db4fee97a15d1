#pragma once

#include "core/YCriticalSection.h"
#include "graphics/YBitmap.h"
#include "multiband/analyser/YAnalyzerFeed.h"
#include "multiband/analyser/YAnalyzerLayer.h"

#include <cstdint>
#include <memory>
#include <vector>

// The analyser's scrolling time-frequency picture: every pixel row of the graph area is
// one captured display spectrum, the newest at the bottom, each level coloured through
// the analyser's five-colour map (or, in monochrome, as the opacity of one colour).
//
// Lines are captured on the audio thread after each new frame of the feed it listens to
// (into blocks made by Prepare, at most 256 between two paints, under the sonogram's
// lock); the GUI thread moves them into a ring of rows under the same lock and renders
// the rows into bitmap strips of 64 rows without it. Rows keep the unprocessed spectrum:
// a change of slope, gain, smoothing widths, horizontal zoom, width, dB floor or colours
// renders every row again.
class Sonogram : public YAnalyzerLayer, public YAnalyzerFeedListener
{
public:
    static constexpr int32_t StripRows = 64;
    static constexpr int32_t MaxPendingLines = 256;

    // Rows of one strip drawn at a run of area rows, from the area's left to its
    // right - 1 (the last column stays undrawn).
    struct BlitChunk
    {
        int32_t Strip = 0;
        int32_t SourceRow = 0;
        int32_t Top = 0;
        int32_t Rows = 0;
        int32_t Left = 0;
        int32_t Right = 0;
    };

    Sonogram();
    ~Sonogram() override;

    // Registers with a feed (off the audio thread); the destructor unlinks again.
    void Listen(YAnalyzerFeed& feed);
    // Off the audio thread, when the sonogram is switched on: the pending blocks and the
    // capture's work memory for the owner's FFT length, so that capture allocates nothing.
    void Prepare();
    // Frees rows, strips and pending lines; nothing is captured until the next paint.
    void Reset();

    // Audio thread, under the feed's lock: appends one line while fewer than 256 wait
    // (nothing before the first paint).
    void CaptureLine(YAnalyzerFeed& feed) override;
    void GetSpectrum(float* out) override;
    float Update() override { return 0.0f; }
    // Under the owner's display lock: takes the captured lines into the strips
    // (UpdateStrips) and blits the strips from the oldest row at the area's top to the
    // newest at its bottom.
    void Paint(const YGraphView& graphView, YDrawer& drawer) override;

    // The data steps of a paint: moves the pending lines into the ring, renders the new
    // rows, and renders every row again (after resizing to the area height) when a render
    // input changed.
    void UpdateStrips(const YAnalyzerGraphView& view);
    // Renders ring row `row` into pixel row row mod 64 of its strip. Failures are
    // reported and leave the strip's old pixels.
    void CreateBitmap(const YAnalyzerGraphView& view, int32_t row);
    // The blit opacity: the alpha scale (clamped to 0..1) applied to the drawer's
    // standard colour alpha.
    uint8_t GetOpacity(uint8_t standardAlpha) const;
    // The ring from the oldest row to the newest, top to bottom from the area's top, in
    // chunks that never cross a strip.
    std::vector<BlitChunk> GetBlitChunks(const YAnalyzerGraphView& view) const;

    int32_t GetRowCount() const { return rowCount; }
    int32_t GetWriteIndex() const { return writeIndex; }
    int32_t GetStripCount() const { return int32_t(strips.size()); }
    const YBitmap& GetStrip(int32_t index) const { return *strips[size_t(index)]; }
    int32_t GetPendingCount();

    bool Monochrome = false;
    const double* Contrast = nullptr;
    YAnalyzerFeed* Feed = nullptr;
    int32_t Slot = 0;

private:
    // What the rendered rows depend on.
    struct RenderInputs
    {
        double Slope = 0.0, Gain = 0.0, MinWidth = 0.0, MaxWidth = 0.0, MinX = 0.0, MaxX = 0.0, FloorDb = 0.0;
        int32_t Width = 0;
        YColor Colors[5];

        bool Matches(const RenderInputs& other) const;
    };

    RenderInputs GetRenderInputs(const YAnalyzerGraphView& view) const;
    const YColor* GetMap() const;
    YColor GetPixel(float level, YColor monochromeColor) const;
    void Resize(int32_t height);
    // Moves the pending lines into the ring; true when every row was overwritten.
    bool TakePending();

    std::vector<YAnalyzerFeed*> feeds;
    std::vector<float> rows; // rowCount lines of 1024 values
    int32_t rowCount = 0;
    int32_t writeIndex = 0;
    int32_t renderedIndex = 0;
    std::vector<std::unique_ptr<YBitmap>> strips;
    RenderInputs cache;

    YCriticalSection lock; // guards pending, pendingCount and rowCount's changes
    std::vector<float> pending; // MaxPendingLines blocks once prepared
    int32_t pendingCount = 0;
    YDisplayScratch captureScratch;
};
