#pragma once

#include "core/YString.h"
#include "graphics/YItemContent.h"
#include "gui/YControl.h"

#include <array>

class YButton;
class YLayout;
class YStatic;

// The window of the message boxes: the message in the static "Info" filling the window,
// and up to three buttons "Button0" to "Button2" in a row along the bottom, each with an
// empty centred caption and the modal value 1 until the box gives it its own. It is made
// hidden over the caller's window, under the desktop control of the caller's module, not
// resizable and without saved state; the caller runs it modally.
class YMessageWindow : public YControl
{
public:
    static constexpr int32_t MaxButtons = 3;
    // The widest the window asks for at zoom 1; the message wraps inside it.
    static constexpr int32_t MaxMessageWidth = 800;
    static constexpr int32_t MinMessageWidth = 150;

    // A default index outside the buttons gives no default button; the count is held to
    // 0 to MaxButtons.
    YMessageWindow(YControl* caller, const YString& caption, YItemContentRef message, int32_t buttonCount,
                   int32_t defaultIndex);

    // The style's message-box images beside the message.
    enum StyleImage : int32_t
    {
        NoticeImage = 2,
        QuestionImage = 3,
        ErrorImage = 4
    };
    // Shows the style's message-box image in the static "Icon" left of the message; a style
    // without that image shows nothing there.
    void ShowStyleImage(int32_t number);

    // Escape, and closing the window, answer as button i does (a question's "No" or
    // "Cancel"); by default (or outside the buttons) they close it with the cancel result.
    void SetEscapeButton(int32_t index) { escapeIndex = index; }
    bool QueryClose() override;

    // Shows the window with the focus on the default button (a hidden window's controls
    // cannot take it), then runs it modally; answers the modal result.
    int32_t RunModal();

    YStatic& GetInfo() const { return *info; }
    int32_t GetButtonCount() const { return buttonCount; }
    // Button i (nullptr outside the buttons).
    YButton* GetButton(int32_t index) const;
    // The default button (nullptr when none).
    YButton* GetDefaultButton() const { return GetButton(defaultIndex); }
    // The empty row below the buttons, kept for additions.
    YLayout& GetSpareRow() const { return *spareRow; }
    // The static of ShowStyleImage (nullptr before).
    YStatic* GetIcon() const { return icon; }

private:
    YStatic* info = nullptr;
    YStatic* icon = nullptr;
    std::array<YButton*, MaxButtons> buttons{};
    int32_t buttonCount = 0;
    int32_t defaultIndex = -1;
    int32_t escapeIndex = -1;
    YLayout* spareRow = nullptr;
};
