#include "core/YSharedRandom.h"

#include "platform/YClock.h"

std::atomic<uint64_t> YSharedRandom::s_state{0};

namespace
{
// Seeds the shared sequence with the millisecond clock when the library is loaded.
struct YSharedRandomSeeder
{
    YSharedRandomSeeder() { YSharedRandom::Seed(YClock::Milliseconds()); }
} g_seeder;
}

uint32_t YSharedRandom::Draw()
{
    uint64_t state = s_state.load(std::memory_order_relaxed);
    uint64_t next = Step(state);
    while (!s_state.compare_exchange_weak(state, next, std::memory_order_relaxed))
        next = Step(state);
    return Output(next);
}

int32_t YSharedRandom::DrawInRange(int32_t lo, int32_t hi)
{
    const uint32_t draw = Draw();
    const int64_t span = static_cast<int64_t>(hi) - lo + 1;
    if (span <= 0)
        return lo;
    return static_cast<int32_t>(lo + static_cast<int64_t>(draw % static_cast<uint64_t>(span)));
}

void YSharedRandom::Seed(uint64_t seed)
{
    s_state.store(seed & StateMask, std::memory_order_relaxed);
}

uint64_t YSharedRandom::GetState()
{
    return s_state.load(std::memory_order_relaxed);
}
