#pragma once

#include <cstddef>

// Reads from a file mapping that another program may shrink while it is mapped: a page
// beyond the file's new end faults (SIGBUS) when touched. Copy turns that fault into a
// false result instead of the end of the process. The bus-error handler it installs once
// handles only faults inside Copy on the faulting thread and hands every other one to
// the handler that was there before.
class YMappedMemory
{
public:
    static bool Copy(void* target, const void* mapped, size_t count);
};
