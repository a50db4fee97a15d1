#include "controls/YKeyboardWindow.h"

#include "controls/YButton.h"
#include "controls/YEdit.h"
#include "controls/YEditKeyboard.h"
#include "gui/YLayout.h"
#include "gui/YWindowsModule.h"
#include "platform/YWindowMessages.h"

namespace
{
constexpr int32_t NoCaption = 0;
constexpr int32_t GrowsVertically = 100;

// The parent of top-level windows in the edit's module; none without module.
YControl* DesktopOf(const YEdit& edit)
{
    YWindowsModule* module = edit.GetModule();
    return module ? module->GetDesktopControl() : nullptr;
}
} // namespace

YKeyboardWindow::YKeyboardWindow(YEdit& source)
    : YOnScreenKeyboard(DesktopOf(source), YString("Keyboard"), source.GetFilter(), source.IsMultiLine())
{
    SetControlType(ControlTypeWindow);

    copy = new YEdit(this, YString("Edit"), source.GetText(), false);
    YEditKeyboard::CopySettingsTo(source, *copy);
    copy->SetLayoutRatio(copy->GetLayoutRatioX(), source.IsMultiLine() ? GrowsVertically : 0);
    GetEditArea().Append(*copy);
    SetTargetEdit(copy);

    closeButton = new YButton(this, YString("Close"), YButton::Kind::Close);
    closeButton->SetFlag(Flag::TabStop, false);
    GetButtonRow().Append(*closeButton);

    CreateWindow(&source, YString("Keyboard"), false, YPoint{0, 0}, 0, 0, false);
    SetCaptionType(NoCaption);
    SetFlag(Flag::AutoSaveState, false);
    SetFlag(Flag::CloseWhenDeactivated, true);
    PlaceNextTo(source, true);
}

int32_t YKeyboardWindow::PreviewEvent(YControl* child, YControlEvent& event)
{
    if (event.Type == YControlEventType::KeyDown && event.Key == VK_ESCAPE)
    {
        cancelled = true;
        CloseWindow();
        return 1;
    }
    return YOnScreenKeyboard::PreviewEvent(child, event);
}
