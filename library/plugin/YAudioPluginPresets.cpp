// The plug-in's own presets: its description document, the preset files of its preset
// sections, the comparison slots A and B, and their keys in the product's state.

#include "core/YException.h"
#include "core/YScopedLock.h"
#include "data/YPresetMarks.h"
#include "data/YStoreContext.h"
#include "data/YStoreValues.h"
#include "params/YMultiParameter.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginInterface.h"
#include "plugin/YPluginPresetFiles.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace
{
// The largest oversampling exponent a selection may ask for.
constexpr int32_t MaxOversamplingExponent = 10;

// A text in both directions: written when not empty; an absent key loads as "".
void StoreTextKey(YStoreContext& context, const YString& key, YString& value)
{
    YDataNode& node = *context.Node;
    const YHashedString hashed(key);
    if (context.IsSaving())
    {
        if (!value.IsEmpty())
            node.SetAttribute(hashed, YVariant(value));
        return;
    }
    // GetAttribute takes no key: it reads the attribute that HasAttribute has just found, so the
    // two calls belong together in this order.
    value = node.HasAttribute(hashed) ? node.GetAttribute().ToText() : YString();
}

// A slot's values as the binary value of the subitem: little-endian doubles in
// multiparameter order. Loading takes at most count values; those missing at the end
// take their multiparameter's default.
void StoreSlotValues(YStoreContext& context, const char* name, std::vector<double>& slot,
                     const YMultiParameterOwner& plugin, int32_t count)
{
    const YString subItemName = YString::Literal(name);
    if (context.IsSaving())
    {
        std::vector<uint8_t> bytes(slot.size() * 8);
        for (size_t i = 0; i < slot.size(); ++i)
        {
            // Shifting the bits out makes the stored bytes independent of the machine's byte
            // order: 1.0 is written as six zero bytes, then F0 and 3F.
            const uint64_t bits = std::bit_cast<uint64_t>(slot[i]);
            for (size_t b = 0; b < 8; ++b)
                bytes[i * 8 + b] = uint8_t(bits >> (8 * b));
        }
        context.Node->GetOrAddSubItem(subItemName)->SetValueBuffer(bytes.data(), int64_t(bytes.size()), false);
        return;
    }
    std::vector<uint8_t> bytes(size_t(count) * 8);
    YDataNode* subItem = context.Node->FindSubItem(subItemName);
    const int64_t read = subItem && count > 0 ? subItem->ReadValueBytes(bytes.data(), int64_t(bytes.size()), true, 1) : 0;
    // Counts whole doubles only: 20 bytes read give 2 values, and the remaining 4 bytes are
    // ignored. A negative read result counts as nothing.
    const int32_t loaded = int32_t(std::clamp<int64_t>(read, 0, int64_t(bytes.size())) / 8);
    // The slot gets count entries however little was stored, so its size always fits the
    // multiparameters after loading.
    slot.resize(size_t(count));
    for (int32_t i = 0; i < count; ++i)
    {
        const YMultiParameter* parameter = plugin.GetMultiParameter(i);
        if (i < loaded)
        {
            uint64_t bits = 0;
            for (size_t b = 0; b < 8; ++b)
                bits |= uint64_t(bytes[size_t(i) * 8 + b]) << (8 * b);
            // Both slots are outside input, the one shown later as much as the active one.
            slot[size_t(i)] = parameter ? parameter->LimitRestoredValue(std::bit_cast<double>(bits)) : 0.0;
        }
        else
        {
            slot[size_t(i)] = parameter ? parameter->GetDefaultValue() : 0.0;
        }
    }
}
}

// Replaces the document and the preset files bound to it. Texts and references taken from the
// former document must not be used afterwards.
YDataDocument& YAudioPlugin::CreateDocument()
{
    // presetFiles was built on a reference to the document, so it has to go before the document is
    // replaced.
    presetFiles.reset();
    document = std::make_unique<YDataDocument>();
    presetFiles = std::make_unique<YPluginPresetFiles>(*document, *this, GetName());
    // Trees loaded by the preset files come back through ApplyPresetNode, and so get the undo
    // step, the locks and the notifications.
    presetFiles->ApplyLoadedTree = [this](YDataNode& tree, const YString& id) { ApplyPresetNode(tree, id); };
    SyncABSwitches();
    return *document;
}

// Throws when no document was created. As CreateDocument makes both objects together, callers may
// use document without a test once this has returned.
YPluginPresetFiles& YAudioPlugin::RequirePresetFiles()
{
    if (!presetFiles)
        throw YException(YString(), YString::Literal("Unknown preset ID."), 0);
    // Set on each request, so that errors use the dialog owner of the moment.
    presetFiles->ErrorOwner = GetDialogOwner();
    return *presetFiles;
}

void YAudioPlugin::ApplyDescriptionOptions()
{
    if (document)
        editorResizable = document->ApplyDescriptionOptions();
}

// The selection is an exponent: 3 means a factor of 8, and the limit of 10 a factor of 1024. The
// selection's Maximum must not be negative, because std::clamp needs a low end that is not above
// the high one.
void YAudioPlugin::ApplyOversamplingSelection(bool updateLatency)
{
    if (!document)
        return;
    const YDataDocument::IntValue& selection = document->OversamplingSelection;
    const int32_t exponent = std::clamp(selection.Value, 0, std::min(selection.Maximum, MaxOversamplingExponent));
    SetOversamplingFactor(1 << exponent);
    if (updateLatency)
        UpdateLatency();
}

void YAudioPlugin::LoadPresetSections(const YDataDocument::ModuleLookup& lookup)
{
    if (document)
        document->LoadPresetSections(lookup);
}

YString& YAudioPlugin::GetCurrentPresetName(const YString& id)
{
    RequirePresetFiles();
    return document->GetCurrentPresetName(id);
}

void YAudioPlugin::RandomizePresetSection(const YString& id, bool small)
{
    RequirePresetFiles();
    // Looked up before the undo step, so that an unknown section which makes the lookup throw
    // leaves no step behind.
    const int32_t index = document->FindPresetID(id);
    UndoStoreSettings(false);
    // Index 0 stands for the whole plug-in; section lists start at 1, so index 2 reads
    // SectionMultiParameters[1]. The cast turns a negative difference into a huge number, which
    // fails the test.
    if (index != 0 && size_t(index - 1) < document->SectionMultiParameters.size())
    {
        for (int32_t number : document->SectionMultiParameters[size_t(index - 1)])
            if (YMultiParameter* parameter = GetMultiParameter(number))
                parameter->Randomize(small);
        return;
    }
    // The smaller count keeps i valid for the document and the plug-in alike, which is why the
    // loop has no null test.
    const int32_t count = std::min(document->GetPublicMultiParameterCount(), GetMultiParameterCount());
    for (int32_t i = 0; i < count; ++i)
        GetMultiParameter(i)->Randomize(small);
}

YString YAudioPlugin::GetPresetsFolder(const YString& id, bool common)
{
    return RequirePresetFiles().GetPresetsFolder(id, common);
}

YString YAudioPlugin::GetPresetFilePath(const YString& folder, const YString& name, const YString& id)
{
    return RequirePresetFiles().GetPresetFilePath(folder, name, id);
}

void YAudioPlugin::StorePresetNode(YDataNode& node, const YString& id)
{
    RequirePresetFiles().StorePresetNode(node, id);
}

// Applies a preset or settings tree as one undoable change. Direct calls and files loaded through
// presetFiles both end up here.
void YAudioPlugin::ApplyPresetNode(YDataNode& node, const YString& id)
{
    YPluginPresetFiles& files = RequirePresetFiles();
    document->FindPresetID(id); // an unknown section fails before the undo step
    UndoStoreSettings(false);
    {
        // Without "resetonpreset" the multiparameters' and the modules' own locking
        // suffices; with it the audio thread stays out until the set-up is done. The
        // parameter lock comes before it, since the modules' loads renumber the table.
        YScopedLock parameters(resetOnPreset ? &GetParameterLock() : nullptr);
        YScopedLock processing(resetOnPreset ? GetProcessingLock() : nullptr);
        files.ApplyPresetNode(node, id);
        if (resetOnPreset)
            RefreshSetup();
    }
    // Sent after the block above has released its locks, so that neither is held while others
    // react to the new values.
    SendAllAutomation();
    // Only the outermost plug-in reports to the host; a nested one stays silent.
    if (!parent && pluginInterface)
        pluginInterface->NotifyPresetChanged();
}

// Returns false, with nothing changed, for a tree whose root is neither "preset" nor "settings".
bool YAudioPlugin::ApplyFileTree(YDataNode& tree)
{
    const bool preset = tree.GetName() == "preset";
    if (!preset && !(tree.GetName() == "settings"))
        return false;
    // Adds the mark to the flags already set. A settings tree goes on without it.
    if (preset)
        tree.SetFlags(uint8_t(tree.GetFlags() | PresetMark));
    ApplyPresetNode(tree, YString());
    return true;
}

void YAudioPlugin::SavePresetFile(const YString& folder, const YString& name, const YString& id)
{
    RequirePresetFiles().SavePresetFile(folder, name, id);
}

void YAudioPlugin::LoadPresetFile(const YString& id)
{
    RequirePresetFiles().LoadPresetFile(id);
}

void YAudioPlugin::LoadPresetFile(const YString& folder, const YString& name, const YString& id)
{
    RequirePresetFiles().LoadPresetFile(folder, name, id);
}

void YAudioPlugin::StepPreset(int32_t step, const YString& id)
{
    RequirePresetFiles().StepPreset(step, id);
}

void YAudioPlugin::OnPresetStepButton(int32_t step, int32_t section)
{
    RequirePresetFiles();
    // The button passes a position in PresetIDs, which is checked before the list is read.
    if (section < 0 || section >= document->PresetIDs.GetCount())
        throw YException(YString(), YString::Literal("Unknown preset ID."), 0);
    StepPreset(step, document->PresetIDs[section]);
}

void YAudioPlugin::StoreModules(YStoreContext& context)
{
    if (presetFiles)
        presetFiles->StoreModules(context);
}

// Without a document there are no slots, and the A/B methods here do nothing.
void YAudioPlugin::CaptureABSlot()
{
    if (document)
        document->CaptureABSlot(*this);
}

void YAudioPlugin::ApplyABSlot(bool notify)
{
    if (document)
        document->ApplyABSlot(*this, notify);
}

void YAudioPlugin::SyncABSwitches()
{
    if (document)
        document->SyncABSwitches();
}

void YAudioPlugin::ToggleAB()
{
    if (!document)
        return;
    // The switch is a step of its own: its changes merge neither into an edit just made
    // nor with the next one, so that undo takes back exactly the switch.
    EndUndoGroup();
    document->ToggleAB(*this);
    EndUndoGroup();
}

void YAudioPlugin::CopyABSlot()
{
    if (document)
        document->CopyABSlot(*this);
}

// Saves or loads the exponent. A loaded value is brought into the selection's own range before it
// is stored.
void YAudioPlugin::StoreOversamplingSelection(YStoreContext& context)
{
    if (!document)
        return;
    YDataDocument::IntValue& selection = document->OversamplingSelection;
    const int32_t stored = YStoreInt(context, "Oversampling", selection.Value, 0);
    if (context.IsLoading())
        selection.Value = std::clamp(stored, selection.Minimum, selection.Maximum);
    // The latency is not updated here; that is left to the caller.
    ApplyOversamplingSelection(false);
}

void YAudioPlugin::StoreABSelection(YStoreContext& context)
{
    if (!document)
        return;
    // Only index 1 is written as true. A state without the key loads as slot A.
    const bool b = YStoreBool(context, "AB", document->ABIndex == 1, false);
    if (context.IsLoading())
        document->ABIndex = b ? 1 : 0;
    SyncABSwitches();
}

// Stores the names, the modules and both slots, in this order for saving and loading alike.
void YAudioPlugin::StorePresetState(YStoreContext& context)
{
    if (!document)
        return;
    YDataDocument& doc = *document;
    const bool folders = doc.UsesPresetFolders();
    for (int32_t i = 0; i < doc.PresetIDs.GetCount(); ++i)
    {
        // The section's ID is appended to the key: for an ID "Osc" the name in slot A is stored
        // under "PresetNameAOsc".
        const YString& id = doc.PresetIDs[i];
        if (folders)
        {
            StoreTextKey(context, YString::Literal("PresetFolderA") + id, doc.PresetFolders[0][i]);
            StoreTextKey(context, YString::Literal("PresetFolderB") + id, doc.PresetFolders[1][i]);
        }
        StoreTextKey(context, YString::Literal("PresetNameA") + id, doc.PresetNames[0][i]);
        StoreTextKey(context, YString::Literal("PresetNameB") + id, doc.PresetNames[1][i]);
    }
    StoreModules(context);
    // The active slot is refreshed just before the slots are written, so that the state holds the
    // current values and not those of the last switch.
    if (context.IsSaving())
        CaptureABSlot();
    const int32_t count = doc.GetPublicMultiParameterCount();
    StoreSlotValues(context, "a", doc.ABValues[0], *this, count);
    StoreSlotValues(context, "b", doc.ABValues[1], *this, count);
    // Applied only once both slots are read, and without notification.
    if (context.IsLoading())
        ApplyABSlot(false);
    doc.ABOtherFilled = true;
}
