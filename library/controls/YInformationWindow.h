#pragma once

#include "core/YString.h"
#include "graphics/YItemContent.h"
#include "gui/YControl.h"

class YInformationViewer;

// A window showing a content in an information viewer fitted to it, with a "Close" button
// or "Ok" and "Cancel" buttons; shown for help and long messages. It is made hidden over
// the owner's window (under the desktop control of the owner's module); the caller runs
// it modally: the result is 1 for Ok or Close.
class YInformationWindow : public YControl
{
public:
    // An empty caption shows "Information". Contents that show something replace the
    // captions of the first and second button.
    YInformationWindow(YControl* owner, const YString& identifier, const YItemContentRef& content,
                       const YString& caption, bool withOkAndCancel, const YItemContentRef& firstButton = {},
                       const YItemContentRef& secondButton = {});

    YInformationViewer& GetViewer() const { return *viewer; }

private:
    YInformationViewer* viewer = nullptr;
};
