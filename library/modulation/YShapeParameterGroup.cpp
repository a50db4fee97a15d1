/*
 * Ties a signal generator's settings to parameters and keeps both in step. Bind stores the
 * generator and features, binds the main parameters and subscribes to the generator's array
 * events; CreateParameters then builds, keeps or deletes the extended set, whose sections are
 * bound through BindParameter. RegisterParameters lists what is linked at that moment, so it
 * belongs after binding. In the other direction, an edit of a single setting reaches its parameter
 * directly, while array edits pass through the group's handlers, which pick the entry by index.
 * Edited and working addresses point into the generator, so they hold only while it lives.
 */
#include "modulation/YShapeParameterGroup.h"

#include "core/YTextConversions.h"
#include "params/YMultiParameterOwner.h"
#include "params/YParameterOwner.h"
#include "params/YParameterSetup.h"

#include <algorithm>
#include <cmath>

namespace
{
// The version mark of the generator's own settings: 78 for generators that keep a second
// waveform table, 90000 for the others (this generator keeps one).
constexpr int32_t GeneratorMark = 90000;

YString Text(const char* text)
{
    return YString::FromUtf8(text);
}

// Callers pass a zero-based index plus one, so entry 0 of "Value " becomes "Value 1"; the space
// comes from the name.
YString Numbered(const char* name, int32_t n)
{
    YString text = Text(name);
    text.Append(YString::FromInt(n));
    return text;
}

YString Join(const YString& prefix, const char* name)
{
    YString joined;
    ConcatWithDash(joined, prefix, Text(name));
    return joined;
}

// A range with its default: the constructed 0..1 at 0 unless the binding gives one.
struct Range
{
    double Min = 0;
    double Max = 1;
    // Read only when Given is true.
    bool FromSetting = false; // the default is the setting's value at binding
    bool Given = false;
};

// Given stays false here, so BindParameter leaves the range, steps, default and value as the
// parameter was built with them.
constexpr Range Constructed{};
constexpr Range Signed{-1, 1, true, true};
constexpr Range Unit{0, 1, true, true};

// The common steps of every binding: generator, names without owner, help or store key,
// the range, the version mark (at least the group's), the host flag, then the tie to the
// edited and working setting.
template <class P, class Field>
void BindParameter(P& parameter, YSignalGenerator& generator, const YString& name, Field* edited, Field* working,
                   int32_t mark, int32_t least, bool hostVisible, Range range = Constructed)
{
    parameter.Generator = &generator;
    const YString hidden = YString::Literal("~");
    // The kind of parameter is chosen at compile time. Only the numeric branch looks at range;
    // list and switch parameters ignore it.
    if constexpr (std::is_base_of_v<YNumericParameter, P>)
    {
        YValueParameter& value = parameter.GetValue();
        if (range.Given)
        {
            // Sorting the two ends means a range written backwards still gives a valid one, which
            // std::clamp below depends on.
            const double min = std::min(range.Min, range.Max);
            const double max = std::max(range.Min, range.Max);
            value.SetRange(min, max);
            // The fine step is 1/4000 of the range and the coarse one ten times that: -1..1 gives
            // 0.0005 and 0.005, 0..10 gives 0.0025 and 0.025.
            value.SetSteps((max - min) / 4000, (max - min) / 400);
            const double x = double(*edited);
            // A finite setting is clamped into the range, so 1.4 in -1..1 gives 1. A NaN or
            // infinite setting, or a range without FromSetting, gives 0 when the range spans zero
            // and the lower end otherwise.
            const double defaultValue = range.FromSetting && std::isfinite(x) ? std::clamp(x, min, max) : min < 0 && max > 0 ? 0.0 : min;
            value.SetDefault(defaultValue);
            value.SetValue(defaultValue);
        }
        // Shape parameters need the extended set-up call; this test has to sit inside the numeric
        // branch because they are numeric parameters too.
        if constexpr (std::is_base_of_v<YShapeParameter, P>)
            SetupExtendedNumericParameter(parameter, nullptr, name, hidden, YString());
        else
            SetupNumericParameter(parameter, nullptr, name, hidden, YString());
    }
    else if constexpr (std::is_base_of_v<YListParameter, P>)
        SetupListParameter(parameter, nullptr, name, hidden, YString(), 0);
    else
        SetupSwitchParameter(parameter, nullptr, name, hidden, YString(), false, 0, false);
    // The higher mark wins: 78 with a least mark of 100 gives 100, and the main parameters, which
    // pass 0, take the group's mark unless it is negative.
    parameter.SetHostIdentifier(std::max(mark, least));
    parameter.SetFlag(Public, hostVisible);
    // Linking comes last, after range and default are in place. IsLinked is later the test for
    // whether a parameter was bound at all. The working pointer may be null for a setting that has
    // no working copy.
    parameter.Link(edited, working);
}

// A single setting: it also follows the generator's edits of that setting.
template <class P, class Field>
void BindSetting(P& parameter, YSignalGenerator& generator, const YString& name, Field* edited, Field* working,
                 int32_t mark, int32_t least, bool hostVisible, Range range = Constructed)
{
    BindParameter(parameter, generator, name, edited, working, mark, least, hostVisible, range);
    // Array entries are bound with BindParameter alone, because their edits arrive through the
    // group's handlers with an index.
    generator.SettingEdited.SubscribeUnique(&parameter, &P::OnSettingEdited);
}

// An unlinked parameter is ruled out before the root is asked about it.
template <class P>
bool IsTarget(YParameterTargetOwner& root, P& parameter)
{
    return parameter.IsLinked() && root.IsParameterTargeted(&parameter);
}

template <class P, size_t N>
bool AnyTarget(YParameterTargetOwner& root, P (&parameters)[N])
{
    return std::any_of(std::begin(parameters), std::end(parameters), [&](P& p) { return IsTarget(root, p); });
}
}

YShapeParameterGroup::YShapeParameterGroup() = default;

YShapeParameterGroup::~YShapeParameterGroup()
{
    // The generator's events hold pointers to this group, so the subscriptions have to go before
    // the object does.
    RemoveFromAllEvents();
    // Uses listedIn and not owner, since a later Bind can replace owner while the group remains in
    // the first one's list.
    if (listedIn)
        listedIn->RemoveParameterGroup(this);
}

void YShapeParameterGroup::Bind(YParameterOwner* newOwner, YSignalGenerator* newGenerator, const YString& prefix,
                                bool registerGroup, const YGeneratorFeatures& features)
{
    owner = newOwner;
    generator = newGenerator;
    NamePrefix = prefix;
    // The listedIn test keeps a repeated Bind from adding the group a second time.
    if (registerGroup && owner && !listedIn)
    {
        owner->AddParameterGroup(this);
        listedIn = owner;
    }
    // Copied before the null check and before CreateParameters, which reads the features while
    // binding the extended set.
    Features = features;
    // Without a generator only the owner, prefix, features and group listing are settled; nothing
    // is bound and no set is created.
    if (!generator)
        return;
    YSignalGenerator& g = *generator;
    BindSetting(Shape, g, Text("Shape"), &g.Edited.Shape, &g.Working.Shape, 0, VersionMark, MainHostVisible);
    BindSetting(CustomMorph, g, Text("Custom morph"), &g.Edited.EnvelopeDepth, &g.Working.EnvelopeDepth, 0,
                VersionMark, MainHostVisible);
    BindSetting(StepSequencer, g, Text("Step sequencer"), &g.Edited.StepDepth, &g.Working.StepDepth, 0, VersionMark,
                MainHostVisible);
    BindSetting(Smoothness, g, Text("Smoothness"), &g.Edited.Smoothness, &g.Working.Smoothness, 0, VersionMark,
                MainHostVisible);
    // These events cover whole arrays, so the group subscribes once for each array and forwards to
    // the entry named by the event's index.
    g.StepValueEdited.SubscribeUnique(this, &YShapeParameterGroup::OnStepValueEdited);
    g.StepShapeEdited.SubscribeUnique(this, &YShapeParameterGroup::OnStepShapeEdited);
    g.ShapeHarmonicLevelEdited.SubscribeUnique(this, &YShapeParameterGroup::OnShapeHarmonicLevelEdited);
    g.ShapeHarmonicPhaseEdited.SubscribeUnique(this, &YShapeParameterGroup::OnShapeHarmonicPhaseEdited);
    g.HarmonicLevelEdited.SubscribeUnique(this, &YShapeParameterGroup::OnHarmonicLevelEdited);
    g.HarmonicPhaseEdited.SubscribeUnique(this, &YShapeParameterGroup::OnHarmonicPhaseEdited);
    CreateParameters();
}

bool YShapeParameterGroup::CreateParameters()
{
    // The generator test comes first, so wanted also guarantees that BindExtendedParameters has a
    // generator to dereference.
    const bool wanted = generator && (generator->Assignable || YEnvelopeParameterSet::ExtendedParametersForAll());
    if (!wanted)
    {
        if (!extended)
            return false;
        extended.reset();
        return true;
    }
    // An existing set is kept without binding it again. Features, HostVisible and the options read
    // during binding therefore act on the extended parameters only when a set is newly made.
    if (extended)
        return true;
    // The set has to be stored before the next call, which reaches it through extended.
    extended = std::make_unique<YSignalGeneratorParameterSet>();
    BindExtendedParameters();
    return true;
}

// Requires both generator and extended to be non-null, which CreateParameters ensures. Sections
// that are skipped here leave their members unlinked, and the other methods pass over those.
void YShapeParameterGroup::BindExtendedParameters()
{
    YSignalGenerator& g = *generator;
    YSignalGeneratorParameterSet& set = *extended;
    if (Features.StepSequencer)
        BindStepParameters(g, set);
    BindShapeSettings(g, set);
    BindPointSets(g, set);
    BindPostProcessing(g, set);
    // Without this bit neither the generator settings nor the harmonics are linked, whatever
    // Features.Harmonics says.
    if (Options & GeneratorOption)
        BindGeneratorParameters(g, set);
}

void YShapeParameterGroup::BindStepParameters(YSignalGenerator& g, YSignalGeneratorParameterSet& set)
{
    for (int32_t n = 0; n < set.StepCount; ++n)
    {
        // FromSetting is false, so the default is 0 for every step and does not depend on the
        // value the step has at binding.
        BindParameter(set.StepValues[n], g, Numbered("Value ", n + 1), &g.Edited.StepValues[n],
                      &g.Working.StepValues[n], 78, VersionMark, HostVisible, Range{-1, 1, false, true});
        // Step types have no working copy. The cast gives the null pointer a type, because Field
        // is deduced from both pointers and a bare nullptr would not compile.
        BindParameter(set.StepShapes[n], g, Numbered("Shape ", n + 1), &g.StepTypes[n],
                      static_cast<int32_t*>(nullptr), 78, VersionMark, HostVisible);
    }
}

void YShapeParameterGroup::BindShapeSettings(YSignalGenerator& g, YSignalGeneratorParameterSet& set)
{
    YSignalGenerator::ShapeSettings& e = g.Edited;
    YSignalGenerator::ShapeSettings& w = g.Working;
    const int32_t least = VersionMark;
    // Signed takes the default from the edited setting, so what the generator holds at binding
    // becomes the parameter's default, limited to -1..1.
    BindSetting(set.Phase, g, Text("Phase"), &e.Phase, &w.Phase, 78, least, HostVisible, Signed);
    BindSetting(set.Skew, g, Text("Skew"), &e.Skew, &w.Skew, 78, least, HostVisible, Signed);
    BindSetting(set.FullSkew, g, Text("Full skew"), &e.FullSkew, &w.FullSkew, 78, least, HostVisible, Signed);
    BindSetting(set.Halve, g, Text("Halve"), &e.Halve, &w.Halve, 78, least, HostVisible, Signed);
    // Invert is a member of the generator itself and not of the edited and working settings, hence
    // the null working pointer.
    BindSetting(set.Invert, g, Text("Invert"), &g.Invert, static_cast<bool*>(nullptr), 150000, least, HostVisible);
    // The host flag is a fixed false here, so HostVisible has no influence on this parameter.
    BindSetting(set.CustomSample, g, Text("Custom sample"), &e.CustomSampleDepth, &w.CustomSampleDepth, 130300,
                least, false, Unit);
}

void YShapeParameterGroup::BindPointSets(YSignalGenerator& g, YSignalGeneratorParameterSet& set)
{
    auto bindPoints = [&](YEnvelopeParameterSet& points, YEnvelope& envelope) {
        // The mark is 90000 or the group's own when that is higher: a VersionMark of 120000 gives
        // 120000, one of 500 gives 90000.
        points.VersionMark = std::max(90000, VersionMark);
        // Both conditions must hold. Options of 0x0B, for instance, lacks the PointHostOption bit
        // and hides the points even when HostVisible is true.
        points.HostVisible = HostVisible && (Options & PointHostOption);
        points.Bind(owner, &envelope, YString(), false);
    };
    if (Features.CustomShape)
        bindPoints(set.CustomShapePoints, g.Envelope);
    if (Features.Transformations)
    {
        bindPoints(set.TransformationPoints, g.Transform);
        bindPoints(set.AmplitudeTransformationPoints, g.AmplitudeTransform);
    }
}

void YShapeParameterGroup::BindPostProcessing(YSignalGenerator& g, YSignalGeneratorParameterSet& set)
{
    YSignalGenerator::ShapeSettings& e = g.Edited;
    YSignalGenerator::ShapeSettings& w = g.Working;
    const int32_t least = VersionMark;
    // One flag serves the shape harmonics, scale and offset, so clearing PostProcessingHostOption
    // hides all of them from the host together.
    const bool postVisible = HostVisible && (Options & PostProcessingHostOption);
    if (Features.ShapeHarmonics)
        for (int32_t n = 0; n < set.ShapeHarmonicCount; ++n)
        {
            // Levels run over -1..1 with their default taken from the setting, while the phases
            // below pass no range and keep the built 0..1.
            BindParameter(set.ShapeHarmonicLevels[n], g, Numbered("Level ", n + 1), &e.Harmonic[n], &w.Harmonic[n],
                          78, least, postVisible, Signed);
            BindParameter(set.ShapeHarmonicPhases[n], g, Numbered("Phase ", n + 1), &e.HarmonicPhase[n],
                          &w.HarmonicPhase[n], 78, least, postVisible);
        }
    // Scale and offset are bound even when the shape harmonics are switched off. An edited scale
    // of 12 would give a default of 10.
    BindSetting(set.Scale, g, Text("Scale"), &e.PostScale, &w.PostScale, 110500, least, postVisible,
                Range{0, 10, true, true});
    BindSetting(set.Offset, g, Text("Offset"), &e.PostAdd, &w.PostAdd, 110500, least, postVisible, Signed);
}

void YShapeParameterGroup::BindGeneratorParameters(YSignalGenerator& g, YSignalGeneratorParameterSet& set)
{
    const int32_t least = VersionMark;
    YSignalGenerator::GeneratorBlock& ge = g.EditedHarmonics.Generator;
    YSignalGenerator::GeneratorBlock& gw = g.WorkingHarmonics.Generator;
    // One member pointer is applied to both blocks, so a parameter's edited and working addresses
    // always name the same field.
    auto setting = [&](YBoundGeneratorParameter& parameter, const char* name, double YSignalGenerator::GeneratorBlock::*field,
                       Range range) {
        BindSetting(parameter, g, Text(name), &(ge.*field), &(gw.*field), GeneratorMark, least, HostVisible, range);
    };
    using Block = YSignalGenerator::GeneratorBlock;
    setting(set.Harmonicity, "Harmonicity", &Block::Harmonicity, Signed);
    setting(set.Slope, "Slope", &Block::Slope, Signed);
    // Constructed leaves the built range and default alone, whereas the settings passed with
    // Signed take their default from the edited value.
    setting(set.Fullness, "Fullness", &Block::Fullness, Constructed);
    setting(set.FundamentalMinimum, "Fundamental minimum", &Block::FundamentalMinimum, Constructed);
    setting(set.SampleRatio, "Sample ratio", &Block::SampleRatio, Constructed);
    setting(set.Sharpen, "Sharpen", &Block::Sharpen, Signed);
    setting(set.Noise, "Noise", &Block::Noise, Constructed);
    setting(set.Clean, "Clean", &Block::Clean, Constructed);
    setting(set.Compress, "Compress", &Block::Compress, Constructed);
    setting(set.Harmonize, "Harmonize", &Block::Harmonize, Constructed);
    // The feature switches off only the individual harmonics; the settings above are already bound
    // by this point.
    if (!Features.Harmonics)
        return;
    // Just the first HarmonicCount harmonics get parameters. Edits of single harmonics above that
    // are handled by the direct copy in OnHarmonicEdited.
    for (int32_t n = 0; n < set.HarmonicCount; ++n)
    {
        BindParameter(set.HarmonicLevels[n], g, Numbered("Level ", n + 1), &g.EditedHarmonics.Magnitudes[n],
                      &g.WorkingHarmonics.Magnitudes[n], GeneratorMark, least, HostVisible);
        BindParameter(set.HarmonicPhases[n], g, Numbered("Phase ", n + 1), &g.EditedHarmonics.Phases[n],
                      &g.WorkingHarmonics.Phases[n], GeneratorMark, least, HostVisible);
    }
}

void YShapeParameterGroup::ClearAssignableIfUnused(YParameterTargetOwner& root)
{
    // With no extended set there is nothing to examine, and Assignable is left as it is.
    if (!generator || !generator->Assignable || !extended)
        return;
    YSignalGeneratorParameterSet& set = *extended;
    // The chain has to name each member of the extended set: one left out could be a controller's
    // target and still let Assignable be cleared. The main parameters are not examined, since they
    // exist without the set.
    const bool used =
        AnyTarget(root, set.StepValues) || AnyTarget(root, set.StepShapes) || IsTarget(root, set.Phase) ||
        IsTarget(root, set.Skew) || IsTarget(root, set.FullSkew) || IsTarget(root, set.Halve) ||
        IsTarget(root, set.Invert) || IsTarget(root, set.CustomSample) || set.CustomShapePoints.IsControllerTarget(root) ||
        set.TransformationPoints.IsControllerTarget(root) ||
        set.AmplitudeTransformationPoints.IsControllerTarget(root) || AnyTarget(root, set.ShapeHarmonicLevels) ||
        AnyTarget(root, set.ShapeHarmonicPhases) || IsTarget(root, set.Scale) || IsTarget(root, set.Offset) ||
        IsTarget(root, set.Harmonicity) || IsTarget(root, set.Slope) || IsTarget(root, set.Fullness) ||
        IsTarget(root, set.FundamentalMinimum) || IsTarget(root, set.SampleRatio) || IsTarget(root, set.Sharpen) ||
        IsTarget(root, set.Noise) || IsTarget(root, set.Clean) || IsTarget(root, set.Compress) ||
        IsTarget(root, set.Harmonize) || AnyTarget(root, set.HarmonicLevels) || AnyTarget(root, set.HarmonicPhases);
    // This changes only the flag. The set stays alive until CreateParameters runs, and remains
    // after that if ExtendedParametersForAll holds.
    if (!used)
        generator->Assignable = false;
}

void YShapeParameterGroup::RegisterParameters(YMultiParameterOwner* plugin)
{
    if (!plugin)
        return;
    const YString& p = NamePrefix;
    // Only bound members: those of switched-off features stay out of the table. The
    // marks are raised to the group's least one, which may have grown since binding.
    auto add = [&](auto& parameter, const YString& prefix) {
        if (!parameter.IsLinked())
            return;
        // Raises a mark but never lowers it: 90000 with a VersionMark of 110000 becomes 110000,
        // while 150000 stays.
        parameter.SetHostIdentifier(std::max(parameter.GetHostIdentifier(), VersionMark));
        plugin->AddParameter(parameter, prefix);
    };
    add(Shape, p);
    add(CustomMorph, p);
    add(StepSequencer, p);
    add(Smoothness, p);
    // The main parameters are listed by now, so a group without an extended set still registers
    // those.
    if (!extended)
        return;
    YSignalGeneratorParameterSet& set = *extended;
    add(set.CustomSample, p);
    const YString steps = Join(p, "Step sequencer");
    for (YBoundPercentParameter& value : set.StepValues)
        add(value, steps);
    for (YBoundStepShapeParameter& shape : set.StepShapes)
        add(shape, steps);
    const YString transformations = Join(p, "Transformations");
    add(set.Phase, transformations);
    add(set.Skew, transformations);
    add(set.FullSkew, transformations);
    add(set.Halve, transformations);
    add(set.Invert, transformations);
    auto addPoints = [&](YEnvelopeParameterSet& points, const char* name) {
        // PointRegistrationOption is read here and not at binding, so it can still be changed
        // between the two.
        if (!points.GetEnvelope() || !(Options & PointRegistrationOption))
            return;
        // The name carries the group prefix and has to be set before the points register
        // themselves, because their Bind received an empty one.
        points.SetName(Join(p, name));
        points.RegisterParameters(plugin);
    };
    addPoints(set.CustomShapePoints, "Custom shape");
    addPoints(set.TransformationPoints, "Shape transformation");
    addPoints(set.AmplitudeTransformationPoints, "Shape amplitude transformation");
    // The sub-group keeps names apart: "Level 1" occurs here and again under "Harmonics".
    const YString shapeHarmonics = Join(p, "Shape harmonics");
    for (int32_t n = 0; n < set.ShapeHarmonicCount; ++n)
    {
        add(set.ShapeHarmonicLevels[n], shapeHarmonics);
        add(set.ShapeHarmonicPhases[n], shapeHarmonics);
    }
    const YString post = Join(p, "Shape post-processing");
    add(set.Scale, post);
    add(set.Offset, post);
    const YString generatorGroup = Join(p, "Generator");
    // Listing order follows the order of these pointers, not the order in which the members were
    // bound.
    for (YBoundGeneratorParameter* setting :
         {&set.Harmonicity, &set.Slope, &set.Fullness, &set.FundamentalMinimum, &set.SampleRatio})
        add(*setting, generatorGroup);
    const YString processor = Join(p, "Post-processor");
    for (YBoundGeneratorParameter* setting : {&set.Sharpen, &set.Noise, &set.Clean, &set.Compress, &set.Harmonize})
        add(*setting, processor);
    const YString harmonics = Join(p, "Harmonics");
    for (int32_t n = 0; n < set.HarmonicCount; ++n)
    {
        add(set.HarmonicLevels[n], harmonics);
        add(set.HarmonicPhases[n], harmonics);
    }
}

namespace
{
// Entry index of the array follows its setting; -1: every entry.
template <class P, size_t N>
void FollowEntry(YSignalGeneratorParameterSet* set, P (YSignalGeneratorParameterSet::*array)[N], int32_t index)
{
    // Covers both a missing set and an index outside -1..N-1, so callers can pass the event's
    // index unchecked.
    if (!set || index < -1 || index >= int32_t(N))
        return;
    // Index 5 gives the range 5..6 and so one entry; -1 gives 0..N and so all of them.
    const int32_t first = index < 0 ? 0 : index;
    const int32_t end = index < 0 ? int32_t(N) : index + 1;
    for (int32_t n = first; n < end; ++n)
        if ((set->*array)[n].IsLinked())
            (set->*array)[n].FollowEdit();
}
}

void YShapeParameterGroup::OnStepValueEdited(YSignalGeneratorEventArgs& args)
{
    FollowEntry(extended.get(), &YSignalGeneratorParameterSet::StepValues, args.Index);
}

void YShapeParameterGroup::OnStepShapeEdited(YSignalGeneratorEventArgs& args)
{
    FollowEntry(extended.get(), &YSignalGeneratorParameterSet::StepShapes, args.Index);
}

void YShapeParameterGroup::OnShapeHarmonicLevelEdited(YSignalGeneratorEventArgs& args)
{
    FollowEntry(extended.get(), &YSignalGeneratorParameterSet::ShapeHarmonicLevels, args.Index);
}

void YShapeParameterGroup::OnShapeHarmonicPhaseEdited(YSignalGeneratorEventArgs& args)
{
    FollowEntry(extended.get(), &YSignalGeneratorParameterSet::ShapeHarmonicPhases, args.Index);
}

void YShapeParameterGroup::OnHarmonicLevelEdited(YSignalGeneratorEventArgs& args)
{
    // -1 has to be taken out here, because OnHarmonicEdited would drop it as out of range. A
    // single index goes there even without an extended set, since the working entry still has to
    // be updated.
    if (args.Index == -1)
        FollowEntry(extended.get(), &YSignalGeneratorParameterSet::HarmonicLevels, -1);
    else if (generator)
        OnHarmonicEdited(args.Index, extended ? extended->HarmonicLevels : nullptr,
                         generator->EditedHarmonics.Magnitudes, generator->WorkingHarmonics.Magnitudes);
}

void YShapeParameterGroup::OnHarmonicPhaseEdited(YSignalGeneratorEventArgs& args)
{
    if (args.Index == -1)
        FollowEntry(extended.get(), &YSignalGeneratorParameterSet::HarmonicPhases, -1);
    else if (generator)
        OnHarmonicEdited(args.Index, extended ? extended->HarmonicPhases : nullptr, generator->EditedHarmonics.Phases,
                         generator->WorkingHarmonics.Phases);
}

// The arrays must hold MaxHarmonics entries, and generator must not be null; both callers check it
// first.
void YShapeParameterGroup::OnHarmonicEdited(int32_t index, YBoundHarmonicParameter* parameters, float* edited,
                                            float* working)
{
    if (index < 0 || index >= YSignalGenerator::MaxHarmonics)
        return;
    // The pointer and index are tested before the element is touched, as parameters holds only
    // HarmonicCount entries. Index 64 is therefore never looked up there and goes on to the copy
    // below.
    if (parameters && index < YSignalGeneratorParameterSet::HarmonicCount && parameters[index].IsLinked())
    {
        parameters[index].FollowEdit();
        // Returning here leaves the update to the linked parameter and skips the direct copy.
        return;
    }
    working[index] = edited[index];
    // Passing false marks the generator changed while keeping its harmonics, which suits an edit
    // that has just written one of them.
    generator->MarkChanged(false);
}
