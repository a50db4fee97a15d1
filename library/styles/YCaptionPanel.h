#pragma once

#include "core/YEvent.h"
#include "gui/YControl.h"

class YCaptionTextArea;
struct YStyleCaption;

// The child of a captioned control that holds its caption's text area and buttons. It
// paints no background of its own. A left double click on it fires OnCaptionDoubleClick's
// event; a right click on the text area is the caption's developer click on the captioned
// control.
class YCaptionPanel : public YControl
{
public:
    YCaptionPanel(YControl* captioned, const YStyleCaption* definition);

    const YStyleCaption* GetDefinition() const { return definition; }
    void SetDefinition(const YStyleCaption* caption);
    // The caption definition the captioned control has now: its textured style's (a
    // reloaded style or a dropped copy for another display scale leaves the one the panel
    // was attached with behind), else the attached one.
    static const YStyleCaption* CurrentDefinition(YControl& captioned, const YStyleCaption* attached);
    YCaptionTextArea& GetTextArea() const { return *textArea; }

    // What a double click on the caption does to the captioned control: a collapsible
    // control collapses or expands; a maximizable window (Ctrl not held) is maximized or
    // restored; another window is restored and laid out again at its size.
    void OnCaptionDoubleClick(YControlPointArgs& args);

    int32_t ProcessEvent(YControlEvent& event) override;
    // The content borders of the caption are added to the panel's minimum width.
    void AdjustMinimumSize(int32_t& minimumWidth, int32_t& minimumHeight) override;

    YEvent<YControlPointArgs> CaptionDoubleClick;

private:
    void OnTextAreaRightClick(YControlPointArgs& args);

    const YStyleCaption* definition;
    YCaptionTextArea* textArea;
};
