#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vst3host
{
// Pictures of a host window as its Capture reads them (0xAARRGGBB, row by row): what the
// host tools check of an editor's paint.

// A rectangle of pixels, right and bottom inclusive.
struct PixelArea
{
    int32_t Left = 0, Top = 0, Right = -1, Bottom = -1;
    bool IsEmpty() const { return Right < Left || Bottom < Top; }
    bool Holds(int32_t x, int32_t y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
    void Add(int32_t x, int32_t y);
};

// How many pixels of two pictures differ inside and outside an area; pictures of two sizes
// differ everywhere outside.
struct PictureDifference
{
    int64_t Inside = 0;
    int64_t Outside = 0;
};

// The editor painted a picture of its own: many colours, not the host window's grey.
bool ShowsAPicture(const std::vector<uint32_t>& pixels);
PictureDifference ComparePictures(const std::vector<uint32_t>& first, const std::vector<uint32_t>& second,
                                  int32_t width, const PixelArea& area);
// The smallest area holding every pixel that differs; empty when none does.
PixelArea ChangedArea(const std::vector<uint32_t>& first, const std::vector<uint32_t>& second, int32_t width);
// Why a picture cannot be written to the file: its folder is missing or not writable
// ("the folder ... does not exist"); empty when it can. No folder is ever created.
std::string WhyPictureCannotBeWritten(const std::string& file);
// False, with the reason on stderr, when a screenshot is asked for (the file is not empty)
// and cannot be written: what the host tools check before they open the editor.
bool ScreenshotCanBeWritten(const std::string& file);
// Writes a picture as PNG and says so on stdout; false, with the reason on stderr, when
// the file cannot be written.
bool SavePicture(const std::vector<uint32_t>& pixels, int32_t width, int32_t height, const std::string& file);
// "shot.png" → "shot-dragged.png": where the picture after a drag goes.
std::string DraggedName(const std::string& file);
} // namespace vst3host
