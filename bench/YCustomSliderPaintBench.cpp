// The paint of an editor slider (track picture, bar colour, the highlight picture clipped
// to the bar, the handle's shadow and the handle at sub-pixel positions) through the
// software drawer into a bitmap, beside the bare blit of its track picture, at zoom 1
// (40 x 200 pixels) and 2 (80 x 400, from pictures of twice the size).
// Target: the slider at most 1.5 times the bare blit, under 0.2 ms at zoom 2.
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "editor/elements/YCustomSlider.h"
#include "graphics/YBitmap.h"
#include "graphics/YImage.h"
#include "graphics/YImageLibrary.h"
#include "params/YRangedValue.h"
#include "raster/YDrawerToYBitmap.h"

#include "PaintBenchSupport.h"

#include <benchmark/benchmark.h>

namespace
{
// A picture of the size whose pixels come from the shading function.
template <typename Shade>
void AddPicture(YImageLibrary& library, const char* name, int32_t width, int32_t height, Shade shade)
{
    auto* image = new YImage();
    image->GetStoredBitmap().SetSize(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            image->GetStoredBitmap().GetPixels()[y * width + x] = shade(x, y);
    image->SetLoaded();
    library.Add(YString(name), image);
}

struct SliderScene
{
    explicit SliderScene(int32_t zoom)
    {
        const int32_t w = 40 * zoom;
        const int32_t h = 200 * zoom;
        AddPicture(library, "track", w, h, [w](int32_t x, int32_t) {
            return YColor::FromRGBA(30, 30, uint8_t(40 + x * 100 / w), x < w / 3 || x > 2 * w / 3 ? 0 : 255);
        });
        AddPicture(library, "lit", w, h, [](int32_t, int32_t y) { return YColor::FromRGBA(255, uint8_t(y), 0, 200); });
        AddPicture(library, "cap", w, 20 * zoom,
                   [](int32_t x, int32_t) { return YColor::FromRGBA(220, 220, uint8_t(x), 255); });
        AddPicture(library, "capshadow", w, 20 * zoom, [](int32_t, int32_t) { return YColor::FromRGBA(0, 0, 0, 120); });
        YDataNode& element = *root.AddSubItem(YString("control"));
        const char* attributes[][2] = {{"size", "40,200"},      {"imagebg", "track"},        {"imagehighlight", "lit"},
                                       {"image", "cap"},        {"imageshadow", "capshadow"}, {"color", "FF800040"},
                                       {"bgcorner", "0,10"},    {"border", "4"}};
        for (const auto& [key, text] : attributes)
            element.SetAttribute(YHashedString(YString(key)), YVariant(YString(text)));
        auto* value = new YValueParameter(YValueRef<double>(0.0), 0.0, 1.0);
        value->SetReference(0.0);
        value->SetNormalized(0.63);
        slider = new YCustomSlider(&window, YString("Slider"), value, true);
        slider->Load(element, &library);
        slider->GetZoom() = YZoomPair{double(zoom), double(zoom)};
        slider->SetSize(w, h);
        target.SetSize(w, h);
    }

    PrivateDataRoot root_;
    YImageLibrary library;
    YDataNode root{YString("plugin")};
    YControl window{nullptr, YString("Editor")};
    YCustomSlider* slider = nullptr;
    YBitmap target;
};
} // namespace

static void PaintSlider(benchmark::State& state)
{
    SliderScene scene(int32_t(state.range(0)));
    YDrawerToYBitmap drawer(&scene.target, scene.slider, nullptr);
    for (auto _ : state)
    {
        scene.target.Fill(YColor(0xFF202020));
        scene.slider->Paint(drawer);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PaintSlider)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

static void BlitSliderTrack(benchmark::State& state)
{
    SliderScene scene(int32_t(state.range(0)));
    YDrawerToYBitmap drawer(&scene.target, nullptr, nullptr);
    const YBitmap& track = *scene.library.Find(YString("track"))->GetBitmap();
    const YRect whole{0, 0, scene.target.GetWidth() - 1, scene.target.GetHeight() - 1};
    for (auto _ : state)
    {
        scene.target.Fill(YColor(0xFF202020));
        drawer.BitBlt(whole, track, YPoint{0, 0}, 255, YBlendMode::AlphaBlend);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BlitSliderTrack)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
