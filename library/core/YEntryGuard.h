#pragma once

#include "core/YException.h"
#include "core/YString.h"

#include <type_traits>
#include <utility>

// The logging hook of the entry guards: it receives "SYSTEM EXCEPTION! <entry>" for
// every exception other than YException that a guard stops, and "<entry>: <message>"
// for a YException it swallows. It never throws and does nothing unless a logger has
// been installed.
void LogSystemException(const YString& text) noexcept;

using YSystemExceptionLogger = void (*)(const YString& text);
// Installs a logger (tests, diagnostics); nullptr restores the hook that does nothing.
void SetSystemExceptionLogger(YSystemExceptionLogger logger);

// Hands "SYSTEM EXCEPTION! {0}", filled with the entry's name, to LogSystemException.
void ReportSystemException(const YTextView& entryName) noexcept;
// Hands "{0}: {1}", filled with the entry's name and the exception's message, to
// LogSystemException.
void ReportSwallowedException(const YTextView& entryName, const YException& exception) noexcept;

// The entry guard. Every function that a host, the operating system, the event system,
// a worker thread or the module lifecycle calls, and every step that must not fail as
// a whole, runs its body through it:
//     return RunGuarded("YAudioPluginVSTAdapter::getParameter", [&] { return Value(index); }, 0.0f);
//     RunGuarded("YModule::Initialize", [&] { ... });
// A YException is swallowed and its message logged; any other exception is reported
// under the entry's name ("Class::Method", or the function's name alone). Either way the
// entry then returns the neutral result (default: false, 0 or null); what the body
// changed stays changed.
template <typename Name, typename Body, typename Result>
Result RunGuarded(const Name& entryName, Body&& body, Result neutral) noexcept
{
    try
    {
        return std::forward<Body>(body)();
    }
    catch (const YException& exception)
    {
        ReportSwallowedException(entryName, exception);
    }
    catch (...)
    {
        ReportSystemException(entryName);
    }
    return neutral;
}

template <typename Name, typename Body>
auto RunGuarded(const Name& entryName, Body&& body) noexcept
{
    using Result = std::remove_cvref_t<std::invoke_result_t<Body>>;
    if constexpr (std::is_void_v<Result>)
    {
        try
        {
            std::forward<Body>(body)();
        }
        catch (const YException& exception)
        {
            ReportSwallowedException(entryName, exception);
        }
        catch (...)
        {
            ReportSystemException(entryName);
        }
    }
    else
    {
        return RunGuarded(entryName, std::forward<Body>(body), Result{});
    }
}
