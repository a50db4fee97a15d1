#pragma once

#include <string>

// Process services that a module starts and stops with itself: the networking and
// component-object start-up of the original platform (nothing to do here, but counted and
// able to fail through a test hook), and the file name of the library that holds this code.
class YSystemServices
{
public:
    // Starts the networking layer; false when it could not be started.
    static bool StartNetworking();
    static void StopNetworking();
    // Initialises the component layer for the calling thread (never fails here).
    static void InitializeComponents();
    static void UninitializeComponents();

    // Absolute UTF-8 path of the shared object (or executable) that holds this code.
    static std::string GetLibraryFilePath();
    // Keeps the shared object that holds the function loaded until the process ends, also
    // when this library is unloaded: for libraries that keep process-wide state with no
    // cleanup that is safe while others in the process use them too (their state stays
    // reachable and serves this library again when it is loaded again). False when the
    // object was not found.
    static bool KeepLibraryLoaded(const void* function);

    // Test hooks: make the networking start fail; count the live starts of both layers.
    static void SetNetworkingFails(bool fails);
    static int GetNetworkingStarts();
    static int GetComponentStarts();
};
