// The preset randomizer: new settings crossed from stored presets.

#include "presets/YPresetManager.h"

#include "core/YException.h"
#include "core/YSharedRandom.h"
#include "data/YPresetMarks.h"
#include "params/YPresetable.h"
#include "presets/YPresetDatabase.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr YHashedString ProbabilityKey = YHashedString::Constant(ProbabilityAttributeName);
constexpr YHashedString PostProcessingKey = YHashedString::Constant("AllowPostProcessing");
constexpr YHashedString MergeKey = YHashedString::Constant("Merge");
constexpr YHashedString IterationsKey = YHashedString::Constant("Iterations");
constexpr YHashedString EditKey = YHashedString::Constant("Edit");

int32_t IntAttribute(YDataNode& element, const YHashedString& key, int32_t absent)
{
    return element.HasAttribute(key) ? element.GetAttribute().ToInt() : absent;
}

// The weight of an element in a weighted draw: its "Probability", 100 when absent; a
// negative weight counts as 0, so the walk below always ends inside the list.
int64_t Weight(YDataNode& element) { return std::max<int64_t>(IntAttribute(element, ProbabilityKey, 100), 0); }

// A position drawn by weight: r = a draw modulo the sum of the weights (the sum itself
// when it is 0), then the first position where subtracting the weights takes r to 0.
size_t DrawWeighted(const std::vector<YDataNode*>& elements)
{
    int64_t total = 0;
    for (YDataNode* element : elements)
        total += Weight(*element);
    int64_t r = total;
    if (total > 0)
        r = int64_t(YSharedRandom::Draw()) % total;
    for (size_t i = 0; i < elements.size(); ++i)
    {
        r -= Weight(*elements[i]);
        if (r <= 0)
            return i;
    }
    return elements.size() - 1;
}

// How many further presets are crossed into the base, from the folder's "Iterations"
// or from the number of presets left.
int32_t MergeCount(YDataNode& folder, bool multi, int32_t left)
{
    if (folder.HasAttribute(IterationsKey))
        return folder.GetAttribute().ToInt();
    if (multi)
        return std::max(std::min(left / 2, 8), std::min(left, 3));
    const int32_t n = std::min(int32_t(std::pow(double(left), 0.4)), 7);
    return n < 2 ? 1 : n;
}

// Where the randomizer draws its presets from.
struct RandomizerSource
{
    YDataNode* Folder = nullptr; // null: the whole database
    bool Multi = false;          // drawn from "Randomizer Multi"
    bool PostProcessing = true;  // the target's own randomisation follows
};

// A weighted draw among the source folder's sub-folders, which may forbid the target's
// own randomisation; the folder itself when it has none.
void DescendToWeightedSubFolder(RandomizerSource& source)
{
    std::vector<YDataNode*> folders;
    for (YDataNode* child = source.Folder->GetFirstSubItem(); child; child = child->GetNext())
        if (IsFolderElement(*child))
            folders.push_back(child);
    if (!folders.empty())
    {
        YDataNode* chosen = folders[DrawWeighted(folders)];
        source.Folder = chosen;
        source.PostProcessing = IntAttribute(*chosen, PostProcessingKey, 1) != 0;
    }
}

// "Randomizer" or "Randomizer Multi", by one draw when both exist, then a weighted
// sub-folder of it.
RandomizerSource PickRandomizerSource(YDataNode& presets)
{
    RandomizerSource source;
    YDataNode* randomizer = FindTopFolder(presets, RandomizerFolderName);
    YDataNode* randomizerMulti = FindTopFolder(presets, RandomizerMultiFolderName);
    source.Folder = randomizer;
    if (!randomizer || (YSharedRandom::Draw() & 1) != 0)
    {
        if (randomizerMulti)
        {
            source.Folder = randomizerMulti;
            source.Multi = true;
        }
    }
    if (source.Folder)
        DescendToWeightedSubFolder(source);
    return source;
}

// Unpacks the listed preset at index into out and takes it off the list.
void TakePreset(std::vector<YDataNode*>& list, size_t index, YDataNode& out)
{
    UnpackPreset(*list[index], out);
    list.erase(list.begin() + std::ptrdiff_t(index));
}

// A base preset drawn from the list (by weight when its presets carry one), crossed
// with further presets drawn from the rest unless the folder forbids merging; then the
// folder's shared attributes, and the settings marked as edited.
void CrossPresets(YDataNode& folder, bool multi, std::vector<YDataNode*>& list, YDataNode& settings)
{
    const size_t index = list.front()->HasAttribute(ProbabilityKey) ? DrawWeighted(list)
                                                                     : YSharedRandom::Draw() % list.size();
    TakePreset(list, index, settings);
    if (IntAttribute(folder, MergeKey, 1) != 0)
    {
        const int32_t rounds = MergeCount(folder, multi, int32_t(list.size()));
        for (int32_t round = 0; round < rounds && !list.empty(); ++round)
        {
            YDataNode crossed;
            TakePreset(list, YSharedRandom::Draw() % list.size(), crossed);
            settings.RandomMix(crossed, true);
            CopySharedAttributes(crossed, settings);
        }
    }
    CopySharedAttributes(folder, settings);
    settings.GetOrAddSubItem(YString::Literal("ActivePreset"))->SetAttribute(EditKey, YVariant(true));
}
}

int32_t YPresetManager::GenerateRandomSettings()
{
    if (!IsConfigured() || !target)
        return 0;
    LoadXML();
    const RandomizerSource source = PickRandomizerSource(presets);
    YDataNode& folder = source.Folder ? *source.Folder : presets;
    std::vector<YDataNode*> list;
    CollectPresets(folder, false, list);
    const int32_t count = int32_t(list.size());
    bool accepted = true;
    if (count >= 2)
    {
        YDataNode settings;
        CrossPresets(folder, source.Multi, list, settings);
        accepted = LoadRandomSettings(settings);
    }
    FinishRandomizing(source.PostProcessing, accepted);
    if (!accepted)
        return 0;
    return source.Multi ? count * count : count;
}

bool YPresetManager::LoadRandomSettings(YDataNode& settings)
{
    bool accepted = true;
    settings.SetFlags(uint8_t(settings.GetFlags() | PresetMark | RandomizerMark));
    try
    {
        accepted = target->LoadPreset(settings, GetContextControl());
    }
    catch (const YException&)
    {
        accepted = true;
    }
    settings.SetFlags(uint8_t(settings.GetFlags() & ~RandomizerMark));
    return accepted;
}

void YPresetManager::FinishRandomizing(bool postProcessing, bool accepted)
{
    YCurrentPreset& current = GetCurrentPreset();
    current.Name.Clear();
    current.Identifier.Clear();
    UpdatePresetNameButton();
    if (postProcessing)
        target->Randomize();
    AnnounceManagerEvent(OnRandomized);
    if (accepted)
        AnnouncePresetLoaded();
}
