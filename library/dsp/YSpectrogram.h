#pragma once

#include "core/YTask.h"
#include "dsp/YAlignedBuffer.h"
#include "dsp/YFFT.h"
#include "dsp/YSignalWindow.h"
#include "dsp/YSpectrumBinMap.h"
#include "graphics/YColor.h"

#include <cstdint>
#include <memory>
#include <vector>

class YBitmap;
class YSampleBuffer;
class YTaskQueue;
class YGraphPaintTask;

// What the spectrogram of a sample layer shows, and the tasks that paint it.
struct YSpectrogramSettings
{
    YSpectrogramSettings();
    ~YSpectrogramSettings();
    YSpectrogramSettings(const YSpectrogramSettings&) = delete;
    YSpectrogramSettings& operator=(const YSpectrogramSettings&) = delete;

    // 0: time left to right, frequency up; 1: time from the bottom row up, frequency right.
    uint8_t vertical = 0;
    // The frames under the first and the last column (row).
    int32_t first = 0;
    int32_t last = INT32_MAX;
    // The shown part of the 1024 logarithmic bins, as fractions 0..1.
    double viewLow = 0.0;
    double viewHigh = 1.0;
    // The level range in dB: floorDb shows palette[0], 0.8 of the range and up palette[4].
    double floorDb = -140.0;
    double ceilingDb = 0.0;
    YColor palette[5];

    // The painting tasks, made by the first paint and reused by every later one.
    std::vector<std::unique_ptr<YGraphPaintTask>> tasks;
    // Where the tasks run and how many hardware threads they share; tests replace them.
    YTaskQueue* taskQueue = nullptr; // null: the first queue of YGlobals
    int32_t (*hardwareConcurrency)() = nullptr; // null: GetHardwareConcurrency
};

// One band of columns (rows) of a spectrogram, painted on a worker thread. The analysis
// objects and the work buffer live as long as the task, so repeated paints allocate only
// when the sample rate changes the block size.
class YGraphPaintTask : public YTask
{
public:
    explicit YGraphPaintTask(const YSpectrogramSettings& settings_) : settings(settings_) {}

    void SetBand(const YSampleBuffer& source, YBitmap& target, int32_t begin, int32_t end);
    int32_t GetBandBegin() const { return begin; }
    int32_t GetBandEnd() const { return end; }
    void Execute(YTaskQueue& queue, YTaskQueueWorker* worker) override;
    // Paints the band on the calling thread.
    void Paint();

    // The analysed block length of a sample rate: about 85.3 ms as a power of two, held
    // to 64..65536.
    static int32_t BlockSize(double sampleRate);

private:
    const YSpectrogramSettings& settings;
    const YSampleBuffer* source = nullptr;
    YBitmap* target = nullptr;
    int32_t begin = 0;
    int32_t end = 0;
    YFFT fft;
    YSignalWindow window;
    YSpectrumBinMap binMap;
    YAlignedBuffer work;
};

// Paints the spectrogram of the source's first channel over the whole target, in bands on
// the task queue, and returns when all are done. Throws "Bitmap is not initialized." for
// an empty target; an empty source clears the target to transparent. The first paint
// starts the queue's workers when it has none; a running queue is shared and keeps them.
void PaintSpectrogram(YSpectrogramSettings& settings, const YSampleBuffer& source, YBitmap& target);
