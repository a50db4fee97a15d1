// The paint of an editor knob (the frame of a 32-frame strip, the arc picture from the
// origin to the value and the value text inside, in DejaVu Sans) through the software
// drawer into a bitmap, beside the bare blit of the same frame, at zoom 1 (64 x 64 pixels)
// and 2 (128 x 128, from pictures of twice the size).
// Target: the knob at most 1.5 times the bare blit, under 0.2 ms at zoom 2. A third case
// turns the value at every paint, so the arc's sector is cut again each time.
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "editor/elements/YCustomKnob.h"
#include "graphics/YBitmap.h"
#include "graphics/YImage.h"
#include "graphics/YImageLibrary.h"
#include "params/YRangedValue.h"
#include "raster/YDrawerToYBitmap.h"

#include "PaintBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr int32_t Frames = 32;

// A strip of frames, each a shaded disc, and a ring for the arc, of the size.
void AddPictures(YImageLibrary& library, int32_t size)
{
    auto* strip = new YImage();
    strip->GetStoredBitmap().SetSize(size, size * Frames);
    auto* ring = new YImage();
    ring->GetStoredBitmap().SetSize(size, size);
    const double middle = (size - 1) / 2.0;
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x)
        {
            const double radius = std::hypot(x - middle, y - middle) / middle;
            const uint8_t alpha = radius <= 0.8 ? 255 : 0;
            for (int32_t k = 0; k < Frames; ++k)
                strip->GetStoredBitmap().GetPixels()[(k * size + y) * size + x] =
                    YColor::FromRGBA(uint8_t(40 + 6 * k), uint8_t(x * 255 / size), 90, alpha);
            ring->GetStoredBitmap().GetPixels()[y * size + x] =
                YColor::FromRGBA(255, 180, 0, radius > 0.85 && radius <= 1.0 ? 255 : 0);
        }
    strip->SetLoaded();
    ring->SetLoaded();
    library.Add(YString("dial"), strip);
    library.Add(YString("ring"), ring);
}

struct KnobScene
{
    explicit KnobScene(int32_t zoom)
    {
        AddPictures(library, 64 * zoom);
        YDataNode& element = *root.AddSubItem(YString("control"));
        const char* attributes[][2] = {{"image", "dial"},       {"imagearc", "ring"},
                                       {"unitsinside", "1"},    {"font", "DejaVu Sans"},
                                       {"fontheight", "12"},    {"unitsinsidecolor", "FFFFFFFF"},
                                       {"removedecimals", "1"}};
        for (const auto& [key, text] : attributes)
            element.SetAttribute(YHashedString(YString(key)), YVariant(YString(text)));
        auto* value = new YValueParameter(YValueRef<double>(0.0), -12.0, 12.0);
        value->SetReference(0.5);
        value->SetNormalized(0.7);
        knob = new YCustomKnob(&window, YString("Knob"), value, true);
        knob->Load(element, &library);
        knob->GetZoom() = YZoomPair{double(zoom), double(zoom)};
        target.SetSize(knob->GetWidth(), knob->GetHeight());
    }

    PrivateDataRoot root_;
    YImageLibrary library;
    YDataNode root{YString("plugin")};
    YControl window{nullptr, YString("Editor")};
    YCustomKnob* knob = nullptr;
    YBitmap target;
};
} // namespace

static void PaintKnob(benchmark::State& state)
{
    KnobScene scene(int32_t(state.range(0)));
    YDrawerToYBitmap drawer(&scene.target, scene.knob, nullptr);
    for (auto _ : state)
    {
        scene.target.Fill(YColor(0xFF202020));
        scene.knob->Paint(drawer);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PaintKnob)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

static void PaintTurningKnob(benchmark::State& state)
{
    KnobScene scene(int32_t(state.range(0)));
    YDrawerToYBitmap drawer(&scene.target, scene.knob, nullptr);
    int32_t step = 0;
    for (auto _ : state)
    {
        scene.knob->GetValueObject()->SetNormalized(0.6 + 0.001 * (++step % 100));
        scene.target.Fill(YColor(0xFF202020));
        scene.knob->Paint(drawer);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PaintTurningKnob)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

static void BlitKnobFrame(benchmark::State& state)
{
    KnobScene scene(int32_t(state.range(0)));
    YDrawerToYBitmap drawer(&scene.target, nullptr, nullptr);
    const YBitmap& strip = *scene.library.Find(YString("dial"))->GetBitmap();
    const int32_t size = scene.target.GetWidth();
    const YRect frame{0, 0, size - 1, size - 1};
    for (auto _ : state)
    {
        scene.target.Fill(YColor(0xFF202020));
        drawer.BitBlt(frame, strip, YPoint{0, 22 * size}, 255, YBlendMode::AlphaBlend);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BlitKnobFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
