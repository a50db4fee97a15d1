// The measuring elements of YPluginEditor::LoadGUI: the "analyzer" element, a spectrum
// analyser in its graph, and the "tuner" element, a tuner display, each fed from one slot
// of the plug-in's analyser feed.
#include "editor/YPluginEditor.h"

#include "core/YIntegerList.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"
#include "data/YStoreContext.h"
#include "data/YStreamUtilities.h"
#include "data/YVariant.h"
#include "editor/elements/YElementAttributes.h"
#include "editors/YCustomTuner.h"
#include "multiband/analyser/YAnalyzerGraph.h"
#include "plugin/YAnalyserFeed.h"
#include "plugin/YAudioPlugin.h"

#include <algorithm>
#include <memory>

namespace
{
constexpr int32_t NoBackgroundLook = 1;
// The description's notes go to the slots of the six strings.
constexpr int32_t FirstStringSlot = 1;
constexpr int32_t StringCount = 6;

// The required "source" (1 to 16) as a feed slot.
int32_t ReadSource(const YDataNode& control, YException (*invalid)())
{
    const int32_t source = control.GetRequiredAttribute(YHashedString("source")).ToInt();
    if (source < 1 || source > YAnalyserFeed::SlotCount)
        throw invalid();
    return source - 1;
}
} // namespace

YControl* YPluginEditor::CreateTunerElement(YDataNode& control)
{
    const int32_t slot = ReadSource(control, &YGUIMessages::InvalidTunerSource);
    auto* tuner = new YCustomTuner(this, YString());
    YTunerSettings& settings = tuner->Settings;
    if (control.HasAttribute(YHashedString("notes")))
    {
        YIntegerList notes;
        control.GetAttributeText(YHashedString("notes"), YString()).SplitIntegers(u',', notes, 0);
        for (int32_t i = 0; i < std::min(notes.GetCount(), StringCount); ++i)
            settings.Notes[FirstStringSlot + i] = std::clamp(notes[i], -1, 127);
        tuner->PolyAnalyzer.UpdateTargetFrequencies();
    }
    tuner->PlainTuner = ReadIntAttribute(control, YHashedString("polytuner"), 1) == 0;
    tuner->SetControlType(NoBackgroundLook);
    tuner->ViewFlags = uint8_t((tuner->ViewFlags & ~YPolyTunerDisplay::Columns) | YPolyTunerDisplay::LargeText);
    tuner->Register(GetPlugin().ProvideAnalyserFeed(), slot);
    tuner->Prepare(GetPlugin().GetSampleRate(), GetPlugin().GetAudioLock());
    return tuner;
}

YControl* YPluginEditor::CreateAnalyzerElement(YDataNode& control)
{
    const int32_t slot = ReadSource(control, &YGUIMessages::InvalidAnalyzerSource);
    auto analyzer = std::make_unique<YAnalyzer>();
    analyzer->Settings.Source = 2;
    analyzer->Settings.Alpha = 0.75f;
    // Input and output sources, the frequency axis and the decibel texts beside the plot.
    analyzer->Options = uint8_t((analyzer->Options | YAnalyzer::InputOutputSources | YAnalyzer::SecondDbAxis) &
                                ~(YAnalyzer::SideChainSource | YAnalyzer::FirstDbAxis | YAnalyzer::CursorReadout));
    const YString stored = control.GetValue().ToText();
    if (!stored.IsEmpty())
    {
        YMemoryStream stream;
        DecodeTextToStream(stream, stored, true);
        stream.Seek(0, YStream::FromStart);
        YDataNode settings;
        settings.LoadFromStream(stream);
        YStoreContext context{0, &settings};
        analyzer->Store(context);
    }
    auto* graph = new YAnalyzerGraph(this, std::move(analyzer));
    // Sized before the audio thread can reach it; without a rate it is not fed.
    if (GetPlugin().GetSampleRate() >= 1.0)
    {
        graph->GetAnalyzer().Setup(GetPlugin().GetSampleRate(), true);
        graph->Register(GetPlugin().ProvideAnalyserFeed(), slot);
    }
    return graph;
}
