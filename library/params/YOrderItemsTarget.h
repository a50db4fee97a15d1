#pragma once

#include "core/YString.h"
#include "graphics/YColor.h"
#include "graphics/YItemContent.h"

#include <cstdint>

class YParameter;

// What a multiparameter fills an order control with from its description (the controls
// layer's order control implements it): the item count, each item's caption, colour and
// switch, the help text, and the order read back from the bound value.
class YOrderItemsTarget
{
public:
    virtual ~YOrderItemsTarget() = default;

    virtual void SetItemCount(int32_t n) = 0;
    virtual void AddItem(const YItemContentRef& content, YColor colour) = 0;
    // The item's switch parameter (none: always on), in item order.
    virtual void AddItemSwitch(YParameter* itemSwitch) = 0;
    // Repaints whenever the parameter's value changes (once per parameter).
    virtual void RepaintOnChange(YParameter& parameter) = 0;
    virtual void SetItemsHelp(const YString& text) = 0;
    virtual void UpdateFromValue() = 0;
};
