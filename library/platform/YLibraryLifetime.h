#pragma once

#include <cstdint>

// The library's lifetime inside a host's process, and its end.
//
// A host loads the library, makes and releases instances, and unloads it with dlclose; or
// it ends its process with exit() while it still holds instances, and may release them
// later from its own exit-time code (an exit handler or a static destructor registered
// before the library was loaded), after the library's static objects were destroyed. So
// the library ends when its static objects go (unload or exit) with no user left, or, when
// users were left then, when the last of them goes. At the end the end steps run newest
// first (EndModules destroys the modules still registered and stops the globals), then the
// process-wide objects (YLibraryObject) are destroyed newest first. Nothing of the library
// runs after its end, so it can be unmapped.
class YLibraryLifetime
{
public:
    // One entry of the end: a function with its argument. Constant-initialised and
    // trivially destructible, so that it can be a static object of any file.
    class Step
    {
    public:
        using Function = void (*)(void*);
        constexpr Step(Function function, void* argument) : function(function), argument(argument) {}

    private:
        friend class YLibraryLifetime;
        Function function;
        void* argument;
        Step* next = nullptr;
        bool listed = false;
    };

    // A plug-in object, an adapter (each by its first base, so that it lets go after
    // everything else of it) and a host's reference to the factory hold the library; the
    // last one going ends the library, when its static objects have gone.
    class User
    {
    public:
        User() { AddUser(); }
        User(const User&) : User() {}
        User& operator=(const User&) { return *this; }
        ~User() { RemoveUser(); }
    };

    // Adds a step that runs at the end before the objects are destroyed; a listed step is
    // not added twice. A step added after the end runs at the next end.
    static void AddEndStep(Step& step);
    // Adds the destruction of a process-wide object; for YLibraryObject.
    static void AddObject(Step& step);

    static void AddUser();
    // The last user's going ends the library when its static objects have gone.
    static void RemoveUser();
    static int32_t GetUserCount();

    // The library's static objects are gone: run once by its last static destructor (and
    // by tests, in a process of their own).
    static void EndOfStaticObjects();

private:
    static void Add(Step*& list, Step& step);
    // Runs the end steps, then the objects' destructions, each newest first and taken off
    // its list before it runs (it may add steps, which then run in their turn).
    static void RunEnd();
    static Step* TakeNewest(Step*& list);
};
