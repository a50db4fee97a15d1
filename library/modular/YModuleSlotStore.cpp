// The slot element of the modular settings tree. Values that index the host's arrays
// (bus counts, routing entries, feedback channel, MIDI channel, note numbers) come from
// outside input and are limited to their ranges when loading.
#include "modular/YModuleSlot.h"

#include "core/YKeywordSet.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "data/YStoreValues.h"
#include "modular/YAudioPluginModular.h"
#include "modular/YModuleType.h"

#include <algorithm>
#include <climits>
#include <string>

namespace
{
// Listed in the order of VelocitySource, 0 to 2. The setting is stored under these names, so
// rewording one affects settings already saved.
constexpr const char* VelocitySourceNames[] = {"Note-on velocity", "Constant", "Length"};
constinit const YKeywordSet<3> g_VelocitySources(VelocitySourceNames);

uint64_t StoreMask(YStoreContext& context, const char* key, uint64_t mask, uint64_t defaultMask)
{
    if (context.IsSaving())
    {
        // A mask equal to its default is left out of the tree, and loading puts the same default
        // back. Saving and loading must therefore pass the same defaultMask.
        if (mask != defaultMask)
            context.Node->SetAttribute(YHashedString(key), YVariant(int64_t(mask)));
        return mask;
    }
    const YVariant* stored = YFindStoredValue(context, key);
    // The mask travels as a signed 64-bit number; casting back restores all bits, including bit
    // 63.
    return stored ? uint64_t(stored->ToInt64()) : defaultMask;
}

// Written always; an absent key keeps the text.
YString YStoreTextKeep(YStoreContext& context, const char* key, const YString& value)
{
    if (context.IsSaving())
    {
        context.Node->SetAttribute(YHashedString(key), YVariant(value));
        return value;
    }
    const YVariant* stored = YFindStoredValue(context, key);
    return stored ? stored->ToText() : value;
}

YString NumberedKey(const char* key, int32_t index)
{
    // Appends the index to the key, so "InputIndex" and 2 give "InputIndex2".
    YString text = YString::Literal(key);
    text += YString::FromInt(index);
    return text;
}

// A text key for the helpers that take 8-bit keys.
class KeyText
{
public:
    // The object owns the converted text, so the pointer from Get lives only as long as it does. A
    // temporary inside a call's argument list lasts until that call has returned.
    KeyText(const char* key, int32_t index) : text(NumberedKey(key, index).ToUtf8()) {}
    const char* Get() const { return text.c_str(); }

private:
    std::string text;
};
}

// One pass serves both directions: each helper writes its value when saving and returns the one to
// keep, so the assignments change nothing then. Limits are applied only when loading.
void YModuleSlot::Store(YStoreContext& context)
{
    const bool loading = context.IsLoading();
    SetName(YStoreTextKeep(context, "Name", GetName()));
    // The short name has no key of its own and always follows the name.
    SetShortName(GetName());
    SetFullName(YStoreTextKeep(context, "FullName", GetFullName()));
    GetEnabled().StoreBool(context, YString::Literal("Enabled"), true);
    Mute = YStoreBool(context, "Mute", Mute, false);
    SkipWhenBypassed = YStoreBool(context, "DWB", SkipWhenBypassed, false);
    StoreBanks(context);
    StoreRouting(context);
    MIDIInput = YStoreBool(context, "EnableMIDIInput", MIDIInput, false);
    MIDIChannel = YStoreInt(context, "MIDIChannel", MIDIChannel, 0);
    NoteMin = YStoreInt(context, "NoteMin", NoteMin, 0);
    NoteMax = YStoreInt(context, "NoteMax", NoteMax, 127);
    if (loading)
    {
        // An impossible channel falls back to 0, every channel, instead of the nearest valid one;
        // note limits are clamped, so 200 becomes 127.
        MIDIChannel = MIDIChannel >= 0 && MIDIChannel <= 16 ? MIDIChannel : 0;
        NoteMin = std::clamp(NoteMin, 0, 127);
        NoteMax = std::clamp(NoteMax, 0, 127);
    }
    Notes = YStoreText(context, "Notes", Notes);
    // Both branches use the keys "TSustainOn" and "TSustainOff" for different members with
    // opposite defaults, so only the one for the host's mode may run.
    if (host.IsNoteMapMode())
        StoreNoteMap(context);
    else
        StoreTriggers(context);
    StoreModule(context);
    YAudioPlugin* module = GetModule();
    // Read after StoreModule, so a "Bypass" on the slot element has the last word over what the
    // module loaded itself.
    if (loading && module)
        if (const YVariant* bypass = YFindStoredValue(context, "Bypass"))
            module->GetBypass().GetValueRef().Set(bypass->ToBool());
}

void YModuleSlot::StoreBanks(YStoreContext& context)
{
    const bool loading = context.IsLoading();
    bankCount = YStoreInt(context, "BankCount", bankCount, 1);
    currentBank = YStoreInt(context, "CurrentBank", currentBank, 0);
    BankUpdateMultiParameters = YStoreText(context, "BankUpdateMP", BankUpdateMultiParameters);
    BankUpdateLevel = YStoreInt(context, "BankUpdateLevel", BankUpdateLevel, 0);
    if (loading)
    {
        // Limits the number of nodes allocated below: 100 becomes 64, and 0 or a negative count
        // becomes 1.
        bankCount = std::min(bankCount, MaxBanks);
        bankCount = bankCount < 2 ? 1 : bankCount;
        BankUpdateLevel = std::max(BankUpdateLevel, 0);
        // When present, this flag replaces the level: true climbs to the outermost plug-in in
        // ApplyCurrentBank, false stays at the host.
        if (const YVariant* root = YFindStoredValue(context, "BankUpdateRoot"))
            BankUpdateLevel = root->ToBool() ? INT_MAX : 0;
    }
    // Has to follow the counts and precede the rest: it limits the loaded currentBank (9 with 4
    // banks becomes 3), sets the range for the "Bank" value and creates the nodes indexed below.
    ResizeBanks(true);
    bank.StoreInt(context, YString::Literal("Bank"), 0);
    for (int32_t i = 0; i < bankCount; ++i)
    {
        const YString key = NumberedKey("Bank", i);
        // A missing bank element is added empty, so there is always a node to copy from.
        if (loading)
            banks[size_t(i)]->Assign(*context.Node->GetOrAddSubItem(key));
        else
        {
            YDataNode* copy = context.Node->AddSubItem(key);
            copy->Assign(*banks[size_t(i)]);
            // Set after Assign so that the copy ends up with its numbered key, whatever the bank
            // node is called.
            copy->SetName(key);
        }
    }
}

void YModuleSlot::StoreRouting(YStoreContext& context)
{
    const bool loading = context.IsLoading();
    const int32_t busCount = BusCount();
    // Shifting a 64-bit value by 64 is undefined, hence the separate case; 6 buses give 0x3F.
    const uint64_t busMask = busCount >= 64 ? ~uint64_t(0) : (uint64_t(1) << busCount) - 1;
    // The count is stored only for types that leave it to the slot. The clamp keeps the loops
    // below within the lists, which have one entry per bus.
    if (type->GetInputCount() < 0)
        InputCount = std::clamp(YStoreInt(context, "InputCount", InputCount, 2), 0, busCount);
    InputMask = StoreMask(context, "MaskIn", InputMask, 1) & busMask;
    InputStealMask = StoreMask(context, "MaskInSteal", InputStealMask, 0) & busMask;
    for (int32_t i = 0; i < InputCount; ++i)
    {
        int32_t index = YStoreInt(context, KeyText("InputIndex", i).Get(), InputIndex[i], -1);
        InputSteal[i] = YStoreBool(context, KeyText("InputSteal", i).Get(), InputSteal[i] != 0, false);
        // A bus the host does not have becomes -1, the slot's own bus; other negative entries mean
        // the same and are kept.
        InputIndex[i] = loading && index >= busCount ? -1 : index;
    }
    if (type->GetOutputCount() < 0)
        OutputCount = std::clamp(YStoreInt(context, "OutputCount", OutputCount, 2), 0, busCount);
    OutputMask = StoreMask(context, "MaskOut", OutputMask, 1) & busMask;
    for (int32_t i = 0; i < OutputCount; ++i)
    {
        const int32_t index = YStoreInt(context, KeyText("OutputIndex", i).Get(), OutputIndex[i], 0);
        // These entries hold until RebuildRouting, which assigns the output buses anew from the
        // slot's position.
        OutputIndex[i] = loading && (index < -1 || index >= busCount) ? -1 : index;
    }
    FeedbackChannel = YStoreInt(context, "FeedbackChannel", FeedbackChannel, -1);
    if (loading && (FeedbackChannel < -1 || FeedbackChannel >= FeedbackChannelCount))
        FeedbackChannel = -1;
    FeedbackGain = YStoreDouble(context, "FeedbackGain", FeedbackGain, 1.0);
}

void YModuleSlot::StoreTriggers(YStoreContext& context)
{
    // The defaults equal the initial values of the members, so a tree without these keys gives the
    // triggers of a new slot.
    TriggerNoteOn = YStoreBool(context, "TNoteOn", TriggerNoteOn, true);
    TriggerNoteOff = YStoreBool(context, "TNoteOff", TriggerNoteOff, false);
    TriggerSustainOn = YStoreBool(context, "TSustainOn", TriggerSustainOn, false);
    TriggerSustainOff = YStoreBool(context, "TSustainOff", TriggerSustainOff, false);
    TriggerControllerOn = YStoreBool(context, "TCCOn", TriggerControllerOn, false);
    TriggerControllerOff = YStoreBool(context, "TCCOff", TriggerControllerOff, false);
    TriggerController = YStoreInt(context, "TCC", TriggerController, 66);
    TriggerProbability = YStoreDouble(context, "TProbability", TriggerProbability, 1.0);
    VelocityIncreasePerSecond = YStoreDouble(context, "TVOIncPerSec", VelocityIncreasePerSecond, -0.1);
    VelocityOverride = YStoreBool(context, "TVOOverride", VelocityOverride, false);
    VelocityFrom = YStoreName(context, "TVOBy", VelocityFrom, VelocityOfNoteOn, VelocityOfNoteOn, g_VelocitySources);
    // Keeps the number within the MIDI controller range that AcceptController compares with.
    if (context.IsLoading())
        TriggerController = std::clamp(TriggerController, 0, 127);
}

void YModuleSlot::StoreNoteMap(YStoreContext& context)
{
    // The lower velocity limit is stored under "TVelocityOn", not under a name matching
    // "TVelocityMax".
    NoteMapVelocityMin = YStoreInt(context, "TVelocityOn", NoteMapVelocityMin, 0);
    NoteMapVelocityMax = YStoreInt(context, "TVelocityMax", NoteMapVelocityMax, 127);
    NoteMapSustainOn = YStoreBool(context, "TSustainOn", NoteMapSustainOn, true);
    NoteMapSustainOff = YStoreBool(context, "TSustainOff", NoteMapSustainOff, true);
}
