#pragma once

// Files of the kinds that no reader or writer of outside files may treat as a regular
// file: named pipes (whose opening waits for a writer), sockets and devices, planted
// under the name of a file that the framework reads or saves; and regular files that
// report no size and never end.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

enum class SpecialKind
{
    NamedPipe,
    Socket,
    Device
};

inline const char* NameOf(SpecialKind kind)
{
    switch (kind)
    {
    case SpecialKind::NamedPipe: return "named pipe";
    case SpecialKind::Socket: return "socket";
    case SpecialKind::Device: return "device";
    }
    return "?";
}

inline constexpr SpecialKind AllSpecialKinds[] = {SpecialKind::NamedPipe, SpecialKind::Socket, SpecialKind::Device};

// Makes the file (its folder first). A device is a node of the zero device where the
// process may make one, else a symbolic link to /dev/zero; either is opened as the device.
inline void MakeSpecialFile(const std::string& path, SpecialKind kind)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::remove(path);
    switch (kind)
    {
    case SpecialKind::NamedPipe:
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
        break;
    case SpecialKind::Socket:
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.size(), sizeof(address.sun_path)) << path;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
        ::close(fd); // the socket file stays
        ASSERT_EQ(bound, 0) << path;
        break;
    }
    case SpecialKind::Device:
        if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0)
            ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0) << path;
        break;
    }
}

// A regular file that reports no size and never ends, under the name: a symbolic link to
// /proc/self/pagemap, which gives 8 bytes for each page of the reading process's address
// space (hundreds of gigabytes). A reader that trusts the size a file reports, or reads
// until the end, reads it without end.
inline void MakeEndlessFile(const std::string& path)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::remove(path);
    ASSERT_EQ(::symlink("/proc/self/pagemap", path.c_str()), 0) << path;
}

// What the path is now: "named pipe", "socket", "device", "link", "file", "folder" or
// "missing" (links are not followed).
inline std::string KindAt(const std::string& path)
{
    struct stat info = {};
    if (::lstat(path.c_str(), &info) != 0)
        return "missing";
    if (S_ISFIFO(info.st_mode))
        return "named pipe";
    if (S_ISSOCK(info.st_mode))
        return "socket";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return "device";
    if (S_ISLNK(info.st_mode))
        return "link";
    return S_ISDIR(info.st_mode) ? "folder" : "file";
}

// Runs the reader on a thread of its own and tells whether it ended within the seconds.
// One that waits in a named pipe's opening is let go afterwards (the pipes are opened for
// writing until it ends), so that a failing test still ends.
inline bool EndsWithoutWaiting(const std::function<void()>& reader, const std::vector<std::string>& pipes,
                               int seconds = 20)
{
    std::promise<void> ended;
    std::future<void> done = ended.get_future();
    std::thread thread([&] {
        reader();
        ended.set_value();
    });
    const bool inTime = done.wait_for(std::chrono::seconds(seconds)) == std::future_status::ready;
    while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        for (const std::string& pipe : pipes)
        {
            const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        }
    thread.join();
    return inTime;
}
