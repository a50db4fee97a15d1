// The road from a multiparameter's value to its targets: the update and the per-block
// glides, ramps and meter read-back.
#include "params/YMultiParameter.h"

#include "core/YBusyFlag.h"
#include "core/YGlobalLock.h"
#include "core/YScopedLock.h"
#include "core/YTryLock.h"
#include "params/YMultiParameterOwner.h"

#include <algorithm>
#include <cmath>

bool YMultiParameter::IsPadX() const
{
    return Mode == Banks && bankCount >= 3 && XYPad4Banks;
}

// Hands the update to the preceding parameter when that one is a pad's X, and returns true so that
// RunUpdate skips its own targets. The result of x's update isn't needed: x defers itself when it
// misses a lock.
bool YMultiParameter::UpdateAsPadY(bool immediate, LockWait wait)
{
    YMultiParameter* x = index >= 1 ? Neighbour(-1) : nullptr;
    if (!x || !x->IsPadX() || Neighbour(0) != this)
        return false;
    x->RunUpdate(false, immediate, wait);
    // The Y value is applied without a glide; with appliedValue left behind, PrepareBlock would
    // report work on every block.
    appliedValue.store(value.GetProcessing(), std::memory_order_relaxed);
    return true;
}

double YMultiParameter::ChooseUpdateValue(bool immediate)
{
    switch (Mode)
    {
    case Trigger:
        return GetSwitchPosition();
    case Switch:
        return switchTime.GetValue().GetValue() > 1e-10 ? GetSwitchPosition() : value.GetValue().GetValue();
    default:
    {
        const double p = value.GetProcessing();
        const double applied = GetAppliedValue();
        // A glide is under way: with applied at 0.2, processing at 0.8 and a speed time set, the
        // targets get 0.2, and only ProcessBlock moves it on. An immediate update or a zero time
        // jumps to 0.8 below.
        if (!immediate && std::fabs(applied - p) >= 1e-10 && speed.GetValue().GetValue() > 1e-10)
            return applied;
        appliedValue.store(p, std::memory_order_relaxed);
        return p;
    }
    }
}

bool YMultiParameter::Update(bool notify, bool immediate)
{
    return RunUpdate(notify, immediate, LockWait::Wait);
}

// The audio thread must not wait for a lock, so there a missed one moves the update to the next
// block.
void YMultiParameter::UpdateOnChange()
{
    const bool audioThread = GetOwner() && GetOwner()->IsAudioThread();
    RunUpdate(false, false, audioThread ? LockWait::TryOnly : LockWait::Wait);
}

void YMultiParameter::DeferToNextBlock()
{
    blockRetry.store(true, std::memory_order_relaxed);
    if (GetOwner())
        GetOwner()->DeferMultiParameterUpdate();
}

bool YMultiParameter::RunUpdate(bool notify, bool immediate, LockWait wait)
{
    if (IsSuspended())
        return false;
    // Dependents may lead back to this parameter; the flag ends such a circle by refusing the
    // inner update.
    YBusyFlag busy(updateBusy);
    if (!busy.Entered() || Mode == Meter || (!GUIFuncDisabled && !enabled.IsOn()))
        return false;
    if (!UpdateAsPadY(immediate, wait) && !DriveTargetsLocked(ApplySteps(ChooseUpdateValue(immediate)), wait))
    {
        DeferToNextBlock();
        return false;
    }
    if (notify)
        value.SetChanged(true, false, true);
    value.PostValueChanged();
    // The targets already have their value here, so the result stays true, and the next block
    // repeats the whole update to reach the dependents.
    if (!UpdateDependents(wait))
        DeferToNextBlock();
    return true;
}

// Both ways take the audio lock before the list lock. TryOnly also takes the targets' locks
// beforehand, so a busy target means that none is driven rather than some.
bool YMultiParameter::DriveTargetsLocked(double l, LockWait wait)
{
    YLock* audioLock = GetOwner() ? GetOwner()->GetAudioLock() : nullptr;
    if (wait == LockWait::Wait)
    {
        YScopedLock audio(audioLock);
        YScopedLock list(GetListLock());
        DriveTargets(l);
        return true;
    }
    YTryLock audio(audioLock);
    YTryLock list(audio.IsHeld() ? &GetListLock() : nullptr);
    if (!audio.IsHeld() || !list.IsHeld())
        return false;
    // Declared last and so destroyed first: the target locks are released while the list lock
    // still keeps the list in place.
    TargetLockAttempt targets(*this);
    if (!targets.AllHeld())
        return false;
    DriveTargets(l);
    return true;
}

YMultiParameter::TargetLockAttempt::TargetLockAttempt(YParameterTargetList& targetList) : list(targetList)
{
    // Stops at the first lock it can't get, so held counts an unbroken run from target 0. If the
    // second of three is busy, held is 1 and the destructor unlocks target 0 alone.
    while (held < list.GetTargetCount() && list.GetTarget(held).GetLock().Lock(false, true, false))
        ++held;
}

YMultiParameter::TargetLockAttempt::~TargetLockAttempt()
{
    while (held > 0)
        list.GetTarget(--held).GetLock().Unlock(true);
}

bool YMultiParameter::UpdateDependents(LockWait wait)
{
    // The dependent list's lock is held only to read one entry: a dependent's update
    // takes the audio, list and target locks, and a target registering a dependency
    // holds its own lock while it takes this one.
    YMultiParameterOwner* owner = GetOwner();
    if (!owner)
        return true;
    for (int32_t i = 0;; ++i)
    {
        int32_t dependent;
        {
            std::unique_lock<std::mutex> lock(dependentsLock, std::defer_lock);
            if (wait == LockWait::Wait)
                lock.lock();
            else if (!lock.try_lock())
                return false;
            // The count is read again on each pass, as the list may change while a dependent
            // updates without the lock.
            if (i >= dependents.GetCount())
                return true;
            dependent = dependents[i];
        }
        if (YMultiParameter* other = owner->GetMultiParameter(dependent))
            other->RunUpdate(false, false, wait);
    }
}

bool YMultiParameter::PrepareBlock()
{
    const bool retry = blockRetry.load(std::memory_order_relaxed);
    switch (Mode)
    {
    case Switch:
    case Trigger:
    {
        const bool active = IsSwitchActive();
        // In motion the direction tells where the switch is heading, at rest its position does. A
        // switch at 0.3 on its way up thus turns round when the value falls to 0, and runs back
        // from 0.3.
        const bool following = active ? GetSwitchDirection() > 0 : GetSwitchPosition() >= 0.5;
        const bool requested = value.GetProcessing() >= 0.5;
        if (following != requested)
        {
            const bool up = value.GetValue().GetValue() >= 0.5;
            switchActive.store(true, std::memory_order_relaxed);
            switchDirection.store(up ? 1.0 : -1.0, std::memory_order_relaxed);
            SetValueAndProcessing(up ? 1.0 : 0.0);
        }
        return (IsSwitchActive() || retry) && !IsSuspended();
    }
    case Normal:
    case Banks:
        return retry || std::fabs(GetAppliedValue() - value.GetProcessing()) >= 1e-10;
    default:
        return false;
    }
}

void YMultiParameter::ProcessBlock(int32_t count)
{
    if (IsSuspended() || Mode == Meter)
        return;
    const double rate = GetOwner() ? GetOwner()->GetSampleRate() : 48000.0;
    // Cleared before the work, so that a lock missed further down can set it again for the
    // following block.
    const bool retry = blockRetry.exchange(false, std::memory_order_relaxed);
    if (IsSwitchActive())
    {
        YTryLock list(&GetListLock());
        if (!list.IsHeld())
        {
            DeferToNextBlock();
            return;
        }
        const double direction = GetSwitchDirection();
        // 480 samples at 48000 Hz with a switch time of 0.5 s move the position by 480 / 24000 =
        // 0.02. The floor keeps a zero time from dividing by zero; the huge step then ends at a
        // limit below.
        double position =
            GetSwitchPosition() + count * direction / std::max(rate * switchTime.GetValue().GetValue(), 1e-10);
        // Written as a negation so that a NaN also lands on 0.
        if (!(position >= 0))
        {
            position = 0;
            switchActive.store(false, std::memory_order_relaxed);
        }
        else if (position > 1)
        {
            position = 1;
            if (Mode == Trigger)
            {
                // A trigger runs back down by itself. Setting the value to 0 along with the
                // direction keeps PrepareBlock from seeing a new request to go up.
                switchDirection.store(-direction, std::memory_order_relaxed);
                SetValueAndProcessing(0.0);
            }
            else
            {
                switchActive.store(false, std::memory_order_relaxed);
            }
        }
        SetSwitchPosition(position);
    }
    else if (Mode == Normal || Mode == Banks)
    {
        const double p = value.GetProcessing();
        const double applied = GetAppliedValue();
        if (std::fabs(applied - p) < 1e-10 && !retry)
            return;
        const double time = speed.GetValue().GetValue();
        if (time > 1e-10)
        {
            // The time is that of a full 0 to 1 sweep: 480 samples at 48000 Hz and 2 s give a step
            // of 0.005. The min and max stop the glide exactly on p.
            const double step = count / (time * rate);
            appliedValue.store(p > applied ? std::min(p, applied + step) : std::max(p, applied - step),
                               std::memory_order_relaxed);
        }
    }
    else if (!retry)
    {
        return;
    }
    // RunUpdate posts the change itself when it succeeds; after a failure it is posted here, since
    // the position may have moved already.
    if (!RunUpdate(false, false, LockWait::TryOnly))
        value.PostValueChanged();
}
