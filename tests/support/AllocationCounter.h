#pragma once

#include <cstdint>

// Counts the allocations of a test program through its own global operator new (linked
// into the programs that ask for the count), so that a test can check that code meant
// for the audio thread allocates nothing.
int64_t CountedAllocations();
