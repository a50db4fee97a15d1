#pragma once

#include "params/YLockedForwardingParameter.h"

class YParameterTargetList;

// The host's view of the "Value", "MaxValue" or "Range" parameter of one of the first
// eight targets of a list, forwarded under the list's lock; it answers 0 and empty texts
// while its row has no target.
class YTargetRangeParameter : public YLockedForwardingParameter
{
public:
    enum Kind : int32_t
    {
        Value = 0,
        MaxValue = 1,
        Range = 2
    };

    void Setup(YParameterTargetList* list, int32_t targetRow, int32_t parameterKind);
    YParameterBase* GetTargetParameter() const override;

private:
    YParameterTargetList* owner = nullptr;
    int32_t row = 0;
    int32_t kind = Value;
};
