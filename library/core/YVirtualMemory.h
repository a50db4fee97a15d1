#pragma once

#include <cstdint>

// Blocks of address space that are reserved once for the largest size they will ever
// need and whose pages are committed and released as the used size changes, so that a
// buffer grows in place without being moved. The caller keeps the base address and the
// used size.

// Reserves size bytes (rounded up to whole pages), nothing committed. Null for a size
// of 0 or less, or when the system refuses.
void* ReserveVirtualMemory(int64_t size);

// Commits the pages between the old and the new used size when growing (they read as
// zero) or decommits them when shrinking. Throws YException when the system refuses or
// the new size lies beyond the reservation; the block keeps the pages it had.
void ResizeVirtualMemory(void* base, int64_t oldSize, int64_t newSize);

// Returns the whole reservation to the system; a null base does nothing.
void FreeVirtualMemory(void* base);

// The system's page size, read once.
int64_t GetVirtualMemoryPageSize();
