#pragma once

#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "graphics/YBitmap.h"
#include "graphics/YImage.h"
#include "graphics/YImageLibrary.h"
#include "support/PixelCount.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A picture of one colour added to the library under the name, already decoded.
inline YImage* AddPicture(YImageLibrary& library, const char* name, int32_t width, int32_t height, YColor colour)
{
    auto* image = new YImage();
    image->GetStoredBitmap().SetSize(width, height);
    image->GetStoredBitmap().Fill(colour);
    image->SetLoaded();
    library.Add(YString(name), image);
    return image;
}

// The message of the YException the step throws; `none` when it throws none.
template <typename Step>
std::string ThrownMessage(Step&& step, const char* none = "")
{
    try
    {
        step();
    }
    catch (const YException& failure)
    {
        return failure.GetMessage().ToUtf8();
    }
    return none;
}

// Sets text attributes on a description element: {"key", "value"} pairs.
inline YDataNode& SetAttributes(YDataNode& element, const std::vector<std::pair<const char*, const char*>>& attributes)
{
    for (const auto& [key, value] : attributes)
        element.SetAttribute(YHashedString(YString(key)), YVariant(YString(value)));
    return element;
}

// A "<plugin>" root with one "<control>" child carrying the attributes.
// The pictures, as a base listed before a fixture whose window holds the elements: the
// images outlive the image sets that show them.
struct PictureLibrary
{
    YImageLibrary library;
};

struct DescriptionFixture
{
    YDataNode root{YString("plugin")};
    YDataNode& AddControl(const std::vector<std::pair<const char*, const char*>>& attributes)
    {
        return SetAttributes(*root.AddSubItem(YString("control")), attributes);
    }
};

// A picture whose left and top border columns and rows differ from its inside, so that
// a wrong border split shows in the pixels.
inline YImage* AddFramedPicture(YImageLibrary& library, const char* name, int32_t width, int32_t height)
{
    YImage* image = AddPicture(library, name, width, height, YColor::FromRGBA(40, 80, 200));
    YColor* pixels = image->GetStoredBitmap().GetPixels();
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (x < width / 10 || y < height / 10)
                pixels[y * width + x] = YColor::FromRGBA(250, uint8_t(x * 2), uint8_t(y * 3));
    return image;
}
