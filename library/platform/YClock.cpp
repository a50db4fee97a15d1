#include "platform/YClock.h"

#include <atomic>
#include <chrono>
#include <time.h>

namespace
{
// The coarse monotonic clock: a tick counter's resolution (a few milliseconds) at a
// fraction of the precise clock's cost, which matters to the block path that stamps
// every block.
uint32_t SteadyMilliseconds()
{
#ifdef CLOCK_MONOTONIC_COARSE
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0)
        return static_cast<uint32_t>(uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u);
#endif
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int64_t LongSteadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::atomic<YClock::Source> g_source{&SteadyMilliseconds};
std::atomic<YClock::LongSource> g_longSource{&LongSteadyMilliseconds};
}

uint32_t YClock::Milliseconds()
{
    return g_source.load(std::memory_order_acquire)();
}

void YClock::SetSource(Source source)
{
    g_source.store(source ? source : &SteadyMilliseconds, std::memory_order_release);
}

int64_t YClock::LongMilliseconds()
{
    return g_longSource.load(std::memory_order_acquire)();
}

void YClock::SetLongSource(LongSource source)
{
    g_longSource.store(source ? source : &LongSteadyMilliseconds, std::memory_order_release);
}
