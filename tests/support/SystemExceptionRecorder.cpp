/*
 * Appends each logged text to a list under a mutex, since the static callback and GetTexts may run
 * on different threads.
 */
#include "support/SystemExceptionRecorder.h"

#include "core/YEntryGuard.h"

SystemExceptionRecorder::SystemExceptionRecorder()
{
    // The base constructor has already set Active(), which Record dereferences.
    SetSystemExceptionLogger(&Record);
}

SystemExceptionRecorder::~SystemExceptionRecorder()
{
    SetSystemExceptionLogger(nullptr);
}

std::vector<std::string> SystemExceptionRecorder::GetTexts() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return texts;
}

void SystemExceptionRecorder::Record(const YString& text)
{
    SystemExceptionRecorder& self = Active();
    const std::lock_guard<std::mutex> guard(self.lock);
    self.texts.push_back(text.ToUtf8());
}
