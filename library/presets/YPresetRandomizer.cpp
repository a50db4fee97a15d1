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
}

int32_t YPresetManager::GenerateRandomSettings()
{
    if (!IsConfigured() || !target)
        return 0;
    LoadXML();

    // The source folder: "Randomizer" or "Randomizer Multi" by one draw when both exist.
    YDataNode* randomizer = FindTopFolder(presets, RandomizerFolderName);
    YDataNode* randomizerMulti = FindTopFolder(presets, RandomizerMultiFolderName);
    YDataNode* source = randomizer;
    bool multi = false;
    if (!randomizer || (YSharedRandom::Draw() & 1) != 0)
    {
        if (randomizerMulti)
        {
            source = randomizerMulti;
            multi = true;
        }
    }

    // A weighted sub-folder of it, which may forbid the target's own randomisation.
    bool post = true;
    if (source)
    {
        std::vector<YDataNode*> folders;
        for (YDataNode* child = source->GetFirstSubItem(); child; child = child->GetNext())
            if (IsFolderElement(*child))
                folders.push_back(child);
        if (!folders.empty())
        {
            YDataNode* chosen = folders[DrawWeighted(folders)];
            source = chosen;
            post = IntAttribute(*chosen, PostProcessingKey, 1) != 0;
        }
    }
    YDataNode& folder = source ? *source : presets;

    std::vector<YDataNode*> list;
    CollectPresets(folder, false, list);
    const int32_t count = int32_t(list.size());
    bool accepted = true;
    if (count >= 2)
    {
        size_t index = 0;
        if (list.front()->HasAttribute(ProbabilityKey))
            index = DrawWeighted(list);
        else
            index = YSharedRandom::Draw() % list.size();
        YDataNode settings;
        UnpackPreset(*list[index], settings);
        list.erase(list.begin() + std::ptrdiff_t(index));

        if (IntAttribute(folder, MergeKey, 1) != 0)
        {
            const int32_t rounds = MergeCount(folder, multi, int32_t(list.size()));
            for (int32_t round = 0; round < rounds && !list.empty(); ++round)
            {
                const size_t j = YSharedRandom::Draw() % list.size();
                YDataNode crossed;
                UnpackPreset(*list[j], crossed);
                list.erase(list.begin() + std::ptrdiff_t(j));
                settings.RandomMix(crossed, true);
                CopySharedAttributes(crossed, settings);
            }
        }

        CopySharedAttributes(folder, settings);
        settings.GetOrAddSubItem(YString::Literal("ActivePreset"))->SetAttribute(EditKey, YVariant(true));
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
    }

    YCurrentPreset& current = GetCurrentPreset();
    current.Name.Clear();
    current.Identifier.Clear();
    UpdatePresetNameButton();
    if (post)
        target->Randomize();
    AnnounceManagerEvent(OnRandomized);
    if (accepted)
        AnnouncePresetLoaded();
    if (!accepted)
        return 0;
    return multi ? count * count : count;
}
