/*
 * Owns a controller's targets and, on request, a block of parameters that expose the ranges of the
 * first eight. The block exists or not according to the list's own switch or the process-wide one,
 * and an update acts only when that differs from the present state. Clearing the list's switch
 * therefore destroys nothing until the next update.
 */
#include "params/YParameterTargetList.h"

#include "core/YFormat.h"
#include "core/YScopedLock.h"
#include "params/YMultiParameterOwner.h"

namespace
{
std::atomic<bool> rangeParametersForAll{false};
}

YParameterTargetList::YParameterTargetList(YMultiParameterOwner* listOwner) : owner(listOwner)
{
    // The qualified name says what a constructor does anyway: an override in a derived class is
    // not reached from here.
    YParameterTargetList::UpdateRangeParameters();
}

YParameterTargetList::~YParameterTargetList()
{
    // The range parameters refer to this list and to a target's number, so they go before the
    // targets.
    rangeRows.reset();
    targets.DeleteAll();
}

void YParameterTargetList::SetRangeParametersForAll(bool on)
{
    rangeParametersForAll.store(on);
}

bool YParameterTargetList::UpdateRangeParameters()
{
    const bool wanted = ParameterRangesEnabled || rangeParametersForAll.load();
    if (wanted == (rangeRows != nullptr))
        return false;
    if (!wanted)
    {
        rangeRows.reset(); // the pointer is cleared before the parameters are destroyed
        return true;
    }
    static const char* const KindNames[] = {"Value", "MaxValue", "Range"};
    auto rows = std::make_unique<RangeRows>();
    for (int32_t n = 0; n < RangeRowCount; ++n)
    {
        YFormat prefix(YTextView("Parameter {0} "));
        prefix.InsertArg(YString::FromInt(n + 1));
        const YString rowName = prefix.GetText();
        for (int32_t k = 0; k < 3; ++k)
        {
            YTargetRangeParameter& parameter = (*rows)[n][k];
            parameter.SetName(rowName + YTextView(KindNames[k]));
            parameter.Setup(this, n, k);
            // Rows 5 to 8 share one host identifier and are not public; only the first four rows
            // keep what Setup gave them.
            if (n > 3)
            {
                parameter.SetHostIdentifier(120000);
                parameter.SetFlag(Public, false);
            }
        }
    }
    // The member is set only once all rows are complete, so GetRangeRows does not return a
    // half-built block.
    rangeRows = std::move(rows);
    return true;
}

void YParameterTargetList::ReleaseExposedParameters()
{
    if (!ParameterRangesEnabled || !rangeRows)
        return;
    // The switch is cleared first and set again at the first range parameter found in use; without
    // an owner it stays cleared.
    ParameterRangesEnabled = false;
    if (!owner)
        return;
    YParameterTargetOwner& root = owner->GetTopmostOwner();
    for (auto& row : *rangeRows)
        for (YTargetRangeParameter& parameter : row)
            if (root.IsParameterTargeted(&parameter))
            {
                ParameterRangesEnabled = true;
                return;
            }
}

bool YParameterTargetList::TargetsParameter(const YParameterBase* parameter)
{
    YScopedLock lock(&listLock);
    for (int32_t i = 0; i < targets.GetCount(); ++i)
        if (targets[i]->GetTargetParameter() == parameter)
            return true;
    return false;
}

void YParameterTargetList::ClearTargets()
{
    if (targets.GetCount() == 0)
        return;
    YScopedLock hold(listLock);
    targets.DeleteAll();
}
