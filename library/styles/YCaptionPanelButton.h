#pragma once

#include "controls/YButton.h"
#include "gui/YAttachmentTable.h"

class YCaptionButton;

// A button of a caption panel: a standard window button or the button made for one of
// the captioned control's caption descriptions, showing an icon or the description's
// content. A description's button points back to it through ItemKey; the description
// keeps its button in a YCaptionButtonHolder under HolderKey.
class YCaptionPanelButton : public YButton
{
public:
    static constexpr int32_t ItemKey = YAttachmentKey("CCBI");
    static constexpr int32_t HolderKey = YAttachmentKey("CSBC");
    static constexpr int32_t CaptionButtonLook = 9;
    static constexpr int32_t NoBackgroundLook = 1;
    // The gap a spacer leaves after a button.
    static constexpr int32_t SpacerWidth = 8;

    // Made under the panel with the look of the description's flags (none: the caption
    // button look).
    YCaptionPanelButton(YControl* panel, const YString& identifier, const YItemContentRef& content,
                        const YCaptionButton* item);

    // The description the button was made for; none for a standard button.
    YCaptionButton* GetItem() const;
    void SetItem(YCaptionButton* item);
    // The gap control after the button, made on first use.
    YControl& GetSpacer();
    YControl* FindSpacer() const { return spacer; }

private:
    YControl* spacer = nullptr;
};

// What a description keeps of its button.
struct YCaptionButtonHolder : YAttachedObject
{
    YCaptionPanelButton* Button = nullptr;
};
