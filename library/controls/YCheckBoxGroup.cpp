#include "controls/YCheckBoxGroup.h"

#include "controls/YCheckBox.h"

YCheckBoxGroup::~YCheckBoxGroup()
{
    for (YCheckBox* box : members)
        box->group = nullptr;
}

int32_t YCheckBoxGroup::IndexOf(const YCheckBox& box) const
{
    for (int32_t i = 0; i < members.GetCount(); ++i)
        if (members[i] == &box)
            return i;
    return -1;
}

void YCheckBoxGroup::Add(YCheckBox& box)
{
    if (box.group == this)
        return;
    if (box.group)
        box.group->Remove(box);
    members.Add(&box);
    box.group = this;
    if (current)
        box.state.Set(YCheckBox::Unchecked);
    else if (box.GetState() != YCheckBox::Unchecked)
        current = &box;
}

void YCheckBoxGroup::Remove(YCheckBox& box)
{
    const int32_t index = IndexOf(box);
    if (index < 0)
        return;
    members.RemoveAt(index);
    box.group = nullptr;
    ForgetCurrent(box);
}

void YCheckBoxGroup::Check(YCheckBox& box)
{
    for (YCheckBox* member : members)
    {
        const uint8_t wanted = member == &box ? YCheckBox::Checked : YCheckBox::Unchecked;
        if (member->state.Get() == wanted)
            continue;
        member->state.Set(wanted);
        member->Invalidate();
    }
    current = &box;
}
