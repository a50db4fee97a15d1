#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Ends a test program that hangs before CTest's limit does, naming the test that was
// running: a test may run at most its own limit (YLIB_TEST_WATCHDOG_SECONDS, 240 s unless
// set), the whole program at most YLIB_TEST_PROGRAM_SECONDS (none unless set; CTest's entry
// sets it below its own timeout). When either passes, the watchdog writes which test ran
// for how long on standard error and aborts the process.
class TestWatchdog : public ::testing::EmptyTestEventListener
{
public:
    TestWatchdog();
    ~TestWatchdog() override;
    TestWatchdog(const TestWatchdog&) = delete;
    TestWatchdog& operator=(const TestWatchdog&) = delete;

    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    using Clock = std::chrono::steady_clock;
    void Watch();
    [[noreturn]] void End(const char* limit, Clock::duration limitLength);

    const Clock::duration testLimit;
    const Clock::duration programLimit; // zero: none
    const Clock::time_point programStart = Clock::now();
    std::mutex mutex;
    std::condition_variable changed;
    std::string running;
    Clock::time_point testStart = programStart;
    bool stopping = false;
    std::thread thread;
};
