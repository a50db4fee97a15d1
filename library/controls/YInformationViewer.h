#pragma once

#include "controls/YScrollerContainer.h"
#include "graphics/YItemContent.h"

class YStatic;

// A word-wrapped static text in a vertically scrolling container with margins of 10; the
// plain wheel scrolls it. Fitted to its text, it takes a size of about the half screen's
// aspect: as wide as the text needs up to half the work area, narrowed towards
// sqrt(halfW x height x width / halfH) for short texts.
class YInformationViewer : public YScrollerContainer
{
public:
    static constexpr int32_t Margin = 10;
    static constexpr int32_t PanelLook = 3;

    YInformationViewer(YControl* parent, const YString& identifier, const YItemContentRef& content, bool fitToText);

    YStatic& GetText() const { return *text; }

private:
    // The minimum client size of the text and the viewer for the content's size on the
    // work area, in style units.
    void FitToText(const YItemContentRef& content);

    YStatic* text = nullptr;
};
