#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/YException.h"
#include "data/YMemoryStream.h"
#include "data/YStreamUtilities.h"
#include "data/YZlibStream.h"

// Runs the action and checks that it throws a YException with the message and code.
template <class Action>
void ExpectYException(Action action, const std::string& message, int32_t code)
{
    try
    {
        action();
        ADD_FAILURE() << "no exception, expected \"" << message << "\"";
    }
    catch (const YException& exception)
    {
        EXPECT_EQ(exception.GetMessage().ToUtf8(), message);
        EXPECT_EQ(exception.GetCode(), code);
    }
}

// The bytes of a memory stream.
inline std::vector<uint8_t> BytesOf(const YMemoryStream& stream)
{
    const int64_t size = const_cast<YMemoryStream&>(stream).GetSize();
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + size);
}

inline std::vector<uint8_t> BytesOf(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The bytes as one zlib stream.
inline std::string ZlibCompressed(const std::string& content)
{
    YMemoryStream target;
    YZlibStream zlib;
    zlib.Open(&target, true, 100);
    zlib.Write(content.data(), int64_t(content.size()));
    zlib.Finish();
    zlib.Close();
    return std::string(reinterpret_cast<const char*>(target.GetData()), size_t(target.GetSize()));
}

// Everything the stream still delivers.
inline std::string ReadRest(YStream& stream)
{
    YMemoryStream all;
    CopyStream(stream, all, int64_t(1) << 40);
    return std::string(reinterpret_cast<const char*>(all.GetData()), size_t(all.GetSize()));
}

// A stream over bytes that delivers at most a few bytes per read, as filter streams may.
class ShortReadStream : public YStream
{
public:
    ShortReadStream(std::vector<uint8_t> bytes_, int64_t piece_) : bytes(std::move(bytes_)), piece(piece_) {}

    int64_t Read(void* buffer, int64_t count) override
    {
        ++reads;
        const int64_t n = std::min({count, piece, static_cast<int64_t>(bytes.size()) - position});
        if (n <= 0)
            return 0;
        std::copy_n(bytes.begin() + position, n, static_cast<uint8_t*>(buffer));
        position += n;
        return n;
    }
    int64_t GetPosition() override { return position; }
    int64_t GetSize() override { return static_cast<int64_t>(bytes.size()); }

    int reads = 0;

private:
    std::vector<uint8_t> bytes;
    int64_t piece;
    int64_t position = 0;
};

// A stream that never ends and reports no size, as a file of the proc file system: the
// prefix, then the pattern over and over. It counts the bytes it delivered, and seeks
// anywhere (its bytes follow from the position).
class EndlessStream : public YStream
{
public:
    EndlessStream(std::string prefix_, std::string pattern_) : prefix(std::move(prefix_)), pattern(std::move(pattern_)) {}

    int64_t Read(void* buffer, int64_t count) override
    {
        auto* bytes = static_cast<char*>(buffer);
        for (int64_t i = 0; i < count; ++i, ++position)
        {
            const int64_t inPattern = position - int64_t(prefix.size());
            bytes[i] = inPattern < 0 ? prefix[size_t(position)] : pattern[size_t(inPattern) % pattern.size()];
        }
        delivered += count;
        return count;
    }
    void Seek(int64_t offset, int32_t origin) override { position = (origin == FromCurrent ? position : 0) + offset; }
    int64_t GetPosition() override { return position; }
    int64_t GetSize() override { return 0; }
    bool IsEndOfStream() override { return false; }

    int64_t delivered = 0;

private:
    std::string prefix;
    std::string pattern;
    int64_t position = 0;
};

// A fresh folder below the temporary folder, removed with everything in it at the end.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != 0 ? base : "/tmp") + "/ylib-streams-XXXXXX";
        path = mkdtemp(pattern.data());
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    std::string File(const std::string& name) const { return path + "/" + name; }
    // The names of the entries of the folder.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            names.push_back(entry.path().filename().string());
        return names;
    }

    std::string path;
};

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}
