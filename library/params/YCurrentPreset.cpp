#include "params/YCurrentPreset.h"

#include "core/YHashedString.h"
#include "data/YStoreContext.h"
#include "data/YVariant.h"

namespace
{
constexpr YHashedString IdentifierKey = YHashedString::Constant("CurrentPresetID");
constexpr YHashedString NameKey = YHashedString::Constant("CurrentPresetName");

// The part after the last "~" (the whole text when there is none).
YString LastPart(const YString& identifier)
{
    const int32_t start = identifier.FindLastNoCase(YString::Literal("~"), identifier.GetLength()) + 1;
    return identifier.Mid(start, identifier.GetLength() - start);
}
}

void StoreCurrentPreset(YCurrentPreset& preset, YStoreContext& context)
{
    YDataNode& node = *context.Node;
    if (context.IsSaving())
    {
        if (!preset.Identifier.IsEmpty())
            node.SetAttribute(IdentifierKey, YVariant(preset.Identifier));
        return;
    }
    preset.Identifier = node.HasAttribute(IdentifierKey) ? node.GetAttribute().ToText() : YString();
    preset.Name = node.HasAttribute(NameKey) ? node.GetAttribute().ToText() : LastPart(preset.Identifier);
}
