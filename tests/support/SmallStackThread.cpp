/*
 * Runs a function on a pthread of a chosen stack size, blocking the caller until it ends.
 */
#include "support/SmallStackThread.h"

#include <pthread.h>

#include <stdexcept>

namespace
{
void* RunBody(void* body)
{
    (*static_cast<const std::function<void()>*>(body))();
    return nullptr;
}
} // namespace

void RunOnSmallStack(size_t stackBytes, const std::function<void()>& body)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackBytes);
    pthread_t thread;
    // The thread gets a pointer to the caller's body, not a copy; the join below keeps it valid
    // long enough.
    const int result = pthread_create(&thread, &attributes, &RunBody, const_cast<std::function<void()>*>(&body));
    pthread_attr_destroy(&attributes);
    if (result != 0)
        throw std::runtime_error("could not start a thread");
    pthread_join(thread, nullptr);
}
