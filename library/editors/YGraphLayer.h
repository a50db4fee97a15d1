#pragma once

// A layer of a graph editor. So far only what the equaliser holds of its layers: the
// layer exists, belongs to its owner and is destroyed with it; painting and events come
// with the graph editor.
class YGraphLayer
{
public:
    YGraphLayer() = default;
    YGraphLayer(const YGraphLayer&) = delete;
    YGraphLayer& operator=(const YGraphLayer&) = delete;
    virtual ~YGraphLayer() = default;
};
