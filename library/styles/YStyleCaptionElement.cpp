/*
 * Loads and paints a framed background together with one of three caption bars. Load reads the
 * background first, because the oversampling of its first image tells the captions how to scale
 * their lengths. Paint looks up the caption by the control's type, lays out caption image and
 * background in one of two ways and finishes with the text. The rectangle passed in may come back
 * with a new top, so a caller that goes on using it must expect that.
 */
#include "styles/YStyleCaptionElement.h"

#include "data/YDataNode.h"
#include "graphics/YDrawer.h"
#include "gui/YControl.h"
#include "styles/YCaptionPainter.h"
#include "styles/YStyle.h"
#include "styles/YStyleElementLoader.h"
#include "styles/YStyleElementPainter.h"

namespace
{
// The caption image of a high caption is painted as if this many rows high and cut off.
constexpr int32_t HighCaptionRows = 257;
constexpr uint8_t FillImageMode = 1;
} // namespace

void ClearStyleElement(YStyleElement& element)
{
    element.Clear();
    for (YStyleElementState& state : element.states)
        state.defined = 0;
}

void YStyleCaptionElement::Clear()
{
    for (YStyleElement* element : {&base, &small.element, &normal.element, &large.element})
        ClearStyleElement(*element);
}

void YStyleCaptionElement::Load(YDataNode& node, const YStyleElementLoader& loader)
{
    loader.Load(base, *node.GetOrAddSubItem(YString("image")), YStyleElementState::LoadOversampledOnly);
    // A background without images counts as oversampling 1, which puts the captions on the path
    // that zooms their lengths.
    const YStyleElementState& normalState = base.states[YStyleElement::Normal];
    const int32_t oversampling = normalState.images.empty() ? 1 : normalState.images[0]->layout.oversampling;
    small.Load(*node.GetOrAddSubItem(YString("smallcaption")), loader, oversampling);
    normal.Load(*node.GetOrAddSubItem(YString("normalcaption")), loader, oversampling);
    large.Load(*node.GetOrAddSubItem(YString("largecaption")), loader, oversampling);
}

YStyleCaption* YStyleCaptionElement::GetDefinition(int32_t captionType)
{
    switch (captionType)
    {
    case 1:
        return &small;
    case 2:
        return &normal;
    case 3:
        return &large;
    default:
        return nullptr;
    }
}

void YStyleCaptionElement::Paint(YControl& control, YDrawer& drawer, YStyle& style, YRect& rect, uint8_t drawState)
{
    YStyleCaption* caption = GetDefinition(control.GetCaptionType());
    // Without a caption the background fills the rectangle and no caption text is painted.
    if (!caption)
    {
        YStyleElementPainter::PaintElementState(base, control, drawer, rect, drawState, FillImageMode);
        return;
    }
    // Bottoms are inclusive: an image height of 24 gives 23 as the last caption row, and in the
    // split layout the background starts at 24.
    const int32_t captionBottom = caption->CaptionImageHeight - 1;
    if (caption->BackgroundUnderCaption)
    {
        YStyleElementPainter::PaintElementState(caption->element, control, drawer,
                                                YRect{rect.left, rect.top, rect.right, captionBottom}, drawState,
                                                FillImageMode);
        const YControl* window = control.GetWindowControl();
        if (!(window && window->IsCollapsed()))
        {
            rect.top = caption->CaptionImageHeight;
            YStyleElementPainter::PaintElementState(base, control, drawer, rect, drawState, FillImageMode);
        }
    }
    else
    {
        YStyleElementPainter::PaintElementState(base, control, drawer, rect, drawState, FillImageMode);
        // The clip is narrowed to the part of the caption inside the current clip and put back
        // afterwards; setting the caption area alone could let painting reach outside the caller's
        // clip.
        const YRect kept = drawer.GetClipRect();
        const YRect captionArea = YRectIntersection(kept, YRect{rect.left, rect.top, rect.right, captionBottom});
        if (!captionArea.IsEmpty())
        {
            drawer.SetClipRect(captionArea);
            // With rect.top 0 the high image reaches down to row 256, and the clip set above hides
            // its rows past captionBottom.
            const int32_t bottom = caption->PaintHighCaption ? rect.top + HighCaptionRows - 1 : captionBottom;
            YStyleElementPainter::PaintElementState(caption->element, control, drawer,
                                                    YRect{rect.left, rect.top, rect.right, bottom}, drawState,
                                                    FillImageMode);
            drawer.SetClipRect(kept);
        }
    }
    YCaptionPainter::Paint(control, drawer, style, caption);
}
