/*
 * Writes and reads the files of the audio tests, keeping temporary ones in a folder named after
 * the process id so that parallel test processes do not collide.
 */
#include "AudioTestFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

std::string WriteTempFile(const std::string& name, const Bytes& bytes)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ylib-audio-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / name;
    // The name may itself contain folders.
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // the path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path.string();
}

std::string TestDataPath(const char* name)
{
    return std::string(YLIB_TEST_DATA_DIR) + "/" + name;
}

Bytes ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
