// The settings of the multiband plug-in base: its own keys, the band layout, every band
// module's settings in its subitem "band" + k, then the plug-in core's keys.

#include "multiband/YAudioPluginMB.h"

#include "core/YEntryGuard.h"
#include "data/YStoreValues.h"
#include "multiband/crossover/YCrossoverTypes.h"

#include <algorithm>

using Types = YCrossoverTypes;

namespace
{
YString BandKey(int32_t k)
{
    YString key("band");
    key += YString::FromInt(k).View();
    return key;
}

// The text of a present attribute, or null.
const YVariant* Attribute(YStoreContext& context, const char* key)
{
    return YFindStoredValue(context, key);
}

int32_t LoadTypeFromOlderKeys(YStoreContext& context)
{
    if (YStoreBool(context, "CrossoverDisabled", false, false))
        return Types::Parallel;
    if (YStoreBool(context, "CrossoverLevel", false, false))
        return Types::Level;
    if (YStoreBool(context, "LinearPhaseCrossover", false, false))
        return YStoreBool(context, "LinearPhaseCrossoverFixedQ", false, false) ? Types::Hybrid : Types::LinearPhase;
    return Types::Analog;
}
}

void YAudioPluginMB::StoreBandCount(YStoreContext& context)
{
    const int32_t stored = YStoreInt(context, "BandCount", bandCount, 1);
    if (context.IsLoading())
        bandCount = stored < 2 ? 1 : std::min(stored, std::max(GetMaxBandCount(), 1));
    for (int32_t j = 0; j + 1 < bandCount && j < int32_t(Positions.size()); ++j)
        Positions[size_t(j)]->StoreValue(context);
    for (int32_t b = 0; b < bandCount && b < int32_t(BandGains.size()); ++b)
    {
        BandGains[size_t(b)]->StoreValue(context);
        BandPans[size_t(b)]->StoreValue(context);
        for (YSwitchParameter* s : {BandMutes[size_t(b)].get(), BandBypasses[size_t(b)].get()})
            s->StoreBool(context, s->GetIdentifier(), s->GetDefault());
    }
    if (context.IsLoading())
        crossoverDirty.store(true, std::memory_order_relaxed);
}

void YAudioPluginMB::Store(YStoreContext& context)
{
    RunGuarded("YAudioPluginMB::Store", [&] {
        StoreCrossoverNames(context);
        DryWetAffectsInputGain = YStoreBool(context, "DryWetAffectsInputGain", DryWetAffectsInputGain, false);
        DryWetAffectsInputPan = YStoreBool(context, "DryWetAffectsInputPan", DryWetAffectsInputPan, true);
        MBDryWetAffectsInputGain = YStoreBool(context, "MBDryWetAffectsInputGain", MBDryWetAffectsInputGain,
                                              (optionsB & DefaultMBDryWetAffectsInputGain) != 0);
        MBDryWetAffectsOutputGain = YStoreBool(context, "MBDryWetAffectsOutputGain", MBDryWetAffectsOutputGain,
                                               (optionsB & DefaultMBDryWetAffectsOutputGain) != 0);
        FilterSideChain = YStoreBool(context, "FilterSideChain", FilterSideChain, true);
        CollapsedBandEditor = YStoreBool(context, "CollapsedBandEditor", CollapsedBandEditor, false);
        CollapsedMultiBandMeters = YStoreBool(context, "CollapsedMultiBandMeters", CollapsedMultiBandMeters, true);
        for (YNumericParameter* p : std::initializer_list<YNumericParameter*>{
                 &CrossoverLevelSlope, &CrossoverLevelValue, &CSSpectralResolution, &CSSlope, &CSSmoothing,
                 &CSTransientResolution, &CSTransientRelease})
            p->StoreValue(context);
        if (context.IsSaving() || context.Node->HasSubItem(YString("CrossoverAnalyzer2")))
        {
            YStoreContext nested = context.Nested(context.Node->GetOrAddSubItem(YString("CrossoverAnalyzer2")));
            analyser.Store(nested);
        }
        if (!(optionsA & FullLayout))
        {
            LinkBands = YStoreBoolAlways(context, "Link", LinkBands);
            StoreBandCount(context);
        }
        StoreMixAndGains(context);
        StoreBandModules(context);
        YEffectModule::Store(context);
    });
}

void YAudioPluginMB::StoreCrossoverNames(YStoreContext& context)
{
    if (context.IsSaving())
    {
        context.Node->SetAttribute(YHashedString("CrossoverMode"),
                                   YVariant(YString(Types::SlopeName(CrossoverSlope.GetValue().GetIndex()))));
        context.Node->SetAttribute(YHashedString("CrossoverType"),
                                   YVariant(YString(Types::TypeName(CrossoverType.GetValue().GetIndex()))));
        return;
    }
    const YVariant* mode = Attribute(context, "CrossoverMode");
    const YString text = mode ? mode->ToText() : YString();
    CrossoverSlope.GetValue().SetIndex(text.GetLength() > 0 ? Types::SlopeFromName(text) : Types::DefaultSlope);
    if (const YVariant* type = Attribute(context, "CrossoverType"))
    {
        YString name = type->ToText();
        if (name == "Disabled")
        {
            name = YString("Parallel");
            context.Node->SetAttribute(YHashedString("CrossoverType"), YVariant(name));
        }
        CrossoverType.GetValue().SetIndex(name.GetLength() > 0 ? Types::TypeFromName(name) : 0);
    }
    else
        CrossoverType.GetValue().SetIndex(LoadTypeFromOlderKeys(context));
}

void YAudioPluginMB::StoreMixAndGains(YStoreContext& context)
{
    if (optionsA & HasDryWet)
    {
        DryWet.StoreValue(context);
        DryWet0 = YStoreBool(context, "DryWet0", DryWet0, false);
        DryWet100 = YStoreBool(context, "DryWet100", DryWet100, false);
    }
    if (optionsA & SeparateDry)
    {
        DryWet2.StoreValue(context);
        DryWet20 = YStoreBool(context, "DryWet20", DryWet20, false);
        DryWet2100 = YStoreBool(context, "DryWet2100", DryWet2100, false);
    }
    if (optionsA & HasInputGain)
        InputGain.StoreValue(context);
    if (optionsA & HasOutputGain)
        OutputGain.StoreValue(context);
    if (optionsA & HasTempGain)
        TempGain.StoreValue(context);
    if (optionsB & StoresMasterEnabled)
        MasterEnabled = YStoreBool(context, "MasterEnabled", MasterEnabled, true);
}

void YAudioPluginMB::StoreBandModules(YStoreContext& context)
{
    const bool loading = context.IsLoading();
    if (!loading || context.Node->HasSubItem(BandKey(0)))
    {
        for (int32_t k = 0; k < GetMaxBandCount(); ++k)
        {
            const YString key = BandKey(k);
            if (loading && !context.Node->HasSubItem(key))
                continue;
            YStoreContext band = context.Nested(context.Node->GetOrAddSubItem(key));
            YAudioPlugin::StoreNested(*bandModules[size_t(k)], band);
        }
    }
    else if (!bandModules.empty())
    {
        // A state of the plain single-band module.
        bandCount = 1;
        bandModules[0]->Store(context);
    }
}
