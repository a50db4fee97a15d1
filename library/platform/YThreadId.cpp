#include "platform/YThreadId.h"

#include <atomic>

uint64_t YThreadId::GetCurrent()
{
    static std::atomic<uint64_t> s_NextId{1};
    thread_local const uint64_t t_Id = s_NextId.fetch_add(1, std::memory_order_relaxed);
    return t_Id;
}
