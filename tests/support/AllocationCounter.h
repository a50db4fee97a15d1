#pragma once

#include <cstdint>

// Counts the allocations of a test program through its own global operator new (or the
// sanitizer runtime's allocation hooks where that runtime owns operator new), so
// that a test can check that code meant for the audio thread allocates nothing.
int64_t CountedAllocations();
// The allocations and releases of the calling thread only: the audio thread's own, while
// worker threads (a crossover designer) allocate and release beside it.
int64_t CountedAllocatorCallsOfThisThread();

// The bytes the program holds on the heap, and the most it held since ResetHeapPeak, so
// that a test can show what an operation costs at its peak. Every allocation is seen, C
// code's malloc and realloc too: through the runtime's hooks under a sanitizer, through the
// program's own C allocation functions without one.
int64_t HeldHeapBytes();
int64_t PeakHeapBytes();
void ResetHeapPeak();

// The most the program held on the heap above what it held when made: one operation's
// peak, measured from before it began.
class HeapPeak
{
public:
    HeapPeak() : start(HeldHeapBytes()) { ResetHeapPeak(); }
    int64_t Above() const { return PeakHeapBytes() - start; }

private:
    int64_t start;
};
