#include "presets/YPresetDatabase.h"

#include "core/YStringArray.h"
#include "core/YStringCompare.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"
#include "data/YVariant.h"
#include "presets/YPresetSort.h"

#include <algorithm>

bool ExtendedPresetTools = false;

namespace
{
constexpr YHashedString NameKey = YHashedString::Constant("name");
constexpr YHashedString FolderNameKey = YHashedString::Constant("Name");
constexpr YHashedString InfoKey = YHashedString::Constant("info");
constexpr YHashedString CompressedKey = YHashedString::Constant("compressed");
constexpr YHashedString FavouriteKey = YHashedString::Constant("Favourite");
constexpr YHashedString ExchangeIndexKey = YHashedString::Constant("ExchangeIndex");
constexpr YHashedString ProbabilityKey = YHashedString::Constant(ProbabilityAttributeName);
constexpr int32_t SharedAttributeCount = 100;

bool NameIs(const YString& name, const char* expected) { return CompareNoCase(name, YTextView(expected)) == 0; }

YString FolderName(const YDataNode& folder) { return folder.GetAttributeText(FolderNameKey, YString()); }

YHashedString SharedAttributeKey(int32_t index)
{
    return YHashedString(YString::Literal("SharedAttribute") + YString::FromInt(index));
}

// Reads an optional "-" and decimal digits; stops at the first other character.
int64_t ReadLeadingInteger(const YTextView& text)
{
    int32_t position = 0;
    const bool negative = text.Length > 0 && text[0] == u'-';
    if (negative)
        position = 1;
    int64_t value = 0;
    for (; position < text.Length && text[position] >= u'0' && text[position] <= u'9'; ++position)
    {
        value = value * 10 + (text[position] - u'0');
        if (value > INT32_MAX)
            break; // far outside any list; the caller refuses it
    }
    return negative ? -value : value;
}

int32_t PositionInList(const std::vector<YDataNode*>& list, const YDataNode* element)
{
    const auto found = std::find(list.begin(), list.end(), element);
    return found == list.end() ? -1 : int32_t(found - list.begin());
}
}

bool IsPresetElement(const YDataNode& element) { return NameIs(element.GetName(), "preset"); }

bool IsFavouritePreset(YDataNode& preset)
{
    if (!preset.HasAttribute(FavouriteKey))
        return false;
    const YVariant& mark = preset.GetAttribute();
    return mark.ToBool() || (mark.GetType() == YVariant::Text && NameIs(mark.ToText(), "true"));
}

bool IsFolderElement(const YDataNode& element) { return NameIs(element.GetName(), "Directory"); }

YDataNode* FindTopFolder(YDataNode& root, const char* name)
{
    for (YDataNode* child = root.GetFirstSubItem(); child; child = child->GetNext())
        if (IsFolderElement(*child) && CompareNoCase(FolderName(*child), YTextView(name)) == 0)
            return child;
    return nullptr;
}

void SortFoldersByName(std::vector<YDataNode*>& folders)
{
    MergeSortPointers(folders.data(), int32_t(folders.size()), [](const YDataNode& a, const YDataNode& b)
                      { return CompareNoCase(FolderName(a), FolderName(b)) < 0; });
}

void CollectPresets(YDataNode& folder, bool skipRandomizerFolders, std::vector<YDataNode*>& list)
{
    const bool skip = skipRandomizerFolders && !ExtendedPresetTools;
    const YDataNode* randomizer = skip ? FindTopFolder(folder, RandomizerFolderName) : nullptr;
    const YDataNode* randomizerMulti = skip ? FindTopFolder(folder, RandomizerMultiFolderName) : nullptr;
    std::vector<YDataNode*> folders;
    for (YDataNode* child = folder.GetFirstSubItem(); child; child = child->GetNext())
    {
        if (IsPresetElement(*child))
            list.push_back(child);
        else if (IsFolderElement(*child) && child != randomizer && child != randomizerMulti)
            folders.push_back(child);
    }
    SortFoldersByName(folders);
    for (YDataNode* sub : folders)
        CollectPresets(*sub, false, list);
}

YString GetPresetKey(YDataNode& preset, const std::vector<YDataNode*>& list)
{
    if (!preset.HasAttribute(NameKey))
        return YString::Literal("~") + YString::FromInt(PositionInList(list, &preset));
    YString key = preset.GetAttribute().ToText();
    // The folders up to (not including) the root, innermost first.
    for (YDataNode* folder = preset.GetParent(); folder && folder->GetParent(); folder = folder->GetParent())
        key = FolderName(*folder) + YString::Literal("~") + key;
    return key;
}

int32_t FindPresetIndex(YDataNode& root, const std::vector<YDataNode*>& list, const YString& key)
{
    if (key.IsEmpty())
        return -1;
    const int32_t count = int32_t(list.size());
    if (key[0] == u'~')
    {
        const int64_t position = ReadLeadingInteger(key.View().From(1));
        return position >= 0 && position < count ? int32_t(position) : -1;
    }
    YStringArray parts;
    key.Split(u'~', parts, YString());
    YDataNode* folder = &root;
    for (int32_t i = 0; folder && i + 1 < parts.GetCount(); ++i)
    {
        YDataNode* next = nullptr;
        for (YDataNode* child = folder->GetFirstSubItem(); child && !next; child = child->GetNext())
            if (IsFolderElement(*child) && CompareNoCase(FolderName(*child), parts[i]) == 0)
                next = child;
        folder = next;
    }
    if (!folder || parts.GetCount() == 0)
        return -1;
    const YString& name = parts[parts.GetCount() - 1];
    for (YDataNode* child = folder->GetFirstSubItem(); child; child = child->GetNext())
        if (IsPresetElement(*child) && child->HasAttribute(NameKey) &&
            CompareNoCase(child->GetAttribute().ToText(), name) == 0)
            return PositionInList(list, child);
    return -1;
}

void UnpackPreset(YDataNode& preset, YDataNode& out)
{
    if (!preset.HasAttribute(CompressedKey))
    {
        out.Assign(preset);
        return;
    }
    YMemoryStream packed;
    preset.WriteValueToStream(packed, false);
    packed.Seek(0, YStream::FromStart);
    out.LoadFromStream(packed);
}

void CopySharedAttributes(YDataNode& element, YDataNode& settings)
{
    YDataNode& root = *settings.GetRoot();
    YDataNode* parent = element.GetParent();
    for (int32_t i = 0; i < SharedAttributeCount; ++i)
    {
        const YHashedString key = SharedAttributeKey(i);
        if (element.HasAttribute(key))
            root.SetAttribute(key, element.GetAttribute());
        else if (parent && parent->HasAttribute(key))
            root.SetAttribute(key, parent->GetAttribute());
        else
            return;
    }
}

namespace
{
// Replaces a named plain preset by its compressed form. "Probability", the preset's
// weight in the randomizer's draw, stays outside as well: the draw reads it there.
void PackPreset(YDataNode& preset)
{
    const YString name = preset.GetAttributeText(NameKey, YString());
    const YString info = preset.GetAttributeText(InfoKey, YString());
    const bool favourite = IsFavouritePreset(preset);
    const bool exchange = preset.HasAttribute(ExchangeIndexKey);
    const bool weighted = preset.HasAttribute(ProbabilityKey);
    const YVariant weight = weighted ? preset.GetAttribute() : YVariant();
    YMemoryStream plain;
    preset.WriteYBX(plain, false);
    const YString elementName = preset.GetName();
    preset.Clear();
    preset.SetName(elementName);
    preset.SetAttribute(NameKey, YVariant(name));
    if (!info.IsEmpty())
        preset.SetAttribute(InfoKey, YVariant(info));
    preset.SetAttribute(CompressedKey, YVariant(true));
    if (favourite)
        preset.SetAttribute(FavouriteKey, YVariant(true));
    if (exchange)
        preset.SetAttribute(ExchangeIndexKey, YVariant(int32_t(0)));
    if (weighted)
        preset.SetAttribute(ProbabilityKey, weight);
    preset.SetValueBuffer(plain.GetData(), plain.GetSize(), true);
}

// The element after node in a depth-first walk below root that skips node's subitems.
YDataNode* NextSkippingChildren(YDataNode* node, YDataNode& root)
{
    while (node && node != &root)
    {
        if (node->GetNext())
            return node->GetNext();
        node = node->GetParent();
    }
    return nullptr;
}
}

YDataNode* FindExchangeFolder(YDataNode& root) { return FindTopFolder(root, ExchangeFolderName); }

namespace
{
// Moves the contents of the exchange folder's sub-folders, at every depth, into the
// folder itself; true when there was any.
bool DissolveSubFolders(YDataNode& exchange)
{
    bool dissolved = false;
    for (;;)
    {
        YDataNode* folder = exchange.GetFirstSubItem();
        while (folder && !IsFolderElement(*folder))
            folder = folder->GetNext();
        if (!folder)
            return dissolved;
        while (YDataNode* item = folder->GetFirstSubItem())
            exchange.AdoptSubItem(item);
        folder->Delete();
        dissolved = true;
    }
}
}

int32_t NormalisePresetDatabase(YDataNode& root)
{
    YDataNode* exchange = FindExchangeFolder(root);
    int32_t packed = exchange && DissolveSubFolders(*exchange) ? 1 : 0;
    YDataNode* node = root.GetFirstSubItem();
    while (node)
    {
        if (!IsPresetElement(*node))
        {
            node = node->GetFirstSubItem() ? node->GetFirstSubItem() : NextSkippingChildren(node, root);
            continue;
        }
        YDataNode* following = NextSkippingChildren(node, root);
        if (!node->HasAttribute(NameKey))
        {
            if (node->GetAttributeCount() > 0 || node->GetSubItemCount() > 0)
                return 0;
            node->Delete();
        }
        else if (!node->HasAttribute(CompressedKey))
        {
            PackPreset(*node);
            ++packed;
        }
        node = following;
    }
    return packed;
}
