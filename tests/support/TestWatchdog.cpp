/*
 * Aborts the process from a background thread when a test or the whole program exceeds its time
 * limit. The GoogleTest callbacks record the running test under the mutex and signal the condition
 * variable; Watch then recomputes the nearest deadline and sleeps until it or the next change.
 */
#include "support/TestWatchdog.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// Unset or empty gives the fallback; zero, a negative number or text without leading digits gives
// 0, which turns that limit off.
std::chrono::seconds SecondsFromEnvironment(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    const long seconds = text && *text ? std::strtol(text, nullptr, 10) : fallback;
    return std::chrono::seconds(seconds > 0 ? seconds : 0);
}
} // namespace

// The thread member is declared last, so the limits, mutex and start times are initialised before
// Watch reads them.
TestWatchdog::TestWatchdog()
    : testLimit(SecondsFromEnvironment("YLIB_TEST_WATCHDOG_SECONDS", 240)),
      programLimit(SecondsFromEnvironment("YLIB_TEST_PROGRAM_SECONDS", 0)), thread([this] { Watch(); })
{
}

TestWatchdog::~TestWatchdog()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    thread.join();
}

void TestWatchdog::OnTestStart(const ::testing::TestInfo& test)
{
    std::lock_guard<std::mutex> lock(mutex);
    running = std::string(test.test_suite_name()) + "." + test.name();
    testStart = Clock::now();
    changed.notify_all();
}

void TestWatchdog::OnTestEnd(const ::testing::TestInfo&)
{
    std::lock_guard<std::mutex> lock(mutex);
    running.clear();
    changed.notify_all();
}

void TestWatchdog::Watch()
{
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopping)
    {
        Clock::time_point deadline = Clock::time_point::max();
        if (!running.empty() && testLimit.count() > 0)
            deadline = testStart + testLimit;
        // The earlier deadline wins: with limits of 240 s and 600 s, a test started at 500 s is
        // cut at 600 s, not 740 s.
        if (programLimit.count() > 0)
            deadline = std::min(deadline, programStart + programLimit);
        if (Clock::now() >= deadline)
        {
            const bool programOver = programLimit.count() > 0 && Clock::now() >= programStart + programLimit;
            End(programOver ? "the program's limit" : "a test's limit", programOver ? programLimit : testLimit);
        }
        // Waiting releases the mutex, so the callbacks can get in; a spurious wake-up only repeats
        // the calculation.
        if (deadline == Clock::time_point::max())
            changed.wait(lock);
        else
            changed.wait_until(lock, deadline);
    }
}

// Called with the mutex held, so the test's name and start time belong together.
void TestWatchdog::End(const char* limit, Clock::duration limitLength)
{
    const auto ran = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - testStart).count();
    std::fprintf(stderr, "\nWatchdog: %s (%lld s) has passed; %s has run for %lld s. The program ends here.\n", limit,
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(limitLength).count()),
                 running.empty() ? "no test" : running.c_str(), static_cast<long long>(ran));
    std::fflush(stderr);
    std::abort();
}
