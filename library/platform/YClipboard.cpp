#include "platform/YClipboard.h"

#include <mutex>

namespace
{
std::mutex& ClipboardLock()
{
    static std::mutex lock;
    return lock;
}

YString& ClipboardText()
{
    static YString text;
    return text;
}
}

void YClipboard::SetText(const YString& text)
{
    std::lock_guard<std::mutex> hold(ClipboardLock());
    ClipboardText() = text;
}

YString YClipboard::GetText()
{
    std::lock_guard<std::mutex> hold(ClipboardLock());
    return ClipboardText();
}
