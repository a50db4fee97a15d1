#pragma once

#include "gui/YControl.h"

struct YStyleCaption;

// The part of a caption panel that shows the caption text: as wide as the text in the
// caption font plus a small margin, stretched over what the buttons leave. It paints
// nothing itself; the style paints the text into its rectangle.
class YCaptionTextArea : public YControl
{
public:
    static constexpr int32_t TextMargin = 8;

    YCaptionTextArea(YControl* panel, const YStyleCaption* definition);

    const YStyleCaption* GetDefinition() const { return definition; }
    void SetDefinition(const YStyleCaption* caption) { definition = caption; }

    // The caption text's width in the caption font, plus the margin.
    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    void UpdateGeometry() override;
    // Takes a right press while someone listens to its right clicks (the caption's
    // developer click), so that the release comes back here; frame parts leave every
    // other press to the window.
    int32_t ProcessEvent(YControlEvent& event) override;

private:
    const YStyleCaption* definition;
};
