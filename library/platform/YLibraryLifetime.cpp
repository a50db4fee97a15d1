#include "platform/YLibraryLifetime.h"

#include <mutex>

namespace
{
// Constant-initialised and never destroyed: usable from any static object's constructor
// and destructor.
struct LifetimeState
{
    std::mutex lock;
    YLibraryLifetime::Step* endSteps = nullptr;
    YLibraryLifetime::Step* objects = nullptr;
    int32_t users = 0;
    bool staticObjectsGone = false;
    // Serialises ends: the last user and the static objects may go on two threads at once,
    // and a step may end a user of its own.
    std::recursive_mutex ending;
};
constinit LifetimeState g_State;

// The static objects count as gone when the library's last static destructor runs: that of
// the object made first (the lowest priority number goes first), at unload and at exit.
struct StaticObjectsEnd
{
    ~StaticObjectsEnd() { YLibraryLifetime::EndOfStaticObjects(); }
};
__attribute__((init_priority(101))) StaticObjectsEnd g_StaticObjectsEnd;
} // namespace

void YLibraryLifetime::Add(Step*& list, Step& step)
{
    std::lock_guard<std::mutex> hold(g_State.lock);
    if (step.listed)
        return;
    step.listed = true;
    step.next = list;
    list = &step;
}

void YLibraryLifetime::AddEndStep(Step& step)
{
    Add(g_State.endSteps, step);
}

void YLibraryLifetime::AddObject(Step& step)
{
    Add(g_State.objects, step);
}

void YLibraryLifetime::AddUser()
{
    std::lock_guard<std::mutex> hold(g_State.lock);
    ++g_State.users;
}

void YLibraryLifetime::RemoveUser()
{
    bool end = false;
    {
        std::lock_guard<std::mutex> hold(g_State.lock);
        end = --g_State.users == 0 && g_State.staticObjectsGone;
    }
    if (end)
        RunEnd();
}

int32_t YLibraryLifetime::GetUserCount()
{
    std::lock_guard<std::mutex> hold(g_State.lock);
    return g_State.users;
}

void YLibraryLifetime::EndOfStaticObjects()
{
    bool end = false;
    {
        std::lock_guard<std::mutex> hold(g_State.lock);
        g_State.staticObjectsGone = true;
        end = g_State.users == 0;
    }
    if (end)
        RunEnd();
}

YLibraryLifetime::Step* YLibraryLifetime::TakeNewest(Step*& list)
{
    std::lock_guard<std::mutex> hold(g_State.lock);
    Step* newest = list;
    if (newest)
    {
        list = newest->next;
        newest->next = nullptr;
        newest->listed = false;
    }
    return newest;
}

void YLibraryLifetime::RunEnd()
{
    std::lock_guard<std::recursive_mutex> ending(g_State.ending);
    for (Step* step; (step = TakeNewest(g_State.endSteps)) || (step = TakeNewest(g_State.objects));)
        step->function(step->argument);
}
