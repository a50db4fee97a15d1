// The paint of an editor slider (track picture, bar colour, the highlight picture clipped
// to the bar, the handle's shadow and the handle at sub-pixel positions) through the
// software drawer into a bitmap, beside the bare blit of its track picture. The
// description is drawn for display scale 2 (an 80 x 400 slider) with half-size variants
// of its pictures ("name2"): display scale 1 shows it at zoom 0.5 (40 x 200 pixels),
// scale 2 at zoom 1 (80 x 400).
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

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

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
    SliderScene(int32_t scale, bool subPixel)
    {
        for (const int32_t size : {2, 1})
        {
            const std::string suffix = size == 2 ? "" : "2";
            const int32_t w = 40 * size;
            const int32_t h = 200 * size;
            AddPicture(library, ("track" + suffix).c_str(), w, h, [w](int32_t x, int32_t) {
                return YColor::FromRGBA(30, 30, uint8_t(40 + x * 100 / w), x < w / 3 || x > 2 * w / 3 ? 0 : 255);
            });
            AddPicture(library, ("lit" + suffix).c_str(), w, h,
                       [](int32_t, int32_t y) { return YColor::FromRGBA(255, uint8_t(y), 0, 200); });
            AddPicture(library, ("cap" + suffix).c_str(), w, 20 * size,
                       [](int32_t x, int32_t) { return YColor::FromRGBA(220, 220, uint8_t(x), 255); });
            AddPicture(library, ("capshadow" + suffix).c_str(), w, 20 * size,
                       [](int32_t, int32_t) { return YColor::FromRGBA(0, 0, 0, 120); });
        }
        YDataNode& element = *root.AddSubItem(YString("control"));
        const char* attributes[][2] = {{"size", "80,400"},      {"imagebg", "track"},        {"imagehighlight", "lit"},
                                       {"image", "cap"},        {"imageshadow", "capshadow"}, {"color", "FF800040"},
                                       {"bgcorner", "0,20"},    {"border", "8"},
                                       {"subpixel", subPixel ? "1" : "0"}};
        for (const auto& [key, text] : attributes)
            element.SetAttribute(YHashedString(YString(key)), YVariant(YString(text)));
        auto* value = new YValueParameter(YValueRef<double>(0.0), 0.0, 1.0);
        value->SetReference(0.0);
        value->SetNormalized(0.63);
        slider = new YCustomSlider(&window, YString("Slider"), value, true);
        slider->Load(element, &library);
        const double zoom = scale * 0.5;
        slider->GetZoom() = YZoomPair{zoom, zoom};
        slider->SetSize(40 * scale, 200 * scale);
        target.SetSize(40 * scale, 200 * scale);
        track = library.Find(YString(scale == 2 ? "track" : "track2"))->GetBitmap();
    }

    PrivateDataRoot root_;
    YImageLibrary library;
    YDataNode root{YString("plugin")};
    YControl window{nullptr, YString("Editor")};
    YCustomSlider* slider = nullptr;
    YBitmap target;
    const YBitmap* track = nullptr;
};
} // namespace

// Arguments: the display scale, and 1 for the handle at sub-pixel positions (bilinear
// sampling) or 0 for whole pixels.
static void PaintSlider(benchmark::State& state)
{
    SliderScene scene(int32_t(state.range(0)), state.range(1) != 0);
    YDrawerToYBitmap drawer(&scene.target, scene.slider, nullptr);
    for (auto _ : state)
    {
        scene.target.Fill(YColor(0xFF202020));
        scene.slider->Paint(drawer);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PaintSlider)->Args({1, 1})->Args({2, 1})->Args({1, 0})->Args({2, 0})->Unit(benchmark::kMicrosecond);

// The drawer calls one paint of the slider makes (its pictures, colour fills and clips),
// kept to be made again without the slider: the blits its parts need, bare.
class RecordedBlits : public YDrawerToYBitmap
{
public:
    using YDrawerToYBitmap::YDrawerToYBitmap;

    void SetClipRect(YRect rect) override
    {
        Keep([=](YDrawerToYBitmap& d) { d.SetClipRect(rect); });
        YDrawerToYBitmap::SetClipRect(rect);
    }
    void BitBlt(YRect dst, const YBitmap& src, YPoint srcPos, uint8_t opacity, YBlendMode mode) override
    {
        Keep([=, &src](YDrawerToYBitmap& d) { d.BitBlt(dst, src, srcPos, opacity, mode); });
    }
    void StretchBlt(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode) override
    {
        Keep([=, &src](YDrawerToYBitmap& d) { d.StretchBlt(dst, src, srcRect, opacity, mode); });
    }
    void StretchBlt(YRectF dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode) override
    {
        Keep([=, &src](YDrawerToYBitmap& d) { d.StretchBlt(dst, src, srcRect, opacity, mode); });
    }
    void StretchBltH(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode) override
    {
        Keep([=, &src](YDrawerToYBitmap& d) { d.StretchBltH(dst, src, srcRect, opacity, mode); });
    }
    void StretchBltV(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode) override
    {
        Keep([=, &src](YDrawerToYBitmap& d) { d.StretchBltV(dst, src, srcRect, opacity, mode); });
    }
    void PatBlt(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode) override
    {
        Keep([=, &src](YDrawerToYBitmap& d) { d.PatBlt(dst, src, srcRect, opacity, mode); });
    }
    void FillRectangle(YRect rect, YColor colour, YBlendMode mode) override
    {
        Keep([=](YDrawerToYBitmap& d) { d.FillRectangle(rect, colour, mode); });
    }

    std::vector<std::function<void(YDrawerToYBitmap&)>> calls;

private:
    template <typename Call>
    void Keep(Call call)
    {
        calls.emplace_back(call);
    }
};

// The blits a paint of the slider makes, replayed straight on the drawer: the pixel work
// its parts need (the track, the bar's colour, the highlight clipped to the bar, the
// handle's shadow and the handle), the floor of PaintSlider with the same arguments.
static void SliderRequiredBlits(benchmark::State& state)
{
    SliderScene scene(int32_t(state.range(0)), state.range(1) != 0);
    RecordedBlits recorder(&scene.target, scene.slider, nullptr);
    scene.slider->Paint(recorder);
    YDrawerToYBitmap drawer(&scene.target, scene.slider, nullptr);
    const YRect clip = drawer.GetClipRect();
    const auto replay = [&] {
        scene.target.Fill(YColor(0xFF202020));
        for (const auto& call : recorder.calls)
            call(drawer);
        drawer.SetClipRect(clip);
    };
    // The replay must give the paint's pixels, or it is no floor of it.
    scene.target.Fill(YColor(0xFF202020));
    scene.slider->Paint(drawer);
    const YBitmap painted(scene.target);
    replay();
    const size_t count = size_t(painted.GetWidth()) * size_t(painted.GetHeight());
    if (!std::equal(painted.GetPixels(), painted.GetPixels() + count, scene.target.GetPixels()))
        state.SkipWithError("the replayed blits differ from the slider's paint");
    for (auto _ : state)
    {
        replay();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(SliderRequiredBlits)->Args({1, 1})->Args({2, 1})->Args({1, 0})->Args({2, 0})->Unit(benchmark::kMicrosecond);

static void BlitSliderTrack(benchmark::State& state)
{
    SliderScene scene(int32_t(state.range(0)), true);
    YDrawerToYBitmap drawer(&scene.target, nullptr, nullptr);
    const YBitmap& track = *scene.track;
    const YRect whole{0, 0, scene.target.GetWidth() - 1, scene.target.GetHeight() - 1};
    for (auto _ : state)
    {
        scene.target.Fill(YColor(0xFF202020));
        drawer.BitBlt(whole, track, YPoint{0, 0}, 255, YBlendMode::AlphaBlend);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BlitSliderTrack)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
