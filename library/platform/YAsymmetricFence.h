#pragma once

#include <atomic>

// A full memory fence split between a side that runs often (a lock's release, every
// audio block) and a side that runs rarely (a thread about to sleep until that release).
// Where the kernel can make every thread of the process pass a full fence on request
// (membarrier), the frequent side needs no fence of its own: a compiler barrier suffices,
// and the rare side pays a system call. Of a frequent side's store then load and a rare
// side's store then load, at least one load then sees the other side's store.
// Where the kernel cannot, FencesOthers is false and the frequent side must fence itself
// (an atomic read-modify-write does); the rare side's call is then nothing.
class YAsymmetricFence
{
public:
    // Decided once, as the library loads, before any thread but the loading one can use
    // it (false until then, which is as sound).
    static bool FencesOthers() { return s_FencesOthers.load(std::memory_order_relaxed); }
    // The frequent side, where FencesOthers: keeps the compiler from moving accesses across.
    static void Light() { std::atomic_signal_fence(std::memory_order_seq_cst); }
    // The rare side: every thread of the process passes a full fence before it returns.
    static void Heavy();

private:
    static std::atomic<bool> s_FencesOthers;
};
