#pragma once

#include "core/YString.h"
#include "graphics/YListItem.h"
#include "gui/YAttachedValue.h"
#include "gui/YValueBinding.h"

// A named row with a check box (the preset manager's folder lists). Its check state is a
// bool of its own or one bound outside, written only when it changes; it finds and sorts
// by its name, without regard to case, and carries one object for its owner.
class YCheckListItem : public YListItem
{
public:
    explicit YCheckListItem(const YString& name);
    ~YCheckListItem() override;

    const YString& GetName() const { return name; }
    // Binds the check state to the bool (none: the item's own storage) and takes its
    // state as the check byte.
    void BindCheck(bool* variable);
    bool IsChecked() const { return checked.Get(); }
    // The object for the owner; an owned object that was there is deleted.
    void SetUserObject(YAttachedObject* object, bool owned);
    YAttachedObject* GetUserObject() const { return userObject.Object; }

    // Stores the byte and writes not-0 through the binding when that differs from it.
    bool SetCheck(uint8_t value) override;
    int32_t GetHeight(YControl* list, YDrawer& measure, int32_t width, bool isCurrent) override;
    // The name on one line, centred vertically.
    YItemContentRef GetContent(YControl* list, int32_t& state) override;
    bool IsIdentifiedByText() const override { return true; }
    YString GetText() const override { return name; }
    int32_t Compare(const YListItem& other) const override;
    int32_t CompareText(const YString& text) const override;

private:
    YValueBinding<bool> checked{false};
    YString name;
    YAttachedValue userObject;
};
