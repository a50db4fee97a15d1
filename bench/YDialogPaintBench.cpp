// The paint pass of a dialog of standard controls: 50 buttons, 50 labels and 10 progress
// bars in a grid (ten rows of five labelled buttons and a bar), with real fonts (DejaVu
// Sans, the default buttons' text bold), painted through the software drawer into the
// window's back buffer on the in-memory window layer, at display scale 1 and 2.
// Targets: full repaint at most 5 ms at scale 1 and 12.5 ms at scale 2 (20% and 50% of the
// 25 ms frame); one button's hover change (invalidate, flush, paint) at most 0.2 ms.
#include "controls/YButton.h"
#include "controls/YProgressBar.h"
#include "controls/YStatic.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawer.h"
#include "graphics/YFont.h"
#include "gui/YControl.h"
#include "gui/YGridLayout.h"
#include "gui/YLayout.h"
#include "styles/YPlainStyle.h"

#include "PaintBenchSupport.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
constexpr int32_t Rows = 10;
constexpr int32_t ButtonsPerRow = 5;

// A plain dialog look at a display scale: window background, framed buttons (filled when
// hot or down) and framed progress bars filled to their fraction; fonts and lengths scale.
class DialogStyle : public YPlainStyle
{
public:
    explicit DialogStyle(int32_t scale_) : scale(scale_)
    {
        LoadInstalledFont(normal, "DejaVu Sans:style=Book", 13.0 * scale);
        LoadInstalledFont(bold, "DejaVu Sans:style=Bold", 13.0 * scale);
    }
    YFont* GetStdFont(int32_t index, YControl*, uint8_t) override { return index == 1 ? &bold : &normal; }
    YColor GetStdColor(int32_t index, YControl*, uint8_t) override
    {
        return YColor(index == 1 ? 0xFF0A1464 : 0xFF202020);
    }
    int32_t GetMetric(int32_t index) override { return index == MetricDefLayoutSpace ? 4 : index == 46 ? 200 : 2; }
    int32_t ScaleX(int32_t value) override { return value * scale; }
    int32_t ScaleY(int32_t value) override { return value * scale; }
    double GetZoom() override { return scale; }
    bool PaintControl(YControl& control, YDrawer& drawer) override
    {
        const YRect whole{0, 0, control.GetWidth() - 1, control.GetHeight() - 1};
        const YRect inside{1, 1, whole.right - 1, whole.bottom - 1};
        const uint8_t state = drawer.GetStateFlags();
        switch (control.GetControlType())
        {
        case 2: // window
            drawer.FillRectangle(whole, YColor(0xFFE8E8E8), YBlendMode::Copy);
            break;
        case YButton::ControlTypeButton:
            if (state & 0x0C)
                drawer.FillRectangle(inside, YColor(state & 0x08 ? 0xFF3070C0 : 0xFFB0C8E8), YBlendMode::Copy);
            drawer.Rectangle(whole, YColor(0xFF606060), YBlendMode::Copy);
            break;
        case YProgressBar::ProgressBarLook:
            if (const auto* bar = dynamic_cast<const YProgressBar*>(&control))
            {
                const int32_t filled = int32_t(inside.GetWidth() * bar->GetFraction(bar->value));
                drawer.FillRectangle(YRect{inside.left, inside.top, inside.left + filled - 1, inside.bottom},
                                     YColor(0xFF3070C0), YBlendMode::Copy);
            }
            drawer.Rectangle(whole, YColor(0xFF606060), YBlendMode::Copy);
            break;
        default:
            break;
        }
        return true;
    }

    int32_t scale;
    YFont normal;
    YFont bold;
};

// The dialog, laid out and painted once.
struct Dialog
{
    explicit Dialog(int32_t scale) : style(scale), window(nullptr, YString("Dialog"))
    {
        window.SetStyle(&style);
        window.SetFlag(YControl::Flag::AutoSaveState, false);
        window.SetFlag(YControl::Flag::PlasticExempt, true);
        YLayout& grid = YLayout::Create<YGridLayout>(window, 2 * ButtonsPerRow + 1);
        for (int32_t row = 0; row < Rows; ++row)
        {
            for (int32_t i = 0; i < ButtonsPerRow; ++i)
            {
                const std::string number = std::to_string(row * ButtonsPerRow + i + 1);
                grid.Append(*new YLabel(&window, YString("Label"), YItemContentRef::MakeText(YString(("Gain " + number).c_str()))));
                auto* button = new YButton(&window, YString("Button"), YItemContentRef::MakeText(YString(("Apply " + number).c_str())));
                if (i == 0)
                    button->SetFont(1);
                grid.Append(*button);
                buttons.push_back(button);
            }
            auto* bar = new YProgressBar(&window, YString("Progress"));
            bar->value = 10.0 * (row + 1);
            grid.Append(*bar);
        }
        desktop.Open(window);
    }
    ~Dialog() { desktop.system.DestroyNativeWindow(&window); }

    Desktop desktop;
    DialogStyle style;
    YControl window;
    std::vector<YButton*> buttons;
};
} // namespace

// Every control of the dialog painted into the back buffer.
static void FullRepaint(benchmark::State& state)
{
    Dialog dialog(int32_t(state.range(0)));
    YDrawer& drawer = YWin32WindowSystem::FindNativeWindow(&dialog.window)->GetCPUDrawer();
    for (auto _ : state)
        dialog.window.PerformPaintDispatch(drawer);
    state.counters["width"] = dialog.window.GetWidth();
    state.counters["height"] = dialog.window.GetHeight();
    state.counters["controls"] = dialog.window.GetChildCount();
    // The texts drew: dark pixels of the back buffer.
    const YBitmap& painted = YWin32WindowSystem::FindNativeWindow(&dialog.window)->GetBackBuffer();
    int64_t dark = 0;
    for (int32_t y = 0; y < painted.GetHeight(); ++y)
        for (int32_t x = 0; x < painted.GetWidth(); ++x)
            dark += painted.GetPixel(x, y).GetGreen() < 0x80 ? 1 : 0;
    state.counters["darkPixels"] = double(dark);
}
BENCHMARK(FullRepaint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The pointer enters or leaves one button: its hover look changes, it is invalidated, the
// window flushes its dirty rectangle to the window system and paints it.
static void ButtonHoverRepaint(benchmark::State& state)
{
    Dialog dialog(int32_t(state.range(0)));
    YButton& button = *dialog.buttons[23];
    bool hovered = false;
    for (auto _ : state)
    {
        hovered = !hovered;
        button.SetFlag(YControl::Flag::Hovered, hovered);
        button.Invalidate();
        dialog.window.FlushInvalidRect();
        dialog.desktop.PaintInvalid(dialog.window);
    }
    state.counters["buttonWidth"] = button.GetWidth();
}
BENCHMARK(ButtonHoverRepaint)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
