#include "core/YEntryGuard.h"

#include "core/YFormat.h"

#include <atomic>

namespace
{
void IgnoreSystemException(const YString&) {}

std::atomic<YSystemExceptionLogger> g_logger{&IgnoreSystemException};
}

void LogSystemException(const YString& text) noexcept
{
    try
    {
        g_logger.load(std::memory_order_acquire)(text);
    }
    catch (...)
    {
        // The hook must never disturb the entry that reports.
    }
}

void SetSystemExceptionLogger(YSystemExceptionLogger logger)
{
    g_logger.store(logger ? logger : &IgnoreSystemException, std::memory_order_release);
}

void ReportSystemException(const YTextView& entryName) noexcept
{
    try
    {
        LogSystemException(YFormat("SYSTEM EXCEPTION! {0}").InsertArg(entryName).GetText());
    }
    catch (...)
    {
        // Not even the report may escape a guard (for example when memory ran out).
    }
}

void ReportSwallowedException(const YTextView& entryName, const YException& exception) noexcept
{
    try
    {
        LogSystemException(YFormat("{0}: {1}").InsertArg(entryName).InsertArg(exception.GetMessage()).GetText());
    }
    catch (...)
    {
    }
}
