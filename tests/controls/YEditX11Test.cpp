#include "controls/YEdit.h"

#include "ControlTestStyle.h"

#include "gui/X11WindowCapture.h"
#include "gui/X11WindowManagerFixture.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

namespace
{
using Flag = YControl::Flag;

// A window of the X11 layer under the process-wide window manager holding one focused
// multi-line edit, which fills it. A spare key code of the server types 'é' (a keysym of
// no key on the server's own keyboard) while the test lives; it is mapped before the
// layer opens its connection, so the layer reads the keyboard with it.
class EditX11 : public X11WindowManagerFixture
{
protected:
    void SetUp() override
    {
        if (display.IsOpen())
            MapSpareKey(XK_eacute);
        X11WindowManagerFixture::SetUp();
        if (HasFatalFailure())
            return;
        window = std::make_unique<YControl>(nullptr, YString("EditWindow"));
        window->SetStyle(&style);
        window->SetFlag(Flag::AutoSaveState, false);
        edit = new YEdit(window.get(), YString("Edit"), YString(), false);
        // As the description's "multilineedit" makes it: growing with the window, five rows.
        edit->SetMultiLine(true);
        edit->SetLayoutRatio(100, 100);
        edit->SetRows(5);
        window->SetClientLayoutControl(edit);
        window->CreateWindow(nullptr, YString("Edit"), true, YPoint{60, 60}, 320, 140, false);
        window->ShowWindow();
        edit->SetFocus();
        display.MovePointer(120, 100);
        display.Sync();
    }
    void TearDown() override
    {
        window.reset();
        X11WindowManagerFixture::TearDown();
        if (spareKey != 0)
        {
            KeySym none = NoSymbol;
            XChangeKeyboardMapping(display.Get(), spareKey, 1, &none, 1);
            XSync(display.Get(), False);
        }
    }

    void MapSpareKey(KeySym symbol)
    {
        int first = 0;
        int last = 0;
        XDisplayKeycodes(display.Get(), &first, &last);
        int perCode = 0;
        KeySym* map = XGetKeyboardMapping(display.Get(), KeyCode(first), last - first + 1, &perCode);
        for (int code = last; code >= first && spareKey == 0; --code)
        {
            bool empty = true;
            for (int i = 0; i < perCode; ++i)
                empty = empty && map[(code - first) * perCode + i] == NoSymbol;
            if (empty)
                spareKey = KeyCode(code);
        }
        XFree(map);
        if (spareKey != 0)
            XChangeKeyboardMapping(display.Get(), spareKey, 1, &symbol, 1);
        XSync(display.Get(), False);
    }

    void Tap(KeySym symbol, bool shift = false)
    {
        if (shift)
            display.PressKey(XK_Shift_L, true);
        display.PressKey(symbol, true);
        display.PressKey(symbol, false);
        if (shift)
            display.PressKey(XK_Shift_L, false);
    }
    // Dispatches the layer's messages until the condition holds or two seconds pass.
    bool PumpUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done())
        {
            DispatchReady();
            if (std::chrono::steady_clock::now() >= deadline)
                return done();
            pollfd watched{layer->GetEventDescriptor(), POLLIN, 0};
            poll(&watched, 1, 10);
        }
        return true;
    }

    ControlTestStyle style;
    std::unique_ptr<YControl> window;
    YEdit* edit = nullptr;
    KeyCode spareKey = 0;
};
} // namespace

// Letters (a shifted one), Return, a character that only the input method's text names,
// and the navigation and editing keys of the layer's keysym table reach the focused edit.
TEST_F(EditX11, KeysAndTypedTextReachTheEdit)
{
    ASSERT_NE(spareKey, 0) << "the server has no spare key code";
    ASSERT_TRUE(edit->IsFocusedControl());
    Tap(XK_h, true);
    Tap(XK_i);
    Tap(XK_Return);
    Tap(XK_eacute);
    EXPECT_TRUE(PumpUntil([&] { return edit->GetText().GetLength() == 4; })) << edit->GetText().ToUtf8();
    EXPECT_EQ(edit->GetText().ToUtf8(), "Hi\n\xC3\xA9");
    EXPECT_EQ(edit->GetLines().GetCount(), 2);

    Tap(XK_Home);
    Tap(XK_BackSpace);
    EXPECT_TRUE(PumpUntil([&] { return edit->GetText().GetLength() == 3; }));
    EXPECT_EQ(edit->GetText().ToUtf8(), "Hi\xC3\xA9") << "Home went to the line start, BackSpace took the newline";
    EXPECT_EQ(edit->GetCaretPos(), 2);
    Tap(XK_Left);
    Tap(XK_Delete);
    Tap(XK_End);
    Tap(XK_x);
    EXPECT_TRUE(PumpUntil([&] { return edit->GetText().ToUtf8() == "H\xC3\xA9x"; })) << edit->GetText().ToUtf8();
}

// A multi-line edit with a selection over two lines and its caret, as the server shows
// it, goes as PNG into the build tree; selection and caret change only pixels inside the
// edit's text rectangle.
TEST_F(EditX11, ASelectionAndTheCaretStayInsideTheTextRectangle)
{
    edit->SetText(YString("The first line of the edit\nthe second line\nand a third, which is long enough to wrap "
                          "at the edge of the window"));
    // Without the focus: no caret; and no selection.
    YControlEvent focus;
    focus.Control = edit;
    focus.Type = YControlEventType::FocusLost;
    edit->ProcessEvent(focus);
    edit->SetSelection(0, -1);
    edit->RepaintNow();
    YBitmap plain;
    ASSERT_TRUE(PumpUntil([&] { return CaptureShownWindow(*layer, *window, plain); }));

    focus.Type = YControlEventType::FocusGained;
    edit->ProcessEvent(focus);
    edit->SetCaretPos(20);
    edit->SetSelection(10, 35);
    edit->RepaintNow();
    YBitmap selected;
    ASSERT_TRUE(PumpUntil([&] {
        return CaptureShownWindow(*layer, *window, selected) && !FirstDifference(selected, plain).empty();
    }));
    std::filesystem::create_directories("screenshots");
    selected.SavePNGFile(YString("screenshots/EditX11.png"));

    ASSERT_GT(edit->GetLines().GetCount(), 3) << "the long line wraps";
    ASSERT_GE(edit->GetVisibleLineCount(), 4) << "the edit fills the window";
    YRect area = edit->GetControlRect();
    area = YRect{area.left + edit->GetWindowX(), area.top + edit->GetWindowY(), area.right + edit->GetWindowX(),
                 area.bottom + edit->GetWindowY()};
    int32_t changed = 0;
    for (int32_t y = 0; y < selected.GetHeight(); ++y)
        for (int32_t x = 0; x < selected.GetWidth(); ++x)
            if (selected.GetPixel(x, y) != plain.GetPixel(x, y))
            {
                ++changed;
                EXPECT_TRUE(x >= area.left && x <= area.right && y >= area.top && y <= area.bottom) << x << "," << y;
            }
    const int32_t lineHeight = style.normal.GetLineHeight();
    EXPECT_GT(changed, 2 * lineHeight * 10) << "the selection covers parts of two lines";
}
