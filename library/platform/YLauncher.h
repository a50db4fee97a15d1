#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One program start: the program (looked up along PATH when it holds no slash) and its
// arguments as one argument vector, never a command line for a shell.
struct YLaunchRequest
{
    std::vector<std::string> arguments; // arguments[0] is the program
    std::string workingDirectory;       // empty: the caller's; only the child changes to it
    bool wait = false;                  // wait for the end and report the exit code
};

struct YLaunchResult
{
    int error = 0;        // errno of a start that failed, 0 when the program started
    int32_t exitCode = 0; // the program's exit code when waited for, else 0
};

// Starts programs for the framework. The default starts them with posix_spawnp;
// tests install their own function so that nothing real is ever started.
class YLauncher
{
public:
    using Function = YLaunchResult (*)(const YLaunchRequest& request);

    static YLaunchResult Launch(const YLaunchRequest& request);
    // Replaces the launcher; nullptr restores the one that starts real programs.
    static void SetFunction(Function function);
    // The program that opens a document, folder or address with the user's chosen
    // application.
    static constexpr const char* OpenProgram = "xdg-open";
};
