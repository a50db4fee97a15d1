#pragma once

#include "core/YDialogHook.h"
#include "core/YString.h"
#include "graphics/YItemContent.h"

#include <cstdint>

class YBitmap;
class YControl;
class YModulePart;

// The modal message boxes of the framework, each over the window of the calling control
// (may be null) and built on YMessageWindow. Without a window system the message goes to
// the user through the message hook (core/YMessageHook.h), which takes the default answer
// unless a test scripts another (the error box and the message dialog take the dialog
// hook's defaults there). While a module lives they are the dialog hook's error box and
// message dialog, and the control tree's help windows are help viewers: the part that
// installs them is registered by RegisterDialogModuleParts.
extern const YModulePart DialogsPart;

// The modal results of the boxes' buttons.
enum YMessageBoxResult : int32_t
{
    MessageBoxClosed = 1,
    MessageBoxEscaped = 2, // the window was closed with Escape
    MessageBoxYes = 3,
    MessageBoxNo = 4
};

// A modal error message with a "Close" button (the close icon beside the text); an empty
// caption shows "Error". Escape and Enter close it.
void ShowErrorBox(YControl* owner, const YItemContentRef& message, const YString& caption);
// A modal notice with a "Close" button; an empty caption shows "Information". Escape and
// Enter close it.
void ShowInformationBox(YControl* owner, const YItemContentRef& message, const YString& caption);
// "Yes" or "No", the default one as the flag says; true for "Yes". Escape answers "No".
// An empty caption shows "Question".
bool ShowQuestionBox(YControl* owner, const YItemContentRef& message, bool yesIsDefault, const YString& caption);
// Three answers with the given captions: returns 1, 2 or 3 for the first, second or third
// button. A default index of 0 to 2 picks the default button. Escape answers as the third
// button (the caller's "Cancel"). An empty caption shows "Question".
int32_t ShowChoiceBox(YControl* owner, const YItemContentRef& message, const YItemContentRef& first,
                      const YItemContentRef& second, const YItemContentRef& third, int32_t defaultIndex,
                      const YString& caption);
// The content in a scrolling viewer window "help" with "Ok" and "Cancel" or a single
// "Close" button; contents that show something replace the buttons' captions. True for
// "Ok" or "Close"; Escape gives false.
bool ShowHelpViewer(YControl* owner, const YItemContentRef& content, const YString& caption, bool withOkAndCancel,
                    const YItemContentRef& firstButton = {}, const YItemContentRef& secondButton = {});

// A message of mark-up text (with paragraphs) for the boxes; through the message hook its
// source text is shown.
YItemContentRef MakeMarkupMessage(const YString& markup);
// A new content showing the bitmap (kept alive by the caller) with the image flag byte.
YItemContentRef MakeBitmapContent(YBitmap* bitmap, uint8_t imageFlags);

// A modal dialog with a name field and an information field; true when confirmed, with
// both texts updated. Without a window layer the installed script answers, and without a
// script the dialog counts as cancelled.
bool EditDialogWithInfo(YControl* owner, const YString& prompt, YString& name, const YString& infoCaption,
                        YString& info);
