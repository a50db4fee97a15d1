#include "X11LayerFixture.h"

namespace
{
// The window manager answers a closing dialog by focusing the owner's window, its requests
// reaching the server before ours or after it; the test's own connection plays it (and the
// user after it) on a display without one.
class YX11FocusReturnTest : public X11LayerFixture
{
protected:
    // The layer has handled every report the server sent before a close request the test
    // sends the hidden dialog now (which closes it).
    bool HandledUpToNow(YNativeWindowHandle dialog)
    {
        display.RequestClose(layer->GetSystemId(dialog));
        display.Sync();
        return PumpUntil(dialog, WM_CLOSE) != nullptr;
    }
};

TEST_F(YX11FocusReturnTest, TheOwnersFocusAfterOursDoesNotKeepTheKeyboardAndTheUserAfterItWins)
{
    const unsigned long host = display.CreateWindow(0, 300, 200, 400, 300);
    const YNativeWindowHandle editor = Create(0, 0, 320, 240, layer->AdoptForeignWindow(host));
    const unsigned long editorId = layer->GetSystemId(editor);
    struct Way
    {
        const char* name;
        bool ownerFirst; // the window manager's request reaches the server before ours
    };
    for (const Way way : {Way{"owner after ours", false}, Way{"owner first", true}})
    {
        layer->SetFocus(editor);
        ASSERT_TRUE(KeyboardReaches(editorId)) << way.name;
        const YNativeWindowHandle dialog = ShowOwned(editor);
        ASSERT_TRUE(KeyboardReaches(layer->GetSystemId(dialog))) << way.name;
        layer->ShowWindow(dialog, SW_HIDE);
        if (way.ownerFirst)
            Focus(host); // before the layer has sent the unmap on
        EXPECT_TRUE(KeyboardReaches(editorId)) << way.name << ": ours, not " << Focus();
        // The window manager's answer after ours (openbox answers twice at times).
        Focus(host);
        EXPECT_TRUE(KeyboardReaches(editorId)) << way.name << ": back after the owner's, not " << Focus();
        // The user's choice after that stays.
        Focus(host);
        ASSERT_TRUE(HandledUpToNow(dialog)) << way.name;
        EXPECT_EQ(Focus(), host) << way.name << ": the user's choice";
    }
    display.DestroyWindow(host);
}

TEST_F(YX11FocusReturnTest, AWindowAMenuOpensGivesBackTheMenusFocusThoughTheOwnerWasFocusedBetween)
{
    const unsigned long host = display.CreateWindow(0, 300, 200, 400, 300);
    const YNativeWindowHandle editor = Create(0, 0, 320, 240, layer->AdoptForeignWindow(host));
    const unsigned long editorId = layer->GetSystemId(editor);
    struct Way
    {
        const char* name;
        bool menuGone; // the layer has handled the menu's unmap before the window opens
    };
    for (const Way way : {Way{"the menu going", false}, Way{"the menu gone", true}})
    {
        layer->SetFocus(editor);
        ASSERT_TRUE(KeyboardReaches(editorId)) << way.name;
        const YNativeWindowHandle menu = ShowOwned(editor);
        ASSERT_TRUE(KeyboardReaches(layer->GetSystemId(menu))) << way.name;
        layer->ShowWindow(menu, SW_HIDE);
        if (way.menuGone)
        {
            ASSERT_TRUE(KeyboardReaches(editorId)) << way.name;
        }
        Focus(host); // the window manager's answer to the menu's going
        const YNativeWindowHandle opened = ShowOwned(editor);
        ASSERT_TRUE(KeyboardReaches(layer->GetSystemId(opened))) << way.name;
        layer->DestroyWindow(opened);
        EXPECT_TRUE(KeyboardReaches(editorId)) << way.name << ": the keyboard is on " << Focus();
        layer->DestroyWindow(menu);
    }
    display.DestroyWindow(host);
}

TEST_F(YX11FocusReturnTest, AnotherWindowChosenAfterOursEndsTheReturn)
{
    const unsigned long host = display.CreateWindow(0, 300, 200, 400, 300);
    const unsigned long other = display.CreateWindow(0, 800, 200, 200, 200);
    const YNativeWindowHandle editor = Create(0, 0, 320, 240, layer->AdoptForeignWindow(host));
    const unsigned long editorId = layer->GetSystemId(editor);
    layer->SetFocus(editor);
    ASSERT_TRUE(KeyboardReaches(editorId));
    const YNativeWindowHandle dialog = ShowOwned(editor);
    ASSERT_TRUE(KeyboardReaches(layer->GetSystemId(dialog)));
    layer->ShowWindow(dialog, SW_HIDE);
    ASSERT_TRUE(KeyboardReaches(editorId));
    // The user goes to another program's window, then to the host's window itself.
    Focus(other);
    ASSERT_NE(PumpUntil(editor, WM_KILLFOCUS), nullptr) << "the editor lost the keyboard";
    Focus(host);
    ASSERT_TRUE(HandledUpToNow(dialog));
    EXPECT_EQ(Focus(), host);
    display.DestroyWindow(other);
    display.DestroyWindow(host);
}
} // namespace
