/*
 * Hands the atomic word's address to the Linux futex system call and drops the result, so callers
 * judge by the word alone.
 */
#include "platform/YFutex.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

// The kernel compares a plain 32-bit integer at this address, so the atomic must be exactly that.
static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) && std::atomic<uint32_t>::is_always_lock_free);

namespace
{
uint32_t* AddressOf(std::atomic<uint32_t>& word)
{
    return reinterpret_cast<uint32_t*>(&word);
}
} // namespace

void YFutex::Wait(std::atomic<uint32_t>& word, uint32_t expected)
{
    syscall(SYS_futex, AddressOf(word), FUTEX_WAIT_PRIVATE, expected, nullptr, nullptr, 0);
}

void YFutex::WakeOne(std::atomic<uint32_t>& word)
{
    syscall(SYS_futex, AddressOf(word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}
