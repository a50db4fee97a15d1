#pragma once

#include "core/YCriticalSection.h"
#include "core/YEventSubscriber.h"
#include "core/YPointerArray.h"
#include "params/YParameterTarget.h"
#include "params/YPresetable.h"
#include "params/YTargetRangeParameter.h"

#include <array>
#include <memory>

class YMultiParameterOwner;

// The base of every list of parameter targets (the multiparameters and the target lists
// of other controllers): the owning plug-in, the suspension switch and the re-entrant
// lock that guards the list. A list can be saved and loaded as a preset of its own.
class YParameterTargetList : public YEventSubscriber, public YPresetable
{
public:
    explicit YParameterTargetList(YMultiParameterOwner* owner);
    ~YParameterTargetList() override;
    YParameterTargetList(const YParameterTargetList&) = delete;
    YParameterTargetList& operator=(const YParameterTargetList&) = delete;

    YMultiParameterOwner* GetOwner() const { return owner; }
    YCriticalSection& GetListLock() { return listLock; }

    // The owned targets in the order of the settings and the editor; read and changed
    // under the list lock.
    int32_t GetTargetCount() const { return targets.GetCount(); }
    YParameterTarget& GetTarget(int32_t index) const { return *targets[index]; }
    // Deletes every target under the list lock, which the audio thread's update takes
    // too; a list without targets takes no lock.
    void ClearTargets();
    // Whether one of the targets drives the parameter; under the list lock.
    bool TargetsParameter(const YParameterBase* parameter);

    // While set the list drives nothing.
    bool IsSuspended() const { return suspended.load(std::memory_order_relaxed); }
    void SetSuspended(bool on) { suspended.store(on, std::memory_order_relaxed); }

    // Whether the first eight targets offer their range to the host as parameters.
    bool ParameterRangesEnabled = false;

    // The range parameters: eight rows of Value, MaxValue and Range, named
    // "Parameter 1 Value" to "Parameter 8 Range".
    static constexpr int32_t RangeRowCount = 8;
    using RangeRows = std::array<std::array<YTargetRangeParameter, 3>, RangeRowCount>;
    // Makes or destroys the range parameters to match ParameterRangesEnabled or the
    // process-wide switch; true when it made or destroyed them. Called from the plug-in's
    // parameter rebuild only, which holds its parameter, processing and audio locks.
    virtual bool UpdateRangeParameters();
    RangeRows* GetRangeRows() const { return rangeRows.get(); }
    // Keeps ParameterRangesEnabled only while a controller of the topmost plug-in (a
    // multiparameter, modulator, MIDI or note controller) drives one of the range
    // parameters; the parameters themselves stay until the next rebuild. Nothing
    // without range parameters or with the switch off.
    virtual void ReleaseExposedParameters();
    // The process-wide switch that gives every list its range parameters (the global
    // configuration's "ACM"; off until the plug-in core reads it).
    static void SetRangeParametersForAll(bool on);

protected:
    // Takes a target over, appended last.
    void AppendTarget(YParameterTarget* target) { targets.Add(target); }

private:
    YMultiParameterOwner* owner;
    YOwnedPtrArray<YParameterTarget> targets;
    std::unique_ptr<RangeRows> rangeRows;
    std::atomic<bool> suspended{false};
    YCriticalSection listLock;
};
