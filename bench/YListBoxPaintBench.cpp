// A list box scrolled by a page and repainted: rows of text with check boxes (DejaVu Sans),
// a current row, painted through the software drawer into the window's back buffer on the
// in-memory window layer. Lists of 10 and of 10,000 items show the same number of rows, so
// the two must cost the same: painting visits only the rows in view.
// Target: at most 2 ms per page scroll with its repaint, the two lists within 20% of each
// other.
#include "controls/YListBox.h"
#include "graphics/YDrawer.h"
#include "graphics/YFont.h"
#include "graphics/YListItem.h"
#include "graphics/YListItemSource.h"
#include "gui/YLayout.h"
#include "gui/YLinearLayout.h"
#include "styles/YPlainStyle.h"

#include "PaintBenchSupport.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// A row of text, with a check box.
class TextRow : public YListItem
{
public:
    explicit TextRow(int32_t number)
        : caption(YItemContentRef::MakeText(YString(("Preset " + std::to_string(number)).c_str())))
    {
        SetCheck(uint8_t(number % 3 == 0));
    }
    YItemContentRef GetContent(YControl* /*list*/, int32_t& /*state*/) override { return caption; }
    bool IsIdentifiedByText() const override { return true; }
    YString GetText() const override { return caption.GetText(); }

private:
    YItemContentRef caption;
};

// A plain list look: window background, the bar's track and thumb, selected and current
// rows, check boxes.
class ListStyle : public YPlainStyle
{
public:
    ListStyle() { LoadInstalledFont(normal, "DejaVu Sans:style=Book", 13.0); }
    YFont* GetStdFont(int32_t, YControl*, uint8_t) override { return &normal; }
    YColor GetStdColor(int32_t, YControl*, uint8_t) override { return YColor(0xFF202020); }
    int32_t GetMetric(int32_t index) override
    {
        return index == MetricDefLayoutSpace ? 4 : index == YListBox::MetricItemCheckBoxSize ? 12 : 2;
    }
    int32_t ScaleX(int32_t value) override { return value; }
    int32_t ScaleY(int32_t value) override { return value; }
    void ApplyDecorationMinimum(YControl& control, int32_t& width, int32_t& /*height*/) override
    {
        if (control.GetControlType() == YScrollBar::VerticalLook)
            width = std::max(width, 16);
    }
    bool PaintControl(YControl& control, YDrawer& drawer) override
    {
        const YRect whole{0, 0, control.GetWidth() - 1, control.GetHeight() - 1};
        if (auto* bar = dynamic_cast<YScrollBar*>(&control))
        {
            drawer.FillRectangle(whole, YColor(0xFFC8C8C8), YBlendMode::Copy);
            bar->UpdateThumb(16, 16);
            drawer.FillRectangle(bar->GetThumbRect(), YColor(0xFF404040), YBlendMode::Copy);
            return false;
        }
        drawer.FillRectangle(whole, YColor(0xFFE8E8E8), YBlendMode::Copy);
        return true;
    }
    void PaintListItemBackground(YControl&, YDrawer& drawer, const YRect& row, uint8_t itemState,
                                 bool current) override
    {
        if (itemState & 0x08)
            drawer.FillRectangle(row, YColor(0xFF3070C0), YBlendMode::Copy);
        if (current)
            drawer.Rectangle(row, YColor(0xFFC03030), YBlendMode::Copy);
    }
    void PaintListCheckBox(YControl&, YDrawer& drawer, uint8_t itemState, const YRect& square) override
    {
        drawer.FillRectangle(square, YColor(itemState & 3 ? 0xFF802080 : 0xFF20A020), YBlendMode::Copy);
    }

    YFont normal;
};

// A window of 320 x 140 filled by a list box of the given number of rows of 22 pixels,
// laid out and painted once.
struct ListWindow
{
    explicit ListWindow(int32_t count) : window(nullptr, YString("Presets"))
    {
        window.SetStyle(&style);
        window.SetFlag(YControl::Flag::AutoSaveState, false);
        window.SetFlag(YControl::Flag::PlasticExempt, true);
        window.SetSize(320, 140);
        list = new YListBox(&window, YString("List"));
        YLayout::Create<YStackLayout>(window, int32_t(YStackLayout::Vertical)).Append(*list);
        auto* source = new YListItemSource(true);
        for (int32_t index = 0; index < count; ++index)
            source->Add(new TextRow(index + 1));
        list->SetItemSource(source, true);
        list->SetItemChecks(true);
        list->SetItemHeight(22, true);
        list->SetSelection(1, false);
        desktop.Open(window);
    }
    ~ListWindow() { desktop.system.DestroyNativeWindow(&window); }

    Desktop desktop;
    ListStyle style;
    YControl window;
    YListBox* list = nullptr;
};
} // namespace

// One page down (back to the top at the end), the window's dirty area flushed and
// painted.
static void PageScrollRepaint(benchmark::State& state)
{
    ListWindow shown(int32_t(state.range(0)));
    YScrollBar& bar = shown.list->GetScrollBar();
    for (auto _ : state)
    {
        const int32_t before = bar.position;
        bar.PageDown(true);
        if (bar.position == before)
            bar.ScrollHome(true);
        shown.window.FlushInvalidRect();
        shown.desktop.PaintInvalid(shown.window);
    }
    state.counters["items"] = double(shown.list->GetItemCount());
    state.counters["rowsInView"] = double(bar.page) / shown.list->GetRowHeight();
}
BENCHMARK(PageScrollRepaint)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);
