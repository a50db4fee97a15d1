#include "editors/YEqualizerGraph.h"

#include "dsp/YBandEqualizer.h"
#include "editors/YGraphEditor.h"

namespace
{
// In the editor's order: the first takes input first and lies on top.
template <class F>
void ForEachLayer(YBandEqualizer& equalizer, YBandGraphInput& input, F&& f)
{
    f(input);
    f(equalizer.ListeningLayer);
    f(equalizer.BandGraph);
    f(equalizer.ResponseLayers[0]);
    f(equalizer.ResponseLayers[1]);
    f(equalizer.AreasLayer);
}
} // namespace

YEqualizerGraph::YEqualizerGraph(YGraphEditor& editor_, YBandEqualizer& equalizer_)
    : editor(editor_), equalizer(equalizer_), input(equalizer_.BandGraph),
      refresh([this] { equalizer.NotifyDisplay(); })
{
    editor.ScaleX = &frequencies;
    editor.ScaleY = &gains;
    editor.RangeY = {-24.0, 24.0};
    ForEachLayer(equalizer, input, [this](YGraphLayer& layer) { editor.AddGraph(&layer); });
    equalizer.DisplayControl = &editor;
    refresh.Start(RefreshPeriodMs);
}

YEqualizerGraph::~YEqualizerGraph()
{
    refresh.Stop();
    if (equalizer.DisplayControl == &editor)
        equalizer.DisplayControl = nullptr;
    ForEachLayer(equalizer, input, [this](YGraphLayer& layer) { editor.RemoveGraph(&layer); });
    editor.ScaleX = editor.ScaleY = nullptr;
}
