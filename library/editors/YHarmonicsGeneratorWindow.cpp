/*
 * Builds the harmonics window and keeps three things in step: the settings inside the generator,
 * the value objects behind the knobs, and the controls on screen. A user's change travels from a
 * control into a generator field and then through ApplyHarmonics, which regenerates and informs
 * the owner; analyser controls go through AnalyseSample first. A refresh from the generator
 * travels the other way, through TakeGeneratorValues and Actualise, without regenerating. The
 * generator is held by reference and knobs keep pointers to its fields, so it must outlive the
 * window. The handlers use control pointers without checks, so the panels have to be built before
 * the first one runs.
 */
#include "editors/YHarmonicsGeneratorWindow.h"

#include "controls/YButton.h"
#include "controls/YDialogButtons.h"
#include "controls/YEdit.h"
#include "controls/YKnob.h"
#include "controls/YPanel.h"
#include "controls/YStatic.h"
#include "controls/YSwitcher.h"
#include "core/YException.h"
#include "core/YSharedRandom.h"
#include "data/YDataNode.h"
#include "data/YFile.h"
#include "data/YStoreContext.h"
#include "dialogs/YFileDialogs.h"
#include "dialogs/YStandardDialogs.h"
#include "editors/YGraphEditor.h"
#include "gui/YGridLayout.h"
#include "gui/YLinearLayout.h"
#include "gui/YWindowsModule.h"
#include "params/YUnitValues.h"
#include "toolwindows/YPresetBar.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr int32_t NormalCaption = 2;
constexpr int32_t SmallCaption = 1;
// The generator panel's four knobs fit one row of this width, while the post-processor has five.
constexpr int32_t KnobColumns = 4;
constexpr int32_t AnalyzerColumns = 6;
constexpr int32_t MultiLineEditLook = 3;
// Fraction of a knob's range that makes one fine step; BuildKnobs takes ten times as much for the
// coarse step.
constexpr double FineStepFraction = 2.5e-4;
// A drawn seed with this value is not used: OnNewSeed puts 0 in its place.
constexpr uint32_t NoSeed = 0xFFFFFFFFu;

// The position of a text is the number kept in the generator's DetectionMode, so reordering the
// texts changes the meaning of stored settings. A mode added here needs DetectionModeCount raised
// too: too many texts do not compile, too few leave null pointers at the end.
const char* const DetectionTexts[YHarmonicsGeneratorWindow::DetectionModeCount] = {"Quick", "Accurate by detection",
                                                                                  "Accurate by pitch"};
// Static because detectionValue is given its address and not a table of its own.
const YListValue::ItemTable DetectionTable = DetectionTexts;

constexpr const char* WindowHelp =
    "<name>Harmonics generator</name> is a powerful tool, that can generate various harmonics-based timbres and even "
    "analyze a sample file and extract harmonics from it.";
constexpr const char* GeneratorPanelHelp =
    "<name>Generator panel</name> contains parameters of the harmonics generator. By changing any of the parameters, "
    "the harmonics are changed, however only <reference>Random seed</reference> button changes the structure "
    "completely. The other parameters can be used to tweak the results.";
constexpr const char* PostProcessorHelp =
    "<name>Post-processor panel</name> contains parameters of the harmonics post-processor. The generator and sample "
    "analyzer first create a series of harmonics, the timbre. These harmonics are mixed depending on the "
    "<reference>Sample ratio</reference> parameter. After that the post-processor is engaged, which can further "
    "transform the harmonics in several ways.";
constexpr const char* SampleAnalyzerHelp =
    "<name>Sample analyzer panel</name> contains parameters of the sample analyzer. If there is no sample loaded, the "
    "sample analyzer is turned off. The analyzer takes the selected sample and a position within it, analyses one "
    "period of the signal waveform and produces the output set of harmonics. You can then combine these harmonics "
    "with the output of the generator using <reference>Sample ratio</reference> parameter.<p>The sample itself is "
    "not store with the plugin settings. Instead the path to the target sample file is stored along with the "
    "analyzed harmonics. If the sample file is not available, you cannot modify the analysis parameters and the last "
    "analyzed harmonics are used. This means that you actually don't need to have the sample file available on the "
    "computer on which you are using the settings.";
constexpr const char* NewSeedHelp = "<name>Random seed</name> button generates a new series of harmonics. Pressing "
                                    "this button will create a whole new timbre.";
constexpr const char* DetectionHelp =
    "<name>Detection mode</name> controls the algorithm used to detect the signal properties. <value>Quick</value> "
    "mode is the most efficient when it comes to CPU power, however it provides the least accurate results. All "
    "other modes have similar CPU requirements, but provide different results, mainly in terms of harmonic accuracy. "
    "There is no general comparison of audio quality, so you should experiment or simply leave the default value.";
constexpr const char* FileHelp = "<name>Load file</name> button lets you select a sample file to analyse.";
constexpr const char* SampleHelp =
    "<name>Sample graph</name> shows the analyzed sample and contains a position mark which shows the position in the "
    "sample which is analyzed and from which the harmonics are extracted. You can drag this vertical line to change "
    "this position.";
constexpr const char* PeriodHelp = "<name>Period graph</name> shows the image of one period of the analyzed signal.";

YItemContentRef Text(const char* text) { return YItemContentRef::MakeText(YString(text), YItemContent::CenteredItem); }

YPanel& MakeFramedPanel(YControl& parent, const char* identifier, const char* caption, const char* help)
{
    auto* panel = new YPanel(&parent, YString(identifier), true);
    panel->SetCaption(YString(caption), NormalCaption);
    panel->SetHelp(YString(help));
    return *panel;
}

// "/..." but not "//..." (a network name on some systems).
bool IsLocalAbsolutePath(const YString& path)
{
    // The length tests come first so that neither index reads past the end. "/a/b.wav" passes; "",
    // "a/b.wav" and "//host/b.wav" do not. A lone "/" passes here and is left to the file test in
    // ReloadSample.
    return path.GetLength() > 0 && path[0] == u'/' && !(path.GetLength() > 1 && path[1] == u'/');
}

// An owner without a module gives a null parent instead of a null dereference.
YControl* DesktopOf(const YControl& owner) { return owner.GetModule() ? owner.GetModule()->GetDesktopControl() : nullptr; }
} // namespace

// One knob of the table: its identifier, caption, help, range and default, the
// generator setting it edits and whether it starts an analysis.
struct YHarmonicsGeneratorWindow::KnobKind
{
    // The name that FindKnob searches for. It can differ from the caption: "FundamentalMinimum" is
    // shown as "Fundamental".
    const char* identifier;
    const char* caption;
    const char* help;
    double minimum;
    double maximum;
    double defaultValue;
    // Points into the generator, not into the table. The tables are locals of the build methods
    // and vanish after building, while this pointer lives on in BoundKnob.
    double* field;
    // True sends a change through AnalyseSample before the harmonics are generated; false only
    // regenerates them.
    bool analyser;
    // True shows the value as a percentage; false gives it a square curve and a factor text such
    // as "2.0x".
    bool percent;
};

// The window's parent is the desktop control, while the owner is passed to CreateWindow and is
// later repainted by ApplyHarmonics. The detection value is tied to the generator's field already
// in the initialiser list, before that field is clamped in the body.
YHarmonicsGeneratorWindow::YHarmonicsGeneratorWindow(YSignalGenerator& generator_, YControl& owner_)
    : YControl(DesktopOf(owner_), YString("SignalGenerator_Harmonics_Generator")), generator(generator_), owner(owner_),
      detectionValue(YValueRef<int32_t>(generator_.DetectionMode))
{
    CreateWindow(&owner, YString("Harmonics generator"), false, YPoint{0, 0}, 1, 1, false);
    percentScale.SetPercentRange(-100, 100, 50);
    SetCaption(YString("Harmonics generator"), NormalCaption);
    SetHelp(YString(WindowHelp));
    SetFlag(Flag::SaveSubControlState, false);
    AddCloseButton(*this);

    presets.SetTarget(this, YString("YOscillator_HarmonicGenerator"), this, YString());
    CreatePresetBar(presets, *this, 1, false, true, true);
    CreateClipboardButtons(presets, *this);

    // A stored mode can be out of range, and the index selects one of three texts. The clamp also
    // corrects the generator: 7 becomes 2 and -1 becomes 0.
    generator.DetectionMode = std::clamp(generator.DetectionMode, 0, DetectionModeCount - 1);
    detectionValue.SetItems(&DetectionTable, DetectionModeCount);
    detectionValue.SetIndex(generator.DetectionMode);

    BuildGeneratorPanels(YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Top)));
    BuildSampleAnalyzer();
    // Subscribed after both build calls because the handler ends in Actualise, which dereferences
    // the detection switcher. UpdateControls comes last for the same reason: it touches nearly
    // every analyser control, and it also shows the outcome of a sample read during building.
    generator.SettingsChanged.SubscribeUnique(this, &YHarmonicsGeneratorWindow::OnGeneratorRefresh);
    UpdateControls();
}

// C++ destroys the members of this class before the base class destructor runs, so children still
// attached at that point would hold pointers to layers, a scale and values that no longer exist.
YHarmonicsGeneratorWindow::~YHarmonicsGeneratorWindow()
{
    // The graphs show the layers and the scale below, the knobs the values: they go first.
    RemoveChildren(0);
}

// Describes the knobs in two local tables and lets BuildKnobs make them in table order. All of
// them edit the generator's block of EditedHarmonics; ApplyHarmonics later generates from that set
// and copies the edited settings on.
void YHarmonicsGeneratorWindow::BuildGeneratorPanels(YLayout& top)
{
    YSignalGenerator::GeneratorBlock& block = generator.EditedHarmonics.Generator;
    // The last two entries of a row are the analyser and percent marks. They are false and true
    // throughout both tables here, so these knobs never start a sample analysis.
    const KnobKind generatorKnobs[] = {
        {"Harmonicity", "Harmonicity",
         "<name>Harmonicity</name> controls the ratio between natural harmonics and those which sound disharmonic "
         "(despite the title \"harmonics\"). Assuming that the 1st harmonic is the fundamental, 2nd harmonic is 1 "
         "octave above, 4th is 2 octaves above, both can be considered very natural. 3rd harmonic is 1 octave and a "
         "5th above the fundamental, and is still pretty harmonic, but less than the octaves. 5th harmonic is 2 "
         "octaves and a major 3rd above the fundamental. Such a tone may sound very disharmonic, in minor scales for "
         "example. Higher harmonics are often very disharmonic and produce typical ringing timbres. <p>When "
         "harmonicity parameter is set to 100%, only octaves are allowed. By lowering the value more and more "
         "disharmonics are created and with 0% all frequencies are allowed. For values below 0% disharmonics are "
         "preferred, hence you can expect more ringing timbres.",
         -1.0, 1.0, 0.5, &block.Harmonicity, false, true},
        {"Slope", "Slope",
         "<name>Slope</name> defines the amount of higher harmonics compared to lower ones. When 0%, the higher "
         "harmonics have the same levels as lower ones. Typically you use values below 0%, which attenuates the "
         "higher harmonics making the resulting sound darker. Similarly values above 0% make the sound brighter.",
         -1.0, 1.0, -0.5, &block.Slope, false, true},
        {"Fullness", "Fullness",
         "<name>Fullness</name> controls the number of generated harmonics. With values around 0% the resulting "
         "timbers will contain only a few harmonics making the sound clear. Higher values increase number of "
         "harmonics making the timbre rich.",
         0.0, 1.0, 0.5, &block.Fullness, false, true},
        {"FundamentalMinimum", "Fundamental",
         "<name>Fundamental</name> controls the minimum level of the fundamental (the 1st harmonic). Most sounds have "
         "a very strong fundamental as it carries the pitch.",
         0.0, 1.0, 0.75, &block.FundamentalMinimum, false, true}};
    const KnobKind postKnobs[] = {
        {"Sharpen", "Sharpen",
         "<name>Sharpen</name> is a sort of soft compression/expanding unit. Values below 0% decrease the level of "
         "quiet harmonics, while values above 0% increase their level.",
         -1.0, 1.0, 0.0, &block.Sharpen, false, true},
        {"Noise", "Noise",
         "<name>Noise</name> defines amount of noise added to the timbre. Noise can make the results dirty providing "
         "much richer timbres.",
         0.0, 1.0, 0.0, &block.Noise, false, true},
        {"Clean", "Clean",
         "<name>Clean</name> controls the threshold of a gate. It basically attenuates or removes harmonics below this "
         "level making the output cleaner.",
         0.0, 1.0, 0.0, &block.Clean, false, true},
        {"Compress", "Compress",
         "<name>Compress</name> reduces the dynamic range of the harmonics by increasing levels of the quiet ones, but "
         "keeping the levels of the loud ones.",
         0.0, 1.0, 0.0, &block.Compress, false, true},
        {"Harmonize", "Harmonize",
         "<name>Harmonize</name> creates additional higher harmonics from existing ones. This is especially useful to "
         "transform rich dirty disharmonic timbres into similarly rich but more harmonic timbres.",
         0.0, 1.0, 0.0, &block.Harmonize, false, true}};

    YPanel& generatorPanel = MakeFramedPanel(*this, "Generator", "Generator", GeneratorPanelHelp);
    top.Append(generatorPanel);
    YLayout::Create<YGridLayout>(generatorPanel, KnobColumns);
    BuildKnobs(generatorPanel, generatorKnobs, int32_t(std::size(generatorKnobs)));
    auto* seed = new YButton(&generatorPanel, YString("NewSeed"), Text("Random seed"));
    seed->SetHelp(YString(NewSeedHelp));
    // The button has no value behind it: the click draws the seed and writes it straight to the
    // generator.
    seed->OnClick.Subscribe(this, &YHarmonicsGeneratorWindow::OnNewSeed);
    YLayout::Create<YSideLayout>(generatorPanel, int32_t(YSideLayout::Bottom)).Append(*seed);

    YPanel& postPanel = MakeFramedPanel(*this, "PostProcessor", "Post-processor", PostProcessorHelp);
    top.Append(postPanel);
    YLayout::Create<YGridLayout>(postPanel, KnobColumns);
    BuildKnobs(postPanel, postKnobs, int32_t(std::size(postKnobs)));
}

// Makes a value object and a knob for each row and records the pair in knobs, where OnKnobChange
// finds it again by the knob's address. Can be called repeatedly, as each call appends to the
// list.
void YHarmonicsGeneratorWindow::BuildKnobs(YControl& panel, const KnobKind* kinds, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        // The setting is clamped in the generator itself before the value object is made, so both
        // start from the same number. A Harmonicity of 1.7 becomes 1.0.
        const KnobKind& kind = kinds[i];
        *kind.field = std::clamp(*kind.field, kind.minimum, kind.maximum);
        // Kept on the heap because the knob receives its raw address. When the knobs vector grows,
        // the owning pointers move but the value objects stay where they are.
        std::unique_ptr<YValueParameter> value;
        if (kind.percent)
            value = std::make_unique<YPercentValue>(YValueRef<double>(*kind.field), kind.minimum, kind.maximum);
        else
        {
            // Averaging: a square law over its range, shown as a factor.
            value = std::make_unique<YValueParameter>(YValueRef<double>(*kind.field), kind.minimum, kind.maximum,
                                                      YString("{0.1}x"));
            value->SetCurve(YValueCurve::Square);
        }
        // For Harmonicity the range is 2, so the fine step is 0.0005 and the coarse one 0.005. For
        // averaging, 255 gives 0.06375 and 0.6375.
        const double step = (kind.maximum - kind.minimum) * FineStepFraction;
        value->SetSteps(step, step * 10);
        value->SetDefault(kind.defaultValue);
        value->SetReference(kind.minimum);
        YKnob* knob = AddKnob(panel, Text(kind.caption), YString(kind.identifier), value.get(), false);
        knob->SetHelp(YString(kind.help));
        // The pair is not in knobs yet, so a change arriving before the next line finds no entry
        // in OnKnobChange and is ignored.
        knob->OnChange.Subscribe(this, &YHarmonicsGeneratorWindow::OnKnobChange);
        // Ownership of the value passes to the list here. The destructor removes the knobs before
        // the list, and with it the values, is destroyed.
        knobs.push_back(BoundKnob{knob, std::move(value), kind.field, kind.analyser});
    }
}

// Builds the analyser's controls whether or not a sample is present; UpdateControls decides
// afterwards which of them are visible.
void YHarmonicsGeneratorWindow::BuildSampleAnalyzer()
{
    YPanel& analyzer = MakeFramedPanel(*this, "SampleAnalyzer", "Sample analyzer", SampleAnalyzerHelp);
    SetClientLayoutControl(&analyzer);
    YLayout::Create<YGridLayout>(analyzer, AnalyzerColumns);
    // Only averaging is marked as an analyser knob. The sample ratio changes the mix of results
    // that already exist, so it needs no new analysis.
    const KnobKind analyzerKnobs[] = {
        {"SampleRatio", "Sample ratio",
         "<name>Sample ratio</name> controls the ratio between the harmonics generator and the sample analyzer. When "
         "this is 0% the sample analyzer is disabled. When this is 100% the harmonics generator is disabled.",
         0.0, 1.0, 1.0, &generator.EditedHarmonics.Generator.SampleRatio, false, true},
        {"SampleAveraging", "Averaging",
         "<name>Averaging</name> controls the number of iterations performed when extracting the sample harmonics. "
         "When a single iteration is taken, it is very prone to errors, because the tiny little part of the signal "
         "doesn't carry enough information to extract its structure accurately enough. By using multiple iterations, "
         "the errors are diminished and the true signal starts being dominant. Note that a higher value requires more "
         "CPU when analyzing the harmonics. Once the analysis is complete, it has no effect on the actual processing.",
         1.0, 256.0, 1.0, &generator.SampleAveraging, true, false}};
    BuildKnobs(analyzer, analyzerKnobs, int32_t(std::size(analyzerKnobs)));
    // The two names must match the table above exactly: FindKnob returns null for an unknown name,
    // and UpdateControls uses both pointers without a test.
    sampleRatioKnob = FindKnob("SampleRatio");
    averagingKnob = FindKnob("SampleAveraging");

    detectionSwitcher = new YSwitcher(&analyzer, YString("DetectionMode"), &detectionValue, false, true);
    detectionSwitcher->SetHelp(YString(DetectionHelp));
    // Goes straight to the analyser handler, since the switcher is not in knobs and OnKnobChange
    // would ignore it.
    detectionSwitcher->OnChange.Subscribe(this, &YHarmonicsGeneratorWindow::OnAnalyserChanged);
    AttachLabel(analyzer, Text("Detection mode"), *detectionSwitcher);

    YLayout& fileRow = YLayout::Create<YSideLayout>(analyzer, int32_t(YSideLayout::Top));
    auto* file = new YButton(&analyzer, YString("File"), Text("Load file"));
    file->SetHelp(YString(FileHelp));
    file->OnClick.Subscribe(this, &YHarmonicsGeneratorWindow::OnLoadFile);
    fileRow.Append(*file);
    // Starts empty; UpdateControls fills in the path when a sample is named but not loaded.
    missingFileText = new YStatic(&analyzer, YString("MissingFile"), Text(""), true);
    fileRow.Append(*missingFileText);

    logEdit = new YEdit(&analyzer, YString("Log"), generator.StatusText, false);
    logEdit->SetMultiLine(true);
    logEdit->SetReadOnly(true);
    logEdit->SetControlType(MultiLineEditLook);
    YLayout::Create<YSideLayout>(analyzer, int32_t(YSideLayout::Bottom)).Append(*logEdit);

    YLayout& graphs = YLayout::Create<YStackLayout>(analyzer, int32_t(YStackLayout::Horizontal));
    sampleEditor = BuildSampleGraph(analyzer, "Sample", "Sample", SampleHelp);
    // The mark works on the generator's own field, which is why OnPositionMarkMoved has no
    // position to copy and only starts the analysis.
    positionMark.Value = &generator.SamplePosition;
    positionMark.ChangeEvent.Subscribe(this, &YHarmonicsGeneratorWindow::OnPositionMarkMoved);
    sampleEditor->AddGraph(&positionMark);
    sampleEditor->AddGraph(&sampleLayer);
    graphs.Append(*sampleEditor);
    // A sample the generator already holds is kept. Reading again regardless would empty it
    // whenever its file had since disappeared.
    if (!IsSampleLoaded())
        ReloadSample();
    periodEditor = BuildSampleGraph(analyzer, "SamplePeriod", "Period", PeriodHelp);
    periodEditor->AddGraph(&periodLayer);
    graphs.Append(*periodEditor);
}

// Gives both graphs the same vertical range and the same scale. The editors hold the address of
// the window's percentScale and of its lock, so they must be removed before that member is
// destroyed.
YGraphEditor* YHarmonicsGeneratorWindow::BuildSampleGraph(YControl& panel, const char* identifier, const char* caption,
                                                          const char* help)
{
    auto* editor = new YGraphEditor(&panel, YString(identifier));
    editor->SetCaption(YString(caption), SmallCaption);
    editor->SetMinClientSize(SampleGraphMinWidth, SampleGraphMinHeight);
    editor->SetHelp(YString(help));
    editor->RangeY = YGraphEditor::AxisRange{-1.0, 1.0};
    editor->ScaleY = &percentScale;
    editor->ScaleLock = &percentScale.GetLock();
    return editor;
}

// Searches the knobs of all panels by identifier and returns null when none matches. An identifier
// used in two tables would always give the knob built first.
YKnob* YHarmonicsGeneratorWindow::FindKnob(const char* identifier) const
{
    const YString name(identifier);
    for (const BoundKnob& bound : knobs)
        if (bound.knob->GetIdentifier() == name)
            return bound.knob;
    return nullptr;
}

// Compares addresses, so a control that is no knob of this window, or null, gives null. The result
// points into the vector and is valid only until BuildKnobs adds another entry.
YHarmonicsGeneratorWindow::BoundKnob* YHarmonicsGeneratorWindow::FindBoundKnob(const YControl* control)
{
    for (BoundKnob& bound : knobs)
        if (bound.knob == control)
            return &bound;
    return nullptr;
}

bool YHarmonicsGeneratorWindow::IsSampleLoaded() const
{
    // Both counts are needed: frames without channels, or channels without frames, hold nothing to
    // show.
    return generator.AnalysisSample.GetLength() > 0 && generator.AnalysisSample.GetChannelCount() > 0;
}

// The reverse of OnKnobChange: settings go from the generator into the value objects. It does not
// refresh the knobs on screen; Actualise does that after calling it.
void YHarmonicsGeneratorWindow::TakeGeneratorValues()
{
    for (BoundKnob& bound : knobs)
        bound.value->SetValue(*bound.field);
    // Clamped again because a preset or another user of the generator may have set the mode since
    // the constructor did so.
    generator.DetectionMode = std::clamp(generator.DetectionMode, 0, DetectionModeCount - 1);
    detectionValue.SetIndex(generator.DetectionMode);
}

// Tells listeners which setting changed by passing the address of its field as the detail. The
// arguments are a local object, so a listener must not keep a pointer to them.
void YHarmonicsGeneratorWindow::RaiseSettingEdited(void* field)
{
    YSignalGeneratorEventArgs args;
    args.Generator = &generator;
    args.Detail = field;
    generator.SettingEdited.ExecuteImmediately(args);
}

void YHarmonicsGeneratorWindow::ShowSample(YSampleGraph& layer, YSampleBuffer& sample, YGraphEditor* editor)
{
    // The layer is given the address of the generator's buffer, so that buffer has to stay alive
    // as long as the layer shows it. A null editor only skips the repaint.
    layer.SetSample(&sample);
    if (editor)
        editor->Invalidate();
}

// The common end of every edit. With copy false, the new harmonics stay in EditedHarmonics and
// CopyEditedSettings is not run.
void YHarmonicsGeneratorWindow::ApplyHarmonics(bool copy)
{
    // Generation comes first so that the change mark, the copy, the log and the owner's handlers
    // all follow the new harmonics and not the previous ones.
    generator.GenerateHarmonics(generator.EditedHarmonics);
    generator.MarkChanged(true);
    if (copy)
        generator.CopyEditedSettings();
    logEdit->SetText(generator.StatusText);
    ShowSample(periodLayer, generator.AnalysedCycle, periodEditor);
    owner.Invalidate();
    // Runs last, when the generator and this window's log and period graph are already up to date
    // for whoever listens.
    ExecuteOnChange();
}

void YHarmonicsGeneratorWindow::UpdateControls()
{
    const bool loaded = IsSampleLoaded();
    // The ratio stays visible without a loaded sample if the generator reports one as available,
    // because harmonics analysed earlier can still be mixed in when the file is gone.
    sampleRatioKnob->SetVisible(loaded || generator.SampleAvailable);
    // The casts give the list one element type; three different pointer types would not compile
    // here.
    for (YControl* shown : {static_cast<YControl*>(sampleEditor), static_cast<YControl*>(periodEditor),
                            static_cast<YControl*>(logEdit)})
        shown->SetFlag(Flag::Visible, loaded);
    averagingKnob->SetVisible(loaded);
    detectionSwitcher->SetVisible(loaded);
    // With no path there is nothing to miss, so the text stays hidden. With "/a/b.wav" and no
    // loaded sample it reads "Sample file not found: /a/b.wav".
    const bool missing = !loaded && !generator.SampleFilePath.IsEmpty();
    missingFileText->SetContent(YItemContentRef::MakeText(
        missing ? YString("Sample file not found: ") + generator.SampleFilePath : YString(), YItemContent::CenteredItem));
    missingFileText->SetVisible(missing);
    if (loaded)
        ShowSample(sampleLayer, generator.AnalysisSample, sampleEditor);
    // Tested apart from the sample, since the analysed cycle is a buffer of its own and may be
    // filled or empty independently.
    if (generator.AnalysedCycle.GetLength() > 0 && generator.AnalysedCycle.GetChannelCount() > 0)
        ShowSample(periodLayer, generator.AnalysedCycle, periodEditor);
    // Has to follow the visibility changes above, as the arrangement depends on which controls are
    // shown.
    Layout();
    UpdateLayout();
}

// Only brings the buffer in line with the path. It neither runs an analysis nor updates controls,
// so callers follow it with UpdateControls.
void YHarmonicsGeneratorWindow::ReloadSample()
{
    YSampleBuffer& sample = generator.AnalysisSample;
    const YString& path = generator.SampleFilePath;
    // A path from settings or presets is outside input: only an existing local regular
    // file is ever opened, never a device, a folder or a network name.
    if (!IsLocalAbsolutePath(path) || !YFile::IsFile(path))
    {
        sample.Free();
        return;
    }
    // Loading goes into a local buffer, so a file that fails halfway never leaves partial data in
    // the analysis sample.
    YSampleBuffer loaded;
    try
    {
        loaded.LoadFile(path);
    }
    catch (const YException&)
    {
        // The old sample is dropped as well: it belongs to an earlier path and would otherwise
        // appear under the new one. The path itself is kept for the missing-file text.
        sample.Free();
        return;
    }
    sample.TakeMemory(loaded);
    sample.SetSampleRate(loaded.GetSampleRate());
    sample.SetName(path);
}

void YHarmonicsGeneratorWindow::OnKnobChange(YControlEventArgs& args)
{
    // The lookup also protects against events whose control is not in the list; these change
    // nothing.
    BoundKnob* bound = FindBoundKnob(args.Control);
    if (!bound)
        return;
    *bound->field = bound->value->GetValue();
    // The field has already been written, so the analysis sees the new averaging count. This route
    // returns early and raises no SettingEdited event.
    if (bound->analyser)
    {
        OnAnalyserChanged(args);
        return;
    }
    // Listeners hear of the edit when the field holds its new value but before the harmonics are
    // generated from it.
    RaiseSettingEdited(bound->field);
    ApplyHarmonics(true);
}

void YHarmonicsGeneratorWindow::OnNewSeed(YControlPointArgs& /*args*/)
{
    const uint32_t drawn = YSharedRandom::Draw();
    // A draw of 0xFFFFFFFF is stored as 0; every other number is stored as drawn.
    generator.Seed = drawn == NoSeed ? 0 : drawn;
    ApplyHarmonics(true);
}

// Shared by the averaging knob, the detection switcher and the position mark. The mode is read
// from the switcher's value each time, whichever of them changed.
void YHarmonicsGeneratorWindow::OnAnalyserChanged(YControlEventArgs& /*args*/)
{
    generator.DetectionMode = std::clamp(detectionValue.GetIndex(), 0, DetectionModeCount - 1);
    // Must come before ApplyHarmonics, which generates the harmonics and then shows the analysed
    // cycle and the status text.
    generator.AnalyseSample();
    ApplyHarmonics(true);
}

void YHarmonicsGeneratorWindow::OnPositionMarkMoved(YParameterDisplayItemEventArgs& /*args*/)
{
    // The handler needs an argument object but reads nothing from it; the window stands in as the
    // sender.
    YControlEventArgs args;
    args.Control = this;
    OnAnalyserChanged(args);
}

void YHarmonicsGeneratorWindow::OnLoadFile(YControlPointArgs& /*args*/)
{
    // Read into a buffer of its own first: a refused file leaves the analysed sample.
    YSampleBuffer loaded;
    YString path;
    // A false result returns before anything is touched, so the sample, its path and the harmonics
    // remain as they were.
    if (!LoadAudioFileWithDialog(this, loaded, YString("Analyse audio file"), YString("AudioFileAnalysis"), &path,
                                 YString()))
        return;
    try
    {
        YSampleBuffer& sample = generator.AnalysisSample;
        sample.TakeMemory(loaded);
        sample.SetSampleRate(loaded.GetSampleRate());
        sample.SetName(path);
        // Stored with the sample so that ReloadSample can find the same file after the settings
        // are loaded again.
        generator.SampleFilePath = path;
        ShowSample(sampleLayer, sample, sampleEditor);
        ApplyHarmonics(true);
    }
    catch (const YException& error)
    {
        ShowErrorBox(this, YItemContentRef::MakeText(error.GetMessage()), YString());
    }
    // Outside the try block, so the visible controls match the generator's state after an error as
    // well as after success.
    UpdateControls();
}

// Only the display follows. Calling ApplyHarmonics here would mark the generator changed again,
// and a refresh could then set off the next one.
void YHarmonicsGeneratorWindow::OnGeneratorRefresh(YSignalGeneratorEventArgs& /*args*/) { Actualise(); }

void YHarmonicsGeneratorWindow::Actualise()
{
    // The value objects must be current before the knobs and the switcher are refreshed, because
    // those show what the values hold.
    TakeGeneratorValues();
    for (const BoundKnob& bound : knobs)
        bound.knob->Actualise();
    detectionSwitcher->Actualise();
    YControl::Actualise();
}

bool YHarmonicsGeneratorWindow::SaveAsPreset(YDataNode& preset, int32_t index, YControl* parent, bool quiet,
                                             const YString& proposedName)
{
    // Saving goes through the same StoreHarmonicGenerator that LoadPreset uses, so one routine
    // covers both directions and they cannot drift apart in what they cover.
    return SaveStoredPreset(preset, index, parent, quiet, proposedName,
                            [&](YStoreContext& context) { generator.StoreHarmonicGenerator(context); });
}

bool YHarmonicsGeneratorWindow::LoadPreset(YDataNode& settings, YControl* /*parent*/)
{
    YStoreContext context{0, &settings};
    // The order matters from here: this brings in the sample path that ReloadSample reads, the
    // value objects then take the new settings, and UpdateControls comes after the sample is known
    // to be loaded or missing.
    generator.StoreHarmonicGenerator(context);
    ReloadSample();
    TakeGeneratorValues();
    ApplyHarmonics(true);
    UpdateControls();
    UpdateLayout();
    // A missing sample file does not make the load fail; the other settings apply and the
    // missing-file text appears.
    return true;
}

void YHarmonicsGeneratorWindow::Randomize()
{
    generator.Randomize(1.0);
    generator.GenerateHarmonics(generator.EditedHarmonics);
    // Freed before UpdateControls, which then hides the sample graphs, the log, the averaging knob
    // and the detection switcher.
    generator.AnalysisSample.Free();
    TakeGeneratorValues();
    UpdateControls();
    ApplyHarmonics(true);
    UpdateLayout();
}
