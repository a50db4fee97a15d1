/*
 * Ties an analyser to the graph that shows it: attached on construction, optionally fed through a
 * slot, and detached on destruction.
 */
#include "multiband/analyser/YAnalyzerGraph.h"

#include "controls/YZoomer.h"

namespace
{
constexpr int32_t NoBackgroundLook = 1;
}

YAnalyzerGraph::YAnalyzerGraph(YControl* parent, std::unique_ptr<YAnalyzer> shown)
    : YGraphEditor(parent, YString("Graph")), analyzer(std::move(shown))
{
    SetControlType(NoBackgroundLook);
    analyzer->AttachGraphEditor(*this);
    SetOption(ShowZoomerX | ShowZoomerY, false);
    GetZoomerX()->SetVisible(false);
    GetZoomerY()->SetVisible(false);
    SetFlag(Flag::MouseTransparent, true);
}

YAnalyzerGraph::~YAnalyzerGraph()
{
    // The analyser is still alive here, since members are destroyed after this body.
    feedEntry.Leave();
    analyzer->DetachGraphEditor(*this);
}

void YAnalyzerGraph::Register(YAnalyserFeed& feed, int32_t slot)
{
    feedEntry.Take(feed, slot, &YAnalyserFeed::Slot::Analyzer, *analyzer);
}
