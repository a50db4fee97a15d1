#pragma once

// Style libraries and built-in image streams made in test code for the resource
// tests.

#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"
#include "data/YResourceLibrary.h"
#include "graphics/YColor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/ImageFixtures.h"

// A "MASK" stream of one coverage value.
inline std::string MaskStream(int32_t width, int32_t height, uint8_t value)
{
    std::string bytes = "MASK";
    for (int32_t field : {width, height, 0, 0})
        bytes.append(reinterpret_cast<const char*>(&field), 4);
    bytes.append(size_t(width) * size_t(height), char(value));
    return bytes;
}

// A 32-bit top-down TGA of one colour.
inline std::string SolidTGA(int32_t width, int32_t height, YColor colour)
{
    std::string body;
    for (int32_t i = 0; i < width * height; ++i)
        body.append(reinterpret_cast<const char*>(&colour.value), 4);
    TGAShape shape;
    shape.width = uint16_t(width);
    shape.height = uint16_t(height);
    return MakeTGA(shape, body);
}

// A resource library of named items, read back from its stream form as a
// style's is.
inline std::unique_ptr<YResourceLibrary> MakeLibrary(const std::vector<std::pair<std::string, std::string>>& items)
{
    YResourceLibrary source;
    source.SetName(YString("ystyle"));
    YDataNode* list = source.AddSubItem(YString("resources"));
    std::string data;
    for (const auto& [name, content] : items)
    {
        YDataNode* element = list->AddSubItem(YString("resource"));
        element->SetAttribute(YHashedString("id"), YVariant(YString::FromUtf8(name.c_str())));
        element->SetAttribute(YHashedString("offset"), YVariant(int32_t(data.size())));
        element->SetAttribute(YHashedString("size"), YVariant(int32_t(content.size())));
        data += content;
    }
    source.SetData(data.data(), int64_t(data.size()));
    YMemoryStream stream;
    source.Save(stream);
    stream.Seek(0, YStream::FromStart);
    auto library = std::make_unique<YResourceLibrary>();
    library->Load(stream);
    return library;
}
