// One keystroke in a wrapped multi-line edit of 10,000 and of 100,000 characters: the
// character (or the Backspace that takes it back, every second keystroke) goes through
// the edit's key handling, which inserts it, rebuilds the whole line table and keeps the
// caret in view; then the window's dirty area is flushed and painted, as the frame timer
// does (the edit paints the lines in view). The caret sits in the middle of the text.
// Target: at most 2 ms per keystroke at 10,000 characters (under a tenth of the 25 ms
// frame); the 100,000 figure is reported.
#include "controls/YEdit.h"
#include "controls/YScrollBar.h"
#include "core/YEventDispatcher.h"
#include "graphics/YDrawer.h"
#include "graphics/YFont.h"
#include "gui/YLayout.h"
#include "gui/YLinearLayout.h"
#include "platform/YWindowMessages.h"
#include "styles/YPlainStyle.h"

#include "PaintBenchSupport.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// A plain edit look: window and edit backgrounds, the bar's track.
class EditStyle : public YPlainStyle
{
public:
    EditStyle() { LoadInstalledFont(normal, "DejaVu Sans:style=Book", 13.0); }
    YFont* GetStdFont(int32_t, YControl*, uint8_t) override { return &normal; }
    YColor GetStdColor(int32_t, YControl*, uint8_t) override { return YColor(0xFF202020); }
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
        drawer.FillRectangle(whole, YColor(control.GetControlType() == YEdit::ControlTypeEdit ? 0xFFFFFFFF : 0xFFC8C8C8),
                             YBlendMode::Copy);
        return true;
    }

    YFont normal;
};

// Words of two to nine letters with a newline after every 40th word.
YString MakeText(int32_t length)
{
    std::u16string text;
    for (int32_t word = 0; int32_t(text.size()) < length; ++word)
    {
        for (int32_t letter = 0; letter < 2 + word % 8; ++letter)
            text += char16_t(u'a' + (word * 7 + letter) % 26);
        text += word % 40 == 39 ? u'\n' : u' ';
    }
    text.resize(size_t(length));
    return YString(text.c_str(), int32_t(text.size()));
}

// A window of 640 x 480 filled by a wrapped multi-line edit, laid out and painted once,
// its caret in the middle of the text.
struct EditWindow
{
    explicit EditWindow(int32_t length) : window(nullptr, YString("Notes"))
    {
        window.SetStyle(&style);
        window.SetFlag(YControl::Flag::AutoSaveState, false);
        window.SetFlag(YControl::Flag::PlasticExempt, true);
        window.SetSize(640, 480);
        edit = new YEdit(&window, YString("Edit"), MakeText(length), false);
        edit->SetMultiLine(true);
        edit->SetLayoutRatio(100, 100);
        YLayout::Create<YStackLayout>(window, int32_t(YStackLayout::Vertical)).Append(*edit);
        desktop.Open(window);
        edit->SetFocus();
        edit->SetCaretPos(length / 2);
        edit->EnsureCaretVisible();
    }
    ~EditWindow() { desktop.system.DestroyNativeWindow(&window); }

    void Press(uint32_t key, char16_t character)
    {
        YControlEvent event;
        event.Control = &window;
        event.Type = character ? YControlEventType::Char : YControlEventType::KeyDown;
        event.Key = key;
        event.Character = character;
        window.DispatchEvent(event);
    }

    Desktop desktop;
    EditStyle style;
    YControl window;
    YEdit* edit = nullptr;
};
} // namespace

static void KeystrokeInWrappedEdit(benchmark::State& state)
{
    EditWindow shown(int32_t(state.range(0)));
    bool typed = false;
    for (auto _ : state)
    {
        if (typed)
            shown.Press(VK_BACK, 0);
        else
            shown.Press(0, u'x');
        typed = !typed;
        shown.window.FlushInvalidRect();
        shown.desktop.PaintInvalid(shown.window);
        // The posted changes, as the frame timer delivers them.
        GlobalEventDispatcher().ExecutePendingEvents();
    }
    state.counters["characters"] = double(shown.edit->GetText().GetLength());
    state.counters["lines"] = double(shown.edit->GetLines().GetCount());
}
BENCHMARK(KeystrokeInWrappedEdit)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
