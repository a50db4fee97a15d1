#pragma once

#include <memory>

#include "core/YString.h"

class YDataNode;
class YStream;

// The large resource library writer's source of resources: for each node of the
// definition, the stream to store as its resource, or null when the node holds none.
class YResourceSourceProvider
{
public:
    virtual ~YResourceSourceProvider() = default;
    virtual std::unique_ptr<YStream> OpenSource(const YString& baseFolder, YDataNode& node) = 0;
};

// Files of a file list: every "file" element below the root is read from the base folder
// joined with its "srcpath", or its "path" when it has none.
class YFileSourceProvider : public YResourceSourceProvider
{
public:
    std::unique_ptr<YStream> OpenSource(const YString& baseFolder, YDataNode& node) override;
};
