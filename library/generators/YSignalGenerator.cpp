/*
 * Keeps a generator's settings, its rendered table and its listeners in step. Changes land in the
 * edited copy, CopyEditedSettings moves them to the working copy, and UpdateWaveform renders that
 * copy under the lock, sets the guard points and the table reference, and posts WaveformChanged.
 * MarkChanged only sets flags and posts SettingsChanged, leaving the rebuild to the owner. Mode
 * picks the renderer: 0 for shapes, 1 for harmonics. Presets pass through Store in both
 * directions.
 */
#include "generators/YSignalGenerator.h"

#include "core/YFormat.h"
#include "core/YGlobalLock.h"
#include "core/YScopedLock.h"
#include "core/YSharedRandom.h"
#include "data/YStoreContext.h"
#include "dsp/YBufferPool.h"
#include "generators/YShapeCatalogue.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace
{
std::atomic<bool> g_ShowHighlightPosition{true};

// The next value of the shared random sequence as a seed; the largest value becomes 0.
int64_t DrawSeed()
{
    const uint32_t x = YSharedRandom::Draw();
    return x == 0xFFFFFFFFu ? 0 : int64_t(x);
}
} // namespace

YSignalGenerator::ShapeSettings::ShapeSettings()
{
    for (int32_t k = 0; k < MaxSteps; ++k)
        StepValues[k] = DefaultStepValue(k);
}

bool YSignalGenerator::GetShowHighlightPosition()
{
    return g_ShowHighlightPosition.load();
}

void YSignalGenerator::SetShowHighlightPosition(bool on)
{
    g_ShowHighlightPosition.store(on);
}

void YSignalGenerator::InitCatalogue()
{
    YShapeCatalogue::Get();
}

YSignalGenerator::YSignalGenerator()
{
    InitCatalogue();
    // Waveform never moves, so the address is set once; UpdateWaveform refreshes only the ratio
    // and the length.
    TableRef.Table = Waveform;
    Reset(true);
    Presets.SetTarget(this, YString::Literal("YSignalGenerator"), nullptr, YString());
    Presets.OnRandomized.Subscribe(this, &YSignalGenerator::OnPresetsRandomized);
    Lock = &OwnLock;
    Envelope.SetLock(Lock);
    Transform.SetLock(Lock);
    AmplitudeTransform.SetLock(Lock);
}

YSignalGenerator::~YSignalGenerator()
{
    RemoveFromAllEvents();
}

void YSignalGenerator::SetLock(YLock* lock)
{
    // The lock is borrowed, not owned, so it has to outlive its use here. The pointer is replaced
    // without holding either lock, so the switch belongs at a time when no other thread renders.
    Lock = lock ? lock : &OwnLock;
    Envelope.SetLock(Lock);
    Transform.SetLock(Lock);
    AmplitudeTransform.SetLock(Lock);
}

void YSignalGenerator::ResetCurves()
{
    Envelope.ResetToDefaultShape();
    Transform.MinX = Transform.MinY = 0.0;
    Transform.MaxX = Transform.MaxY = 1.0;
    Transform.ResetTwoPoints(0.0, 1.0);
    AmplitudeTransform.MinX = AmplitudeTransform.MinY = -1.0;
    AmplitudeTransform.MaxX = AmplitudeTransform.MaxY = 1.0;
    AmplitudeTransform.ResetTwoPoints(-1.0, 1.0);
}

float* YSignalGenerator::MakeCustomSampleTable()
{
    if (!customSampleTable)
        customSampleTable = std::make_unique<float[]>(Length);
    return customSampleTable.get();
}

const float* YSignalGenerator::GetCustomSampleTable() const
{
    // One shared block of zeros lets callers read without a null test. A pointer fetched before
    // the table was made keeps pointing at the silence, so fetch it again after a sample is set.
    static const float silence[Length] = {};
    return customSampleTable ? customSampleTable.get() : silence;
}

void YSignalGenerator::Reset(bool update)
{
    Mode = 0;
    ResetCurves();
    CustomSample = false;
    // Cleared rather than freed, so pointers to the table stay valid across a reset.
    if (customSampleTable)
        std::fill_n(customSampleTable.get(), Length, 0.0f);
    StepItemCount = 8;
    std::fill(std::begin(StepTypes), std::end(StepTypes), 0);
    StepBaseLowest = true;
    StepQuantization = 1;
    Fundamental = 1.0;
    TransformEnable = AmplitudeTransformEnable = false;
    Edited = ShapeSettings();
    Edited.Shape = YShapeCatalogue::Sine;
    Working = Edited;

    HarmonicCount = 32;
    Seed = DrawSeed();
    SamplePosition = 0.2;
    SampleAveraging = 1.0;
    DetectionMode = DetectAccuratePitch;
    SampleAvailable = false;
    AnalysisSample.Free();
    AnalysedCycle.Free();
    std::fill(std::begin(SampleMagnitudes), std::end(SampleMagnitudes), 0.0f);
    std::fill(std::begin(SamplePhases), std::end(SamplePhases), 0.0f);
    EditedHarmonics = HarmonicsRecord();
    WorkingHarmonics = HarmonicsRecord();
    // Without update the table keeps its old cycle until the next UpdateWaveform.
    if (update)
    {
        CopyEditedSettings();
        UpdateWaveform();
    }
}

void YSignalGenerator::CopyEditedSettings()
{
    // Under the generator lock, so that a rebuild on another thread never renders a
    // half-copied block (the lock is re-entrant for the thread that holds it).
    YScopedLock lock(Lock);
    Working = Edited;
    CopyEditedHarmonics();
}

void YSignalGenerator::CopyEditedHarmonics()
{
    YScopedLock lock(Lock);
    std::memcpy(WorkingHarmonics.Magnitudes, EditedHarmonics.Magnitudes, sizeof(WorkingHarmonics.Magnitudes));
    std::memcpy(WorkingHarmonics.Phases, EditedHarmonics.Phases, sizeof(WorkingHarmonics.Phases));
    WorkingHarmonics.Generator = EditedHarmonics.Generator;
}

void YSignalGenerator::ApplyGuardPoints()
{
    // Wrapping guards let a reader interpolate smoothly across the seam; the other branch repeats
    // the end samples. For a saw running from 1 down to nearly -1, wrapping slides from the last
    // sample back to 1, while holding stays near -1 and keeps the jump sharp.
    if (Interpolate10)
    {
        Waveform[-1] = Waveform[Length - 1];
        Waveform[Length] = Waveform[0];
        Waveform[Length + 1] = Waveform[1];
    }
    else
    {
        Waveform[-1] = Waveform[0];
        Waveform[Length] = Waveform[Length + 1] = Waveform[Length - 1];
    }
}

void YSignalGenerator::UpdateWaveform()
{
    YScopedLock lock(Lock);
    if (Mode == 1)
    {
        if (HarmonicsDirty)
        {
            HarmonicsDirty = false;
            GenerateHarmonics(WorkingHarmonics);
        }
        BuildTableFromHarmonics(Waveform, WorkingHarmonics, true);
    }
    else if (Mode == 0)
    {
        // A pending request to regenerate harmonics is dropped here, as shapes do not use them.
        HarmonicsDirty = false;
        RenderShape(Waveform, Working, true);
    }
    ApplyGuardPoints();
    // Ratio times Length stays 8192: scales of 1 and 2 give ratio 2 and length 4096. Both scales
    // must be nonzero.
    TableRef.Ratio = ScaleB / ScaleA;
    TableRef.Length = Length * ScaleA / ScaleB;
    // Posted with the generator lock still held, and PostEvent takes the event lock. Code holding
    // the event lock must therefore not wait for this one, or the two threads can deadlock.
    PostEvent(WaveformChanged);
}

void YSignalGenerator::RenderEditedPreview(float* out)
{
    if (Mode == 0)
    {
        RenderShape(out, Edited, false);
        return;
    }
    // In any other mode the caller's buffer is left untouched.
    if (Mode != 1)
        return;
    // UpdateWaveform tests and clears the same flag. Harmonics regenerated here go into the edited
    // record and reach the working one only when the settings are copied.
    if (HarmonicsDirty)
    {
        HarmonicsDirty = false;
        GenerateHarmonics(EditedHarmonics);
    }
    BuildTableFromHarmonics(out, EditedHarmonics, false);
}

void YSignalGenerator::ConvertToHarmonics()
{
    if (Mode != 0)
        return;
    // The table is copied first: the analysis rebuilds it.
    YBufferPool::Holder cycle(Length * int32_t(sizeof(float)));
    {
        // Held just for the copy, so a rebuild on another thread cannot mix two cycles in it.
        YScopedLock lock(Lock);
        std::memcpy(cycle.GetData<float>(), Waveform, Length * sizeof(float));
    }
    AnalyseHarmonics(cycle.GetData<float>(), EditedHarmonics.Magnitudes, EditedHarmonics.Phases);
    // Copied before the mode changes, so a rebuild that already sees mode 1 finds the analysed
    // harmonics in the working record.
    CopyEditedSettings();
    Mode = 1;
    CopyEditedSettings();
    UpdateWaveform();
}

void YSignalGenerator::MarkChanged(bool harmonics)
{
    WaveformDirty = true;
    HarmonicsDirty = harmonics;
    PostSettingsChanged();
}

void YSignalGenerator::ReportSettingsEdited()
{
    YSignalGeneratorEventArgs args;
    args.Generator = this;
    for (YEvent<YSignalGeneratorEventArgs>* event :
         {&SettingEdited, &StepValueEdited, &StepShapeEdited, &ShapeHarmonicLevelEdited, &ShapeHarmonicPhaseEdited,
          &HarmonicLevelEdited, &HarmonicPhaseEdited})
        event->ExecuteImmediately(args);
}

void YSignalGenerator::OnPresetsRandomized(YPresetManagerEventArgs& /*argument*/)
{
    HarmonicsDirty = true;
    PostSettingsChanged();
}

void YSignalGenerator::PostSettingsChanged()
{
    PostEvent(SettingsChanged);
}

void YSignalGenerator::PostEvent(YEvent<YSignalGeneratorEventArgs>& event)
{
    // Posted only when someone listens and no delivery is pending; the event lock makes
    // the test and the posting one step.
    YScopedLock lock(YGlobalLock::GetEventLock());
    // A burst of changes leads to one delivery. Handlers should read the generator's current state
    // rather than count events.
    if (event.GetHandlerCount() == 0 || event.GetPendingCount() != 0)
        return;
    YSignalGeneratorEventArgs argument;
    argument.Generator = this;
    event.Post(&GlobalEventDispatcher(), argument);
}

void YSignalGenerator::Randomize()
{
    if (Mode != 1)
        return;
    // The order matters: the parameters are drawn first, the harmonics follow from them, and the
    // copy carries both to the working record. The table itself stays as it is until
    // UpdateWaveform.
    Randomize(1.0);
    GenerateHarmonics(EditedHarmonics);
    CopyEditedSettings();
}

bool YSignalGenerator::SaveAsPreset(YDataNode& preset, int32_t index, YControl* parent, bool quiet,
                                    const YString& proposedName)
{
    return SaveStoredPreset(preset, index, parent, quiet, proposedName,
                            [&](YStoreContext& context) { Store(context); });
}

bool YSignalGenerator::LoadPreset(YDataNode& tree, YControl* /*parent*/)
{
    // The 0 makes Store load from the node instead of saving to it. The result is true whatever
    // the node contained.
    YStoreContext context{0, &tree};
    Store(context);
    return true;
}

YString YSignalGenerator::ShapeText(double position)
{
    // NaN is caught first because clamp would pass it on, and converting it to an integer is
    // undefined.
    const double x = std::isnan(position) ? 0.0 : std::clamp(position, 0.0, 15.0);
    int32_t i;
    double p;
    if (x == 15.0)
    {
        // Position 15 is expressed as 100% of the entry after 14. With i = 15, the entry i + 1
        // would be the first step shape's name.
        i = 14;
        p = 100.0;
    }
    else
    {
        i = int32_t(x);
        p = 100.0 * (x - i);
    }
    // Rounding comes before the tests, so near hits give a single name: 5.996 becomes 100 and
    // reads "Harmonics", 5.004 becomes 0 and reads "Sine". At 5.3, p is 30 and both names appear,
    // 70% and 30%.
    p = std::nearbyint(p);
    if (p == 100.0)
        return YString(YShapeCatalogue::GetName(i + 1));
    if (p == 0.0)
        return YString(YShapeCatalogue::GetName(i));
    return YFormat(YString("{0}% {1}, {2}% {3}"))
        .ArgInt(int64_t(100.0 - p))
        .InsertArg(YString(YShapeCatalogue::GetName(i)))
        .ArgInt(int64_t(p))
        .InsertArg(YString(YShapeCatalogue::GetName(i + 1)))
        .GetText();
}
