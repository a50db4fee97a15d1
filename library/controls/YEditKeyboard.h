#pragma once

#include "core/YEventSubscriber.h"
#include "gui/YAttachedValue.h"
#include "gui/YAttachmentTable.h"
#include "gui/YControl.h"

#include <cstdint>

class YControl;
class YEdit;
class YKeyboardWindow;
class YOnScreenKeyboard;

// The on-screen keyboard side of an edit: its keyboard button opens a keyboard window
// (YKeyboardWindow) typing into a copy of the edit; when that window closes, the copy's
// text and settings go back into the edit, which posts OnChange and OnEnter (even for an
// unchanged text). A window closed with Escape gives nothing back and posts nothing.
//
// The edit owns it in its attachment table; it owns the last window opened, which the
// next opening or the edit's destruction deletes (unless the module's shutdown deleted it
// first). GUI thread only.
class YEditKeyboard : public YAttachedObject, public YEventSubscriber
{
public:
    static constexpr int32_t AttachmentKey = YAttachmentKey("EKBD");

    ~YEditKeyboard() override;

    // The edit's keyboard side, made on first use: from then on the edit's keyboard
    // button, when it has one, opens the keyboard window.
    static YEditKeyboard& Attach(YEdit& edit);
    // The keyboard side the edit has, or none.
    static YEditKeyboard* Find(const YEdit& edit);

    // Opens a new keyboard window for the edit (the previous one is deleted), gives its
    // copy the focus and shows it without waiting.
    void OpenKeyboardWindow();
    // The last window opened and its copy of the edit; none before the first opening.
    YKeyboardWindow* GetKeyboardWindow() const { return window; }
    YEdit* GetKeyboardEdit() const;

    // A keyboard "Keyboard" in the parent that types straight into the edit, with the
    // edit's filter and kind; the caller places it in its layout.
    static YOnScreenKeyboard* CreateKeyboard(YEdit& edit, YControl& parent);
    // The source's text (taken only when it differs) and its settings: font, caret,
    // selection, maximum length, filter, mask character, hint, rows, the multi-line,
    // wrapping and centred switches and the minimum inner size.
    static void CopySettingsTo(const YEdit& source, YEdit& target);

private:
    explicit YEditKeyboard(YEdit& edit_);

    void OnKeyButtonClick(YControlPointArgs& args);
    void OnKeyboardClosed(YControlEventArgs& args);
    void OnWindowDestroyed(YControlEventArgs& args);
    void OnEditDestroyed(YControlEventArgs& args);
    void DeleteWindow();

    YEdit& edit;
    YKeyboardWindow* window = nullptr;
};
