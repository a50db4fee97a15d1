/*
 * Keeps the preset sections, the two comparison slots and the oversampling range that belong to a
 * plug-in's parsed description. Once Description is filled, LoadPresetSections and
 * ApplyDescriptionOptions read it into lists and ranges; the slot methods then copy normalised
 * values between the plug-in's multiparameters and ABValues. ABIndex selects the slot for values,
 * preset names and folders alike, so changing it switches all three together.
 */
#include "presets/YDataDocument.h"

#include "core/YException.h"
#include "core/YStringCompare.h"
#include "data/YVariant.h"
#include "params/YMultiParameter.h"
#include "params/YMultiParameterOwner.h"

#include <algorithm>

namespace
{
// An optional "-" and the digits up to the first other character; 0 without digits.
int64_t ReadInteger(const YString& text)
{
    const YTextView view = text.View();
    int32_t position = view.Length > 0 && view[0] == u'-' ? 1 : 0;
    int64_t value = 0;
    // The bound on value stops the loop before the 64-bit number can overflow, however many digits
    // follow. The result can still exceed 32 bits, so callers check the range before they narrow
    // it.
    for (; position < view.Length && view[position] >= u'0' && view[position] <= u'9' && value < INT32_MAX; ++position)
        value = value * 10 + (view[position] - u'0');
    return view.Length > 0 && view[0] == u'-' ? -value : value;
}

// Strips every character up to code 32 from both ends, so tabs and line feeds go as well as
// spaces. Text made of these alone becomes empty.
YString Trimmed(const YString& text)
{
    const YTextView view = text.View();
    int32_t start = 0;
    int32_t end = view.Length;
    while (start < end && view[start] <= 32)
        ++start;
    while (end > start && view[end - 1] <= 32)
        --end;
    return text.Mid(start, end - start);
}
}

YDataDocument::YDataDocument() : Description(YString::Literal("plugin")) { AddPresetSection(YString()); }

// Grows the ID list and both slots' folders and names together, because one section index is used
// for all of them.
void YDataDocument::AddPresetSection(const YString& id)
{
    PresetIDs.Add(id);
    for (int32_t slot = 0; slot < 2; ++slot)
    {
        PresetFolders[slot].Add(YString());
        PresetNames[slot].Add(YString::Literal("INIT"));
    }
}

int32_t YDataDocument::IndexOfPresetID(const YString& id) const
{
    // The first match wins: when two sections share an ID, the later one can't be reached by it.
    for (int32_t i = 0; i < PresetIDs.GetCount(); ++i)
        if (CompareNoCase(PresetIDs[i], id) == 0)
            return i;
    return -1;
}

int32_t YDataDocument::FindPresetID(const YString& id) const
{
    const int32_t index = IndexOfPresetID(id);
    if (index < 0)
        throw YException(YString(), YString::Literal("Unknown preset ID."), 0);
    return index;
}

YString& YDataDocument::GetCurrentPresetName(const YString& id)
{
    const int32_t index = FindPresetID(id);
    // The lists are public and can differ in length, so an index valid for PresetIDs is checked
    // again here.
    if (index >= PresetNames[ABIndex].GetCount())
        throw YException(YString(), YString::Literal("Internal preset system failure."), 0);
    return PresetNames[ABIndex][index];
}

YString& YDataDocument::GetCurrentPresetFolder(const YString& id)
{
    const int32_t index = FindPresetID(id);
    if (index >= PresetFolders[ABIndex].GetCount())
        throw YException(YString(), YString::Literal("Internal preset system failure."), 0);
    return PresetFolders[ABIndex][index];
}

int32_t YDataDocument::AttributeInt(const char* key, int32_t absent) const
{
    const YHashedString hashed(key);
    // An attribute that is present but empty counts as absent.
    const YString text = Description.GetAttributeText(hashed, YString());
    return text.IsEmpty() ? absent : YVariant(text).ToInt();
}

// A negative number becomes 0, which matters where the count is cast to size_t to size the slots.
int32_t YDataDocument::GetPublicMultiParameterCount() const { return std::max(AttributeInt("publicmulti", 0), 0); }

bool YDataDocument::UsesPresetFolders() const { return AttributeInt("presetfolders", 1) != 0; }

int32_t YDataDocument::ShowsPresetFolder() const { return AttributeInt("presetfoldersshow", 0); }

void YDataDocument::LoadPresetSections(const ModuleLookup& lookup)
{
    // Nothing is cleared first, so a second call would append the sections again.
    const int32_t publicCount = GetPublicMultiParameterCount();
    for (YDataNode* element = Description.GetFirstSubItem(); element; element = element->GetNext())
    {
        if (CompareNoCase(element->GetName(), YTextView("presetid")) != 0)
            continue;
        AddPresetSection(element->GetRequiredAttribute(YHashedString::Constant("name")).ToText());
        YStringArray entries;
        element->GetValue().ToText().Split(u',', entries, YString());
        std::vector<int32_t> indexes;
        for (int32_t i = 0; i < entries.GetCount(); ++i)
        {
            const YString entry = Trimmed(entries[i]);
            if (entry.IsEmpty())
                continue;
            // Numbers that name no public multiparameter are dropped.
            const int64_t number = ReadInteger(entry);
            // With "publicmulti" 4, the list "1, 3, 9" gives the indexes 0 and 2.
            if (number >= 1 && number <= publicCount)
                indexes.push_back(int32_t(number - 1));
        }
        // Pushed even when empty, as the modules are below, so that both lists stay aligned:
        // section n has its entry at n - 1, since section 0 has none.
        SectionMultiParameters.push_back(std::move(indexes));
        std::vector<YPresetModuleRecord> modules;
        const YString list = element->GetAttributeText(YHashedString::Constant("Modules"), YString());
        if (!list.IsEmpty())
        {
            YStringArray ids;
            list.Split(u',', ids, YString());
            for (int32_t i = 0; i < ids.GetCount(); ++i)
            {
                const YString id = Trimmed(ids[i]);
                modules.push_back(YPresetModuleRecord{id, lookup(id), true});
            }
        }
        SectionModules.push_back(std::move(modules));
    }
}

bool YDataDocument::ApplyDescriptionOptions()
{
    const size_t count = size_t(GetPublicMultiParameterCount());
    // Overwrites whatever the slots held, so captured values are lost.
    for (std::vector<double>& slot : ABValues)
        slot.assign(count, 0.0);
    int32_t steps = 0;
    const bool present = !Description.GetAttributeText(YHashedString::Constant("maxoversampling"), YString()).IsEmpty();
    int32_t m = AttributeInt("maxoversampling", 8);
    if (!(present && m < 2))
    {
        // Counts the halvings until 3 or less is left: 8, 4, 2 gives 3 steps, and 12, 6, 3 gives 3
        // too. Below 2 the loop is skipped and only selection 0 remains.
        for (;;)
        {
            ++steps;
            if (m <= 3)
                break;
            m /= 2;
        }
    }
    OversamplingSelection.Minimum = 0;
    OversamplingSelection.Maximum = steps;
    // A selection already made is kept if it still fits; 4 becomes 3 when the maximum is 3.
    OversamplingSelection.Value = std::clamp(OversamplingSelection.Value, 0, steps);
    return AttributeInt("resizable", 1) != 0;
}

void YDataDocument::CaptureABSlot(YMultiParameterOwner& plugin)
{
    std::vector<double>& active = ABValues[ABIndex];
    // The description may promise more parameters than the plug-in has, so the smaller count
    // limits the loop.
    const int32_t count = std::min(GetPublicMultiParameterCount(), plugin.GetMultiParameterCount());
    if (active.size() < size_t(count))
        active.resize(size_t(count), 0.0);
    for (int32_t i = 0; i < count; ++i)
        active[size_t(i)] = plugin.GetMultiParameter(i)->GetValue().GetNormalized();
    // Without this copy the first switch would apply the other slot's initial zeros to the
    // plug-in.
    if (!ABOtherFilled)
    {
        ABValues[1 - ABIndex] = active;
        ABOtherFilled = true;
    }
}

void YDataDocument::ApplyABSlot(YMultiParameterOwner& plugin, bool notify)
{
    const std::vector<double>& active = ABValues[ABIndex];
    const int32_t count = std::min({GetPublicMultiParameterCount(), plugin.GetMultiParameterCount(), int32_t(active.size())});
    for (int32_t i = 0; i < count; ++i)
    {
        YMultiParameter& parameter = *plugin.GetMultiParameter(i);
        // Capturing takes every public value, but a parameter that is not storable keeps its
        // current one here.
        if (parameter.Storable)
            parameter.RestoreValue(active[size_t(i)], notify);
    }
}

void YDataDocument::SyncABSwitches()
{
    ASwitch.Set(ABIndex == 0);
    BSwitch.Set(ABIndex == 1);
}

void YDataDocument::ToggleAB(YMultiParameterOwner& plugin)
{
    // The capture must come before the index changes, or the live values would overwrite the slot
    // being switched to.
    CaptureABSlot(plugin);
    ABIndex = int8_t(1 - ABIndex);
    SyncABSwitches();
    ApplyABSlot(plugin, true);
}

void YDataDocument::CopyABSlot(YMultiParameterOwner& plugin)
{
    // Brings the active slot up to date first, so that edits made since the last capture are
    // copied too.
    CaptureABSlot(plugin);
    const int32_t other = 1 - ABIndex;
    ABValues[other] = ABValues[ABIndex];
    PresetNames[other] = PresetNames[ABIndex];
    PresetFolders[other] = PresetFolders[ABIndex];
}
