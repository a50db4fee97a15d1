// The generator's settings tree. Stored settings are outside input: counts, indices and
// values are limited to what the arrays and the renderer take, numbers that are not
// finite load as their defaults, the custom sample's FLAC stream is decoded no further
// than one cycle, and the sample file path is kept as text only (nothing here opens it).
#include "core/YException.h"
#include "core/YHashedString.h"
#include "core/YKeywordSet.h"
#include "core/YScopedLock.h"
#include "data/YAudioFile.h"
#include "data/YMemoryStream.h"
#include "data/YStoreContext.h"
#include "data/YStoreValues.h"
#include "data/YVariant.h"
#include "generators/YShapeCatalogue.h"
#include "generators/YSignalGenerator.h"
#include "generators/YStoreArrays.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr int32_t N = YSignalGenerator::Length;
constexpr int32_t H = YSignalGenerator::MaxHarmonics;

// The order matters because Mode is an index into this table: Store writes entry 1 as text and
// turns a stored text back into its position.
constexpr const char* ModeNames[] = {"Normal", "Harmonics"};
constinit const YKeywordSet<2> g_Modes(ModeNames);
// Positions here are the values of DetectionMode, while the texts are what gets stored. Reordering
// the entries would make existing settings load as a different mode.
constexpr const char* DetectionNames[] = {"Quick", "Accurate by detection", "Accurate by pitch"};
constinit const YKeywordSet<3> g_DetectionModes(DetectionNames);

// Saving writes the value when it differs from its default by 1e-10 or more; loading
// takes the stored value limited to low..high, or the default when it is absent or not
// a finite number.
void StoreDouble(YStoreContext& context, const char* key, double& value, double defaultValue, double low, double high)
{
    if (context.IsSaving())
    {
        // A value this close to its default leaves no key, and loading then returns the default
        // itself. With a default of 0.0, 5e-11 is not written and comes back as exactly 0.0.
        if (std::fabs(value - defaultValue) >= 1e-10)
            context.Node->SetAttribute(YHashedString(key), YVariant(value));
        return;
    }
    const YVariant* stored = YFindStoredValue(*context.Node, key);
    const double number = stored ? stored->ToDouble() : defaultValue;
    // The finite test comes before the clamp because std::clamp hands NaN through unchanged. For
    // the range 0..15 a stored 20 becomes 15, while an infinity becomes the default and not the
    // nearer limit.
    value = std::isfinite(number) ? std::clamp(number, low, high) : defaultValue;
}

// Always written; loading reads the value when present (limited, finite) and otherwise
// leaves it as it is.
void StoreKeptDouble(YStoreContext& context, const char* key, double& value, double low, double high)
{
    // Saving does not compare with a default because loading has none to fall back on: without a
    // key, the member's current content stands.
    if (context.IsSaving())
    {
        context.Node->SetAttribute(YHashedString(key), YVariant(value));
        return;
    }
    if (const YVariant* stored = YFindStoredValue(*context.Node, key))
    {
        const double number = stored->ToDouble();
        if (std::isfinite(number))
            value = std::clamp(number, low, high);
    }
}

void StoreBool(YStoreContext& context, const char* key, bool& value, bool defaultValue)
{
    if (context.IsSaving())
    {
        if (value != defaultValue)
            context.Node->SetAttribute(YHashedString(key), YVariant(value));
        return;
    }
    const YVariant* stored = YFindStoredValue(*context.Node, key);
    // Loading assigns in both cases, so a flag left out on saving returns as its default even if
    // the member held the opposite before.
    value = stored ? stored->ToBool() : defaultValue;
}

void StoreInt(YStoreContext& context, const char* key, int32_t& value, int32_t defaultValue, int32_t low,
              int32_t high)
{
    if (context.IsSaving())
    {
        if (value != defaultValue)
            context.Node->SetAttribute(YHashedString(key), YVariant(value));
        return;
    }
    const YVariant* stored = YFindStoredValue(*context.Node, key);
    // The limits are applied in 64 bits, before narrowing. With the range 1..1024 a stored
    // 4294967301 becomes 1024; narrowed first, it would wrap to 5 and pass as a valid setting.
    value = stored ? int32_t(std::clamp<int64_t>(stored->ToInt64(), low, high)) : defaultValue;
}

bool IsEmptyNode(const YDataNode& node)
{
    // The node's own value is not looked at, so this suits nodes that carry just attributes and
    // subitems, as "Step" and "Operations" do here.
    return node.GetAttributeCount() == 0 && node.GetSubItemCount() == 0;
}

bool IsDefaultShape(const YEnvelope& envelope)
{
    // The default points describe one cycle: 0 at the start, 1 at a quarter, -1 at three quarters
    // and 0 again at the end.
    static constexpr double X[4] = {0.0, 0.25, 0.75, 1.0};
    static constexpr double Y[4] = {0.0, 1.0, -1.0, 0.0};
    if (envelope.GetPointCount() != 4)
        return false;
    for (int32_t i = 0; i < 4; ++i)
    {
        const YEnvelope::Point& point = envelope.GetPoint(i);
        // Written as a negated "within tolerance" so that a NaN coordinate counts as different.
        // The opposite test, "difference above 1e-10", is false for NaN and would let such a point
        // pass as the default.
        if (!(std::fabs(point.X - X[i]) <= 1e-10) || !(std::fabs(point.Y - Y[i]) <= 1e-10))
            return false;
    }
    return true;
}

// Writes count floats as a compressed little-endian block, the node's own value.
void SaveFloatBlock(YDataNode& node, const char* name, const float* values, int32_t count)
{
    node.GetOrAddSubItem(YString(name))->SetValueBuffer(values, int64_t(count) * 4, true);
}

// Reads count floats from the block; short or unreadable blocks give zeros. Each value
// is limited to low..high, a value that is not finite gives 0.
void LoadFloatBlock(YDataNode& node, const char* name, float* values, int32_t count, float low, float high)
{
    YDataNode* item = node.FindSubItem(YString(name));
    if (!item)
        std::fill(values, values + count, 0.0f);
    else
        item->ReadValueBytes(values, int64_t(count) * 4, true, 2);
    // This pass follows both branches, because stored bytes can form any float, including NaN and
    // infinities. In a 0..1 block 1.5 becomes 1 and NaN becomes 0.
    for (int32_t i = 0; i < count; ++i)
        values[i] = std::isfinite(values[i]) ? std::clamp(values[i], low, high) : 0.0f;
}
} // namespace

// Saving and loading take the same path through the helpers, which keeps keys, defaults and ranges
// equal in both directions. The general flags come first, then the block that belongs to Mode,
// then the current preset. Loading goes on to copy the edited settings, update the waveform and
// report the change.
void YSignalGenerator::Store(YStoreContext& context)
{
    const bool loading = context.IsLoading();
    YDataNode& node = *context.Node;
    // Some loaders leave a member alone when its key is absent, and the block of the other mode is
    // not read at all. Resetting first keeps the previous settings from showing through in those
    // places.
    if (loading)
        Reset(false);

    if (context.IsSaving())
    {
        // Mode 0 leaves no key, and a missing key loads as 0.
        if (Mode == 1)
            node.SetAttribute(YHashedString("Mode"), YVariant(YString(ModeNames[1])));
    }
    else
    {
        const YVariant* stored = YFindStoredValue(node, "Mode");
        // IndexOf gives a negative result for a text outside the set; std::max turns that into
        // mode 0, so Mode stays a valid index into ModeNames.
        Mode = stored ? std::max(g_Modes.IndexOf(stored->ToText()), 0) : 0;
    }

    StoreBool(context, "Normalize", Normalize, true);
    StoreBool(context, "Invert", Invert, false);
    StoreBool(context, "InterpolateShapeChanges", InterpolateShapeChanges, true);
    // This flag is reached through accessors, so a local copy stands in for the reference
    // StoreBool needs. The setter is called on loading alone; saving leaves the flag untouched.
    bool highlight = GetShowHighlightPosition();
    StoreBool(context, "ShowHighlightPosition", highlight, true);
    if (loading)
        SetShowHighlightPosition(highlight);
    StoreBool(context, "Interpolate10", Interpolate10, true);
    StoreBool(context, "Assignable", Assignable, true);

    // Mode must be settled by now, because it picks the block to store. Settings of the other mode
    // are not written, so they do not survive saving and loading.
    if (Mode == 1)
    {
        YStoreContext harmonics = context.Nested(node.GetOrAddSubItem(YString("Harmonics")));
        // StoreHarmonics has to run first: it loads HarmonicCount, which StoreHarmonicGenerator
        // uses as the length of the sample blocks in the same node.
        StoreHarmonics(harmonics);
        StoreHarmonicGenerator(harmonics);
    }
    else
    {
        StoreDouble(context, "value", Edited.Shape, YShapeCatalogue::Sine, 0.0, 15.0);
        StoreDouble(context, "Smoothness", Edited.Smoothness, 0.0, 0.0, 1.0);
        StoreDouble(context, "EnvelopeDepth", Edited.EnvelopeDepth, 0.0, 0.0, 1.0);
        if (context.IsSaving())
        {
            // The subitem is written just for an edited shape. Loading takes its absence as the
            // default shape, so both branches must agree on what the default is.
            if (!IsDefaultShape(Envelope))
            {
                YStoreContext shape = context.Nested(node.GetOrAddSubItem(YString("Envelope")));
                Envelope.Store(shape, true);
            }
        }
        else if (YDataNode* shapeNode = node.FindSubItem(YString("Envelope")))
        {
            YStoreContext shape = context.Nested(shapeNode);
            Envelope.Store(shape, true);
        }
        else
            Envelope.ResetToDefaultShape();
        StoreStepSettings(context);
        StoreOperations(context);
    }
    StoreCurrentPreset(Presets.GetCurrentPreset(), context);
    if (!loading)
        return;
    // The analysis buffers belong to what was there before loading, so they are freed and the
    // dirty flag is cleared. The edited settings are then copied before UpdateWaveform runs, and
    // the report goes out last, when the new state is complete.
    AnalysisSample.Free();
    AnalysedCycle.Free();
    HarmonicsDirty = false;
    CopyEditedSettings();
    UpdateWaveform();
    ReportSettingsEdited();
}

void YSignalGenerator::StoreStepSettings(YStoreContext& context)
{
    // The subitem is created up front in both directions to give the helpers a node to work on;
    // the end of the method takes it out again if nothing is in it.
    YDataNode* stepNode = context.Node->GetOrAddSubItem(YString("Step"));
    YStoreContext step = context.Nested(stepNode);
    // The count is stored before the arrays because it bounds the loops over step values and types
    // below. Its upper limit MaxSteps keeps those loops inside the arrays.
    StoreInt(step, "StepItemCount", StepItemCount, 8, 1, MaxSteps);
    StoreDouble(step, "StepDepth", Edited.StepDepth, 0.0, 0.0, 1.0);
    StoreBool(step, "StepBaseLowest", StepBaseLowest, true);
    StoreInt(step, "StepQuantization", StepQuantization, 1, 1, 1024);

    // The comparison covers the full MaxSteps entries, not just the steps in use, because the
    // loading branch for "STEPPRESET" restores the full pattern too.
    bool defaultPattern = true;
    for (int32_t k = 0; k < MaxSteps; ++k)
        defaultPattern = defaultPattern && std::fabs(Edited.StepValues[k] - ShapeSettings::DefaultStepValue(k)) <= 1e-10;
    if (context.IsSaving() && defaultPattern)
        context.Node->SetAttribute(YHashedString("STEPPRESET"), YVariant(int32_t(0)));
    else if (context.IsLoading() && context.Node->HasAttribute(YHashedString("STEPPRESET")))
        for (int32_t k = 0; k < MaxSteps; ++k)
            Edited.StepValues[k] = ShapeSettings::DefaultStepValue(k);
    else
    {
        // The element default is 1.0 here, not DefaultStepValue(k). A step of 1.0 therefore writes
        // no key and returns as 1.0, and the default pattern needs its own marker. Steps from
        // StepItemCount on are neither written nor read.
        StoreDoubleArray(step, Edited.StepValues, StepItemCount, "Item", 0, 1.0);
        // StoreDoubleArray replaces values that are not finite but sets no range, so the range is
        // applied here.
        for (int32_t k = 0; k < StepItemCount; ++k)
            Edited.StepValues[k] = std::clamp(Edited.StepValues[k], -1.0, 1.0);
    }
    StoreIntArray(step, StepTypes, StepItemCount, "Types", 0, 0);
    // A stored type can be any int, so it is held to the shapes that exist, 0 to StepShapeCount -
    // 1.
    for (int32_t k = 0; k < StepItemCount; ++k)
        StepTypes[k] = std::clamp(StepTypes[k], 0, YShapeCatalogue::StepShapeCount - 1);
    // This stays last: step still points at the node until here, and removing it earlier would
    // leave the calls above working on a removed node.
    if (IsEmptyNode(*stepNode))
        context.Node->RemoveSubItem(stepNode);
}

void YSignalGenerator::StoreOperations(YStoreContext& context)
{
    YDataNode* operationsNode = context.Node->GetOrAddSubItem(YString("Operations"));
    YStoreContext operations = context.Nested(operationsNode);
    StoreDouble(operations, "Phase", Edited.Phase, 0.0, -1.0, 1.0);
    StoreDouble(operations, "Skew", Edited.Skew, 0.0, -1.0, 1.0);
    StoreDouble(operations, "FullSkew", Edited.FullSkew, 0.0, -1.0, 1.0);
    StoreDouble(operations, "Halve", Edited.Halve, 0.0, -1.0, 1.0);
    StoreBool(operations, "PostEnable", Edited.PostEnable, false);
    StoreBool(operations, "PostWrap", Edited.PostWrap, false);
    StoreDouble(operations, "PostScale", Edited.PostScale, 1.0, 0.0, 10.0);
    StoreDouble(operations, "PostAdd", Edited.PostAdd, 0.0, -1.0, 1.0);
    StoreBool(operations, "TransformEnable", TransformEnable, false);
    StoreBool(operations, "AmplitudeTransformEnable", AmplitudeTransformEnable, false);
    // Entry k belongs to harmonic k + 2, so Edited.Harmonic[0] is stored as "Harmonic2". Both
    // tables must stay in step with the arrays they name.
    static constexpr const char* LevelKeys[AddedHarmonics] = {"Harmonic2", "Harmonic3", "Harmonic4", "Harmonic5",
                                                              "Harmonic6", "Harmonic7", "Harmonic8"};
    static constexpr const char* PhaseKeys[AddedHarmonics] = {"HarmonicPhase2", "HarmonicPhase3", "HarmonicPhase4",
                                                              "HarmonicPhase5", "HarmonicPhase6", "HarmonicPhase7",
                                                              "HarmonicPhase8"};
    for (int32_t k = 0; k < AddedHarmonics; ++k)
    {
        StoreDouble(operations, LevelKeys[k], Edited.Harmonic[k], 0.0, -1.0, 1.0);
        StoreDouble(operations, PhaseKeys[k], Edited.HarmonicPhase[k], 0.0, 0.0, 1.0);
    }
    StoreDouble(operations, "Fundamental", Fundamental, 1.0, -1e6, 1e6);
    // The curves are stored just while their switch is on, so the switches have to be read before
    // this point. A curve that is switched off is not saved.
    if (TransformEnable)
    {
        YStoreContext curve = operations.Nested(operationsNode->GetOrAddSubItem(YString("Transform")));
        Transform.Store(curve, true);
    }
    if (AmplitudeTransformEnable)
    {
        YStoreContext curve = operations.Nested(operationsNode->GetOrAddSubItem(YString("AmplitudeTransform")));
        AmplitudeTransform.Store(curve, true);
    }
    // This takes context and not operations: "CustomSample" is a sibling of "Operations". It must
    // precede the copy to Working, because loading changes Edited.CustomSampleDepth.
    StoreCustomSample(context);
    {
        // The settings are copied as one block under the lock, so code that takes the same lock
        // sees the old set or the new one and no mixture. The inner scope releases the lock before
        // the node is tidied up.
        YScopedLock lock(Lock);
        Working = Edited;
    }
    if (IsEmptyNode(*operationsNode))
        context.Node->RemoveSubItem(operationsNode);
}

void YSignalGenerator::StoreCustomSample(YStoreContext& context)
{
    YDataNode& node = *context.Node;
    if (context.IsLoading())
    {
        YDataNode* sampleNode = node.FindSubItem(YString("CustomSample"));
        // No subitem means the custom sample is off, which matches saving: it writes nothing while
        // CustomSample is false.
        if (!sampleNode)
        {
            CustomSample = false;
            Edited.CustomSampleDepth = 0.0;
            return;
        }
        // The subitem itself switches the sample on, even if its data turns out to be unusable.
        // The depth keeps its current value when "Depth" is absent or not finite.
        CustomSample = true;
        if (const YVariant* depth = YFindStoredValue(*sampleNode, "Depth"))
        {
            const double value = depth->ToDouble();
            if (std::isfinite(value))
                Edited.CustomSampleDepth = std::clamp(value, 0.0, 1.0);
        }
        // The attribute's presence, not its value, tells the two formats apart.
        if (sampleNode->HasAttribute(YHashedString("flac")))
        {
            YMemoryStream stream;
            sampleNode->WriteValueToStream(stream, false);
            YSampleBuffer decoded;
            // One frame beyond the cycle is enough to tell a wrong length; nothing longer
            // is decoded.
            LoadFLAC(decoded, stream, N + 1);
            float* table = MakeCustomSampleTable();
            // The length must match exactly. A longer stream stops at N + 1 frames and a shorter
            // one ends early, so both fail this test and give a silent table. Of several channels
            // the first is used.
            if (decoded.GetChannelCount() >= 1 && decoded.GetLength() == N)
                std::memcpy(table, decoded.GetChannel(0), N * sizeof(float));
            else
                std::fill_n(table, N, 0.0f);
        }
        else
        {
            // The older form: raw floats. Read apart first, so that a short value fails
            // without touching the table.
            float raw[N];
            if (sampleNode->ReadValueBytes(raw, sizeof(raw), true, 0) == int64_t(sizeof(raw)))
            {
                float* table = MakeCustomSampleTable();
                for (int32_t i = 0; i < N; ++i)
                    table[i] = std::isfinite(raw[i]) ? std::clamp(raw[i], -1.0f, 1.0f) : 0.0f;
            }
        }
        return;
    }
    if (!CustomSample)
        return;
    // From here on the sample is being saved. The depth is written even at 0, since loading would
    // otherwise keep whatever depth it finds.
    YDataNode* sampleNode = node.GetOrAddSubItem(YString("CustomSample"));
    sampleNode->SetAttribute(YHashedString("Depth"), YVariant(Edited.CustomSampleDepth));
    float* channel = MakeCustomSampleTable();
    YSampleBuffer wrapped;
    // The table is presented as one channel of N frames, which is exactly the shape the loading
    // half accepts. The sample rate set below plays no part in that check.
    wrapped.Attach(&channel, 1, N, 0);
    wrapped.SetSampleRate(48000.0);
    wrapped.SetSourceBits(32);
    YMemoryStream stream;
    SaveFLAC(wrapped, stream);
    sampleNode->SetValueBuffer(stream.GetData(), stream.GetSize(), false);
    // Without this mark, loading would take the compressed bytes for raw floats.
    sampleNode->SetAttribute(YHashedString("flac"), YVariant(true));
}

void YSignalGenerator::StoreHarmonics(YStoreContext& context)
{
    YDataNode& node = *context.Node;
    if (context.IsSaving())
        node.SetAttribute(YHashedString("Count"), YVariant(HarmonicCount));
    else if (const YVariant* count = YFindStoredValue(node, "Count"))
        HarmonicCount = int32_t(std::clamp<int64_t>(count->ToInt64(), 0, H));
    // Limited a second time because loading without "Count", and saving as well, uses
    // HarmonicCount as it stands, and the loops below rely on the bound H.
    const int32_t count = std::clamp(HarmonicCount, 0, H);
    if (context.IsSaving())
    {
        SaveFloatBlock(node, "Magnitudes", EditedHarmonics.Magnitudes, count);
        SaveFloatBlock(node, "Phases", EditedHarmonics.Phases, count);
    }
    else if (node.FindSubItem(YString("Magnitudes")))
    {
        LoadFloatBlock(node, "Magnitudes", EditedHarmonics.Magnitudes, count, 0.0f, 1.0f);
        LoadFloatBlock(node, "Phases", EditedHarmonics.Phases, count, 0.0f, 1.0f);
    }
    else
    {
        // The other format has one key per value, "X0", "X1" and so on for magnitudes and "Y0"
        // onwards for phases. StoreFloatArray sets no range, hence the loop after it.
        StoreFloatArray(context, EditedHarmonics.Magnitudes, count, "X", 0);
        StoreFloatArray(context, EditedHarmonics.Phases, count, "Y", 0);
        for (int32_t k = 0; k < count; ++k)
        {
            EditedHarmonics.Magnitudes[k] = std::clamp(EditedHarmonics.Magnitudes[k], 0.0f, 1.0f);
            EditedHarmonics.Phases[k] = std::clamp(EditedHarmonics.Phases[k], 0.0f, 1.0f);
        }
    }
    // StoreHarmonicGenerator copies again at its end, because it changes EditedHarmonics.Generator
    // after this point.
    CopyEditedHarmonics();
}

void YSignalGenerator::StoreHarmonicGenerator(YStoreContext& context)
{
    GeneratorBlock& p = EditedHarmonics.Generator;
    StoreKeptDouble(context, "Harmonicity", p.Harmonicity, -1.0, 1.0);
    StoreKeptDouble(context, "Slope", p.Slope, -1.0, 1.0);
    StoreKeptDouble(context, "Fullness", p.Fullness, 0.0, 1.0);
    StoreKeptDouble(context, "FundamentalMinimum", p.FundamentalMinimum, 0.0, 1.0);
    StoreKeptDouble(context, "SampleRatio", p.SampleRatio, 0.0, 1.0);
    YDataNode& node = *context.Node;
    if (context.IsSaving())
        node.SetAttribute(YHashedString("Seed"), YVariant(Seed));
    else if (const YVariant* seed = YFindStoredValue(node, "Seed"))
        Seed = seed->ToInt64();
    StoreKeptDouble(context, "SamplePosition", SamplePosition, 0.0, 1.0);
    StoreDouble(context, "SampleAveraging", SampleAveraging, 1.0, 0.0, 1000.0);
    if (context.IsSaving())
    {
        // A missing key stands for DetectAccuratePitch, so that mode is not written. The clamp
        // keeps the index inside the three names.
        if (DetectionMode != DetectAccuratePitch)
            node.SetAttribute(YHashedString("DetectionMode"),
                              YVariant(YString(DetectionNames[std::clamp(DetectionMode, 0, 2)])));
    }
    else
    {
        const YVariant* stored = YFindStoredValue(node, "DetectionMode");
        const int32_t index = stored ? g_DetectionModes.IndexOf(stored->ToText()) : -1;
        // Absent and unknown texts both arrive as a negative index and select DetectAccuratePitch,
        // where Store falls back to entry 0 for an unknown "Mode".
        DetectionMode = index >= 0 ? index : DetectAccuratePitch;
    }
    // The path stays text: a stored setting never makes the generator open a file.
    if (context.IsSaving())
        node.SetAttribute(YHashedString("SampleFilePath"), YVariant(SampleFilePath));
    else if (const YVariant* path = YFindStoredValue(node, "SampleFilePath"))
        SampleFilePath = path->ToText();
    StoreBool(context, "SampleAvailable", SampleAvailable, false);
    // The blocks exist just when the flag is set, so the flag has to be loaded first. Their length
    // comes from HarmonicCount, already loaded by StoreHarmonics, and is not stored with them.
    if (SampleAvailable)
    {
        const int32_t count = std::clamp(HarmonicCount, 0, H);
        if (context.IsSaving())
        {
            SaveFloatBlock(node, "SampleMagnitudes", SampleMagnitudes, count);
            SaveFloatBlock(node, "SamplePhases", SamplePhases, count);
        }
        else
        {
            LoadFloatBlock(node, "SampleMagnitudes", SampleMagnitudes, count, 0.0f, 1.0f);
            LoadFloatBlock(node, "SamplePhases", SamplePhases, count, 0.0f, 1.0f);
        }
    }
    StoreDouble(context, "PostProcess.Sharpen", p.Sharpen, 0.0, -1.0, 1.0);
    StoreDouble(context, "PostProcess.Noise", p.Noise, 0.0, 0.0, 1.0);
    StoreDouble(context, "PostProcess.Clean", p.Clean, 0.0, 0.0, 1.0);
    StoreDouble(context, "PostProcess.Compress", p.Compress, 0.0, 0.0, 1.0);
    StoreDouble(context, "PostProcess.Harmonize", p.Harmonize, 0.0, 0.0, 1.0);
    CopyEditedHarmonics();
}
