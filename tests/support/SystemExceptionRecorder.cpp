#include "support/SystemExceptionRecorder.h"

#include "core/YEntryGuard.h"

#include <atomic>
#include <cstdlib>

namespace
{
std::atomic<SystemExceptionRecorder*> g_active{nullptr};
}

SystemExceptionRecorder::SystemExceptionRecorder()
{
    SystemExceptionRecorder* expected = nullptr;
    if (!g_active.compare_exchange_strong(expected, this))
        std::abort(); // two recorders would steal each other's texts
    SetSystemExceptionLogger(&Record);
}

SystemExceptionRecorder::~SystemExceptionRecorder()
{
    SetSystemExceptionLogger(nullptr);
    g_active.store(nullptr);
}

std::vector<std::string> SystemExceptionRecorder::GetTexts() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return texts;
}

void SystemExceptionRecorder::Record(const YString& text)
{
    SystemExceptionRecorder& self = *g_active.load();
    const std::lock_guard<std::mutex> guard(self.lock);
    self.texts.push_back(text.ToUtf8());
}
