#include "platform/YClock.h"

#include <atomic>
#include <chrono>

namespace
{
uint32_t SteadyMilliseconds()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::atomic<YClock::Source> g_source{&SteadyMilliseconds};
}

uint32_t YClock::Milliseconds()
{
    return g_source.load(std::memory_order_acquire)();
}

void YClock::SetSource(Source source)
{
    g_source.store(source ? source : &SteadyMilliseconds, std::memory_order_release);
}
