/*
 * Holds the enable flags and gains of the surround channels in two lists of equal length and moves
 * them, with the ambisonics settings, to and from a data node. Store serves both directions: the
 * context decides whether values are written or read, and LoadFromPreset runs it on a context of
 * its own. Loading fills the lists at their present size and never resizes them, so Resize has to
 * run first.
 */
#include "plugin/YSurroundSettings.h"

#include "data/YStoreContext.h"

#include <algorithm>
#include <cmath>

namespace
{
const YHashedString EnableKey = YHashedString::Constant("SurroundChannelsEnable");
const YHashedString OrderKey = YHashedString::Constant("AmbisonicsOrder");
const YHashedString CustomKey = YHashedString::Constant("AmbisonicsCustomChannels");
const YHashedString ValueKey = YHashedString::Constant("value");
} // namespace

void YSurroundSettings::Resize(int32_t channelCount)
{
    // The clamp comes before the cast: a negative count gives empty lists instead of a huge size.
    // Channels that exist already keep their flag and gain.
    const size_t count = size_t(std::clamp(channelCount, 0, MaxChannels));
    enabled.resize(count, 1);
    volumes.resize(count, 1.0);
}

void YSurroundSettings::SetAmbisonicsOrder(int32_t index)
{
    ambisonicsOrder = std::clamp(index, 0, CustomOrderIndex);
}

void YSurroundSettings::SetCustomChannels(int32_t count)
{
    customChannels = std::clamp(count, 1, MaxChannels);
}

int32_t YSurroundSettings::GetAmbisonicsChannelCount() const
{
    if (ambisonicsOrder == CustomOrderIndex)
        return customChannels;
    // Index 0 is order 1 with 4 channels; index 6 is order 7 with 64, exactly MaxChannels.
    return (ambisonicsOrder + 2) * (ambisonicsOrder + 2);
}

void YSurroundSettings::Store(YStoreContext& context)
{
    YDataNode& node = *context.Node;
    if (context.IsSaving())
    {
        // The flags are written only when some channel is off, as one character per channel: on,
        // off, on becomes "101". A missing attribute therefore means that all are on.
        if (std::find(enabled.begin(), enabled.end(), 0) != enabled.end())
        {
            YString text;
            for (uint8_t flag : enabled)
                text += flag ? u'1' : u'0';
            node.SetAttribute(EnableKey, YVariant(text));
        }
        if (ambisonicsOrder != 0)
            node.SetAttribute(OrderKey, YVariant(ambisonicsOrder));
        if (customChannels != DefaultCustomChannels)
            node.SetAttribute(CustomKey, YVariant(customChannels));
    }
    else
    {
        if (node.HasAttribute(EnableKey))
        {
            const YString text = node.GetAttribute().ToText();
            // Characters beyond the channel list are ignored; channels beyond a shorter text keep
            // the flag they had.
            const int32_t covered = std::min(GetChannelCount(), text.GetLength());
            for (int32_t i = 0; i < covered; ++i)
                enabled[size_t(i)] = text[i] != u'0';
        }
        else
            std::fill(enabled.begin(), enabled.end(), 1);
        // GetAttribute takes no key and goes with the HasAttribute call just before it, so nothing
        // may come between the two.
        SetAmbisonicsOrder(node.HasAttribute(OrderKey) ? node.GetAttribute().ToInt() : 0);
        SetCustomChannels(node.HasAttribute(CustomKey) ? node.GetAttribute().ToInt() : DefaultCustomChannels);
    }
    context.StoreNested(YString::Literal("SurroundVolume"), [&](YStoreContext& nested) {
        StoreDoubleList(nested, volumes, YString::Literal("Channel"), 0, 1.0);
        if (nested.IsLoading())
            for (double& volume : volumes)
                if (!std::isfinite(volume))
                    volume = 1.0;
    });
}

void YSurroundSettings::LoadFromPreset(YDataNode& node)
{
    YStoreContext context{0, &node};
    Store(context);
}

void YSurroundSettings::StoreDoubleList(YStoreContext& context, std::vector<double>& list, const YString& prefix,
                                        int32_t first, double defaultValue)
{
    YDataNode& node = *context.Node;
    for (size_t i = 0; i < list.size(); ++i)
    {
        YString name = prefix;
        name += YString::FromInt(first + int32_t(i));
        const YHashedString key(name);
        if (context.IsSaving())
        {
            // A value left out here loads as the default, so saving loses less than 1e-10. A gain
            // of 0.5 against the default 1.0 is written.
            if (std::fabs(list[i] - defaultValue) >= 1e-10)
                node.SetAttribute(key, YVariant(list[i]));
        }
        else if (YDataNode* element = node.FindSubItem(name))
            list[i] = element->GetRequiredAttribute(ValueKey).ToDouble();
        else
            list[i] = node.HasAttribute(key) ? node.GetAttribute().ToDouble() : defaultValue;
    }
}
