#include "presets/YPresetFileStamp.h"

#include "data/YFile.h"

#include <sys/stat.h>

YPresetFileStamp YPresetFileStamp::Of(const YString& path)
{
    YPresetFileStamp stamp;
    struct stat status = {};
    std::string systemPath;
    if (!YFile::TryGetSystemPath(path, systemPath) || ::stat(systemPath.c_str(), &status) != 0 ||
        !S_ISREG(status.st_mode))
    {
        stamp.Size = -1;
        return stamp;
    }
    stamp.Size = status.st_size;
    stamp.Seconds = status.st_mtim.tv_sec;
    stamp.Nanoseconds = status.st_mtim.tv_nsec;
    return stamp;
}
