/*
 * Turns window captures into facts the host tools can check, and writes them out as PNG files.
 * Pixels are flat arrays in row order, so the comparing functions need the width to get back to x
 * and y, and both pictures must have the same size to be compared pixel by pixel. The file
 * functions share one folder check, which lets a tool learn early that a screenshot has nowhere to
 * go.
 */
#include "vst3host/YHostPicture.h"

#include "core/YException.h"
#include "data/YFileStream.h"
#include "graphics/YBitmap.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace vst3host
{
void PixelArea::Add(int32_t x, int32_t y)
{
    // The first point replaces the empty bounds. Merged with the default Left of 0, a first point
    // at x 50 would give 0 to 50 instead of 50 to 50.
    if (IsEmpty())
    {
        Left = Right = x;
        Top = Bottom = y;
        return;
    }
    Left = std::min(Left, x);
    Top = std::min(Top, y);
    Right = std::max(Right, x);
    Bottom = std::max(Bottom, y);
}

bool ShowsAPicture(const std::vector<uint32_t>& pixels)
{
    std::set<uint32_t> colours;
    // A sample of every 97th pixel is enough to tell a painted editor from a flat fill. More than
    // 8 colours need at least 9 samples, so a capture of fewer than 777 pixels, an empty one
    // included, is no picture.
    for (size_t i = 0; i < pixels.size(); i += 97)
        colours.insert(pixels[i]);
    return colours.size() > 8;
}

PictureDifference ComparePictures(const std::vector<uint32_t>& first, const std::vector<uint32_t>& second,
                                  int32_t width, const PixelArea& area)
{
    PictureDifference difference;
    if (first.size() != second.size() || width <= 0)
    {
        // The larger size is counted, so a failed, empty capture compared with a full one shows up
        // as a change.
        difference.Outside = int64_t(std::max(first.size(), second.size()));
        return difference;
    }
    for (size_t i = 0; i < first.size(); ++i)
        if (first[i] != second[i])
            ++(area.Holds(int32_t(i % size_t(width)), int32_t(i / size_t(width))) ? difference.Inside
                                                                                  : difference.Outside);
    return difference;
}

PixelArea ChangedArea(const std::vector<uint32_t>& first, const std::vector<uint32_t>& second, int32_t width)
{
    PixelArea area;
    // Here a mismatch in size gives the same empty area as two equal pictures; ComparePictures
    // tells the two cases apart.
    if (first.size() != second.size() || width <= 0)
        return area;
    for (size_t i = 0; i < first.size(); ++i)
        if (first[i] != second[i])
            area.Add(int32_t(i % size_t(width)), int32_t(i / size_t(width)));
    return area;
}

std::string WhyPictureCannotBeWritten(const std::string& file)
{
    const size_t slash = file.rfind('/');
    // "shot.png" gives ".", "/shot.png" gives "/" and "out/shot.png" gives "out".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
    struct stat status{};
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return "the folder " + folder + " does not exist";
    if (::access(folder.c_str(), W_OK) != 0)
        return "the folder " + folder + " is not writable: " + std::strerror(errno);
    return std::string();
}

bool ScreenshotCanBeWritten(const std::string& file)
{
    const std::string problem = file.empty() ? "" : WhyPictureCannotBeWritten(file);
    if (!problem.empty())
        std::fprintf(stderr, "cannot write the screenshot %s: %s\n", file.c_str(), problem.c_str());
    return problem.empty();
}

bool SavePicture(const std::vector<uint32_t>& pixels, int32_t width, int32_t height, const std::string& file)
{
    YBitmap shot(width, height);
    for (size_t i = 0; i < pixels.size() && i < size_t(width) * size_t(height); ++i)
        shot.GetPixels()[i] = YColor(pixels[i]);
    // Only the folder is looked at here; a failure to open or write the file itself arrives as a
    // YException below.
    std::string problem = WhyPictureCannotBeWritten(file);
    if (problem.empty())
        try
        {
            YFileStream stream(YString::FromUtf8(file.c_str()), YFileStream::WriteNew);
            shot.WritePNG(stream);
            stream.Close();
        }
        catch (const YException& error)
        {
            problem = error.GetMessage().ToUtf8();
        }
    if (!problem.empty())
    {
        std::fprintf(stderr, "cannot write the screenshot %s: %s\n", file.c_str(), problem.c_str());
        return false;
    }
    std::printf("screenshot %s\n", file.c_str());
    return true;
}

std::string DraggedName(const std::string& file)
{
    const size_t dot = file.rfind('.');
    const size_t slash = file.rfind('/');
    // A dot in a folder's name is no extension: "out.d/shot" becomes "out.d/shot-dragged".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return hasExtension ? file.substr(0, dot) + "-dragged" + file.substr(dot) : file + "-dragged";
}
} // namespace vst3host
