/*
 * Counts the starts and stops of two services in process-wide atomics, and asks the dynamic loader
 * which file holds a given address. The loader queries serve both to report this library's path
 * and to pin a library in memory.
 */
#include "platform/YSystemServices.h"

#include <atomic>
#include <dlfcn.h>

namespace
{
std::atomic<bool> g_NetworkingFails{false};
std::atomic<int> g_NetworkingStarts{0};
std::atomic<int> g_ComponentStarts{0};
} // namespace

bool YSystemServices::StartNetworking()
{
    // A refused start is not counted, so only a successful one should be paired with
    // StopNetworking.
    if (g_NetworkingFails.load())
        return false;
    g_NetworkingStarts.fetch_add(1);
    return true;
}

void YSystemServices::StopNetworking()
{
    g_NetworkingStarts.fetch_sub(1);
}

void YSystemServices::InitializeComponents()
{
    g_ComponentStarts.fetch_add(1);
}

void YSystemServices::UninitializeComponents()
{
    g_ComponentStarts.fetch_sub(1);
}

std::string YSystemServices::GetLibraryFilePath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&YSystemServices::GetLibraryFilePath), &info) == 0 || !info.dli_fname)
        return {};
    // The loader may report a relative path or a symbolic link; realpath resolves both, and the
    // loader's own name is the fallback.
    char resolved[4096];
    if (realpath(info.dli_fname, resolved))
        return resolved;
    return info.dli_fname;
}

bool YSystemServices::KeepLibraryLoaded(const void* function)
{
    Dl_info info{};
    if (dladdr(function, &info) == 0 || !info.dli_fname)
        return false;
    // RTLD_NOLOAD opens the object only if it is already loaded, and RTLD_NODELETE marks it to
    // stay. The mark outlasts the handle, so dlclose below merely gives back the extra reference.
    void* handle = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

void YSystemServices::SetNetworkingFails(bool fails)
{
    g_NetworkingFails.store(fails);
}

int YSystemServices::GetNetworkingStarts()
{
    return g_NetworkingStarts.load();
}

int YSystemServices::GetComponentStarts()
{
    return g_ComponentStarts.load();
}
