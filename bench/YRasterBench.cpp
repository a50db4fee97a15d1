// The rasteriser's blits on square bitmaps of 32 and 1024 pixels: every bit-blit mode
// and the AlphaBlend routine of every other family, dispatched; the SIMD row bodies of
// the block copy and the AlphaBlend blit and mask rows at each level, against the same
// rows as plain loops at -O3; and pixman on the same buffers with its like operator
// (premultiplied, so a speed anchor only). Filled rectangles in every mode likewise, with
// the Copy and AlphaBlend fill rows at each level and every mode's fill as an -O3 loop.
// scripts/raster-bench-table.sh prints the table.
#include "YRasterBench/RasterLoops.h"

#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "platform/YInstructionSet.h"
#include "platform/YKernel.h"
#include "raster/YBlendModeNames.h"
#include "raster/YBlendRowBodies.h"

#include "SimdBenchSupport.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace
{
using enum YBlendMode;

const int32_t kSizes[] = {32, 1024};
const YColor kPaint(0xE0FFFFFFu);
const YColor kColour(0xC0306090u);

// Target, source and mask of one size with pixman images over the same memory.
struct Scene
{
    explicit Scene(int32_t size_) : size(size_)
    {
        std::mt19937 random(size);
        target.SetSize(size, size);
        source.SetSize(size, size);
        mask.SetSize(size, size);
        for (int32_t i = 0; i < size * size; ++i)
        {
            target.GetPixels()[i] = YColor(random());
            source.GetPixels()[i] = YColor(random() | (i % 3 == 0 ? 0xFF000000u : 0));
            mask.GetCoverage()[i] = uint8_t(i % 4 == 0 ? 255 : i % 5 == 0 ? 0 : random());
        }
        const auto image = [&](pixman_format_code_t format, void* bits, int32_t stride) {
            return pixman_image_create_bits(format, size, size, static_cast<uint32_t*>(bits), stride);
        };
        pixmanTarget = image(PIXMAN_a8r8g8b8, target.GetPixels(), size * 4);
        pixmanSource = image(PIXMAN_a8r8g8b8, source.GetPixels(), size * 4);
        pixmanMask = image(PIXMAN_a8, mask.GetCoverage(), size);
        pixman_color_t solid{0x3030, 0x6060, 0x9090, 0xC0C0};
        pixmanSolid = pixman_image_create_solid_fill(&solid);
    }
    ~Scene()
    {
        for (pixman_image_t* image : {pixmanTarget, pixmanSource, pixmanMask, pixmanSolid})
            pixman_image_unref(image);
    }

    YRect Whole() const { return YRect{0, 0, size - 1, size - 1}; }

    int32_t size;
    YBitmap target, source;
    YAlphaMask mask;
    pixman_image_t *pixmanTarget, *pixmanSource, *pixmanMask, *pixmanSolid;
};

void Register(const std::string& row, const char* variant, bool runnable, std::function<void(Scene&)> draw)
{
    RegisterSizedBenchmarks<Scene>(row, variant, runnable, kSizes, [draw](Scene& scene, int) { draw(scene); },
                                   [](int size) { return int64_t(size) * size; });
}

// A row function applied over the whole target.
template <typename Row>
void OverRows(Scene& s, Row&& row)
{
    for (int32_t y = 0; y < s.size; ++y)
        row(s.target.GetPixels() + size_t(y) * size_t(s.size), s.source.GetPixels() + size_t(y) * size_t(s.size),
            s.mask.GetCoverage() + size_t(y) * size_t(s.size), s.size);
}

void Pixman(Scene& s, pixman_op_t op, pixman_image_t* source, pixman_image_t* mask)
{
    pixman_image_composite32(op, source, mask, s.pixmanTarget, 0, 0, 0, 0, 0, 0, s.size, s.size);
}

void PixmanTransformed(Scene& s, pixman_op_t op, double scaleX, double scaleY, double angle, pixman_repeat_t repeat)
{
    pixman_transform_t transform;
    pixman_transform_init_identity(&transform);
    const double c = std::cos(angle), n = std::sin(angle);
    pixman_transform_t turn = {{{pixman_double_to_fixed(c), pixman_double_to_fixed(-n), 0},
                                {pixman_double_to_fixed(n), pixman_double_to_fixed(c), 0},
                                {0, 0, pixman_fixed_1}}};
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(scaleX), pixman_double_to_fixed(scaleY));
    pixman_transform_multiply(&transform, &turn, &transform);
    pixman_image_set_transform(s.pixmanSource, &transform);
    pixman_image_set_filter(s.pixmanSource, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(s.pixmanSource, repeat);
    Pixman(s, op, s.pixmanSource, nullptr);
    pixman_image_set_transform(s.pixmanSource, nullptr);
    pixman_image_set_filter(s.pixmanSource, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(s.pixmanSource, PIXMAN_REPEAT_NONE);
}

template <YBlendMode M>
void RegisterBitBlt()
{
    const std::string row = std::string("BitBlt_") + GetBlendModeName(M);
    Register(row, "dispatched", true, [](Scene& s) {
        YRect dst = s.Whole();
        s.target.BitBlt<M>(dst, s.source, YPoint{0, 0}, kPaint);
    });
}

void RegisterBitBltModes()
{
#define Y_REGISTER(name) RegisterBitBlt<name>();
    Y_FOR_EACH_BLEND_MODE(Y_REGISTER)
#undef Y_REGISTER
    const std::pair<const char*, pixman_op_t> like[] = {
        {"BitBlt_AlphaBlend", PIXMAN_OP_OVER},    {"BitBlt_Copy", PIXMAN_OP_SRC},
        {"BitBlt_Add", PIXMAN_OP_ADD},            {"BitBlt_Modulate", PIXMAN_OP_MULTIPLY},
        {"BitBlt_Screen", PIXMAN_OP_SCREEN},      {"BitBlt_Overlay", PIXMAN_OP_OVERLAY},
        {"BitBlt_Min", PIXMAN_OP_DARKEN},         {"BitBlt_Max", PIXMAN_OP_LIGHTEN},
        {"BitBlt_Difference", PIXMAN_OP_DIFFERENCE}, {"BitBlt_LightenByContrast", PIXMAN_OP_COLOR_DODGE},
        {"BitBlt_DarkenByContrast", PIXMAN_OP_COLOR_BURN}, {"BitBlt_Color", PIXMAN_OP_HSL_HUE}};
    for (const auto& [row, op] : like)
        Register(row, "pixman", true, [op = op](Scene& s) { Pixman(s, op, s.pixmanSource, nullptr); });
}

void RegisterRowBodies()
{
    using CopyBody = void (*)(Y_COPY_PIXEL_ROW_ARGS);
    using SourceBody = void (*)(Y_ALPHA_BLEND_SOURCE_ROW_ARGS);
    using MaskBody = void (*)(Y_ALPHA_BLEND_MASK_ROW_ARGS);
    const struct
    {
        const char* name;
        YSimdBody body;
        CopyBody copy;
        SourceBody source;
        MaskBody mask;
    } levels[] = {{"sse2", YSimdBody::Sse2, CopyPixelRowSse2, AlphaBlendSourceRowSse2, AlphaBlendMaskRowSse2},
                  {"avx2", YSimdBody::Avx2, CopyPixelRowAvx2, AlphaBlendSourceRowAvx2, AlphaBlendMaskRowAvx2},
                  {"avx512", YSimdBody::Avx512, CopyPixelRowAvx512, AlphaBlendSourceRowAvx512,
                   AlphaBlendMaskRowAvx512}};
    for (const auto& level : levels)
    {
        Register("BitBlt_Copy", level.name, SimdBodyRunnable(level.body), [copy = level.copy](Scene& s) {
            OverRows(s, [&](YColor* t, const YColor* src, const uint8_t*, int32_t n) { copy(t, src, n); });
        });
        Register("BitBlt_AlphaBlend", level.name, SimdBodyRunnable(level.body), [blend = level.source](Scene& s) {
            OverRows(s, [&](YColor* t, const YColor* src, const uint8_t*, int32_t n) { blend(t, src, n, 0xE0); });
        });
        Register("AlphaMask_AlphaBlend", level.name, SimdBodyRunnable(level.body), [mask = level.mask](Scene& s) {
            OverRows(s, [&](YColor* t, const YColor*, const uint8_t* m, int32_t n) { mask(t, m, n, kColour); });
        });
    }
    const auto words = [](YColor* p) { return reinterpret_cast<uint32_t*>(p); };
    Register("BitBlt_Copy", "O3", true, [=](Scene& s) {
        OverRows(s, [&](YColor* t, const YColor* src, const uint8_t*, int32_t n) {
            LoopCopyRow(words(t), reinterpret_cast<const uint32_t*>(src), n);
        });
    });
    Register("BitBlt_AlphaBlend", "O3", true, [=](Scene& s) {
        OverRows(s, [&](YColor* t, const YColor* src, const uint8_t*, int32_t n) {
            LoopAlphaBlendRow(words(t), reinterpret_cast<const uint32_t*>(src), n, 0xE0);
        });
    });
    Register("AlphaMask_AlphaBlend", "O3", true, [=](Scene& s) {
        OverRows(s, [&](YColor* t, const YColor*, const uint8_t* m, int32_t n) {
            LoopAlphaBlendMaskRow(words(t), m, n, kColour.value);
        });
    });
}

void RegisterFamilies()
{
    Register("PatBlt_AlphaBlend", "dispatched", true, [](Scene& s) {
        YRect dst = s.Whole();
        s.target.PatBlt<AlphaBlend>(dst, s.source, YRect{0, 0, 15, 15}, kPaint, 0, 0);
    });
    Register("PatBlt_AlphaBlend", "pixman", true, [](Scene& s) {
        pixman_image_t* tile = pixman_image_create_bits(PIXMAN_a8r8g8b8, 16, 16,
                                                        reinterpret_cast<uint32_t*>(s.source.GetPixels()), s.size * 4);
        pixman_image_set_repeat(tile, PIXMAN_REPEAT_NORMAL);
        Pixman(s, PIXMAN_OP_OVER, tile, nullptr);
        pixman_image_unref(tile);
    });
    Register("AlphaMask_AlphaBlend", "dispatched", true, [](Scene& s) {
        YRect dst = s.Whole();
        s.target.AlphaMask<AlphaBlend>(dst, s.mask, YPoint{0, 0}, kColour);
    });
    Register("AlphaMask_AlphaBlend", "pixman", true,
             [](Scene& s) { Pixman(s, PIXMAN_OP_OVER, s.pixmanSolid, s.pixmanMask); });
    const float half = 0.0f;
    Register("StretchBlt_AlphaBlend", "dispatched", true, [=](Scene& s) {
        YRect dst = s.Whole();
        const float end = float(s.size / 2 - 1) + half;
        s.target.StretchBlt<AlphaBlend>(dst, s.source, 0, 0, end, end, kPaint, 1);
    });
    Register("StretchBlt_AlphaBlend", "pixman", true,
             [](Scene& s) { PixmanTransformed(s, PIXMAN_OP_OVER, 0.5, 0.5, 0, PIXMAN_REPEAT_PAD); });
    Register("StretchBltH_AlphaBlend", "dispatched", true, [](Scene& s) {
        YRect dst = s.Whole();
        s.target.StretchBltH<AlphaBlend>(dst, s.source, 0, 0, float(s.size / 2 - 1), 7, kPaint);
    });
    Register("StretchBltH_AlphaBlend", "pixman", true,
             [](Scene& s) { PixmanTransformed(s, PIXMAN_OP_OVER, 0.5, 1, 0, PIXMAN_REPEAT_NORMAL); });
    Register("StretchBltV_AlphaBlend", "dispatched", true, [](Scene& s) {
        YRect dst = s.Whole();
        s.target.StretchBltV<AlphaBlend>(dst, s.source, 0, 0, 7, float(s.size / 2 - 1), kPaint);
    });
    Register("StretchBltV_AlphaBlend", "pixman", true,
             [](Scene& s) { PixmanTransformed(s, PIXMAN_OP_OVER, 1, 0.5, 0, PIXMAN_REPEAT_NORMAL); });
    Register("RotatedBlt_AlphaBlend", "dispatched", true, [](Scene& s) {
        YRect dst = s.Whole();
        s.target.RotatedBlt<AlphaBlend>(dst, s.source, 0, 0, float(s.size - 1), float(s.size - 1), 0.3f, kPaint);
    });
    Register("RotatedBlt_AlphaBlend", "pixman", true,
             [](Scene& s) { PixmanTransformed(s, PIXMAN_OP_OVER, 1, 1, 0.3, PIXMAN_REPEAT_NONE); });
    Register("StretchBltArc_AlphaBlend", "dispatched", true, [](Scene& s) {
        YRect dst = s.Whole();
        s.target.StretchBltArc<AlphaBlend>(dst, s.source, 0, 0, float(s.size - 1), float(s.size - 1), 0.5, 5.0,
                                           kPaint);
    });
}

template <YBlendMode M>
void RegisterFillRectangle()
{
    const std::string row = std::string("FillRectangle_") + GetBlendModeName(M);
    Register(row, "dispatched", true, [](Scene& s) {
        YRect block = s.Whole();
        s.target.FillRectangle<M>(block, kColour);
    });
    // Copy and AlphaBlend have loops of their own below.
    if constexpr (M != Copy && M != AlphaBlend)
        Register(row, "O3", true, [](Scene& s) {
            OverRows(s, [](YColor* t, const YColor*, const uint8_t*, int32_t n) { LoopBlendFillRow<M>(t, n, kColour); });
        });
}

void RegisterFillRectangles()
{
#define Y_REGISTER(name) RegisterFillRectangle<name>();
    Y_FOR_EACH_BLEND_MODE(Y_REGISTER)
#undef Y_REGISTER
    Register("FillRectangle_Copy", "pixman", true, [](Scene& s) {
        pixman_fill(reinterpret_cast<uint32_t*>(s.target.GetPixels()), s.size, 32, 0, 0, s.size, s.size,
                    kColour.value);
    });
    const std::pair<const char*, pixman_op_t> like[] = {
        {"FillRectangle_AlphaBlend", PIXMAN_OP_OVER},    {"FillRectangle_Add", PIXMAN_OP_ADD},
        {"FillRectangle_Modulate", PIXMAN_OP_MULTIPLY}, {"FillRectangle_Screen", PIXMAN_OP_SCREEN},
        {"FillRectangle_Overlay", PIXMAN_OP_OVERLAY},   {"FillRectangle_Min", PIXMAN_OP_DARKEN},
        {"FillRectangle_Max", PIXMAN_OP_LIGHTEN},       {"FillRectangle_Difference", PIXMAN_OP_DIFFERENCE},
        {"FillRectangle_LightenByContrast", PIXMAN_OP_COLOR_DODGE},
        {"FillRectangle_DarkenByContrast", PIXMAN_OP_COLOR_BURN}, {"FillRectangle_Color", PIXMAN_OP_HSL_HUE}};
    for (const auto& [row, op] : like)
        Register(row, "pixman", true, [op = op](Scene& s) { Pixman(s, op, s.pixmanSolid, nullptr); });

    // The one-colour rows at each level: the stored word and the translucent AlphaBlend.
    using ColourBody = void (*)(Y_COLOUR_ROW_ARGS);
    const struct
    {
        const char* name;
        YSimdBody body;
        ColourBody fill;
        ColourBody blend;
    } levels[] = {{"sse2", YSimdBody::Sse2, FillPixelRowSse2, AlphaBlendColourRowSse2},
                  {"avx2", YSimdBody::Avx2, FillPixelRowAvx2, AlphaBlendColourRowAvx2},
                  {"avx512", YSimdBody::Avx512, FillPixelRowAvx512, AlphaBlendColourRowAvx512}};
    for (const auto& level : levels)
    {
        Register("FillRectangle_Copy", level.name, SimdBodyRunnable(level.body), [fill = level.fill](Scene& s) {
            OverRows(s, [&](YColor* t, const YColor*, const uint8_t*, int32_t n) { fill(t, n, kColour); });
        });
        Register("FillRectangle_AlphaBlend", level.name, SimdBodyRunnable(level.body), [blend = level.blend](Scene& s) {
            OverRows(s, [&](YColor* t, const YColor*, const uint8_t*, int32_t n) { blend(t, n, kColour); });
        });
    }
    const auto words = [](YColor* p) { return reinterpret_cast<uint32_t*>(p); };
    Register("FillRectangle_Copy", "O3", true, [=](Scene& s) {
        OverRows(s, [&](YColor* t, const YColor*, const uint8_t*, int32_t n) { LoopFillRow(words(t), n, kColour.value); });
    });
    Register("FillRectangle_AlphaBlend", "O3", true, [=](Scene& s) {
        OverRows(s, [&](YColor* t, const YColor*, const uint8_t*, int32_t n) {
            LoopAlphaBlendFillRow(words(t), n, kColour.value);
        });
    });
}

const bool kRegistered = [] {
    benchmark::AddCustomContext("simd_level", std::to_string(DetectInstructionSet()));
    RegisterBitBltModes();
    RegisterRowBodies();
    RegisterFamilies();
    RegisterFillRectangles();
    return true;
}();
} // namespace
