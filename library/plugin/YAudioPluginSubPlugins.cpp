// Sub-plug-ins and the registration of a plug-in tree's parameters: attaching a child,
// the rows that a plug-in and its children add to the root's host table, the rebuild
// under the tree's locks, and the parameter replacement log.

#include "core/YDialogHook.h"
#include "core/YEventDispatcher.h"
#include "core/YScopedLock.h"
#include "core/YTextConversions.h"
#include "generators/YArp.h"
#include "generators/YParamLockList.h"
#include "modulation/YLFO.h"
#include "params/YMultiParameter.h"
#include "params/YParameterGroup.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginInterface.h"
#include "plugin/YModulationContext.h"


namespace
{
// A forwarding subscriber: an argument that came through a dispatcher is posted to the
// target event on the same dispatcher, any other runs it at once.
void Forward(YEvent<YPluginEventArgs>& target, YPluginEventArgs& args)
{
    if (args.Dispatcher)
        target.Post(args.Dispatcher, args);
    else
        target.ExecuteImmediately(args);
}

// Lowers the automation suspension taken by a rebuild; a count below 0 is set back to 0.
int32_t LowerSuspension(std::atomic<int32_t>& counter)
{
    // fetch_sub returns the count before the subtraction, so taking off one more gives the count
    // now left: from 2 the result is 1, while from 0 it is -1 and the branch below resets it.
    const int32_t left = counter.fetch_sub(1) - 1;
    if (left >= 0)
        return left;
    counter.store(0);
    return 0;
}

// AttachSubPlugin takes these bits from the parent in both directions: a bit the parent lacks is
// cleared in the child even if the child had set it.
constexpr uint32_t InheritedRegistrationBits =
    YAudioPlugin::RegisterOwnGlobals | YAudioPlugin::RegisterTreeOption | YAudioPlugin::RegisterNoteMapMode;
} // namespace

bool YAudioPlugin::IsAudioThread() const
{
    const YAudioPluginInterface* host = GetRoot().GetInterface();
    return host && host->IsAudioThread();
}

int32_t YAudioPlugin::GetFeedbackChannelCount() const
{
    return int32_t(GetRoot().feedbackRecords.size());
}

// Numbers count from 1: with two records, 1 and 2 give a record, 0 and 3 give null. The pointer
// leads into the root's vector, so it must not be kept across a CreateFeedbackTable call that
// enlarges the table and may move the records.
YFeedbackRecord* YAudioPlugin::GetFeedbackRecord(int32_t number)
{
    std::vector<YFeedbackRecord>& records = GetRoot().feedbackRecords;
    return number >= 1 && number <= int32_t(records.size()) ? &records[size_t(number - 1)] : nullptr;
}

// The table lives in the root, so every plug-in of the tree shares it. It grows but does not
// shrink, and records that already exist are prepared again: asking for 2 when there are 4
// prepares all 4 with the new channels and length.
void YAudioPlugin::CreateFeedbackTable(int32_t count, int32_t channels, int32_t length)
{
    std::vector<YFeedbackRecord>& records = GetRoot().feedbackRecords;
    if (int32_t(records.size()) < count)
        records.resize(size_t(count));
    for (YFeedbackRecord& record : records)
        record.Prepare(channels, length);
}

// This object owns both locks and SetLocks receives plain pointers to them. A repeated call
// destroys the earlier pair, so nobody may hold those at that moment. The flag makes
// AttachSubPlugin give each child attached afterwards a pair of its own.
void YAudioPlugin::UseReadWriteLocks()
{
    ownReadWriteProcessingLock = std::make_unique<YReadWriteLock>();
    ownReadWriteAudioLock = std::make_unique<YReadWriteLock>();
    SetLocks(ownReadWriteProcessingLock.get(), ownReadWriteAudioLock.get());
    SetStateFlag(StateOwnsReadWriteLocks, true);
}

void YAudioPlugin::AttachSubPlugin(YAudioPlugin& parent, YAudioPlugin& child, bool forwardLatency)
{
    if (parent.GetStateFlags() & StateOwnsReadWriteLocks)
        child.UseReadWriteLocks();
    child.parent = &parent;
    child.SetParentPlugin(&parent);
    // A child takes over the parent's shared state and modulation context together, and only when
    // it permits this and its own context has no source yet. The context pointer is followed here,
    // so it must be set before the child is attached.
    if ((child.GetStateFlags() & StateMayShareParentState) && !child.modulationContext->Source)
    {
        child.UseSharedState(&parent.GetSharedState());
        child.modulationContext = parent.modulationContext;
    }
    child.UseSettingsState(&parent.GetSettingsState());
    child.SetUnitFlag(UnitIsSubPlugin, true);
    // UndoStore and UndoStoreSettings return while this count is above 0, so edits of a child are
    // not recorded in the child's own history.
    child.GetUndoSuspend().store(1);

    // The child keeps its own bits except the inherited ones. If it has RegisterBypass and
    // RegisterTreeOption and its parent has just RegisterOwnGlobals, it ends up with
    // RegisterBypass and RegisterOwnGlobals.
    uint32_t registration = (child.registrationOptions & ~InheritedRegistrationBits) |
                            (parent.registrationOptions & InheritedRegistrationBits);
    // The joint option survives only if both sides have it; a parent cannot switch it on for a
    // child.
    if (!(parent.registrationOptions & RegisterJointOption))
        registration &= ~uint32_t(RegisterJointOption);
    child.registrationOptions = registration;
    if (parent.parameterOptions & OptionOversamplingUnregistered)
        child.parameterOptions |= OptionOversamplingUnregistered;

    // Buses and options are settled before Initialize, so that it already works with the reduced
    // input layout.
    if (!(parent.containerOptions & ContainerKeepsSideChains) && child.inputBusCount >= 2)
    {
        child.inputBusCount = 1;
        child.secondInputCount = 1;
    }
    child.channelMode = 11;
    child.Initialize();
    // Initialize has run it already unless the child is passive.
    if (child.parameterOptions & OptionPassive)
        child.OnParametersCreated();
    if (parent.GetUnitFlags() & UnitLoadTakesRootLock)
        child.SetUnitFlag(UnitLoadTakesRootLock, true);

    // Subscribing after Initialize means that events the child raises while it is being set up do
    // not reach the parent through these handlers.
    child.ParametersChanging.Subscribe(&parent, &YAudioPlugin::ForwardParametersChanging);
    child.ParametersChanged.Subscribe(&parent, &YAudioPlugin::ForwardParametersChanged);
    if (forwardLatency)
        child.LatencyChanged.Subscribe(&parent, &YAudioPlugin::ForwardLatencyChanged);
    child.MaxBlockSizeChanged.Subscribe(&parent, &YAudioPlugin::ForwardMaxBlockSizeChanged);
    if (parent.containerOptions & ContainerRoutesMIDI)
        parent.GetMIDIPart().Attach(&child.GetMIDIPart());
}

void YAudioPlugin::ForwardParametersChanging(YPluginEventArgs& args)
{
    Forward(ParametersChanging, args);
}

// Unlike the other forwarders, this one ignores the dispatcher and runs at once. Under a
// ForwardHold it keeps just the latest arguments, so five changes in children lead to one
// delivery. A suppressed change is dropped, not kept for later.
void YAudioPlugin::ForwardParametersChanged(YPluginEventArgs& args)
{
    if (GetParameterFlags() & ParametersChangedSuppressed)
        return;
    if (forwardsHeld > 0)
        heldParametersChanged = args;
    else
        ParametersChanged.ExecuteImmediately(args);
}

YAudioPlugin::ForwardHold::ForwardHold(YAudioPlugin* holder) : target(holder)
{
    if (target)
        ++target->forwardsHeld;
}

// Holds nest, and the last one to end delivers: with two active, the inner one lowers the count
// from 2 to 1 and leaves the kept arguments alone. They are copied and reset before delivery, so a
// subscriber that takes a new hold starts with nothing kept. Delivery goes through
// ForwardParametersChanged, which checks the suppression flag again.
YAudioPlugin::ForwardHold::~ForwardHold()
{
    if (!target || --target->forwardsHeld > 0 || !target->heldParametersChanged)
        return;
    YPluginEventArgs args = *target->heldParametersChanged;
    target->heldParametersChanged.reset();
    // Deliveries are guarded: nothing escapes this destructor.
    target->ForwardParametersChanged(args);
}

void YAudioPlugin::ForwardLatencyChanged(YPluginEventArgs& args)
{
    Forward(LatencyChanged, args);
}

void YAudioPlugin::ForwardMaxBlockSizeChanged(YPluginEventArgs& args)
{
    Forward(MaxBlockSizeChanged, args);
}

void YAudioPlugin::RegisterParameters()
{
    YAudioPluginBase::RegisterParameters();
    // Marks where the rows of the base class end. If it left 10 rows, the loop further down clears
    // Public from row 10 on, which covers the bypass, the globals and the modulators. Rows
    // registered after that loop keep their flag, so the order of these steps matters.
    const int32_t firstInternal = GetHostRowCount();
    if (registrationOptions & RegisterBypass)
        AddParameter(bypass, YString());
    if ((registrationOptions & RegisterOversampling) && !(parameterOptions & OptionOversamplingUnregistered))
        for (YParameterBase* global : std::initializer_list<YParameterBase*>{&oversamplingNormal,
                                                                               &oversamplingOffline, &hqOversampling})
            AddParameter(*global, YString());
    for (YLFO* modulator : modulators)
        modulator->RegisterParameters();
    // These rows serve automation inside the plug-in, MIDI learn and the editor; hosts
    // do not list them.
    for (int32_t i = firstInternal; i < GetHostRowCount(); ++i)
        GetHostRow(i)->GetParameter()->SetFlag(Public, false);
    for (int32_t k = 0; k < GetMultiParameterCount(); ++k)
        GetMultiParameter(k)->RegisterParameters();
    RegisterControllerParameters();
    if (arpeggiator)
        arpeggiator->RegisterParameters(*this, (GetIdentifier().GetLength() == 4 && GetIdentifier().CompareNoCase(0, YString("YXXX").View(), 0, 4) == 0) ? 91100 : 0);
    // The groups of sub-objects (a module's point sets, its side-chain equaliser) come
    // last, in the order they joined; their rows carry the group's own path names.
    for (YParameterGroup* group : GetParameterGroups())
        group->RegisterParameters(this);
}

bool YAudioPlugin::UnregisterParameters()
{
    ClearHostParameters();
    bool created = false;
    // The call stands left of the || on purpose: the other way round, the first true result would
    // skip the update of all remaining objects.
    for (int32_t k = 0; k < GetMultiParameterCount(); ++k)
        created = GetMultiParameter(k)->UpdateRangeParameters() || created;
    // Modulators, like multiparameters, make the range rows of their target lists.
    for (YLFO* modulator : modulators)
        created = modulator->UpdateRangeParameters() || created;
    return created;
}

void YAudioPlugin::AdjustHostVisibility()
{
    if (!(containerOptions & ContainerHidesOwnParameters))
        return;
    // Everything is hidden first and the multiparameter values are shown afterwards, because those
    // values may be among the rows just hidden.
    for (int32_t i = 0; i < GetHostRowCount(); ++i)
        GetHostRow(i)->GetParameter()->SetFlag(Public, false);
    for (int32_t k = 0; k < GetMultiParameterCount(); ++k)
        GetMultiParameter(k)->GetValue().SetFlag(Public, true);
}

void YAudioPlugin::AddSubPluginParameters(YAudioPlugin& parent, YAudioPlugin& sub, const YString& prefix, bool hide)
{
    if (!(parent.containerOptions & ContainerAddsSubPluginParameters))
        return;
    sub.ReindexParameters();
    auto add = [&](YParameterBase& parameter) { parent.AddParameter(parameter, prefix)->MarkFromSubPlugin(); };
    if (sub.containerOptions & ContainerMultiParametersOnly)
    {
        // Only the multiparameter values and the bypass of such a child reach the parent; its
        // other rows are left out by the return below.
        for (int32_t k = 0; k < sub.GetMultiParameterCount(); ++k)
        {
            YParameterBase& value = sub.GetMultiParameter(k)->GetValue();
            add(value);
            if (hide)
                value.SetFlag(Public, false);
        }
        add(sub.bypass);
        return;
    }
    // Each row is copied whole, a grandchild's prefix in its name included.
    for (int32_t i = 0; i < sub.GetHostRowCount(); ++i)
    {
        const YHostParameter& row = *sub.GetHostRow(i);
        parent.AddSubPluginParameter(row, prefix);
        // The flag belongs to the parameter, not to the copied row, so the child's own table sees
        // it as hidden too.
        if (hide)
            row.GetParameter()->SetFlag(Public, false);
    }
}

// Returns the suspension count that remains: 1 if an outer rebuild still holds one, 0 if none
// does. With flushLog the result is 0 in every case.
int32_t YAudioPlugin::RebuildParameters(bool flushLog)
{
    YAudioPlugin& root = GetRoot();
    if (flushLog)
        root.GetParameterReplacementLog().Clear();
    std::atomic<int32_t>& suspend = root.GetAutomationSuspend();
    suspend.fetch_add(1);
    try
    {
        // The order is parameters, processing, audio, the same as in ApplySettingsStep; another
        // order could deadlock against it. Subscribers of both events run with all three locks
        // held, so they must not wait for a thread that needs one of them.
        YScopedLock parameters(&root.GetParameterLock());
        YScopedLock processing(root.GetProcessingLock());
        YScopedLock audio(root.GetAudioLock());
        YPluginEventArgs args;
        args.Sender = this;
        ParametersChanging.ExecuteImmediately(args);
        UnregisterParameters();
        ParametersChanged.ExecuteImmediately(args);
    }
    catch (...)
    {
        // The locks are already released here. Without this step an exception would leave
        // automation suspended for the whole tree.
        LowerSuspension(suspend);
        throw;
    }
    const int32_t left = LowerSuspension(suspend);
    if (!flushLog)
        return left;
    // Comes after the locked block because it may open a dialog, which must not keep the tree's
    // locks.
    root.LogParameterReplacement(true);
    return 0;
}

void YAudioPlugin::LogParameterReplacement(bool force, const YString& line)
{
    YString& log = GetParameterReplacementLog();
    log += line;
    if (log.IsEmpty())
        return;
    if ((force || showEveryReplacementLog.load()) && IsEditorOpen() && (GetRunOptions() & RunShowReplacementLog) &&
        GetEditorWindow())
    {
        YString text = log;
        YDialogHook::ShowEditDialogMultiLine(GetDialogOwner(), YString("Parameter replacement log"), text);
    }
    // The log is emptied whether or not it was shown, so each call starts a new one.
    log.Clear();
}

// Indices go stale when the host table is rebuilt, while names remain, so targets are looked up
// again by name. A controller with an empty name gets -1 without a search.
void YAudioPlugin::ResolveParameterReferences()
{
    for (int32_t k = 0; k < GetMultiParameterCount(); ++k)
    {
        YMultiParameter& multi = *GetMultiParameter(k);
        YScopedLock lock(&multi.GetListLock());
        for (int32_t t = 0; t < multi.GetTargetCount(); ++t)
            multi.GetTarget(t).ResolveParameter();
    }
    for (YLFO* modulator : modulators)
        modulator->ResolveTargets();
    for (YMIDIController* c : controllers)
        c->TargetIndex = c->TargetName.IsEmpty() ? -1 : FindParameterIndex(c->TargetName, &c->TargetName);
    for (YMIDINoteController* nc : noteControllers)
        nc->TargetIndex = nc->TargetName.IsEmpty() ? -1 : FindParameterIndex(nc->TargetName, &nc->TargetName);
}

bool YAudioPlugin::IsParameterTargeted(YParameterBase* parameter)
{
    // Without this check, a lookup below that yields null would count as a match for a null
    // argument.
    if (!parameter)
        return false;
    for (int32_t k = 0; k < GetMultiParameterCount(); ++k)
    {
        YMultiParameter& multi = *GetMultiParameter(k);
        YScopedLock lock(&multi.GetListLock());
        // Targets are compared through their stored index, so the answer is right only once
        // ResolveParameterReferences has run for the current table. The list lock keeps the
        // targets in place during the walk.
        for (int32_t t = 0; t < multi.GetTargetCount(); ++t)
            if (GetHostParameter(multi.GetTarget(t).GetParameterIndex()) == parameter)
                return true;
    }
    for (YLFO* modulator : modulators)
        if (modulator->TargetsParameter(parameter))
            return true;
    if (parameterLocks && parameterLocks->TargetsParameter(parameter))
        return true;
    for (const YMIDIController* c : controllers)
        if (c->GetTarget() == parameter)
            return true;
    for (const YMIDINoteController* nc : noteControllers)
        if (nc->GetTarget() == parameter)
            return true;
    return false;
}
