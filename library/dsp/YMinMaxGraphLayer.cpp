#include "dsp/YMinMaxGraphLayer.h"

#include "dsp/YLevelSource.h"

YMinMaxGraphLayer::YMinMaxGraphLayer(const YString& name, YLevelSource* source) : YLevelDisplayLayer(name, source)
{
    GetGraphLayer().TwoCurves = true;
}

void YMinMaxGraphLayer::UpdateView()
{
    const int32_t start = Source ? Source->CopySecondHistory(secondHistory) : 0;
    const YValueRing second{secondHistory.GetData(), secondHistory.GetCount(), start};
    GetGraphLayer().SetSecondSource(&second);
    // The first history last: its copy unrolls both rings into the graph layer's values.
    YLevelDisplayLayer::UpdateView();
}
