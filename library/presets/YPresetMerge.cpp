/*
 * Folds one preset tree into another, level by level. MergePresetTree first hands a level's
 * presets to MergePresets, which looks each one up by key and skips, replaces or appends it; then
 * it recurses into folders whose name the destination already has and copies the others whole. The
 * source is walked while the destination grows, so the two must be separate trees. The counts of
 * the levels add up to the presets taken over, and nothing is saved here.
 */
#include "presets/YPresetMerge.h"

#include "core/YException.h"
#include "core/YStringCompare.h"
#include "core/YStringMap.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "presets/YPresetDatabase.h"

namespace
{
constexpr YHashedString NameKey = YHashedString::Constant("name");
constexpr YHashedString FolderNameKey = YHashedString::Constant("Name");
constexpr YHashedString CompressedKey = YHashedString::Constant("compressed");
constexpr YHashedString ExchangeIndexKey = YHashedString::Constant("ExchangeIndex");

struct Category
{
    const char* Keyword;
    const char* Name;
};

// Tried in this order: the first keyword found in a folder name gives its category.
constexpr Category Categories[] = {
    {"drum", "Drums"},   {"arp", "Arp"},         {"bass", "Bass"},     {"fx", "FX"},       {"effect", "FX"},
    {"pad", "Pad"},      {"lead", "Lead"},       {"key", "Keyboards"}, {"organ", "Organ"}, {"bell", "Bells"},
    {"perc", "Percussive"}, {"pluck", "Pluck"}, {"syn", "Synth"},     {"brass", "Brass"}, {"gato", "Gator"},
    {"seq", "Sequences"}, {"dron", "Drones"},    {"string", "Strings"}};

YString PresetKey(YDataNode& preset, bool byContent)
{
    return byContent ? GetPresetContentKey(preset) : GetPresetMergeKey(preset);
}

// A negative index writes nothing, so a copied preset keeps the index it brought along, if it had
// one.
void SetExchangeIndex(YDataNode& preset, int32_t exchangeIndex)
{
    if (exchangeIndex >= 0)
        preset.SetAttribute(ExchangeIndexKey, YVariant(exchangeIndex));
}

YDataNode& AppendCopy(YDataNode& destination, const YDataNode& source)
{
    YDataNode& copy = *destination.AddSubItem(source.GetName());
    copy.Assign(source);
    return copy;
}

// A packed incoming preset hands over only its settings; an unpacked one overwrites the whole
// element, attributes included.
void ReplacePreset(YDataNode& existing, YDataNode& incoming)
{
    if (!incoming.HasAttribute(CompressedKey))
    {
        existing.Assign(incoming);
        return;
    }
    // Name, information and Favourite mark of the existing preset stay.
    existing.ReleaseSubItems();
    // The existing preset may have been unpacked until now, so the mark has to be set together
    // with the packed value.
    existing.SetAttribute(CompressedKey, YVariant(true));
    existing.SetValue(incoming.GetValue());
}

int32_t MergePresets(YDataNode& destination, YDataNode& source, int32_t exchangeIndex, YPresetMergeMode mode,
                     bool byContent)
{
    // Presets added below are not entered, so later source presets never match them.
    YStringMap<YDataNode*> existing;
    // The keys of the level are gathered before its first change, so a nameless destination preset
    // with subitems throws while this level is still untouched.
    for (YDataNode* child = destination.GetFirstSubItem(); child; child = child->GetNext())
        if (IsPresetElement(*child))
            existing.Add(PresetKey(*child, byContent), child);
    int32_t taken = 0;
    for (YDataNode* incoming = source.GetFirstSubItem(); incoming; incoming = incoming->GetNext())
    {
        if (!IsPresetElement(*incoming))
            continue;
        // The key is built before the mode is looked at, so even Add throws on a nameless source
        // preset with subitems.
        YDataNode** match = existing.Find(PresetKey(*incoming, byContent));
        if (match && mode == YPresetMergeMode::Skip)
            continue;
        if (match && mode == YPresetMergeMode::Replace)
        {
            ReplacePreset(**match, *incoming);
            SetExchangeIndex(**match, exchangeIndex);
        }
        else
            SetExchangeIndex(AppendCopy(destination, *incoming), exchangeIndex);
        ++taken;
    }
    return taken;
}
}

YString GetPresetMergeKey(YDataNode& preset)
{
    // HasAttribute leaves the attribute it found as the current one, which GetAttribute without a
    // key then reads; the two calls must stay together.
    if (preset.HasAttribute(NameKey))
        return preset.GetAttribute().ToText();
    return GetPresetContentKey(preset);
}

YString GetPresetContentKey(YDataNode& preset)
{
    if (preset.GetSubItemCount() > 0)
        throw YException(YString(), YString::Literal("Cannot merge presets without names."), 0);
    if (!preset.GetValue().IsEmpty() && preset.HasAttribute(CompressedKey) && preset.GetAttribute().ToInt() != 0)
        return preset.GetValue().ToText();
    YString key;
    for (const YDataNode::Attribute* entry = preset.GetAttributes().GetFirst(); entry; entry = entry->Next)
    {
        const YTextView attributeKey = entry->Key.GetText().View();
        // Left out so that stamping a preset does not change its key: Cutoff 5 with ExchangeIndex
        // 3 gives "Cutoff=5;". The order of the attributes does count.
        if (CompareNoCase(attributeKey, YTextView("ExchangeIndex")) == 0)
            continue;
        key += attributeKey;
        key += u'=';
        key += entry->Value.ToText().View();
        key += u';';
    }
    return key;
}

YString GetPresetCategoryName(const YString& folderName)
{
    // Table order decides, not the position in the name: "Bass Drum" gives "Drums", because "drum"
    // is tried before "bass".
    for (const Category& category : Categories)
        if (folderName.FindNoCase(YString::Literal(category.Keyword), 0) >= 0)
            return YString::Literal(category.Name);
    return folderName;
}

int32_t MergePresetTree(YDataNode& destination, YDataNode& source, int32_t exchangeIndex, YPresetMergeMode mode,
                        bool categorise, bool byContent)
{
    int32_t taken = MergePresets(destination, source, exchangeIndex, mode, byContent);
    YStringMap<YDataNode*> folders;
    for (YDataNode* child = destination.GetFirstSubItem(); child; child = child->GetNext())
        if (IsFolderElement(*child))
            folders.Add(child->GetRequiredAttribute(FolderNameKey).ToText(), child);
    for (YDataNode* incoming = source.GetFirstSubItem(); incoming; incoming = incoming->GetNext())
    {
        if (!IsFolderElement(*incoming))
            continue;
        YString name = incoming->GetRequiredAttribute(FolderNameKey).ToText();
        if (categorise)
        {
            // With "Drum Kits" the name becomes "Drums". Writing it back lets a folder that is
            // copied below carry the category name too. Destination folders keep their own names,
            // so one called "Drum Kits" is no match.
            name = GetPresetCategoryName(name);
            incoming->SetAttribute(FolderNameKey, YVariant(name));
        }
        if (YDataNode** match = folders.Find(name))
        {
            // Sub-folders always match their presets by name.
            taken += MergePresetTree(**match, *incoming, exchangeIndex, mode, categorise, false);
            continue;
        }
        YDataNode& copy = AppendCopy(destination, *incoming);
        // Either way the copied folder's presets are counted, nested ones included; an index of 7
        // also stamps them with "7".
        taken += exchangeIndex < 0 ? copy.CountSubItemsRecursive(YString::Literal("preset"))
                                   : StampExchangeIndex(copy, true, YString::FromInt(exchangeIndex));
    }
    return taken;
}

int32_t StampExchangeIndex(YDataNode& folder, bool overwrite, const YString& text)
{
    int32_t stamped = 0;
    // Without overwrite, five presets of which two already carry an index return 3.
    for (YDataNode* child = folder.GetFirstSubItem(); child; child = child->GetNext())
        if (IsPresetElement(*child) && (overwrite || !child->HasAttribute(ExchangeIndexKey)))
        {
            child->SetAttribute(ExchangeIndexKey, YVariant(text));
            ++stamped;
        }
    for (YDataNode* child = folder.GetFirstSubItem(); child; child = child->GetNext())
        if (IsFolderElement(*child))
            stamped += StampExchangeIndex(*child, overwrite, text);
    return stamped;
}
