/*
 * Saves or loads a list of parameters in the order they were added, after settling through one
 * mark on the node which key form they use.
 */
#include "plugin/YParameterOwner.h"

#include "core/YHashedString.h"
#include "core/YVariant.h"
#include "data/YStoreContext.h"
#include "params/YParameter.h"

void YParameterOwner::StoreParameters(YStoreContext& context, bool forced)
{
    static constexpr YHashedString CompactMark = YHashedString::Constant("#");
    // The mark is settled before the loop because each parameter gets this same context; the last
    // branch clears a flag left over from an earlier node.
    if (context.IsSaving())
        context.Node->SetAttribute(CompactMark, YVariant(true));
    else if (context.Node->HasAttribute(CompactMark) && context.Node->GetAttribute().ToBool())
        context.Flags |= YStoreContext::Option;
    else
        context.Flags &= ~YStoreContext::Option;
    for (YParameterBase* parameter : parameters)
        parameter->Store(context, forced);
}
