/*
 * Checks RunGuarded, which runs a body under an entry name and turns whatever it throws into a
 * fallback result and a logged line. A YException is logged as the name followed by its message;
 * other exceptions give a fixed prefix and the name alone. SystemExceptionRecorder collects the
 * lines, so a test can compare the result and the log of the same call.
 */
#include "core/YEntryGuard.h"

#include "support/SystemExceptionRecorder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
void ThrowYException()
{
    throw YException(YString(), YString("Index out of range."), 0);
}
}

TEST(YEntryGuard, ResultOfABodyThatSucceeds)
{
    const SystemExceptionRecorder log;
    EXPECT_EQ(RunGuarded("Entry", [] { return 7; }, -20004), 7);
    EXPECT_EQ(RunGuarded("Entry", [] { return YString("kept"); }).ToUtf8(), "kept");
    EXPECT_TRUE(log.GetTexts().empty());
}

TEST(YEntryGuard, YExceptionIsSwallowedAndLogged)
{
    const SystemExceptionRecorder log;
    int steps = 0;
    // No fallback is passed here, so the result is the zero value of the body's type: 0 for int,
    // and below false for bool and nullptr for a pointer.
    EXPECT_EQ(RunGuarded("YModule::Initialize", [&] { ++steps; ThrowYException(); return 5; }), 0);
    EXPECT_EQ(RunGuarded("AAX entry", [&]() -> int { ThrowYException(); return 5; }, -20004), -20004);
    EXPECT_FALSE(RunGuarded("Entry", [&] { ThrowYException(); return true; }));
    EXPECT_EQ(RunGuarded("Entry", [&]() -> const char* { ThrowYException(); return "x"; }), nullptr);
    RunGuarded("YModuleDecRef", [&] { ++steps; ThrowYException(); ++steps; });
    EXPECT_EQ(steps, 2); // what ran before the throw stays done, nothing after it runs
    const std::vector<std::string> expected = {
        "YModule::Initialize: Index out of range.", "AAX entry: Index out of range.",
        "Entry: Index out of range.",               "Entry: Index out of range.",
        "YModuleDecRef: Index out of range.",
    };
    EXPECT_EQ(log.GetTexts(), expected);
}

TEST(YEntryGuard, OtherExceptionsAreReportedOnceWithTheEntryName)
{
    const SystemExceptionRecorder log;
    EXPECT_EQ(RunGuarded("YEvent::ExecuteImmediately", []() -> int { throw std::runtime_error("boom"); }), 0);
    // The thrown int has no std::exception base, so a guard that caught only that type would let
    // it escape from the thread.
    RunGuarded("YThreadProc", [] { throw 42; });
    // The name may also be text put together at run time, and it must reach the log whole.
    const YString dynamicName = YString("Processing keyboard event ") + YTextView("Escape");
    EXPECT_FALSE(RunGuarded(dynamicName, []() -> bool { throw std::bad_alloc(); }, false));

    const std::vector<std::string> expected = {
        "SYSTEM EXCEPTION! YEvent::ExecuteImmediately",
        "SYSTEM EXCEPTION! YThreadProc",
        "SYSTEM EXCEPTION! Processing keyboard event Escape",
    };
    EXPECT_EQ(log.GetTexts(), expected);
}

TEST(YEntryGuard, GuardsNest)
{
    const SystemExceptionRecorder log;
    int completed = 0;
    RunGuarded("Outer", [&] {
        // The inner guard consumes its exception, so the outer body sees a normal return and logs
        // only its own failure, after the inner line.
        RunGuarded("Inner", [] { throw std::logic_error("inner"); });
        ++completed; // the outer body goes on after the inner step failed
        throw std::logic_error("outer");
    });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(log.GetTexts(), (std::vector<std::string>{"SYSTEM EXCEPTION! Inner", "SYSTEM EXCEPTION! Outer"}));
}

TEST(YEntryGuard, LoggingHookDoesNothingByDefaultAndNeverThrows)
{
    LogSystemException(YString("SYSTEM EXCEPTION! nowhere")); // default hook: no effect
    // A logger that throws must not break the guard: its exception is swallowed and RunGuarded
    // still returns the fallback 3.
    SetSystemExceptionLogger([](const YString&) { throw std::runtime_error("broken logger"); });
    EXPECT_NO_THROW(LogSystemException(YString("text")));
    EXPECT_EQ(RunGuarded("Entry", []() -> int { throw 1; }, 3), 3);
    // Takes the throwing logger out again, so it does not stay in place for later tests.
    SetSystemExceptionLogger(nullptr);
}
