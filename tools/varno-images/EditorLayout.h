#pragma once

// The editor's layout as VARNO's description gives it: the product's and vendor's names
// and where each control stands (its "pos" and the frame size of its image).
#include "graphics/YRect.h"

#include <functional>
#include <string>
#include <vector>

class EditorLayout
{
public:
    // The frame width and height of a named image.
    using FrameSize = std::function<void(const std::string& image, int32_t& width, int32_t& height)>;

    EditorLayout(const std::string& descriptionPath, const FrameSize& frameSize);

    const std::string& ProductName() const { return productName; }
    const std::string& Company() const { return company; }
    // The place of the control on the target that shows the image, in pixels of the
    // background; "No control ..." when the description has none.
    YRect Place(const std::string& target, const std::string& image) const;

private:
    struct Control
    {
        std::string target, image;
        YRect place;
    };

    std::string productName, company;
    std::vector<Control> controls;
};
