#include "platform/YUserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
struct FolderName
{
    const char* key;      // the entry of user-dirs.dirs
    const char* fallback; // below the home folder
};

FolderName NameOf(YUserFolder folder)
{
    switch (folder)
    {
    case YUserFolder::Desktop:
        return {"XDG_DESKTOP_DIR", "Desktop"};
    case YUserFolder::Documents:
        return {"XDG_DOCUMENTS_DIR", "Documents"};
    case YUserFolder::Downloads:
        return {"XDG_DOWNLOAD_DIR", "Downloads"};
    case YUserFolder::Music:
        return {"XDG_MUSIC_DIR", "Music"};
    case YUserFolder::Pictures:
        return {"XDG_PICTURES_DIR", "Pictures"};
    case YUserFolder::Videos:
        return {"XDG_VIDEOS_DIR", "Videos"};
    default:
        break;
    }
    return {nullptr, nullptr};
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

// An absolute folder named by an environment variable, else the fallback.
std::string FolderFromEnvironment(const char* variable, const std::string& fallback)
{
    const char* value = std::getenv(variable);
    std::string path = value && value[0] == '/' ? value : fallback;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string ConfigFolder(const std::string& home)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return config;
    return home + "/.config";
}

// A few dozen lines; a larger file is not read.
constexpr size_t MaxUserDirsSize = 64 * 1024;

// The whole of a small regular file; empty for anything else. Opened without waiting, so a
// named pipe of the name never holds the caller, and read no further than one byte past
// the bound whatever size the file reports (one of the proc file system reports none).
std::string ReadSmallRegularFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {};
    struct stat info = {};
    std::string contents;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= off_t(MaxUserDirsSize))
    {
        contents.resize(MaxUserDirsSize + 1);
        size_t done = 0;
        while (done < contents.size())
        {
            const ssize_t got = ::read(fd, contents.data() + done, contents.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += size_t(got);
        }
        contents.resize(done > MaxUserDirsSize ? 0 : done);
    }
    ::close(fd);
    return contents;
}

// The value of KEY="value" in user-dirs.dirs, with a leading $HOME replaced; empty when
// the entry is missing or names no absolute folder.
std::string ReadUserDirsEntry(const std::string& home, const char* key)
{
    std::istringstream file(ReadSmallRegularFile(ConfigFolder(home) + "/user-dirs.dirs"));
    const std::string prefix = std::string(key) + "=\"";
    std::string line;
    while (std::getline(file, line))
    {
        if (line.compare(0, prefix.size(), prefix) != 0)
            continue;
        const size_t end = line.find('"', prefix.size());
        if (end == std::string::npos)
            return {};
        std::string value = line.substr(prefix.size(), end - prefix.size());
        if (value.compare(0, 5, "$HOME") == 0)
            value = home + value.substr(5);
        if (value.empty() || value[0] != '/')
            return {};
        while (value.size() > 1 && value.back() == '/')
            value.pop_back();
        return value;
    }
    return {};
}
} // namespace

std::string GetUserFolder(YUserFolder folder)
{
    switch (folder)
    {
    case YUserFolder::CommonData:
        return FolderFromEnvironment("YLIB_COMMON_DATA_HOME", "/usr/local/share");
    case YUserFolder::Fonts:
        return "/usr/share/fonts";
    case YUserFolder::Temp:
        return FolderFromEnvironment("TMPDIR", "/tmp");
    default:
        break;
    }
    const std::string home = HomeFolder();
    if (folder == YUserFolder::ApplicationData)
        return FolderFromEnvironment("XDG_DATA_HOME", home.empty() ? std::string() : home + "/.local/share");
    if (folder == YUserFolder::Home || home.empty())
        return home;
    const FolderName name = NameOf(folder);
    std::string path = ReadUserDirsEntry(home, name.key);
    return path.empty() ? home + "/" + name.fallback : path;
}
