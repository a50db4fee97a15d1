#pragma once

#include <sys/types.h>

// Applies one of the framework's seven thread priorities (0 idle, 1 lowest, 2 below
// normal, 3 normal, 4 above normal, 5 highest, 6 time critical) to a thread, given by its
// kernel thread id. Every level stays in the normal scheduling class and maps to a nice
// value; no level asks for a real-time class. Levels above normal need a privilege the
// process may lack: they are then applied as far as allowed, which is not an error.
// Returns false only when the system rejects the request for another reason.
class YThreadPriority
{
public:
    static bool Apply(pid_t systemThread, int index);
    // The nice value of a level (indexes outside 0..6 are clamped).
    static int NiceValue(int index);
};
