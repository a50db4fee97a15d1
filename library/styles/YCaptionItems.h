#pragma once

#include "gui/YAttachedValue.h"
#include "gui/YAttachmentTable.h"
#include "gui/YCaptionButton.h"

#include <cstdint>
#include <memory>
#include <vector>

class YControl;

// What a control shows in its caption besides its text: the descriptions of its own
// caption buttons (in the order they were added) and which standard window buttons its
// caption offers. The control owns it as an attachment; nothing is made until a
// description is added or a switch is changed.
class YCaptionItems : public YAttachedObject
{
public:
    static constexpr int32_t AttachmentKey = YAttachmentKey("CSUB");

    // The standard buttons a caption may offer; all on until switched off.
    enum ButtonSwitch : uint8_t
    {
        CloseButton = 0x01,
        MaximizeButton = 0x02,
        MinimizeButton = 0x04,
        CollapseButton = 0x10
    };
    static constexpr uint8_t AllButtons = CloseButton | MaximizeButton | MinimizeButton | CollapseButton;

    // The control's record; none before anything was added or switched.
    static YCaptionItems* Find(const YControl& control);
    // The control's record, made when it has none.
    static YCaptionItems& Get(YControl& control);
    // Appends the description to the control's caption; a description without a colour
    // of its own (alpha 0) takes the control's colourise colour.
    static YCaptionButton& Add(YControl& control, std::unique_ptr<YCaptionButton> item);
    // Whether the control's caption offers the standard button (on without a record).
    static bool Offers(const YControl& control, ButtonSwitch button);

    YCaptionItems() = default;
    YCaptionItems(const YCaptionItems&) = delete;
    YCaptionItems& operator=(const YCaptionItems&) = delete;
    ~YCaptionItems() override;

    const std::vector<YCaptionButton*>& GetItems() const { return items; }
    // Orders the descriptions by their order value, ascending; equal values keep their order.
    void SortByOrder() { YCaptionButton::SortByOrder(items); }

    uint8_t ButtonSwitches = AllButtons;

private:
    // Owned.
    std::vector<YCaptionButton*> items;
};
