#include "platform/YSystemClipboard.h"

#include <mutex>

namespace
{
std::mutex& ClipboardLock()
{
    static std::mutex lock;
    return lock;
}

std::u16string& ClipboardText()
{
    static std::u16string text;
    return text;
}
}

void YSystemClipboard::SetText(std::u16string_view text)
{
    std::lock_guard<std::mutex> hold(ClipboardLock());
    ClipboardText() = text;
}

std::u16string YSystemClipboard::GetText()
{
    std::lock_guard<std::mutex> hold(ClipboardLock());
    return ClipboardText();
}
