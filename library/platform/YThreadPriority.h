#pragma once

#include <pthread.h>

// Applies one of the framework's seven thread priorities (0 idle, 1 lowest, 2 below
// normal, 3 normal, 4 above normal, 5 highest, 6 time critical) to a thread. Priorities
// that need privileges the process lacks are applied as far as allowed; that is not an
// error. Returns false only when the system rejects the request for another reason.
class YThreadPriority
{
public:
    static bool Apply(pthread_t thread, int index);
};
