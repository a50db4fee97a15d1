// The colour editor's hue, saturation and value field in a window of the in-memory layer
// whose style works at twice the size (2x): a drag step on the bar (the plane's 65,536
// colours computed again) and on the plane (the bar's), each with the repaint it asks for
// (invalidate, flush, paint into the back buffer), and the bare repaint of the field.
// Target: a drag step's repaint at 2x under 2 ms.
#include "dialogs/YColorField.h"

#include "graphics/YDrawer.h"
#include "gui/YLinearLayout.h"
#include "styles/YPlainStyle.h"

#include "PaintBenchSupport.h"

#include <benchmark/benchmark.h>

namespace
{
// A plain look at twice the size: the window's background in grey.
class DoubleStyle : public YPlainStyle
{
public:
    YColor GetStdColor(int32_t /*index*/, YControl*, uint8_t) override { return YColor(0xFF0A1464); }
    int32_t ScaleX(int32_t value) override { return value * 2; }
    int32_t ScaleY(int32_t value) override { return value * 2; }
    double GetZoom() override { return 2.0; }
    bool PaintControl(YControl& control, YDrawer& drawer) override
    {
        if (control.GetControlType() == 2)
            drawer.FillRectangle(YRect{0, 0, control.GetWidth() - 1, control.GetHeight() - 1}, YColor(0xFFE8E8E8),
                                 YBlendMode::Copy);
        return true;
    }
};

// A window holding the field, laid out and painted once.
struct FieldWindow
{
    FieldWindow() : window(nullptr, YString("Editor"))
    {
        window.SetStyle(&style);
        window.SetFlag(YControl::Flag::AutoSaveState, false);
        field = new YColorField(&window, YString("field"));
        YLayout::Create<YSideLayout>(window, int32_t(YSideLayout::Left)).Append(*field);
        desktop.Open(window);
    }
    ~FieldWindow() { desktop.system.DestroyNativeWindow(&window); }

    // A left press at the point of the field, then its repaint.
    void PressAndRepaint(int32_t x, int32_t y)
    {
        YControlEvent press;
        press.Control = field;
        press.Type = YControlEventType::LeftButtonDown;
        press.X = field->GetWindowX() + x;
        press.Y = field->GetWindowY() + y;
        field->ProcessEvent(press);
        Repaint();
    }
    void Repaint()
    {
        window.FlushInvalidRect();
        desktop.PaintInvalid(window);
    }

    Desktop desktop;
    DoubleStyle style;
    YControl window;
    YColorField* field = nullptr;
};
} // namespace

// A drag along the bar: the plane is drawn again for every new bar component.
static void BarDragStep(benchmark::State& state)
{
    FieldWindow editor;
    int32_t y = 0;
    for (auto _ : state)
    {
        editor.PressAndRepaint(280, y);
        y = (y + 7) & 255;
    }
    state.counters["planeChanged"] = editor.field->GetPlane().IsChanged() ? 1 : 0;
}
BENCHMARK(BarDragStep)->Unit(benchmark::kMicrosecond);

// A drag across the plane: the bar is drawn again.
static void PlaneDragStep(benchmark::State& state)
{
    FieldWindow editor;
    int32_t x = 0;
    for (auto _ : state)
    {
        editor.PressAndRepaint(x, 128);
        x = (x + 5) & 255;
    }
}
BENCHMARK(PlaneDragStep)->Unit(benchmark::kMicrosecond);

// The field invalidated and repainted, no component changed.
static void FieldRepaint(benchmark::State& state)
{
    FieldWindow editor;
    for (auto _ : state)
    {
        editor.field->Invalidate();
        editor.Repaint();
    }
}
BENCHMARK(FieldRepaint)->Unit(benchmark::kMicrosecond);
