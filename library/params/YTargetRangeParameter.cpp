/*
 * Finds the parameter of one target row at each call, so a change in the list's targets needs no
 * new Setup. Setup also hands the list's lock to the forwarding base.
 */
#include "params/YTargetRangeParameter.h"

#include "params/YParameterTargetList.h"

void YTargetRangeParameter::Setup(YParameterTargetList* list, int32_t targetRow, int32_t parameterKind)
{
    owner = list;
    row = targetRow;
    kind = parameterKind;
    SetLock(list ? &list->GetListLock() : nullptr);
}

YParameterBase* YTargetRangeParameter::GetTargetParameter() const
{
    // With two targets, rows 0 and 1 resolve and row 2 gives null.
    if (!owner || row >= owner->GetTargetCount())
        return nullptr;
    YParameterTarget& target = owner->GetTarget(row);
    switch (kind)
    {
    case Value:
        return &target.GetValueParameter();
    case MaxValue:
        return &target.GetMaxValueParameter();
    default:
        return &target.GetRangeParameter();
    }
}
