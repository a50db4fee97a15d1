#include "multiband/analyser/Sonogram.h"

#include "core/YEntryGuard.h"
#include "graphics/YDrawer.h"
#include "multiband/analyser/YAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace
{
bool Near(double a, double b)
{
    return std::fabs(a - b) < 1e-10 || (std::isnan(a) && std::isnan(b));
}
} // namespace

Sonogram::Sonogram()
{
    for (YColor& color : cache.Colors)
        color = YColor(0xFFFFFFFFu);
    Reset();
}

Sonogram::~Sonogram()
{
    for (YAnalyzerFeed* feed : feeds)
        feed->RemoveListener(this);
}

void Sonogram::Listen(YAnalyzerFeed& feed)
{
    if (std::find(feeds.begin(), feeds.end(), &feed) != feeds.end())
        return;
    feeds.push_back(&feed);
    feed.AddListener(this);
}

void Sonogram::Prepare()
{
    // Capture runs under the feed's lock and then the sonogram's: take them in that order.
    if (Feed)
        Feed->Lock.Lock();
    if (Owner)
        Owner->SizeDisplayScratch(captureScratch);
    lock.Lock();
    pending.resize(size_t(MaxPendingLines) * Points);
    lock.Unlock();
    if (Feed)
        Feed->Lock.Unlock();
}

void Sonogram::Reset()
{
    lock.Lock();
    pending = {};
    pendingCount = 0;
    rowCount = 0;
    lock.Unlock();
    rows = {};
    strips.clear();
    writeIndex = 0;
    renderedIndex = 0;
}

int32_t Sonogram::GetPendingCount()
{
    lock.Lock();
    const int32_t count = pendingCount;
    lock.Unlock();
    return count;
}

void Sonogram::CaptureLine(YAnalyzerFeed& feed)
{
    lock.Lock();
    // Blocks exist only after Prepare: a line beyond them is dropped, never allocated.
    if (rowCount > 0 && Owner && pendingCount < MaxPendingLines &&
        pending.size() >= size_t(pendingCount + 1) * Points)
    {
        float* line = pending.data() + size_t(pendingCount) * Points;
        Owner->ComputeDisplaySpectrum(feed, line, Slot, Deharmonize ? *Deharmonize : 0.0, captureScratch);
        ++pendingCount;
    }
    lock.Unlock();
}

void Sonogram::GetSpectrum(float* out)
{
    if (!Owner || !Feed)
    {
        std::fill(out, out + Points, 0.0f);
        return;
    }
    Owner->ComputeDisplaySpectrum(*Feed, out, Slot, Deharmonize ? *Deharmonize : 0.0);
}

bool Sonogram::TakePending()
{
    lock.Lock();
    const int32_t count = pendingCount;
    int32_t moved = 0;
    if (rowCount > 0)
    {
        const int32_t unrendered = (writeIndex - renderedIndex + rowCount) % rowCount;
        // Of more lines than rows only the newest rowCount can be seen.
        for (int32_t i = std::max(0, count - rowCount); i < count; ++i)
        {
            writeIndex = (writeIndex + 1) % rowCount;
            const int32_t row = (writeIndex - 1 + rowCount) % rowCount;
            std::memcpy(rows.data() + size_t(row) * Points, pending.data() + size_t(i) * Points,
                        sizeof(float) * Points);
            ++moved;
        }
        moved += unrendered;
    }
    pendingCount = 0;
    const bool lapped = rowCount > 0 && moved >= rowCount;
    lock.Unlock();
    return lapped;
}

void Sonogram::UpdateStrips(const YAnalyzerGraphView& view)
{
    if (view.Area.IsEmpty())
        return;
    const bool lapped = TakePending();
    const RenderInputs inputs = GetRenderInputs(view);
    const int32_t height = view.Area.GetHeight();
    const bool resized = height != rowCount;
    if (!lapped && !resized && inputs.Matches(cache))
    {
        for (; renderedIndex != writeIndex; renderedIndex = (renderedIndex + 1) % rowCount)
            CreateBitmap(view, renderedIndex);
        return;
    }
    cache = inputs;
    if (resized)
        Resize(height);
    for (int32_t row = 0; row < rowCount; ++row)
        CreateBitmap(view, row);
    renderedIndex = writeIndex;
}

void Sonogram::Resize(int32_t height)
{
    rows.assign(size_t(height) * Points, 0.0f);
    const size_t stripCount = size_t((height + StripRows - 1) / StripRows);
    strips.resize(stripCount);
    for (std::unique_ptr<YBitmap>& strip : strips)
        if (!strip)
            strip = std::make_unique<YBitmap>();
    lock.Lock();
    rowCount = height;
    writeIndex = 0;
    renderedIndex = 0;
    lock.Unlock();
}

Sonogram::RenderInputs Sonogram::GetRenderInputs(const YAnalyzerGraphView& view) const
{
    RenderInputs inputs;
    inputs.Slope = Slope ? *Slope : 0.0;
    inputs.Gain = Gain ? *Gain : 0.0;
    inputs.MinWidth = Smoother ? Smoother->GetMinWidth() : 0.0;
    inputs.MaxWidth = Smoother ? Smoother->GetMaxWidth() : 0.0;
    inputs.MinX = view.MinX;
    inputs.MaxX = view.MaxX;
    inputs.Width = view.Area.GetWidth();
    inputs.FloorDb = Owner ? Owner->GetDisplayFloorDb() : -80.0;
    if (Monochrome)
        inputs.Colors[0] = OwnColor.GetAlpha() != 0 ? OwnColor : view.StyleColor;
    else
        std::copy(GetMap(), GetMap() + 5, inputs.Colors);
    return inputs;
}

bool Sonogram::RenderInputs::Matches(const RenderInputs& other) const
{
    return Near(Slope, other.Slope) && Near(Gain, other.Gain) && Near(MinWidth, other.MinWidth) &&
           Near(MaxWidth, other.MaxWidth) && Near(MinX, other.MinX) && Near(MaxX, other.MaxX) &&
           Near(FloorDb, other.FloorDb) && Width == other.Width && std::equal(Colors, Colors + 5, other.Colors);
}

const YColor* Sonogram::GetMap() const
{
    return Owner ? Owner->Settings.Colors : YAnalyzerSettings::DefaultColors;
}

YColor Sonogram::GetPixel(float level, YColor monochromeColor) const
{
    if (!Monochrome)
        return BlendMapColor(GetMap(), level);
    const int32_t coverage = int32_t(std::clamp(std::floor(level * 255.0f), 0.0f, 255.0f));
    YColor color = monochromeColor;
    color.SetAlpha(uint8_t(((monochromeColor.GetAlpha() + 1) * coverage) / 256));
    return color;
}

void Sonogram::CreateBitmap(const YAnalyzerGraphView& view, int32_t row)
{
    RunGuarded("Sonogram::CreateBitmap", [&] {
        if (row < 0 || row >= rowCount || size_t(row / StripRows) >= strips.size())
            return;
        const int32_t width = view.Area.GetWidth();
        YBitmap& strip = *strips[size_t(row / StripRows)];
        strip.SetSize(width, StripRows);
        strip.SetChanged(true);
        YColor* target = strip.GetPixels();
        if (!target)
            return;
        target += size_t(row % StripRows) * size_t(width);

        float* values = displayValues.data();
        std::memcpy(values, rows.data() + size_t(row) * Points, sizeof(float) * Points);
        if (Owner)
            Owner->ApplyPrefilter(values);
        PostProcess(values);
        ComputeLevels();
        const double pointsPerPixel = view.GetPointsPerPixel();
        const YColor monochromeColor = OwnColor.GetAlpha() != 0 ? OwnColor : view.StyleColor;
        const double exponent = Contrast ? *Contrast * 8.0 + 1.0 : 1.0;
        for (int32_t x = view.Area.left; x <= view.Area.right; ++x)
        {
            float v = Lookup(view.GetColumnValue(x), pointsPerPixel);
            if (Contrast)
                v = float(std::pow(double(v), exponent));
            target[x - view.Area.left] = GetPixel(v, monochromeColor);
        }
    });
}

void Sonogram::Paint(const YGraphView& graphView, YDrawer& drawer)
{
    const YColor standard = drawer.GetStdColor(1);
    const YAnalyzerGraphView view = YAnalyzerGraphView::From(graphView, standard);
    // The analyser's settings reset or prepare the rows under its display lock.
    std::unique_lock<std::mutex> held;
    if (Owner)
        held = std::unique_lock<std::mutex>(Owner->GetDisplayLock());
    if (!Visible || view.Area.IsEmpty())
        return;
    UpdateStrips(view);
    const uint8_t opacity = GetOpacity(standard.GetAlpha());
    if (opacity == 0)
        return;
    for (const BlitChunk& chunk : GetBlitChunks(view))
        drawer.BitBlt(YRect{chunk.Left, chunk.Top, chunk.Right, chunk.Top + chunk.Rows - 1},
                      *strips[size_t(chunk.Strip)], YPoint{0, chunk.SourceRow}, opacity, YBlendMode::AlphaBlend);
}

uint8_t Sonogram::GetOpacity(uint8_t standardAlpha) const
{
    // Clamped: an alpha scale a little above 1 must not wrap to a transparent picture.
    const double scaled = std::isfinite(AlphaScale) ? double(AlphaScale) * 255.0 : 0.0;
    const int32_t scale = int32_t(std::clamp(scaled, 0.0, 255.0));
    return uint8_t(((scale + 1) * standardAlpha) / 256);
}

std::vector<Sonogram::BlitChunk> Sonogram::GetBlitChunks(const YAnalyzerGraphView& view) const
{
    std::vector<BlitChunk> chunks;
    int32_t top = view.Area.top;
    auto addRun = [&](int32_t from, int32_t to) {
        for (int32_t r = from; r < to;)
        {
            const int32_t strip = r / StripRows;
            const int32_t n = std::min(to, (strip + 1) * StripRows) - r;
            chunks.push_back({strip, r % StripRows, top, n, view.Area.left, view.Area.right - 1});
            top += n;
            r += n;
        }
    };
    addRun(writeIndex, rowCount);
    addRun(0, writeIndex);
    return chunks;
}
