#pragma once

#include <cstdint>

// Counts the allocations of a test program through its own global operator new (or the
// sanitizer runtime's allocation hooks where that runtime owns operator new), so
// that a test can check that code meant for the audio thread allocates nothing.
int64_t CountedAllocations();
// The allocations and releases of the calling thread only: the audio thread's own, while
// worker threads (a crossover designer) allocate and release beside it.
int64_t CountedAllocatorCallsOfThisThread();
