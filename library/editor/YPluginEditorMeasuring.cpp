// The measuring elements of YPluginEditor::LoadGUI: the "tuner" element, a tuner display
// fed from one slot of the plug-in's analyser feed.
#include "editor/YPluginEditor.h"

#include "core/YIntegerList.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "editor/elements/YElementAttributes.h"
#include "editors/YCustomTuner.h"
#include "plugin/YAnalyserFeed.h"
#include "plugin/YAudioPlugin.h"

#include <algorithm>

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
    if (YAnalyserFeed* feed = GetPlugin().GetAnalyserFeed())
    {
        tuner->Register(*feed, slot);
        tuner->Prepare(GetPlugin().GetSampleRate(), GetPlugin().GetAudioLock());
    }
    return tuner;
}
