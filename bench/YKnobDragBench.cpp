// A knob dragged and repainted, and the paint of a knob and of a tracker, through the
// software drawer into the window's back buffer on the in-memory window layer, at display
// scale 1 and 2. The look is a plain stand-in of the textured style's: the knob's disc,
// its value arc, the pointer, the value text and the label; the tracker's track, handle
// and value text (DejaVu Sans).
// Targets: one drag step with its repaint (the move event, the value's step, OnChange
// with a subscriber that carries the value on, the invalidation, the flushed and painted
// knob) at most 0.5 ms (2% of the 25 ms frame); each paint at most 0.2 ms at scale 1.
#include "controls/YKnob.h"
#include "controls/YTracker.h"
#include "core/YEventSubscriber.h"
#include "graphics/YDrawer.h"
#include "graphics/YFont.h"
#include "gui/YControlEvent.h"
#include "gui/YGridLayout.h"
#include "params/YRangedValue.h"
#include "styles/YPlainStyle.h"

#include "PaintBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace
{
constexpr YColor Background{0xFFE8E8E8};
constexpr YColor Disc{0xFF404048};
constexpr YColor Arc{0xFF3070C0};
constexpr YColor Ink{0xFF202020};

// The stand-in look at a display scale: lengths and the font scale with it.
class KnobBenchStyle : public YPlainStyle
{
public:
    explicit KnobBenchStyle(int32_t scale_) : scale(scale_) { LoadInstalledFont(font, "DejaVu Sans", 11.0 * scale); }

    YFont* GetStdFont(int32_t, YControl*, uint8_t) override { return &font; }
    YColor GetStdColor(int32_t, YControl*, uint8_t) override { return Ink; }
    int32_t ScaleX(int32_t value) override { return value * scale; }
    int32_t ScaleY(int32_t value) override { return value * scale; }
    double GetZoom() override { return scale; }
    void MeasureKnobTexts(YControl&, int32_t& width, int32_t& height) override
    {
        width = 120 * scale;
        height = 40 * scale;
    }
    YRect GetTrackerValueButtonRect(YControl& tracker) override
    {
        return YRect{tracker.GetWidth() - 50 * scale, 0, tracker.GetWidth() - 1, tracker.GetHeight() - 1};
    }
    double GetTrackerPositionValue(YControl& tracker, int32_t x, int32_t) override
    {
        return double(x - TrackStart()) / double(TrackEnd(tracker) - TrackStart());
    }

    bool PaintControl(YControl& control, YDrawer& drawer) override
    {
        const YRect whole{0, 0, control.GetWidth() - 1, control.GetHeight() - 1};
        if (auto* knob = dynamic_cast<YKnob*>(&control))
            PaintKnob(*knob, drawer, whole);
        else if (auto* tracker = dynamic_cast<YTracker*>(&control))
            PaintTracker(*tracker, drawer, whole);
        else
            drawer.FillRectangle(whole, Background, YBlendMode::Copy);
        return false;
    }

    KnobBenchStyle(const KnobBenchStyle&) = delete;

private:
    int32_t TrackStart() const { return 8 * scale; }
    int32_t TrackEnd(YControl& tracker) { return GetTrackerValueButtonRect(tracker).left - 8 * scale; }

    void PaintKnob(YKnob& knob, YDrawer& drawer, const YRect& whole)
    {
        drawer.FillRectangle(whole, Background, YBlendMode::Copy);
        const int32_t size = whole.GetHeight();
        const YPointF centre{size / 2.0, size / 2.0};
        const double radius = size / 2.0 - 3 * scale;
        drawer.FillCircle(YPoint{size / 2, size / 2}, int32_t(radius), Disc, YBlendMode::AlphaBlend);
        const double position = knob.GetValueObject() ? knob.GetValueObject()->GetNormalizedQuantized() : 0.0;
        // The value arc from the start of the sweep to the value, then the pointer.
        YPointArray arc;
        constexpr int32_t ArcPoints = 32;
        for (int32_t i = 0; i <= ArcPoints; ++i)
            arc.Add(YKnob::GetPointerPosition(centre, radius + scale, radius + scale,
                                              YKnob::GetPointerAngle(position * i / ArcPoints)));
        drawer.PolyLineF(arc, YLinePaint{Arc, 2 * scale, 0}, YPoint{});
        const YPointF tip = YKnob::GetPointerPosition(centre, radius * 0.8, radius * 0.8,
                                                      YKnob::GetPointerAngle(position));
        drawer.Line(centre, tip, YLinePaint{Background, 2 * scale, 0});
        // The value text over the label, right of the knob.
        knob.UpdateText();
        YRect value{size + 4 * scale, 0, whole.right, size / 2 - 1};
        drawer.AlignedTextOut(font, value, knob.GetPaintContent(nullptr, 0, 0).GetText(), TextVCenter, Ink,
                              YBlendMode::AlphaBlend);
        YRect label{size + 4 * scale, size / 2, whole.right, whole.bottom};
        drawer.AlignedTextOut(font, label, knob.GetLabelRef()->GetText(), TextVCenter, Ink, YBlendMode::AlphaBlend);
    }

    void PaintTracker(YTracker& tracker, YDrawer& drawer, const YRect& whole)
    {
        drawer.FillRectangle(whole, Background, YBlendMode::Copy);
        const int32_t middle = whole.GetHeight() / 2;
        const int32_t start = TrackStart();
        const int32_t end = TrackEnd(tracker);
        drawer.FillRoundRectangle(YRect{start, middle - 2 * scale, end, middle + 2 * scale}, 2 * scale, Disc,
                                  YBlendMode::AlphaBlend);
        const double position = tracker.GetValueObject() ? tracker.GetValueObject()->GetNormalizedQuantized() : 0.0;
        const int32_t x = start + int32_t(std::lrint(position * (end - start)));
        drawer.FillRoundRectangle(YRect{x - 4 * scale, 2 * scale, x + 4 * scale, whole.bottom - 2 * scale}, 3 * scale,
                                  Arc, YBlendMode::AlphaBlend);
        tracker.UpdateText();
        YRect text = GetTrackerValueButtonRect(tracker);
        drawer.AlignedTextOut(font, text, tracker.GetPaintContent(nullptr, 0, 0).GetText(), TextVCenter | TextRight,
                              Ink, YBlendMode::AlphaBlend);
    }

    int32_t scale;
    YFont font;
};

// What an owner does with OnChange: carries the value on (to a parameter, here a number).
struct ValueCarrier : YEventSubscriber
{
    void Changed(YControlEventArgs& args)
    {
        const YValueObject* value = static_cast<YValueControl*>(args.Control)->GetValueObject();
        carried = value->GetNormalized();
        ++changes;
    }
    double carried = 0;
    int64_t changes = 0;
};

// A window of 160 x 100 (scaled) with a knob row and a tracker at a display scale, laid out and painted once; the
// knob's OnChange carries its value on.
struct KnobWindow
{
    explicit KnobWindow(int32_t scale) : style(scale), window(nullptr, YString("Editor"))
    {
        window.SetStyle(&style);
        window.SetFlag(YControl::Flag::AutoSaveState, false);
        window.SetFlag(YControl::Flag::PlasticExempt, true);
        window.SetSize(160 * scale, 100 * scale);
        knob = AddKnob(window, YItemContentRef::MakeText(YString("Drive")), YString("Drive"), &drive, false);
        knob->OnChange.Subscribe(&carrier, &ValueCarrier::Changed);
        tracker = new YTracker(&window, YString("Level"), &level, false);
        YGridLayout::GetLastOrNew(window, 2).Append(*tracker);
        desktop.Open(window);
    }
    ~KnobWindow() { desktop.system.DestroyNativeWindow(&window); }

    int32_t Send(int32_t type, int32_t x, int32_t y)
    {
        YControlEvent event;
        event.Control = &window;
        event.Type = type;
        event.X = knob->GetWindowX() + x;
        event.Y = knob->GetWindowY() + y;
        return window.DispatchEvent(event);
    }
    void Repaint(YControl& control)
    {
        control.Invalidate();
        window.FlushInvalidRect();
        desktop.PaintInvalid(window);
    }

    Desktop desktop;
    KnobBenchStyle style;
    YValueParameter drive{YValueRef<double>(0.5), 0.0, 1.0};
    YValueParameter level{YValueRef<double>(0.3), 0.0, 1.0};
    ValueCarrier carrier;
    YControl window;
    YKnob* knob = nullptr;
    YTracker* tracker = nullptr;
};
} // namespace

// One move of a running drag by a pixel (up, then down, so the value never meets an end):
// 16 increments, OnChange, the knob invalidated, the window flushed and painted.
static void KnobDragStepWithRepaint(benchmark::State& state)
{
    KnobWindow shown(int32_t(state.range(0)));
    const int32_t x = shown.knob->GetHeight() / 2;
    const int32_t y = shown.knob->GetHeight() / 2;
    shown.Send(YControlEventType::LeftButtonDown, x, y);
    int32_t direction = -1;
    for (auto _ : state)
    {
        shown.Send(YControlEventType::MouseMove, x, y + direction);
        direction = -direction;
        shown.window.FlushInvalidRect();
        shown.desktop.PaintInvalid(shown.window);
    }
    benchmark::DoNotOptimize(shown.carrier.carried);
    state.counters["changesPerStep"] = double(shown.carrier.changes) / double(state.iterations());
    state.counters["knobPixels"] = double(shown.knob->GetWidth()) * shown.knob->GetHeight();
}
BENCHMARK(KnobDragStepWithRepaint)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

static void PaintKnob(benchmark::State& state)
{
    KnobWindow shown(int32_t(state.range(0)));
    for (auto _ : state)
        shown.Repaint(*shown.knob);
    state.counters["knobPixels"] = double(shown.knob->GetWidth()) * shown.knob->GetHeight();
}
BENCHMARK(PaintKnob)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

static void PaintTracker(benchmark::State& state)
{
    KnobWindow shown(int32_t(state.range(0)));
    for (auto _ : state)
        shown.Repaint(*shown.tracker);
    state.counters["trackerPixels"] = double(shown.tracker->GetWidth()) * shown.tracker->GetHeight();
}
BENCHMARK(PaintTracker)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
