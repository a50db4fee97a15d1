#pragma once

#include "dsp/YLevelDisplayLayer.h"

// A source's two histories as the band between two curves in a graph editor: the first
// history (the smallest magnitudes of a range source) and its second (the largest). Like
// the one-curve layer, each update copies both histories and the graph layer paints only
// the copies.
class YMinMaxGraphLayer : public YLevelDisplayLayer
{
public:
    explicit YMinMaxGraphLayer(const YString& name, YLevelSource* source = nullptr);

    // Copies both histories and hands them to the graph layer.
    void UpdateView() override;

    const YAlignedBuffer& GetSecondHistory() const { return secondHistory; }

private:
    YAlignedBuffer secondHistory;
};
