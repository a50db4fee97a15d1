/*
 * Conditions a detector signal block by block: Setup designs the fixed stages, the equaliser and
 * the limit filters for a rate, and Process runs those switched on in sequence, each later one
 * working in place on the output array. Coefficients belong to the filter while running state sits
 * in a ChannelState, so one filter can serve several channels. Store moves the settings to and
 * from a data node but designs nothing itself. After a load, SetSampleRate or Setup has to refresh
 * the limit filters, and the equaliser is marked for a later update.
 */
#include "dsp/YSideChainFilter.h"

#include "core/YKeywordSet.h"
#include "data/YStoreContext.h"
#include "data/YStoreValues.h"
#include "dsp/YScratchArray.h"
#include "platform/YVector.h"
#include "simd/YFloatKernels.h"
#include "simd/biquad/YBiquadKernels.h"

#include <algorithm>
#include <cmath>

namespace
{
struct PreFilterRow
{
    int32_t type;
    // Base-10 logarithm of the frequency in Hz; Setup raises 10 to it, so 1.973123 gives about 94
    // Hz.
    double logFrequency;
    double gain;
    double q;
};

const PreFilterRow PsychoAcousticRows[YSideChainFilter::PsychoAcousticSections] = {
    {YBiquad::HighPass, 1.973123, 0.0, 0.273167},
    {YBiquad::LowShelf, 1.347759, -17.494531, 0.457839},
    {YBiquad::Peak, 3.137128, -3.0, 2.248291},
    {YBiquad::HighShelf, 3.805944, 13.152, 0.41}};

// The two all-pass chains (A: odd sections, B: even sections), designed at 44100 Hz.
const double AllPassDesign[YSideChainFilter::AllPassSections][2] = {
    {11629.519168, 0.089854}, {14284.124297, 0.186869}, {13678.52373, 0.282245}, {16529.744963, 0.106929},
    {10391.091572, 0.365443}, {15265.468762, 0.432385}, {72.411621, 0.289566},   {222.787805, 0.342432}};

// The position in this list is the slope number and the text is what gets stored, so reordering or
// renaming entries changes how stored settings are read. Slope 3, for example, is "HP 24". The
// same holds for the low-pass names.
const char* const HighPassNames[12] = {"Off",   "HP 6",  "HP 12", "HP 24",  "HP 36",  "HP 48",
                                       "HP 60", "HP 72", "HP 84", "HP 96", "HP 108", "HP 120"};
const char* const LowPassNames[12] = {"Off",   "LP 6",  "LP 12", "LP 24",  "LP 36",  "LP 48",
                                      "LP 60", "LP 72", "LP 84", "LP 96", "LP 108", "LP 120"};
const YKeywordSet<12> HighPassSlopes(HighPassNames);
const YKeywordSet<12> LowPassSlopes(LowPassNames);

void MakeIdentity(YBiquad& section)
{
    // With B0 at 1 and the other coefficients at 0 the output equals the input. The section still
    // runs, so the cascade keeps its fixed length and each state stays with its section.
    section.B0 = 1.0;
    section.B1 = section.B2 = section.F1 = section.F2 = 0.0;
    section.Dirty = true;
}

// A cut filter's frequency (unless its display is unbound) and slope name: a missing name
// keeps the slope, an unknown or empty one is slope 2.
void StoreCut(YStoreContext& context, YCutFilterSetting& cut, const char* frequencyKey, const char* typeKey,
              double defaultFrequency, const YKeywordSet<12>& names)
{
    cut.Frequency = YStoreDouble(context, frequencyKey, cut.Frequency.load(), defaultFrequency);
    // Clamped before it serves as an index into the name table.
    const int32_t slope = std::clamp(cut.Slope.load(), 0, YCutFilterSetting::MaxSlope);
    if (context.IsSaving())
    {
        context.Node->SetAttribute(YHashedString(typeKey), YVariant(YString(names.GetName(slope))));
        return;
    }
    if (const YVariant* stored = YFindStoredValue(context, typeKey))
    {
        // The index of the matching name is the slope itself: "LP 24" gives 3, while an
        // unrecognised text gives 2, the 12 slope.
        const int32_t found = names.IndexOf(stored->ToText());
        cut.Slope = found < 0 ? 2 : found;
    }
}
} // namespace

// The unique_ptr rules out a default copy, so each member is copied by hand and a new member must
// be added here too. The copy constructor also relies on this. If the source has no equaliser
// state, the target's own is released.
YSideChainFilter::ChannelState& YSideChainFilter::ChannelState::operator=(const ChannelState& other)
{
    if (&other == this)
        return *this;
    LowPass = other.LowPass;
    HighPass = other.HighPass;
    Equalizer = other.Equalizer ? std::make_unique<YEqualizerChannelState>(*other.Equalizer) : nullptr;
    std::copy(std::begin(other.PsychoAcoustic), std::end(other.PsychoAcoustic), std::begin(PsychoAcoustic));
    std::copy(std::begin(other.ITU), std::end(other.ITU), std::begin(ITU));
    std::copy(std::begin(other.AllPass), std::end(other.AllPass), std::begin(AllPass));
    return *this;
}

// Calls FreePair on every biquad held directly by this class; a further YBiquad member would need
// its own call.
YSideChainFilter::~YSideChainFilter()
{
    for (YBiquad& section : allPass)
        section.FreePair();
    for (YBiquad& section : itu)
        section.FreePair();
    for (YBiquad& section : psychoAcoustic)
        section.FreePair();
    highPass.FreePair();
    lowPass.FreePair();
}

// Only settings and the equaliser layout are made here. No filter is designed, so Setup with a
// real rate has to follow before the switched-on stages can filter.
void YSideChainFilter::Init(void* owner)
{
    YSideChainFilterSettings::Reset();
    Owner = owner;
    equalizer.BandCount = 6;
    equalizer.BindCutFilters();
    equalizer.BandParameters.CreateBandParameters(equalizer, YString());
    equalizer.AllocateBands(false);
    SampleRate = 0.0;
}

void YSideChainFilter::Store(YStoreContext& context, bool storeLimits)
{
    Enabled = YStoreBool(context, "EnabledSideChain", Enabled, false);
    // Without storeLimits the limit fields and the gain keep their present values and are neither
    // read nor written.
    if (storeLimits)
    {
        MinF = YStoreDouble(context, "SideChainMinF", MinF, 20.0);
        MaxF = YStoreDouble(context, "SideChainMaxF", MaxF, 20000.0);
        Resonance = YStoreDouble(context, "SideChainResonance", Resonance, 0.7071067811865476);
        MaxQ = YStoreDouble(context, "SideChainMaxQ", MaxQ, 0.5);
        Gain = YStoreDouble(context, "SideChainGain", Gain, 1.0);
    }
    PsychoAcoustic = YStoreBool(context, "DynamicsPsychoAcousticPrefiltering", PsychoAcoustic, false);
    ITU1770 = YStoreBool(context, "DynamicsPsychoAcousticPrefilteringITU1770", ITU1770, false);
    ThreePhase = YStoreBool(context, "ThreePhaseFiltering", ThreePhase, false);
    EqEnabled = YStoreBool(context, "SideChainEqEnabled", EqEnabled, false);
    // Tests the switch just stored or loaded. When it is off, the equaliser's node is not touched
    // and its bands stay as they were.
    if (EqEnabled)
    {
        YStoreContext nested = context.Nested(context.Node->GetOrAddSubItem(YString("SideChainEq")));
        StoreEqualizer(nested);
    }
}

void YSideChainFilter::StoreEqualizer(YStoreContext& context)
{
    YBandEqualizer& eq = equalizer;
    YEqualizerBandList& bands = eq.GetBands();
    if (context.IsLoading())
    {
        // Loading starts with every band off, so bands without a stored point are not left on from
        // the previous settings.
        eq.AllocateBands(true);
        for (auto& band : bands)
            band->Enabled = false;
    }
    YDataNode* graph = context.Node->GetOrAddSubItem(YString("Graph"));
    const YString point("point");
    if (context.IsSaving())
    {
        // Old points go first; otherwise saving again into the same node would append a second
        // set.
        graph->RemoveSubItems();
        for (auto& band : bands)
        {
            YStoreContext nested = context.Nested(graph->AddSubItem(point));
            band->Store(nested);
        }
    }
    else
    {
        YDataNode::NamedIterator points;
        points.Begin(graph, point);
        // Stops at the shorter of the two lists: surplus stored points are ignored, and surplus
        // bands keep the disabled state given above.
        for (size_t i = 0; i < bands.size() && points.Next(); ++i)
        {
            YStoreContext nested = context.Nested(points.GetCurrent());
            bands[i]->Store(nested);
        }
        eq.BandGraph.ClampBands();
    }
    YStoreContext areas = context.Nested(context.Node->GetOrAddSubItem(YString("Areas")));
    eq.AreasLayer.Store(areas);
    eq.AllocateBands(false);
    eq.autoListenEnabled = YStoreBool(context, "AutoListenEnabled", eq.autoListenEnabled.load(), false);
    // Cut frequencies are held as base-10 logarithms: the defaults 1.30103 and 4.30103 mean 20 Hz
    // and 20000 Hz.
    if (eq.LowCut && eq.ParameterDisplays[0].IsBound(eq.LowCut.get()))
        StoreCut(context, *eq.LowCut, "HighPassF", "HighPassType", 1.3010299956639813, HighPassSlopes);
    if (eq.HighCut && eq.ParameterDisplays[1].IsBound(eq.HighCut.get()))
        StoreCut(context, *eq.HighCut, "LowPassF", "LowPassType", 4.301029995663981, LowPassSlopes);
    if (context.IsLoading())
        for (auto& band : bands)
            band->TakeSnapshot();
    // Makes the next Process with the equaliser on redesign its sections, unless UpdateEqualizer
    // gets there first.
    eq.sectionsDirty = true;
}

void YSideChainFilter::Setup(double rate)
{
    // The rate is recorded even when it is below 1, but then all designs stay as they are.
    SampleRate = rate;
    if (rate < 1.0)
        return;
    for (int32_t i = 0; i < PsychoAcousticSections; ++i)
    {
        const PreFilterRow& row = PsychoAcousticRows[i];
        const double f = std::pow(10.0, row.logFrequency);
        // A section above half the rate cannot be designed and becomes a pass-through. At 8000 Hz
        // the limit is 4000 Hz, so the high shelf near 6397 Hz drops out and the other three
        // remain.
        if (f > rate / 2)
            MakeIdentity(psychoAcoustic[i]);
        else
            psychoAcoustic[i].Design(row.type, row.gain, f, rate, row.q);
    }
    itu[0].Design(YBiquad::HighShelf, 4.0, 1501.5, rate, 0.7072);
    itu[1].Design(YBiquad::HighPass, 0.0, 38.05, rate, 0.5);
    // Scaling the three feed-forward coefficients scales the section's output, here by about 0.043
    // dB, without moving its poles. It must come after Design, which sets these coefficients.
    itu[1].B0 *= 1.0049859725991726;
    itu[1].B1 *= 1.0049859725991726;
    itu[1].B2 *= 1.0049859725991726;
    // The design rate is fixed, so the coefficients are the same at any running rate and the
    // corner frequencies scale with it: at 88200 Hz each lies at twice its table value.
    for (int32_t i = 0; i < AllPassSections; ++i)
        allPass[i].Design(YBiquad::AllPass, 0.0, AllPassDesign[i][0], 44100.0, AllPassDesign[i][1]);
    equalizer.Setup(1, rate);
    DesignLimits();
}

void YSideChainFilter::SetSampleRate(double rate)
{
    SampleRate = rate;
    if (rate >= 1.0)
        DesignLimits();
}

void YSideChainFilter::DesignLimits()
{
    const double rate = SampleRate;
    // A corner within 1 Hz of its default counts as no limit, and one above 0.499 of the rate is
    // skipped: at 32000 Hz the highest usable corner is 15968 Hz. Process reads only these flags,
    // so a changed Enabled, MinF or MaxF has no effect until this runs again.
    lowPassActive = Enabled && std::abs(MaxF - 20000.0) >= 1.0 && MaxF <= 0.499 * rate;
    highPassActive = Enabled && std::abs(20.0 - MinF) >= 1.0 && MinF <= 0.499 * rate;
    if (lowPassActive)
        lowPass.Design(YBiquad::LowPass, 0.0, MaxF, rate, Resonance);
    if (highPassActive)
        highPass.Design(YBiquad::HighPass, 0.0, MinF, rate, MaxQ);
}

void YSideChainFilter::UpdateEqualizer()
{
    // Update asks again for a block's update when it cannot design now.
    equalizer.sectionsDirty = false;
    equalizer.Update();
}

void YSideChainFilter::PrepareChannel(ChannelState& state) const
{
    // Allocates only the first time; an existing state is kept and prepared again for the
    // equaliser's present layout.
    if (!state.Equalizer)
        state.Equalizer = std::make_unique<YEqualizerChannelState>();
    equalizer.PrepareChannel(*state.Equalizer);
}

void YSideChainFilter::ResetChannel(ChannelState& state) const
{
    state.LowPass = state.HighPass = YBiquadState();
    // A channel without equaliser state stays without one, so a reset never allocates.
    if (state.Equalizer)
        equalizer.Reset(*state.Equalizer);
    std::fill(std::begin(state.PsychoAcoustic), std::end(state.PsychoAcoustic), YBiquadState());
    std::fill(std::begin(state.ITU), std::end(state.ITU), YBiquadState());
    std::fill(std::begin(state.AllPass), std::end(state.AllPass), YBiquadState());
}

void YSideChainFilter::Process(ChannelState& state, const float* input, float* output, int32_t n,
                               bool allowThreePhase)
{
    if (n <= 0)
        return;
    // Points at the newest signal: the input until a stage has run, the output afterwards. Skipped
    // stages therefore need no copy.
    const float* current = input;
    if (PsychoAcoustic)
    {
        ProcessBiquadCascade(psychoAcoustic, state.PsychoAcoustic, PsychoAcousticSections, current, output, n, false);
        current = output;
    }
    if (ITU1770)
    {
        ProcessBiquadCascade(itu, state.ITU, ITUSections, current, output, n, false);
        current = output;
    }
    if (lowPassActive)
    {
        ProcessBiquadFloat(lowPass, state.LowPass, current, output, n);
        current = output;
    }
    if (highPassActive)
    {
        ProcessBiquadFloat(highPass, state.HighPass, current, output, n);
        current = output;
    }
    if (EqEnabled)
    {
        if (!state.Equalizer)
            PrepareChannel(state); // owners prepare their channels; this is the late fallback
        // Reading and clearing in one atomic step means a request raised meanwhile is either
        // served now or left for the next block.
        if (equalizer.sectionsDirty.exchange(false))
            equalizer.Update();
        equalizer.ProcessBlock(0, *state.Equalizer, current, output, n);
        current = output;
    }
    if (allowThreePhase && ThreePhase)
    {
        // Both chains read the same source, which may be the output array itself, so their results
        // need separate buffers.
        YScratchArray<float> bufferA(n), bufferB(n), bufferC(n);
        float* a = bufferA.GetData();
        float* b = bufferB.GetData();
        float* c = bufferC.GetData();
        for (int32_t chain = 0; chain < 2; ++chain)
        {
            float* target = chain == 0 ? a : b;
            const float* source = current;
            // The first section reads the shared signal and the rest work in place: sections 1, 3,
            // 5, 7 fill a and 0, 2, 4, 6 fill b.
            for (int32_t i = chain == 0 ? 1 : 0; i < AllPassSections; i += 2)
            {
                ProcessBiquadFloat(allPass[i], state.AllPass[i], source, target, n);
                source = target;
            }
        }
        const float k = 0.70710677f;
        YVector::MultiplyByConstant(b, k, c, n); // k B
        AddScaled(c, a, n, k);                   // k B + k A
        // First write to the output in this stage, allowed only because both chains have finished
        // reading from current. The output then gathers |k(a+b)| + |k(b-a)| + |b| + |a|, scaled by
        // 0.35355. For a = 1, b = 0 that is (0.7071 + 0.7071 + 0 + 1) * 0.35355, about 0.854, and
        // a = b = 0.7071 gives the same, so the level hardly follows the phase.
        YVector::Abs(c, output, n);
        YVector::MultiplyByConstant(b, k, c, n);
        AddScaled(c, a, n, -k); // k B - k A
        YVector::Abs(c, c, n);
        YVector::Add(c, output, n);
        YVector::Abs(b, c, n);
        YVector::Add(c, output, n);
        YVector::Abs(a, c, n);
        YVector::Add(c, output, n);
        YVector::MultiplyByConstant(0.35355338f, output, n);
        current = output;
    }
    // Uses the same threshold as IsActive, which keeps its promise of a plain copy true. With unit
    // gain a copy is needed only if no stage has written the output and the call is not in place.
    if (std::abs(Gain - 1.0) >= 1e-10)
        YVector::MultiplyByConstant(current, float(Gain), output, n);
    else if (current != output)
        YVector::Copy(current, output, n);
}
