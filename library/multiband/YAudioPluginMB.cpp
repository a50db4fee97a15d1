// The multiband plug-in base: parameters, band layout, registration and linking, and the
// set-up hooks that combine the band modules' answers with the crossover's.

#include "multiband/YAudioPluginMB.h"

#include "core/YEntryGuard.h"
#include "core/YKeywordSets.h"
#include "multiband/crossover/YCrossoverTypes.h"
#include "params/YParameterSetup.h"
#include "window/YModifierKeys.h"

#include <algorithm>
#include <cmath>

namespace
{
// Crossover frequencies in Hz of the default layouts of 2 to 6 bands.
constexpr double DefaultPositions[5][5] = {{1000}, {200, 2000}, {200, 1000, 5000}, {100, 500, 2000, 8000},
                                           {100, 300, 1000, 3000, 8000}};

// Joins a prefix and a number without a separator: Numbered("Limit", 0) gives "Limit0".
YString Numbered(const char* prefix, int32_t n)
{
    YString text(prefix);
    text += YString::FromInt(n).View();
    return text;
}

// Writes a value to the edited and the processing side of a parameter.
void SetValueNow(YNumericParameter& parameter, double x)
{
    // The processing side gets the value read back from the edited side, not x itself, so both
    // hold the same number even where SetValue adjusts it.
    parameter.GetValue().SetValue(x);
    parameter.GetProcessingRef().Set(parameter.GetValue().GetValue());
}

void SetupGlobal(YNumericParameter& parameter, const char* display, const char* identifier, const char* shortName,
                 const char* help)
{
    SetupNumericParameter(parameter, nullptr, YString::Literal(display), YString::Literal(identifier),
                          YString::Literal(help));
    // A null shortName leaves the parameter without an alternative display name.
    if (shortName)
        parameter.SetAlternativeDisplayName(YString::Literal(shortName));
}
}

YAudioPluginMB::YAudioPluginMB(const YPluginIdentity& request, const char* name, const char* category,
                               int32_t inputs, const Counts& counts)
    : YEffectModule(request, name, category, inputs, counts)
{
    // The band modules read the side chain themselves.
    SetContainerOption(ContainerKeepsSideChains, true);
    SetContainerOption(ContainerAddsSubPluginParameters, true);
    // Room for six bands up front, so that adding them does not move the array.
    bandModules.reserve(MaxBands);
}

YAudioPluginMB::~YAudioPluginMB()
{
    RunGuarded("YAudioPluginMB::~YAudioPluginMB", [&] {
        // The parameters are cleared before the bands are destroyed, because the registered ones
        // can include parameters that live inside the band modules (see RegisterParameters).
        ClearParameters();
        bandModules.clear();
    });
}

void YAudioPluginMB::AddBandModule(YAudioPlugin* module)
{
    // The unique_ptr takes ownership. The order of the calls gives the band index, and the number
    // of modules is the maximum band count, so the modules must be added before CreateParameters
    // sizes the per-band lists from it.
    bandModules.emplace_back(module);
}

void YAudioPluginMB::SetBandCount(int32_t n)
{
    // The inner max keeps the upper bound at 1 when there are no band modules, as std::clamp needs
    // a lower bound that is not above the upper one. With six modules, 9 becomes 6 and 0 becomes
    // 1.
    bandCount = std::clamp(n, 1, std::max(GetMaxBandCount(), 1));
    ReInitializeCrossover(false);
    // Comes after the rebuild, since GetLatency reads both the band count and the crossover
    // latency.
    UpdateLatency();
}

void YAudioPluginMB::CreateParameters()
{
    SetModuleOption(ModuleHosted, false);
    YEffectModule::CreateParameters();

    if (optionsA & HasDryWet)
        SetupGlobal(DryWet, (optionsA & SeparateDry) ? "Wet" : "Dry/Wet", "DryWet", nullptr, "");
    if (optionsA & SeparateDry)
    {
        // A separate dry level starts at silence inside another plug-in and at full level
        // otherwise. Value and default are set alike, so a reset to the default returns to the
        // same state.
        SetValueNow(DryWet2, IsSubPlugin() ? 0.0 : 1.0);
        DryWet2.GetValue().SetDefault(IsSubPlugin() ? 0.0 : 1.0);
        SetupGlobal(DryWet2, "Dry", "DryWet2", nullptr, "");
    }
    if (optionsA & HasInputGain)
        SetupGlobal(InputGain, "Input gain", "InputGain", "Input",
                    "<name>Input gain</name> defines the power modification applied to the incoming signal, before "
                    "it is split into bands.");
    if (optionsA & HasOutputGain)
        SetupGlobal(OutputGain, "Output gain", "OutputGain", "Output",
                    "<name>Output gain</name> defines the power modification applied to the output signal, right "
                    "after it is summed from the bands.");
    if (optionsA & HasTempGain)
        SetupGlobal(TempGain, "Temporary gain", "TempGain", nullptr,
                    "<name>Temp gain</name> defines a temporary power modification applied to the input signal and "
                    "then reversed on the output. You can achieve the same effect by setting <reference>Input "
                    "gain</reference> to a value <value>G</value> and <reference>Output gain</reference> to value "
                    "<value>-G</value>.");

    // Static, because SetItems is given the address of the table: it must outlive this call, and
    // all instances share the one copy.
    static const YListValue::ItemTable typeItems = YKeywordSets::CrossoverType().GetNames();
    static const YListValue::ItemTable slopeItems = YKeywordSets::CrossoverMode().GetNames();
    CrossoverType.GetValue().SetItems(&typeItems, TypeCount);
    SetupListParameter(CrossoverType, nullptr, YString::Literal("Crossover type"), YString::Literal("~"), YString(),
                       YCrossoverTypes::Analog);
    CrossoverSlope.GetValue().SetItems(&slopeItems, SlopeCount);
    SetupListParameter(CrossoverSlope, nullptr, YString::Literal("Crossover analog mode"), YString::Literal("~"),
                       YString(), YCrossoverTypes::DefaultSlope);
    // The type and the slope go to a handler that rebuilds the crossover at once; the continuous
    // settings below are bound to handlers that just raise a flag, as a rebuild for each step of a
    // dragged control would be far too costly.
    for (YListParameter* list : {&CrossoverType, &CrossoverSlope})
        list->ValueChangedAsync.Subscribe(this, &YAudioPluginMB::OnCrossoverChanged);

    SetupGlobal(CrossoverLevelSlope, "Level crossover slope", "CrossoverLevelSlope", "Level slope", "");
    CrossoverLevelSlope.ValueChanged.Subscribe(this, &YAudioPluginMB::OnLevelSlopeChanged);
    SetupGlobal(CrossoverLevelValue, "Level crossover value", "CrossoverLevelValue", "Level", "");
    SetupGlobal(CSSlope, "Crossover tone", "CSSlope", "Tone", "");
    SetupGlobal(CSSmoothing, "Crossover smoothing", "CSSmoothing", "Smoothing", "");
    SetupGlobal(CSTransientRelease, "Crossover transient release", "CSTransientRelease", "Transient release", "");
    SetupGlobal(CSTransientResolution, "Crossover transient resolution", "CSTransientResolution",
                "Transient resolution", "");
    SetupGlobal(CSSpectralResolution, "Crossover spectral resolution", "CSSpectralResolution",
                "Spectral resolution", "");
    for (YNumericParameter* setting :
         std::initializer_list<YNumericParameter*>{&CSSlope, &CSSmoothing, &CSTransientRelease, &CSTransientResolution})
        setting->ValueChanged.Subscribe(this, &YAudioPluginMB::OnCrossoverSettingChanged);
    CSSpectralResolution.ValueChanged.Subscribe(this, &YAudioPluginMB::OnSpectralResolutionChanged);
    // Host changes of the spectral settings apply at once, like the type and the slope.
    for (YNumericParameter* setting : std::initializer_list<YNumericParameter*>{
             &CSSlope, &CSSmoothing, &CSTransientRelease, &CSTransientResolution, &CSSpectralResolution})
        setting->SetFlag(Immediate, true);

    // The per-band lists get one entry for each band module, in use or not, so a later change of
    // the band count needs no new parameters.
    const int32_t m = GetMaxBandCount();
    const bool full = (optionsA & FullLayout) != 0;
    // Emptied first, so that a second call does not append a second set of band parameters.
    BandGains.clear();
    BandPans.clear();
    BandMutes.clear();
    BandBypasses.clear();
    Positions.clear();
    for (int32_t i = 0; i < m; ++i)
    {
        auto gain = std::make_unique<YDecibelParameter>(0.0, -24.0, 24.0);
        // Display names count bands from 1 and identifiers from 0: the first band is "Band gain 1"
        // with the identifier "Gain0". The same holds for the other band parameters and the
        // limits.
        SetupNumericParameter(*gain, nullptr, Numbered("Band gain ", i + 1), Numbered("Gain", i), YString());
        auto pan = std::make_unique<YPanoramaParameter>(0.0, -1.0, 1.0);
        SetupNumericParameter(*pan, nullptr, Numbered("Band panorama ", i + 1), Numbered("Pan", i), YString());
        auto mute = std::make_unique<YSwitchParameter>();
        SetupSwitchParameter(*mute, nullptr, Numbered("Band mute ", i + 1), Numbered("Mute", i), YString(), false, 0,
                             false);
        auto bypass = std::make_unique<YSwitchParameter>();
        SetupSwitchParameter(*bypass, nullptr, Numbered("Band bypass ", i + 1), Numbered("Bypass", i), YString(),
                             false, 0, false);
        // Gain and panorama are public except in the full layout; mute and bypass are public in
        // neither.
        for (YParameter* p : std::initializer_list<YParameter*>{gain.get(), pan.get(), mute.get(), bypass.get()})
            p->SetFlag(Public, !full && p != mute.get() && p != bypass.get());
        BandGains.push_back(std::move(gain));
        BandPans.push_back(std::move(pan));
        BandMutes.push_back(std::move(mute));
        BandBypasses.push_back(std::move(bypass));
    }
    // One limit lies between each two neighbouring bands, so m bands have m - 1 of them; the
    // condition k + 1 < m also covers m = 0.
    for (int32_t k = 0; k + 1 < m; ++k)
    {
        auto position = std::make_unique<YCrossoverFrequencyParameter>(440.0);
        SetupNumericParameter(*position, nullptr, Numbered("Band limit ", k + 1), Numbered("Limit", k), YString());
        position->SetFlag(Public, !full);
        position->ValueChanged.Subscribe(this, &YAudioPluginMB::OnCrossoverSettingChanged);
        Positions.push_back(std::move(position));
    }

    if (!full)
        SetDefaultBands(DefaultBandCount);
    else
    {
        // In the full layout every band is in use from the start, but at least one is counted even
        // without modules.
        bandCount = std::max(m, 1);
        for (int32_t k = 1; k < m; ++k)
        {
            YCrossoverFrequencyParameter& p = *Positions[size_t(k - 1)];
            // Positions are held as log10 of the frequency. The limits divide the three decades
            // from 20 Hz to 20 kHz evenly: with m = 6 and k = 2 the value is 1.301 + 1 = 2.301, or
            // 200 Hz.
            SetValueNow(p, std::clamp(std::log10(20.0) + 3.0 * k / m, p.GetValue().GetMin(), p.GetValue().GetMax()));
        }
    }

    for (int32_t i = 0; i < m; ++i)
        AttachSubPlugin(*this, *bandModules[size_t(i)], true);
    // The second band module stands for all of them here: if it has more input buses than this
    // plug-in, the layout is widened to match. This must come before the side-chain test below,
    // which reads the resulting bus count.
    if (m >= 2)
        SetBusLayout(std::max(GetInputBusCount(), bandModules[1]->GetInputBusCount()), GetOutputBusCount());

    const bool sideChain = GetInputBusCount() == 2;
    analyser.SetSecondSignalAvailable(sideChain);
    analyser.SetFirstSignalAvailable(true);
    analyser.Options = uint8_t((analyser.Options & ~YAnalyzer::FirstDbAxis) | YAnalyzer::SecondDbAxis);
    analyser.Settings.Source = sideChain ? 3 : 2;
    analyser.Settings.Alpha = analyser.Settings.DefaultAlpha = 0.3f;
}

void YAudioPluginMB::SetDefaultBands(int32_t n)
{
    // The upper bound keeps n within the modules that exist; n = 1 skips the table, which begins
    // with the row for two bands.
    n = std::clamp(n, 1, std::max(GetMaxBandCount(), 1));
    if (n >= 2)
        for (int32_t j = 0; j + 1 < n && j < int32_t(Positions.size()); ++j)
        {
            YCrossoverFrequencyParameter& p = *Positions[size_t(j)];
            // Row n - 2 holds the limits of n bands: for n = 3 these are 200 and 2000 Hz, stored
            // as 2.301 and 3.301. Positions and bands beyond n keep their values.
            SetValueNow(p, std::clamp(std::log10(DefaultPositions[n - 2][j]), p.GetValue().GetMin(),
                                      p.GetValue().GetMax()));
        }
    for (int32_t i = 0; i < n && i < int32_t(BandGains.size()); ++i)
    {
        SetValueNow(*BandGains[size_t(i)], 0.0);
        SetValueNow(*BandPans[size_t(i)], 0.0);
        BandMutes[size_t(i)]->SetNormalized(0.0);
        BandBypasses[size_t(i)]->SetNormalized(0.0);
    }
    // Sets the count without rebuilding the crossover, unlike SetBandCount.
    bandCount = n;
}

void YAudioPluginMB::OnCrossoverChanged(YParameterEventArgs&)
{
    // Rebuilds without a reset, whereas Setup_Locked asks for one; the latency is then reported
    // anew because another type or slope can change it.
    ReInitializeCrossover(false);
    UpdateLatency();
}

void YAudioPluginMB::OnLevelSlopeChanged(YParameterEventArgs&)
{
    if (typeInEffect != YCrossoverTypes::Level)
        crossoverDirty.store(true, std::memory_order_relaxed);
}

void YAudioPluginMB::OnCrossoverSettingChanged(YParameterEventArgs&)
{
    // Leaves the work to the processing side: a change that arrives several times before the next
    // block costs one redesign, and the caller's thread does not wait.
    crossoverDirty.store(true, std::memory_order_relaxed);
}

void YAudioPluginMB::OnSpectralResolutionChanged(YParameterEventArgs&)
{
    crossoverDirty.store(true, std::memory_order_relaxed);
}

// --- Registration and linking ---

void YAudioPluginMB::Shutdown()
{
    YAudioPlugin::Shutdown();
    for (auto& band : bandModules)
        band->Shutdown();
}

void YAudioPluginMB::RegisterParameters()
{
    // Hosts address parameters by row (see ParameterChanged), so the order of the calls below
    // should stay as it is: a parameter put in between would shift the ones after it. The options
    // must be set before this runs, as they decide which parameters are added.
    YAudioPluginBase::RegisterParameters();
    const YString none;
    if (optionsA & HasDryWet)
        AddParameter(DryWet, none);
    if (optionsA & SeparateDry)
        AddParameter(DryWet2, none);
    if (optionsA & HasInputGain)
        AddParameter(InputGain, none);
    if (optionsA & HasOutputGain)
        AddParameter(OutputGain, none);
    if (optionsA & HasTempGain)
        AddParameter(TempGain, none);
    for (YParameterBase* p : std::initializer_list<YParameterBase*>{
             &CrossoverType, &CrossoverSlope, &CrossoverLevelSlope, &CrossoverLevelValue, &CSSlope, &CSSmoothing,
             &CSTransientRelease, &CSTransientResolution, &CSSpectralResolution})
        AddParameter(*p, none);
    // The full layout registers no band values, limits or band module parameters.
    if (!(optionsA & FullLayout))
    {
        for (auto& gain : BandGains)
            AddParameter(*gain, none);
        for (auto& position : Positions)
            AddParameter(*position, none);
        for (auto& pan : BandPans)
            AddParameter(*pan, none);
        for (size_t i = 0; i < BandMutes.size(); ++i)
        {
            AddParameter(*BandMutes[i], none);
            AddParameter(*BandBypasses[i], none);
        }
        for (int32_t i = 0; i < GetMaxBandCount(); ++i)
            AddSubPluginParameters(*this, *bandModules[size_t(i)], Numbered("Band ", i + 1), false);
    }
    YAudioPlugin::RegisterParameters();
}

namespace
{
bool StartsWithBand(const YString& text)
{
    // The length is tested first, so shorter texts do not reach the comparison; case is ignored.
    return text.GetLength() >= 5 && text.CompareNoCase(0, YString("Band ").View(), 0, 5) == 0;
}
}

// Reads the band number from the row text. With two bands in use, a row beginning "Band 3" is not
// in use. A text such as "Band gain 3" has no digit after the prefix, gives 0 and therefore counts
// as in use, as does a negative number.
bool YAudioPluginMB::IsParameterInUse(int32_t row) const
{
    const YString text = GetParameterRowText(row);
    if (!StartsWithBand(text))
        return true;
    int32_t i = 5;
    bool negative = false;
    if (i < text.GetLength() && text[i] == u'-')
    {
        negative = true;
        ++i;
    }
    int64_t number = 0;
    // The bound on number ends the loop after seven digits at most, so a long run of digits cannot
    // overflow.
    for (; i < text.GetLength() && text[i] >= u'0' && text[i] <= u'9' && number < 1000000; ++i)
        number = number * 10 + (text[i] - u'0');
    return (negative ? -number : number) <= bandCount;
}

void YAudioPluginMB::ParameterChanged(int32_t hostIndex, double normalized)
{
    YEffectModule::ParameterChanged(hostIndex, normalized);
    int32_t expected = 0;
    // Setting the other bands' parameters below can lead back into this method. A call that finds
    // the guard taken does its base handling and stops there, so a linked edit does not spread
    // again.
    if (!linkGuard.compare_exchange_strong(expected, 1))
        return;
    // Gives the guard back on each of the returns below; a guard left at 1 would switch linking
    // off for good.
    struct Release
    {
        std::atomic<int32_t>& guard;
        ~Release() { guard.store(0); }
    } release{linkGuard};

    bool linked = LinkBands;
    if (!linked)
    {
        // The modifier key is read only when the editor is open, so Alt held in another window
        // during automation does not link bands.
        linked = GetEditorWindow() && IsEditorOpen() && (YModifierKeys::Get() & YModifierKeys::Alt) != 0;
    }
    if (!linked)
        return;
    YString text = GetParameterRowText(hostIndex);
    if (!StartsWithBand(text) || text.GetLength() < 6)
        return;
    // The single character after "Band " is the band number. A letter falls outside the range, for
    // example 'g' in "Band gain 1" gives 55, so the plug-in's own band values are not linked. One
    // digit is enough for the six bands.
    const int32_t digit = text[5] - u'0';
    if (digit < 1 || digit > bandCount || digit > 9)
        return;
    for (int32_t i = 0; i < bandCount; ++i)
    {
        if (i == digit - 1)
            continue;
        YString other = text;
        // Turns "Band 1 - X" into "Band 2 - X" and so on; the row with exactly that text is the
        // same parameter in the other band. A band without such a row is passed over.
        other.Replace(5, 1, YString::FromInt(i + 1).View());
        int32_t row = 0;
        while (row < GetHostRowCount() && !(GetParameterRowText(row) == other))
            ++row;
        if (row >= GetHostRowCount())
            continue;
        if (auto* parameter = dynamic_cast<YParameter*>(GetHostParameter(row)))
        {
            // The normalised value is copied, so the bands match in their position within the
            // range.
            parameter->SetNormalized(normalized);
            parameter->SetChanged(true, false, true);
        }
    }
}

void YAudioPluginMB::CollectPlugins(YPointerArray<YAudioPlugin>& list)
{
    // This plug-in comes first, then every band module, in use or not. The list receives plain
    // pointers; ownership stays with bandModules.
    list.Add(this);
    for (auto& band : bandModules)
        list.Add(band.get());
}

// --- Set-up hooks ---

void YAudioPluginMB::Setup_Locked()
{
    RunGuarded("YAudioPluginMB::Setup_Locked", [&] {
        YEffectModule::Setup_Locked();
        sideChainNeeded = false;
        // All bands take the set-up, including those not in use, so they are ready when the band
        // count is raised.
        for (auto& band : bandModules)
            InheritSetup(*band, true);
        // The base measured the bands before they took this set-up's block size.
        UpdateMaxBlockSize();
        // Must come before the switch below, which clears the state of the objects belonging to
        // the type now in effect.
        ReInitializeCrossover(true);
        PrepareDelaySets();
        analyser.SetSettingsLock(GetProcessingLock());
        analyser.Setup(GetSampleRate(), true);
        switch (typeInEffect)
        {
        case YCrossoverTypes::Analog:
        case YCrossoverTypes::AnalogLP:
        case YCrossoverTypes::LinearPhase:
        case YCrossoverTypes::Hybrid:
            channels.Reset();
            break;
        case YCrossoverTypes::Panorama:
            panoramaSplitter.Reset();
            break;
        case YCrossoverTypes::Spectrum:
        case YCrossoverTypes::TonalTransient:
            // These types keep their state in several splitter objects, and each has to be
            // cleared.
            for (auto& splitter : design.Spectral)
                splitter->ResetAll();
            break;
        default:
            break;
        }
    });
}

void YAudioPluginMB::UpdateMaxBlockSize()
{
    RunGuarded("YAudioPluginMB::UpdateMaxBlockSize", [&] {
        YEffectModule::UpdateMaxBlockSize();
        int32_t size = internalMaxBlockSize;
        const int32_t n = std::min(bandCount, GetMaxBandCount());
        // Takes the smallest limit among the bands in use: 512 here with bands of 256 and 1024
        // gives 256. The result is at least 1, so that cutting a block into slices always makes
        // progress.
        for (int32_t k = 0; k < n; ++k)
            size = std::min(size, bandModules[size_t(k)]->GetHostMaxBlockSize());
        internalMaxBlockSize = std::max(size, 1);
    });
}

int32_t YAudioPluginMB::BandLatency(int32_t band)
{
    // A bypassed band counts as 0, and so does any band before CreateParameters has made the
    // bypass switches.
    return BandBypasses.empty() || BandBypasses[size_t(band)]->IsOn() ? 0 : bandModules[size_t(band)]->GetTotalLatency();
}

int32_t YAudioPluginMB::GetLatency()
{
    // Counted as the compensation counts it, so that the host aligns what it hears.
    int32_t total = 0;
    const int32_t n = std::min(bandCount, GetMaxBandCount());
    for (int32_t k = 0; k < n; ++k)
    {
        const int32_t latency = BandLatency(k);
        // Serial bands run one after another, so their latencies add up; otherwise they run side
        // by side and the slowest counts. Latencies of 64 and 128 samples give 192 in series and
        // 128 in parallel, plus that of the crossover.
        total = typeInEffect == YCrossoverTypes::Serial ? total + latency : std::max(total, latency);
    }
    return total + crossoverLatency;
}

int32_t YAudioPluginMB::GetSleepTail()
{
    int32_t total = 0;
    const int32_t n = std::min(bandCount, GetMaxBandCount());
    for (int32_t k = 0; k < n; ++k)
    {
        const int32_t tail = bandModules[size_t(k)]->GetSleepTail();
        // Combined like the latencies, but a bypassed band still counts with its tail.
        total = typeInEffect == YCrossoverTypes::Serial ? total + tail : std::max(total, tail);
    }
    return total + crossoverLatency;
}

int32_t YAudioPluginMB::GetTailLength(int32_t sampleRate)
{
    int32_t total = 0;
    const int32_t n = std::min(bandCount, GetMaxBandCount());
    for (int32_t k = 0; k < n; ++k)
    {
        const int32_t tail = bandModules[size_t(k)]->GetTailLength(sampleRate);
        // A negative tail is no length to add or compare, so one such band makes the whole result
        // -1.
        if (tail < 0)
            return -1;
        total = typeInEffect == YCrossoverTypes::Serial ? total + tail : std::max(total, tail);
    }
    // With a single band there is no split, so the crossover adds no tail of its own.
    if (n >= 2)
        switch (typeInEffect)
        {
        case YCrossoverTypes::AnalogLP:
        case YCrossoverTypes::LinearPhase:
        case YCrossoverTypes::Hybrid:
        case YCrossoverTypes::Spectrum:
        case YCrossoverTypes::TonalTransient:
            // These types have a crossover latency to derive the tail from; the analog type below
            // gets a fixed allowance instead.
            total += 2 * crossoverLatency;
            break;
        case YCrossoverTypes::Analog:
            total += 4096;
            break;
        default:
            break;
        }
    return total;
}

void YAudioPluginMB::UpdateSleepState()
{
    // The base decides first whether this plug-in may sleep; the bands can only withdraw that, not
    // grant it.
    YEffectModule::UpdateSleepState();
    if (!(GetRunOptions() & RunSleepInEffect))
        return;
    // The plug-in sleeps only when every band in use may.
    const int32_t n = std::min(bandCount, GetMaxBandCount());
    for (int32_t k = 0; k < n; ++k)
    {
        YAudioPlugin& band = *bandModules[size_t(k)];
        band.UpdateSleepState();
        if (!(band.GetRunOptions() & RunSleepInEffect))
        {
            SetRunOption(RunSleepInEffect, false);
            return;
        }
    }
}

bool YAudioPluginMB::IsIdle()
{
    const int32_t n = std::min(bandCount, GetMaxBandCount());
    // Bands above the band count are not asked, so they cannot keep the plug-in awake. With no
    // band modules the answer is true.
    for (int32_t k = 0; k < n; ++k)
        if (!bandModules[size_t(k)]->IsReadyToSleep())
            return false;
    return true;
}

void YAudioPluginMB::PrepareBlock(int32_t n)
{
    YEffectModule::PrepareBlock(n);
    // Repeated for each block, since a band's latency or bypass may have changed since the last
    // one.
    InitMultiBandLatencyCompensation();
    bool needed = false;
    if (InputBuses() >= 2)
    {
        // Two things call for the side chain: active modulators together with a forced side chain,
        // or a band in use whose second bus has at least two channels. The loop ends at the first
        // such band; with one input bus the answer stays false.
        needed = AreModulatorsActive() && IsSideChainForced();
        const int32_t bands = std::min(bandCount, GetMaxBandCount());
        for (int32_t k = 0; k < bands && !needed; ++k)
            needed = bandModules[size_t(k)]->GetInputBusCount() >= 2 &&
                     bandModules[size_t(k)]->GetSecondInputCount() >= 2;
    }
    sideChainNeeded = needed;
}

float YAudioPluginMB::GetInputGainFactor() const
{
    // Decibels to a linear factor: 6 dB gives 10^0.3, about 1.995, and -24 dB about 0.063. Without
    // the option the stored value is ignored and the factor is 1.
    return (optionsA & HasInputGain) ? float(std::pow(10.0, InputGain.GetValue().GetValue() / 20.0)) : 1.0f;
}

float YAudioPluginMB::GetOutputGainFactor() const
{
    // OutputLevelFactor applies with or without the output gain option; the parameter only
    // multiplies it.
    float factor = OutputLevelFactor;
    if (optionsA & HasOutputGain)
        factor *= float(std::pow(10.0, OutputGain.GetValue().GetValue() / 20.0));
    return factor;
}
