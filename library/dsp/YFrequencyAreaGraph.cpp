#include "dsp/YFrequencyAreaGraph.h"

#include "core/YScopedLock.h"
#include "data/YStoreContext.h"
#include "data/YStoreValues.h"

void YFrequencyAreaGraph::Store(YStoreContext& context)
{
    YScopedLock hold(Lock);
    const YString item("Item");
    if (context.IsSaving())
        for (const auto& area : Areas)
        {
            YStoreContext nested = context.Nested(context.Node->AddSubItem(item));
            area->Store(nested);
        }
    else
    {
        Areas.clear();
        YDataNode::NamedIterator items;
        items.Begin(context.Node, item);
        while (items.Next())
        {
            auto area = std::make_unique<YFrequencyArea>();
            YStoreContext nested = context.Nested(items.GetCurrent());
            area->Store(nested);
            Areas.push_back(std::move(area));
        }
    }
    RowHeight = YStoreInt(context, "RowHeight", RowHeight, 20);
    FromTop = YStoreBool(context, "FromTop", FromTop, false);
    InvertRows = YStoreBool(context, "InvertRows", InvertRows, false);
    MaximizeRows = YStoreBool(context, "MaximizeRows", MaximizeRows, false);
    Alpha = YStoreDouble(context, "Alpha", Alpha, 0.5);
    BorderAlpha = YStoreDouble(context, "BorderAlpha", BorderAlpha, 1.0);
}
