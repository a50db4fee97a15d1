#pragma once

#include "editors/YGraphEditor.h"
#include "multiband/analyser/YAnalyzer.h"
#include "plugin/YAnalyserFeedEntry.h"

#include <cstdint>
#include <memory>

class YAnalyserFeed;

// The graph of an editor's "analyzer" element ("Graph", without background or zoom bars,
// mouse-transparent): it owns the spectrum analyser it shows, which a slot of the
// plug-in's analyser feed may feed. The analyser leaves the feed and the graph before
// either goes, so a later element on the same slot leaves nothing dangling.
class YAnalyzerGraph : public YGraphEditor
{
public:
    YAnalyzerGraph(YControl* parent, std::unique_ptr<YAnalyzer> analyzer);
    ~YAnalyzerGraph() override;

    YAnalyzer& GetAnalyzer() { return *analyzer; }
    // Takes a slot (0-15) of the feed; a graph that held it before is no longer fed.
    void Register(YAnalyserFeed& feed, int32_t slot);

private:
    std::unique_ptr<YAnalyzer> analyzer;
    YAnalyserFeedEntry feedEntry;
};
