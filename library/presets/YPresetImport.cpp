#include "presets/YPresetImport.h"

#include "core/YFormat.h"
#include "data/YDataNode.h"
#include "presets/YPresetDatabase.h"
#include "presets/YPresetMerge.h"

namespace
{
constexpr YHashedString InfoKey = YHashedString::Constant("info");
}

void PrependPresetInfo(YDataNode& tree, const YString& text)
{
    if (text.IsEmpty())
        return;
    YDataNode::TreeIterator walk;
    walk.Begin(&tree);
    while (walk.Next())
    {
        YDataNode& preset = *walk.GetCurrent();
        if (!IsPresetElement(preset))
            continue;
        YString info = text + preset.GetAttributeText(InfoKey, YString()).View();
        info.TrimLeft();
        info.TrimRight();
        preset.SetAttribute(InfoKey, YVariant(info));
    }
}

YString ImportPresetTree(YDataNode& folder, YDataNode& imported, YPresetImportChoice choice, const YString& infoText)
{
    if (choice != YPresetImportChoice::Add && choice != YPresetImportChoice::Replace)
        return YString();
    PrependPresetInfo(imported, infoText);
    if (choice == YPresetImportChoice::Add)
    {
        const int32_t added = MergePresetTree(folder, imported, -1, YPresetMergeMode::Add, false, false);
        return YFormat("{0} new presets have been added.").ArgInt(added).GetText();
    }
    folder.ReleaseSubItems();
    folder.CopySubItems(imported);
    return YFormat("The contents have been replaced with {0} new presets.")
        .ArgInt(folder.CountSubItemsRecursive(YString::Literal("preset")))
        .GetText();
}
