#pragma once

class YGraphLayer;

// What a graph layer's maker needs of the graph editor that will paint it: taking the
// layer in (without owning it). The graph editor implements it.
class YGraphLayerOwner
{
public:
    virtual ~YGraphLayerOwner() = default;

    virtual void AddGraph(YGraphLayer* layer) = 0;
};
