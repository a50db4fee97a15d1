#pragma once

#include "core/YEventHandler.h"
#include "core/YEventSubscriber.h"
#include "graphics/YItemContent.h"
#include "gui/YAttachedValue.h"
#include "gui/YAttachmentTable.h"
#include "gui/YControl.h"

class YLinearLayout;

#include <cstdint>

class YCaptionButton;
class YCaptionPanel;
class YCaptionPanelButton;
struct YStyleCaption;

// The caption of a captioned control: its panel (a child of the control) and the standard
// window buttons on it, made when first shown and afterwards shown or hidden. The control
// owns it as an attachment under AttachmentKey; the panel and the buttons are controls of
// the control's tree.
class YCaptionButtons : public YAttachedObject, public YEventSubscriber
{
public:
    static constexpr int32_t AttachmentKey = YAttachmentKey("CCDE");
    // The standard icons of the window buttons.
    static constexpr int32_t CollapseIcon = 31;
    static constexpr int32_t MinimizeIcon = 29;
    static constexpr int32_t MaximizeIcon = 33;
    static constexpr int32_t CloseIcon = 26;
    // A caption description's button text alphas: with the description's opaque-text flag,
    // and without.
    static constexpr uint8_t OpaqueItemAlpha = 255;
    static constexpr uint8_t ItemAlpha = 180;

    using ClickHandler = YEventHandler<YControlPointArgs>;

    YCaptionButtons() = default;
    ~YCaptionButtons() override = default;

    // The control's caption record; none while no panel is attached.
    static YCaptionButtons* Find(const YControl& control);
    // Gives the control a caption panel for the definition when it has none (a full
    // attachment table refuses with YException and leaves the control without one; a
    // panel deleted with the control's children is made again), then lays its buttons
    // out; answers the layout's result, true without a definition or panel.
    static bool Attach(YControl& control, const YStyleCaption* definition);
    // Takes the caption panel off the control: the descriptions forget their buttons, the
    // panel and the record go. Nothing without a panel.
    static void Detach(YControl& control);
    // The button made for one of the control's caption descriptions; none when it has none.
    static YCaptionPanelButton* GetItemButton(YControl& control, YCaptionButton& item);

    YCaptionPanel* GetPanel() const { return panel; }
    YCaptionPanelButton* GetClose() const { return close; }
    YCaptionPanelButton* GetMinimize() const { return minimize; }
    YCaptionPanelButton* GetMaximize() const { return maximize; }
    YCaptionPanelButton* GetHelp() const { return help; }
    YCaptionPanelButton* GetCollapse() const { return collapse; }
    // The buttons placed by the last layout.
    int32_t GetCount() const { return count; }

    // Builds the panel's row for the control: the text area, the buttons of the control's
    // caption descriptions in their order, then the standard buttons it offers. Without a
    // caption the panel is hidden; answers whether showing the panel changed it.
    bool Layout(YControl& control, const YStyleCaption* definition);
    // Shows the slot's button (made under the panel on first show, with the handlers) and
    // appends it to the panel's row, or hides it; true when a button was made.
    bool UpdateButton(YCaptionPanelButton*& slot, bool shown, const YString& name, const YItemContentRef& content,
                      const ClickHandler& click, const ClickHandler& secondClick, bool spacer, YCaptionButton* item);

private:
    void MakePanel(YControl& control, const YStyleCaption* definition);
    void LayoutItems(YControl& control);
    void LayoutStandardButtons(YControl& control);
    void OnItemClick(YControlPointArgs& args);
    void OnCollapseClick(YControlPointArgs& args);
    void OnMinimizeClick(YControlPointArgs& args);
    void OnMaximizeClick(YControlPointArgs& args);
    void OnCloseClick(YControlPointArgs& args);
    void OnButtonRightClick(YControlPointArgs& args);
    // The panel went with its buttons: the descriptions forget them.
    void OnPanelDestroyed(YControlEventArgs& args);
    YControl* GetCaptioned() const;

    YCaptionPanel* panel = nullptr;
    YCaptionPanelButton* close = nullptr;
    YCaptionPanelButton* minimize = nullptr;
    YCaptionPanelButton* maximize = nullptr;
    YCaptionPanelButton* help = nullptr;
    YCaptionPanelButton* collapse = nullptr;
    int32_t count = 0;
    YLinearLayout* row = nullptr;
};
