// The element painter of the textured style beside the bare drawer calls that paint the
// same pixels, through the software drawer at 1x and 2x: a knob (a 64-frame film strip,
// its arc, the label and the value text) and a nine-slice button (6-pixel corners,
// stretched edges and centre) of 120 x 32 (240 x 64). The element paint chooses states,
// frames and images, wires the knob's value and builds its texts; the bare paint issues
// the blits and texts directly.
// Target: each element paint at most 1.5 times its bare paint.
#include "controls/YKnob.h"
#include "data/YDataNode.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawer.h"
#include "graphics/YFont.h"
#include "params/YRangedValue.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YPlainStyle.h"
#include "styles/YStyleElement.h"
#include "styles/YStyleElementLoader.h"
#include "styles/YStyleElementPainter.h"
#include "styles/YStyleKnobElement.h"

#include "PaintBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

namespace
{
constexpr int32_t KnobSize = 48;
// Frames are stacked vertically, so a strip is 48 pixels wide and 48 x 64 = 3072 high.
constexpr int32_t KnobFrames = 64;
// Extra width beside the knob's square, giving a control of 148 x 48 at 1x and 296 x 96 at 2x.
constexpr int32_t KnobTextWidth = 100;
constexpr int32_t ButtonWidth = 120;
constexpr int32_t ButtonHeight = 32;
constexpr int32_t ButtonCorner = 6;
// Both the gain parameter and the bare paint use this value, so the two paints pick the same frame
// and arc end.
constexpr double KnobValue = 0.6;

// A style at a display scale: lengths, fonts and the text colour.
class ScaledStyle : public YPlainStyle
{
public:
    explicit ScaledStyle(int32_t scale_) : scale(scale_)
    {
        // The fonts are loaded once, already scaled (11 at 1x, 22 at 2x), so no paint pays for
        // loading them.
        LoadInstalledFont(normal, "DejaVu Sans", 11.0 * scale);
        LoadInstalledFont(bold, "DejaVu Sans:style=Bold", 11.0 * scale);
    }
    // Index 1 is the bold face, which the bare paint uses for the caption. Any other index gives
    // the normal face used for the value text.
    YFont* GetStdFont(int32_t index, YControl*, uint8_t) override { return index == 1 ? &bold : &normal; }
    YColor GetStdColor(int32_t, YControl*, uint8_t) override { return YColor(0xFFE0E0E0u); }
    int32_t ScaleX(int32_t value) override { return value * scale; }
    int32_t ScaleY(int32_t value) override { return value * scale; }
    double GetZoom() override { return scale; }

    int32_t scale;
    YFont normal;
    YFont bold;
};

// A film strip of shaded square frames; the arc strip is a ring.
void MakeStrip(YBitmap& bitmap, int32_t size, bool ring)
{
    bitmap.SetSize(size, size * KnobFrames);
    YColor* pixels = bitmap.GetPixels();
    // For a size of 48 the centre is 23.5, between two pixels, which keeps the shape symmetric.
    const double centre = (size - 1) / 2.0;
    for (int32_t y = 0; y < size * KnobFrames; ++y)
        for (int32_t x = 0; x < size; ++x)
        {
            // The remainder folds a strip row into its own frame: with size 48, row 100 is row 4
            // of frame 2. The distance is 1.0 at half the frame's size.
            const double distance = std::hypot(x - centre, y % size - centre) / (size / 2.0);
            // At size 48 the disc ends at radius 18 and the ring lies between 19.2 and 22.8, so
            // the two strips never cover the same pixel of a frame.
            const bool inside = ring ? distance > 0.8 && distance < 0.95 : distance < 0.75;
            // Each frame has its own shade, from 80 to 206, which stays within a byte. A paint
            // that picked a different frame would therefore show up in the pixel comparison.
            const uint8_t shade = uint8_t(80 + (y / size) * 2);
            pixels[size_t(y) * size_t(size) + size_t(x)] = inside ? YColor::FromRGBA(shade, shade, 200) : YColor(0u);
        }
}

// The loading context of the scale: the strips and the button image by name.
YStyleElementContext MakeContext(int32_t scale)
{
    // The lambdas capture the scale by value, so the returned context stays usable after this
    // function ends.
    YStyleElementContext context;
    context.zoom = scale;
    context.scaleX = [scale](int32_t value) { return value * scale; };
    context.scaleY = [scale](int32_t value) { return value * scale; };
    context.loadBitmap = [](YBitmap& bitmap, const YString& name) {
        // Any name but "button" yields a strip, with the ring drawn only for "arc". Bitmaps are
        // made at the same size whatever the scale.
        if (name == "button")
        {
            bitmap.SetSize(24, 24);
            YColor* pixels = bitmap.GetPixels();
            // Red follows x and green follows y, each from 60 to 152, so a slice taken from the
            // wrong place changes the pixels. The alpha of 230 makes the blend do real work.
            for (int32_t y = 0; y < 24; ++y)
                for (int32_t x = 0; x < 24; ++x)
                    pixels[y * 24 + x] = YColor::FromRGBA(uint8_t(60 + 4 * x), uint8_t(60 + 4 * y), 120, 230);
        }
        else
            MakeStrip(bitmap, KnobSize, name == "arc");
    };
    return context;
}

YDataNode& AddState(YDataNode& element, const char* image)
{
    // Returns the state's node so that a caller can add more attributes, as the button does with
    // its corners.
    YDataNode& state = *element.GetOrAddSubItem(YString("normal"));
    state.AddSubItem(YString("image"))->SetAttribute(YHashedString("id"), YVariant(YString(image)));
    return state;
}

// A knob of the scale painted into a bitmap, and the bare calls of the same picture.
struct KnobScene
{
    // The context is a member because both the loading here and every later element paint use it.
    explicit KnobScene(int32_t scale_) : scale(scale_), style(scale_), context(MakeContext(scale_))
    {
        YDataNode node(YString("knob"));
        node.SetAttribute(YHashedString("hasarc"), YVariant(int32_t(1)));
        AddState(*node.AddSubItem(YString("image")), "strip");
        AddState(*node.AddSubItem(YString("imagearc")), "arc");
        element.Load(node, YStyleElementLoader(context), false);
        knob.SetSize((KnobSize + KnobTextWidth) * scale, KnobSize * scale);
        knob.SetCaptionContent(YItemContentRef::MakeText(YString("Drive")));
        knob.UpdateGeometry();
        // Sized from the knob, so this must follow SetSize. The opaque fill is the background both
        // paints are compared on.
        target.SetSize(knob.GetWidth(), knob.GetHeight());
        target.Fill(YColor(0xFF202020u));
    }

    void PaintElement(YDrawer& drawer) { element.Paint(context, drawer, knob, 1); }

    // The calls the element paint makes, made directly.
    void PaintBare(YDrawer& drawer)
    {
        const int32_t side = KnobSize * scale;
        // Centres the square in the control: at 1x, (148 - 48) / 2 = 50. Rectangle edges are
        // inclusive, so the box spans columns 50 to 97.
        const int32_t left = (knob.GetWidth() - side) / 2;
        const YRect box{left, 0, left + side - 1, side - 1};
        // The strips come from the loaded element itself, so both paints read the same bitmaps.
        // This relies on the constructor having loaded one image into the first state of each.
        const YBitmap& strip = element.main.states[0].images[0]->bitmap;
        const YBitmap& arc = element.arc.states[0].images[0]->bitmap;
        const YRect frame = YStyleElementPainter::GetFilmStripFrame(strip.GetWidth(), strip.GetHeight(), KnobValue);
        drawer.PaintBitmapWithBorders(box, strip, frame, 0, 0, 0, 0, 0, 255, YBlendMode::AlphaBlend);
        const double base = YStyleKnobElement::DefaultBaseAngle;
        // The sweep is the full circle less the base angle on both sides: value 0 sits at base,
        // value 1 at 2 pi - base, and 0.6 covers six tenths of the span.
        const double span = 2 * std::numbers::pi - 2 * base;
        drawer.StretchBltArc(box, arc, YStyleElementPainter::GetFilmStripFrame(arc.GetWidth(), arc.GetHeight(), KnobValue),
                             base, base + KnobValue * span, 255, YBlendMode::AlphaBlend);
        const YRect content = knob.GetClientRect();
        // The label and the value share the middle row: for client rows 0 to 47 it is 23, giving 0
        // to 23 and 23 to 47.
        const int32_t middle = (content.top + content.bottom) / 2;
        YRect label{content.left, content.top, content.right, middle};
        YRect value{content.left, middle, content.right, content.bottom};
        drawer.AlignedTextOut(style.bold, label, YString("Drive"), YTextFlags(TextSingleLine | TextVCenter | TextHCenter),
                              YColor(0xFFE0E0E0u), YBlendMode::AlphaBlend);
        // The same grey as the caption, but at alpha 180 instead of 255.
        drawer.AlignedTextOut(style.normal, value, gain.GetDisplayText(),
                              YTextFlags(TextSingleLine | TextVCenter | TextHCenter), YColor(0xB4E0E0E0u),
                              YBlendMode::AlphaBlend);
    }

    int32_t scale;
    ScaledStyle style;
    YStyleElementContext context;
    YStyleKnobElement element;
    // Must stay declared before the knob, whose initialiser takes its address, since members are
    // constructed in declaration order.
    YValueParameter gain{YValueRef<double>(KnobValue), 0.0, 1.0};
    YKnob knob{nullptr, YString("Knob"), &gain, false};
    YBitmap target;
};

// A nine-slice button of the scale.
struct ButtonScene
{
    explicit ButtonScene(int32_t scale_) : scale(scale_), style(scale_)
    {
        YDataNode node(YString("button"));
        YDataNode& state = AddState(node, "button");
        // The corners belong on the state's node, beside its image, and not on the element's own
        // node.
        state.SetAttribute(YHashedString("hcorner"), YVariant(ButtonCorner));
        state.SetAttribute(YHashedString("vcorner"), YVariant(ButtonCorner));
        // A temporary context is enough here, because the button's paint takes no context.
        YStyleElementLoader(MakeContext(scale_)).Load(element, node, YStyleElementState::LoadZoomed);
        button.SetSize(ButtonWidth * scale, ButtonHeight * scale);
        target.SetSize(button.GetWidth(), button.GetHeight());
        target.Fill(YColor(0xFF202020u));
    }

    // Inclusive edges again: 0 to 119 by 0 to 31 at 1x.
    YRect Rect() const { return YRect{0, 0, button.GetWidth() - 1, button.GetHeight() - 1}; }
    void PaintElement(YDrawer& drawer) { YStyleElementPainter::PaintElementState(element, button, drawer, Rect(), 1, 1); }
    void PaintBare(YDrawer& drawer)
    {
        const YStyleImage& image = *element.states[0].images[0];
        // The corner sizes come from the loaded layout, not from ButtonCorner, so the bare paint
        // follows whatever the loading made of them.
        drawer.PaintBitmapWithBorders(Rect(), image.bitmap,
                                      YRect{0, 0, image.bitmap.GetWidth() - 1, image.bitmap.GetHeight() - 1},
                                      image.layout.hcorner, image.layout.vcorner, 0, 0, 0, 255, YBlendMode::AlphaBlend);
    }

    int32_t scale;
    ScaledStyle style;
    YStyleElement element;
    YControl button{nullptr, YString("Button")};
    YBitmap target;
};

// Whether the element paint and the bare paint give the same, non-empty picture.
template <typename Scene>
bool PaintsTheSamePixels(Scene& scene)
{
    YBitmap element;
    YBitmap bare;
    // Both copies start from the scene's target, which stays unpainted here and serves as the
    // reference for the change test.
    element.Assign(scene.target);
    bare.Assign(scene.target);
    YDrawerToYBitmap elementDrawer(&element, nullptr, &scene.style);
    YDrawerToYBitmap bareDrawer(&bare, nullptr, &scene.style);
    scene.PaintElement(elementDrawer);
    scene.PaintBare(bareDrawer);
    bool changed = false;
    for (int32_t y = 0; y < element.GetHeight(); ++y)
        for (int32_t x = 0; x < element.GetWidth(); ++x)
        {
            if (element.GetPixel(x, y) != bare.GetPixel(x, y))
                return false;
            changed = changed || element.GetPixel(x, y) != scene.target.GetPixel(x, y);
        }
    // Two equal pictures still fail if neither differs from the background, which catches a scene
    // where nothing was painted.
    return changed;
}

template <typename Scene, bool Element>
void BM_Paint(benchmark::State& state)
{
    // Declared before the scene, so it's constructed first and destroyed last.
    PrivateDataRoot root;
    Scene scene(int32_t(state.range(0)));
    // The check runs once, before the timed loop: timings of two paints that give different
    // pictures wouldn't be comparable.
    if (!PaintsTheSamePixels(scene))
    {
        state.SkipWithError("the element paint and the bare paint differ");
        return;
    }
    // The loop doesn't refill the target, so only the paint is timed and each pass blends over the
    // previous one.
    YDrawerToYBitmap drawer(&scene.target, nullptr, &scene.style);
    for (auto _ : state)
    {
        // Chosen at compile time, so the loop carries no branch for it.
        if constexpr (Element)
            scene.PaintElement(drawer);
        else
            scene.PaintBare(drawer);
        benchmark::DoNotOptimize(scene.target.GetPixels());
    }
    state.SetItemsProcessed(state.iterations());
}
} // namespace

// The argument is the display scale. To judge the ratio, compare an element row with the bare row
// of the same scale, such as KnobElement/2 with KnobBare/2.
BENCHMARK(BM_Paint<KnobScene, true>)->Name("KnobElement")->Arg(1)->Arg(2);
BENCHMARK(BM_Paint<KnobScene, false>)->Name("KnobBare")->Arg(1)->Arg(2);
BENCHMARK(BM_Paint<ButtonScene, true>)->Name("ButtonElement")->Arg(1)->Arg(2);
BENCHMARK(BM_Paint<ButtonScene, false>)->Name("ButtonBare")->Arg(1)->Arg(2);
