#include "dsp/YEqualizerBand.h"

#include "core/YKeywordSet.h"
#include "data/YStoreContext.h"
#include "data/YStoreValues.h"
#include "params/YGraphParameter.h"

#include <algorithm>
#include <cmath>

namespace
{
const char* const TypeNames[YEqualizerBand::TypeCount] = {"Peak",     "PeakAnalog", "LowShelf",  "HighShelf",
                                                         "LowPass",  "HighPass",   "LowPass6",  "HighPass6",
                                                         "BandPass", "Notch"};
const YKeywordSet<YEqualizerBand::TypeCount> TypeSet(TypeNames);
} // namespace

YEqualizerBand::YEqualizerBand()
{
    std::fill(std::begin(HarmonicEnabled), std::end(HarmonicEnabled), true);
    ResponseLayer.Band = this;
    TakeSnapshot();
}

double YEqualizerBand::WidthToQ(double width)
{
    return YGraphParameter::WidthToQ(width);
}

const char* YEqualizerBand::GetTypeName(int32_t type)
{
    return type >= 0 && type < TypeCount ? TypeNames[type] : "";
}

int32_t YEqualizerBand::FindType(const YString& name)
{
    return TypeSet.IndexOf(name);
}

void YEqualizerBand::TakeSnapshot()
{
    DesignX.store(X, std::memory_order_relaxed);
    DesignY.store(Y, std::memory_order_relaxed);
    DesignWidth.store(Width, std::memory_order_relaxed);
    DesignDynamicGain.store(DynamicGain, std::memory_order_relaxed);
}

void YEqualizerBand::StorePoint(YStoreContext& context)
{
    X = YStoreDouble(context, "X", X, 0.0);
    Y = YStoreDouble(context, "Y", Y, 0.0);
    Enabled = YStoreBool(context, "Enabled", Enabled, true);
}

void YEqualizerBand::Store(YStoreContext& context)
{
    StorePoint(context);
    if (context.IsSaving())
    {
        if (std::abs(19.292893218813454 - 19.95 * std::pow(Width, 0.25)) > 1e-5)
            context.Node->SetAttribute(YHashedString("q"), YVariant(WidthToQ(Width)));
    }
    else
    {
        const YVariant* q = YFindStoredValue(context, "q");
        const double value = q ? q->ToDouble() : NAN;
        if (std::isfinite(value))
            Width = YGraphParameter::QToWidth(value);
        else
            Width = DefaultWidth;
    }
    const int32_t type = YStoreName(context, "type", BandType, 0, 0, TypeSet);
    BandType = type < 1 ? 0 : type;
    // A stored order above the stage switches would cascade unbounded stages.
    Order = std::min(YStoreInt(context, "Order", Order, 0), MaxOrder);
    HarmonicsDepth = YStoreDouble(context, "Harmonics.Depth", HarmonicsDepth, 0.0);
    HarmonicsMaxCount = YStoreInt(context, "Harmonics.MaxCount", HarmonicsMaxCount, HarmonicCount);
    HarmonicsSemitones = YStoreDouble(context, "Harmonics.Semitones", HarmonicsSemitones, 12.0);
    HarmonicsLinear = YStoreBool(context, "Harmonics.Linear", HarmonicsLinear, false);
    L = YStoreBool(context, "L", L, true);
    R = YStoreBool(context, "R", R, true);
    Mute = YStoreBool(context, "Mute", Mute, false);

    YDataNode* node = context.Node;
    const YString name("Harmonics");
    YDataNode* harmonics = context.IsSaving() ? node->GetOrAddSubItem(name) : node->FindSubItem(name);
    if (harmonics)
    {
        YStoreContext nested = context.Nested(harmonics);
        StoreSwitches(nested, HarmonicEnabled, "Item", 0, true);
        if (harmonics->GetAttributeCount() == 0 && harmonics->GetSubItemCount() == 0)
            node->RemoveSubItem(harmonics);
    }
    if (context.IsLoading())
        TakeSnapshot();
}

void YEqualizerBand::StoreSwitches(YStoreContext& context, bool* switches, const char* prefix, int32_t first,
                                   bool defaultValue)
{
    YDataNode* node = context.Node;
    for (int32_t n = 0; n < HarmonicCount; ++n)
    {
        const YString key = YString(prefix) + YString::FromInt(first + n);
        if (context.IsSaving())
        {
            if (switches[n] != defaultValue)
                node->SetAttribute(YHashedString(key), YVariant(switches[n]));
            continue;
        }
        YString text;
        bool decided = true;
        if (YDataNode* item = node->FindSubItem(key))
            text = item->GetRequiredAttribute(YHashedString("value")).ToText();
        else if (node->HasAttribute(YHashedString(key)))
            text = node->GetAttributeText(YHashedString(key), YString());
        else
            decided = false;
        switches[n] = decided ? !(text.GetLength() == 0 || text[0] == u'0') : defaultValue;
    }
}

void StoreBandList(YStoreContext& context, YEqualizerBandList& bands, const char* elementName, bool replace)
{
    const YString name(elementName);
    if (context.IsSaving())
    {
        for (const auto& band : bands)
        {
            YStoreContext nested = context.Nested(context.Node->AddSubItem(name));
            band->Store(nested);
        }
        return;
    }
    if (replace)
        bands.clear();
    YDataNode::NamedIterator items;
    items.Begin(context.Node, name);
    while (items.Next())
    {
        auto band = std::make_unique<YEqualizerBand>();
        YStoreContext nested = context.Nested(items.GetCurrent());
        band->Store(nested);
        bands.push_back(std::move(band));
    }
}
