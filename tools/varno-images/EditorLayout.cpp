/*
 * Reads the product's names and the placed controls from a description file, then answers where a
 * control stands on the editor's background. The constructor does all the reading and asks
 * frameSize for the size of each control it accepts; Place only searches the resulting list.
 */
#include "EditorLayout.h"

#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YFileStream.h"

#include <cstdio>

namespace
{
std::string Attribute(const YDataNode& node, const char* key)
{
    return node.GetAttributeText(YHashedString(key), YString()).ToUtf8();
}
} // namespace

EditorLayout::EditorLayout(const std::string& descriptionPath, const FrameSize& frameSize)
{
    YDataNode root;
    YFileStream file(YString::FromUtf8(descriptionPath.c_str()), YFileStream::ReadAccess);
    root.LoadFromStream(file);
    productName = Attribute(root, "name");
    company = Attribute(root, "company");
    for (const YDataNode* node = root.GetFirstSubItem(); node; node = node->GetNext())
    {
        const std::string image = Attribute(*node, "image");
        int32_t x = 0, y = 0;
        // Controls without an image, or whose "pos" does not start with two integers, are left
        // out, so Place reports them as missing.
        if (node->GetName() != YString("control") || image.empty() ||
            std::sscanf(Attribute(*node, "pos").c_str(), "%d,%d", &x, &y) != 2)
            continue;
        int32_t width = 0, height = 0;
        frameSize(image, width, height);
        // Right and bottom are inclusive: x 10 and width 40 give right 49.
        controls.push_back({Attribute(*node, "target"), image, YRect{x, y, x + width - 1, y + height - 1}});
    }
}

// With duplicates, the first control in document order wins.
YRect EditorLayout::Place(const std::string& target, const std::string& image) const
{
    for (const Control& control : controls)
        if (control.target == target && control.image == image)
            return control.place;
    throw YException(
        YString::FromUtf8(("No control on \"" + target + "\" shows the image \"" + image + "\".").c_str()));
}
