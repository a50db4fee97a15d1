#pragma once

#include "core/YPointerArray.h"

class YCheckBox;

// Check boxes that act as radio buttons: the box checked through the group is the only
// checked one. The control that builds the group owns it; the boxes only point to it. A
// box leaves its group when it is destroyed, and a group that goes first lets its boxes go.
class YCheckBoxGroup
{
public:
    YCheckBoxGroup() = default;
    ~YCheckBoxGroup();
    YCheckBoxGroup(const YCheckBoxGroup&) = delete;
    YCheckBoxGroup& operator=(const YCheckBoxGroup&) = delete;

    // Appends the box (leaving any group it was in; nothing when it is a member already).
    // With a current box the new one is unchecked (no repaint); else a checked new box
    // becomes the current one.
    void Add(YCheckBox& box);
    // Takes the box out; it then has no group, and the group no current box if it was that.
    void Remove(YCheckBox& box);
    // The box checked, every other member unchecked (those that change repaint); the box
    // becomes the current one.
    void Check(YCheckBox& box);

    const YPointerArray<YCheckBox>& GetMembers() const { return members; }
    // The box last checked through the group; null when none.
    YCheckBox* GetCurrent() const { return current; }
    void ForgetCurrent(const YCheckBox& box)
    {
        if (current == &box)
            current = nullptr;
    }

private:
    int32_t IndexOf(const YCheckBox& box) const;

    YPointerArray<YCheckBox> members;
    YCheckBox* current = nullptr;
};
