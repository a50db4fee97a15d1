#pragma once

#include "data/YDataNode.h"
#include "data/YMemoryStream.h"

#include <memory>
#include <string>

// A data tree read from XML text (the root element becomes the node).
inline std::unique_ptr<YDataNode> ParseXml(const std::string& xml)
{
    YMemoryStream stream;
    stream.AttachBuffer(xml.data(), int64_t(xml.size()));
    auto node = std::make_unique<YDataNode>();
    node->LoadXML(stream);
    return node;
}
