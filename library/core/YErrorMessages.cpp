/*
 * Shows warning boxes under an atomic count that other threads can query without a lock, and turns
 * errno values into text through one shared lookup.
 */
#include "core/YErrorMessages.h"

#include "core/YMessageHook.h"
#include "platform/YSystemError.h"

#include <atomic>
#include <cerrno>

namespace
{
// Counts the open boxes, so that the flag stays set until the last of several boxes
// shown by different threads has closed.
std::atomic<int> g_openErrorMessages{0};

class OpenErrorMessage
{
public:
    OpenErrorMessage() { g_openErrorMessages.fetch_add(1, std::memory_order_acq_rel); }
    ~OpenErrorMessage() { g_openErrorMessages.fetch_sub(1, std::memory_order_acq_rel); }
    // A copy would lower the count a second time for a single raise.
    OpenErrorMessage(const OpenErrorMessage&) = delete;
    OpenErrorMessage& operator=(const OpenErrorMessage&) = delete;
};
}

void ShowErrorMessage(const YString& text)
{
    // Lives until the function exits, so the count also drops if Show throws.
    const OpenErrorMessage open;
    YUserMessage message;
    message.text = text;
    message.style = YUserMessage::IconWarning;
    YMessageHook::Show(message);
}

bool IsErrorMessageOpen()
{
    return g_openErrorMessages.load(std::memory_order_acquire) > 0;
}

YString GetLastErrorText()
{
    const int lastError = errno;
    YString text = GetSystemErrorText(lastError);
    // Building the text may itself change errno, so the value read first is put back and a second
    // call describes the same failure.
    errno = lastError;
    return text;
}

YString GetSystemErrorText(int errorNumber)
{
    const std::string description = DescribeSystemError(errorNumber);
    if (description.empty())
        return YString::Literal("No error description available.");
    return YString::FromUtf8(description.c_str(), static_cast<int32_t>(description.size()));
}
