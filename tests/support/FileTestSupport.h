#pragma once

#include "core/YString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

// A fresh folder below the temporary folder, removed with everything in it at the end.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ylib-files-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // The folder, or a path below it, as UTF-8 and as a YString.
    std::string Native(const std::string& relative = "") const { return relative.empty() ? path : path + "/" + relative; }
    YString Path(const std::string& relative = "") const { return YString::FromUtf8(Native(relative).c_str()); }

    void WriteFile(const std::string& relative, const std::string& contents) const
    {
        std::filesystem::create_directories(std::filesystem::path(Native(relative)).parent_path());
        std::ofstream(Native(relative), std::ios::binary) << contents;
    }
    std::string ReadFile(const std::string& relative) const
    {
        std::ifstream file(Native(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    void MakeFolder(const std::string& relative) const { std::filesystem::create_directories(Native(relative)); }
    bool Has(const std::string& relative) const
    {
        std::error_code ignored;
        return std::filesystem::symlink_status(Native(relative), ignored).type() != std::filesystem::file_type::not_found;
    }

private:
    std::string path;
};

// Sets an environment variable for the life of the object, then restores it.
class EnvironmentOverride
{
public:
    EnvironmentOverride(const char* name_, const std::string& value) : name(name_)
    {
        if (const char* old = std::getenv(name))
            previous = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvironmentOverride()
    {
        if (previous)
            ::setenv(name, previous->c_str(), 1);
        else
            ::unsetenv(name);
    }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};

inline std::string Utf8(const YString& text)
{
    return text.ToUtf8();
}
