#pragma once

#include "core/YCriticalSection.h"
#include "core/YString.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YItemContent.h"
#include "gui/YControl.h"

#include <cstdint>

// The control that shows a content record (text, icon, bitmap or mark-up) and sizes itself
// from it: the base of labels, buttons and value controls. The content is shared and may
// be replaced from any thread: every access to it, to the vertical text and to its mask
// takes the control's content lock, while the GUI thread measures and paints.
//
// A vertical text is rendered once through the style's font into a mask turned a quarter
// turn, which then becomes the content; a style change renders it again.
class YTextControl : public YControl
{
public:
    // The size-from-content switches: which sides GetContentExtent reports.
    enum SizeFromContent : uint8_t
    {
        WidthFromContent = 1,
        HeightFromContent = 2
    };

    YTextControl(YControl* parent, const YString& identifier, const YItemContentRef& content);

    // Shows the content: OnContentChanged hears it and the control repaints, both while
    // the content lock is held (so neither may wait for a thread that needs this lock).
    void SetContent(const YItemContentRef& newContent);
    // The same without the repaint (a dialog swaps a button's caption before showing it).
    void ReplaceContent(const YItemContentRef& newContent);
    // Shows the text turned a quarter turn: upwards reads from bottom to top, else from top
    // to bottom. Rendered at the next measure or paint; an empty text changes nothing there.
    void SetVerticalText(const YString& text, bool upwards);
    // The control takes the free width of its row, its content centred in it.
    void SetCaptionStretch();

    uint8_t GetSizeFromContent() const { return sizeFromContent; }
    void SetSizeFromContent(uint8_t flags) { sizeFromContent = flags; }
    uint8_t GetTextAlpha() const { return textAlpha; }
    void SetTextAlpha(uint8_t alpha) { textAlpha = alpha; }
    YCriticalSection& GetContentLock() { return contentLock; }

    // The contrast of a colour: a dark one (largest channel below 128) stretched until its
    // largest channel is 255 (black gives white), a light one black; the alpha is kept.
    static YColor ContrastColor(YColor colour);

    // --- Hooks of derived controls ---
    // The content member changed (SetContent, ReplaceContent); called under the lock.
    virtual void OnContentChanged(YItemContentRef& /*content*/) {}
    // The content to measure (no drawer, size 0 x 0) or to paint (the drawer and the
    // rectangle's size); the base answers the current content, taken under the lock.
    virtual YItemContentRef GetPaintContent(YDrawer* drawer, int32_t width, int32_t height);
    // The control's own content member.
    virtual YItemContentRef* GetContentRef() { return &content; }

    // --- YControl ---
    // The common attributes, then the content's ("stml", "text", "icon", "bitmap",
    // "font", "alignment", "borderx", "bordery", "spacebetweentextandbitmap") into a
    // private copy of it.
    void LoadProperties(const YDataNode& element) override;
    // Also drops the rendered vertical text, so the new style's font renders it again.
    void UpdateStyle() override;
    // The content's size (a plastic control: its minimum size) on the sides the
    // size-from-content switches name; the other sides stay as they are.
    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    int32_t ComputePlasticSize(int32_t length, int32_t axis) override;
    // Looks above 1 are the style's; "empty" and "nobackground" paint only a backdrop.
    bool Paint(YDrawer& drawer) override;
    // The content in the hit rectangle with the text alpha.
    void PaintContents(YDrawer& drawer) override;

private:
    // Renders a pending vertical text into the mask and shows it; under the lock.
    void PrepareVerticalText();
    // The content as measured, through a drawer that answers the style's queries for the
    // control; under the lock, with the vertical text prepared.
    template <typename Measure> auto MeasureContent(Measure measure);

    YItemContentRef content;
    YCriticalSection contentLock;
    YString verticalText;
    YAlphaMask verticalMask;
    bool upwards = true;
    uint8_t sizeFromContent = WidthFromContent | HeightFromContent;
    uint8_t textAlpha = 255;
};
