// Loads a modulator's settings and target rows from arbitrary bytes, as a host's state
// chunk or a preset brings them, on a plug-in with main and side-chain inputs and two
// feedback channels, then runs its set-up and a slice in every mode. Loaded numbers must
// stay inside the plug-in's lists and their ranges, and the state saved after the load
// must load back to an equal tree. A generator that the load made assignable gets its
// extended shape parameters, whose values must lie in their ranges too, and edits of
// its arrays' entries at any index must stay inside them.
#include <cmath>
#include <cstdlib>
#include <memory>

#include "FuzzChecks.h"
#include "FuzzTreeInput.h"
#include "data/YStoreContext.h"
#include "modulation/YLFO.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YPluginSharedState.h"

namespace
{
class FuzzPlugin : public YAudioPlugin
{
public:
    FuzzPlugin() : YAudioPlugin(YPluginIdentity{nullptr, "Fuzz", "FX"})
    {
        SetBusLayout(2, 1);
        CreateFeedbackTable(2, 0, 0);
    }
};

void CheckNumber(YNumericParameter& parameter)
{
    const YValueParameter& value = parameter.GetValue();
    const double v = value.GetValue();
    Check(v >= value.GetMin() && v <= value.GetMax());
}

void CheckRanges(YLFO& m)
{
    Check(std::isfinite(m.Frequency.GetValue().GetValue()));
    Check(m.Mode >= 0 && m.Mode < YLFO::ModeCount);
    Check(m.PhaseSyncGroup >= 0 && m.PhaseSyncGroup <= YPluginSharedState::SyncSlotCount);
    Check(m.FeedbackChannel >= 0 && m.FeedbackChannel <= 2);
    Check(m.TransientMode >= 0 && m.TransientMode < 4);
    Check(m.Channel >= 0 && m.Channel <= 16 && m.MinNote >= 0 && m.MaxNote <= 127);
    Check(m.MinVelocity >= 0 && m.MaxVelocity <= 1 && m.Phase >= 0 && m.Phase <= 1);
    const YLFO::EnvelopeSettings& e = m.EnvelopePart;
    Check(e.ActionOn >= 0 && e.ActionOn < YLFO::NoteActionCount);
    Check(e.ActionOff >= 0 && e.ActionOff < YLFO::NoteActionCount);
    Check(e.Source == 0 || e.Source == 1);
    Check(e.MIDIChannel >= 0 && e.MIDIChannel <= 16);
    Check(e.MIDINoteMin >= 0 && e.MIDINoteMax <= 127);
    Check(e.ReleaseTimeMode >= 0 && e.ReleaseTimeMode < 6);
    Check(m.FollowerPart.ReleaseTimeMode >= 0 && m.FollowerPart.ReleaseTimeMode < 6);
    Check(m.FollowerPart.FollowerMode >= 0 && m.FollowerPart.FollowerMode < 4);
    Check(m.RandomizerPart.RandomType >= 0 && m.RandomizerPart.RandomType < 3);
    const YLFO::PitchSettings& p = m.PitchPart;
    Check(p.FFTSize.GetValue().GetValue() >= 8 && p.FFTSize.GetValue().GetValue() <= 14);
    Check(p.DetectionMode.GetValue().GetIndex() >= 0 && p.DetectionMode.GetValue().GetIndex() < 3);
    CheckNumber(m.FollowerPart.Attack);
    CheckNumber(m.FollowerPart.LevelMin);
    CheckNumber(m.EnvelopePart.ThresholdOn);
    CheckNumber(m.RandomizerPart.Speed);
    CheckNumber(m.PitchPart.MaxRecognized);
    for (int32_t i = 0; i < m.GetTargetCount(); ++i)
        Check(!std::isnan(m.GetTarget(i).ValueBackup));
}

template <class P, size_t N>
void CheckNumbers(P (&parameters)[N])
{
    for (P& parameter : parameters)
        CheckNumber(parameter);
}

void CheckShapeParameters(YLFO& m, int32_t index)
{
    m.UpdateRangeParameters();
    YShapeParameterGroup& group = m.ShapeGroup;
    for (YNumericParameter* main : {(YNumericParameter*)&group.Shape, (YNumericParameter*)&group.CustomMorph,
                                    (YNumericParameter*)&group.StepSequencer, (YNumericParameter*)&group.Smoothness})
        CheckNumber(*main);
    YSignalGeneratorParameterSet* set = group.GetParameterSet();
    Check((set != nullptr) == m.Generator.Assignable);
    if (set)
    {
        CheckNumbers(set->StepValues);
        CheckNumbers(set->ShapeHarmonicLevels);
        CheckNumbers(set->ShapeHarmonicPhases);
        for (YNumericParameter* p : {(YNumericParameter*)&set->Phase, (YNumericParameter*)&set->Halve,
                                     (YNumericParameter*)&set->CustomSample, (YNumericParameter*)&set->Scale,
                                     (YNumericParameter*)&set->Offset})
            CheckNumber(*p);
        for (YBoundStepShapeParameter& shape : set->StepShapes)
            Check(shape.GetValue().GetIndex() >= 0 && shape.GetValue().GetIndex() < 37);
    }
    YSignalGenerator& g = m.Generator;
    YSignalGeneratorEventArgs args;
    args.Index = index;
    for (YEvent<YSignalGeneratorEventArgs>* event :
         {&g.StepValueEdited, &g.StepShapeEdited, &g.ShapeHarmonicLevelEdited, &g.ShapeHarmonicPhaseEdited,
          &g.HarmonicLevelEdited, &g.HarmonicPhaseEdited})
        event->ExecuteImmediately(args);
}

std::unique_ptr<YDataNode> Save(YLFO& m)
{
    auto node = std::make_unique<YDataNode>(YString::Literal("LFO0"));
    YStoreContext context{YStoreContext::Saving, node.get()};
    m.Store(context);
    m.StoreTargetList(context);
    return node;
}

void Load(YLFO& m, YDataNode& node)
{
    YStoreContext context{0, &node};
    m.Store(context);
    m.StoreTargetList(context);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root(YString::Literal("LFO0"));
    if (!LoadFuzzTree(data, size, root))
        return 0;
    FuzzPlugin plugin;
    YLFO modulator(&plugin, 0);
    try
    {
        Load(modulator, root);
    }
    catch (const YException&)
    {
        return 0;
    }
    CheckRanges(modulator);
    // An index from below the arrays to beyond the generator's 256 harmonics.
    CheckShapeParameters(modulator, int32_t(size % 400) - 72);
    auto saved = Save(modulator);
    YLFO reloaded(&plugin, 0);
    Load(reloaded, *saved);
    auto again = Save(reloaded);
    Check(saved->Compare(*again) == 0);
    const int32_t loadedMode = modulator.Mode;
    for (int32_t mode = 0; mode < YLFO::ModeCount; ++mode)
    {
        modulator.Mode = mode;
        modulator.Setup(48000);
        modulator.ProcessSlice(nullptr, 2, 0);
    }
    modulator.Mode = loadedMode;
    CheckRanges(modulator);
    return 0;
}
