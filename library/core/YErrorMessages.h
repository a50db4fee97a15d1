#pragma once

#include "core/YString.h"

// Shows an error text to the user in a warning message box without owner and caption,
// and returns when the user has closed it. While a box is open the process-wide
// message-box flag is set, and the window system's timer does no work.
void ShowErrorMessage(const YString& text);

// The process-wide message-box flag: true while any ShowErrorMessage box is open.
bool IsErrorMessageOpen();

// The system's description of the calling thread's last error (errno); "No error
// description available." when the system has none. Call it right after the failing
// call, before anything else can change the last error; the last error is kept.
YString GetLastErrorText();
// The same for an error number kept from earlier (errno saved before other calls).
YString GetSystemErrorText(int errorNumber);
