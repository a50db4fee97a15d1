#include "controls/YInformationWindow.h"

#include "controls/YDialogButtons.h"
#include "controls/YInformationViewer.h"
#include "gui/YWindowsModule.h"

namespace
{
constexpr int32_t NoBackgroundLook = 1;

// The desktop control of the owner's module; none without owner, module or GUI.
YControl* DesktopOf(const YControl* owner)
{
    return owner && owner->GetModule() ? owner->GetModule()->GetDesktopControl() : nullptr;
}
} // namespace

YInformationWindow::YInformationWindow(YControl* owner, const YString& identifier, const YItemContentRef& content,
                                       const YString& caption, bool withOkAndCancel,
                                       const YItemContentRef& firstButton, const YItemContentRef& secondButton)
    : YControl(DesktopOf(owner), identifier)
{
    CreateWindow(owner, caption.IsEmpty() ? YString::Literal("Information") : caption, true, YPoint{0, 0}, 1, 1,
                 false);
    viewer = new YInformationViewer(this, YString("viewer"), content, true);
    viewer->SetControlType(NoBackgroundLook);
    SetClientLayoutControl(viewer);
    if (withOkAndCancel)
        AddOkCancelButtons(*this, YDefaultChoice::Ok, nullptr, firstButton, secondButton);
    else
        AddCloseButton(*this, firstButton);
}
