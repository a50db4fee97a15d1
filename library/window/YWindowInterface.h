#pragma once

#include <cstdint>

class YControl;

// What the layers beneath the GUI ask of a window they hold (the plug-in's editor
// window): its current size, the size it takes at its next layout, and the GUI scale
// factor of its style. Layout flag LayoutKeepsSize keeps the current size through a
// layout. YWindowControl implements it; GetControl gives the window's control back to
// pass it on (a dialog's owner). The plug-in asks its open editor for a repaint and for a
// new layout through it.
class YWindowInterface
{
public:
    enum LayoutFlag : uint8_t
    {
        LayoutKeepsSize = 4
    };

    virtual ~YWindowInterface() = default;

    virtual YControl* GetControl() = 0;

    virtual int32_t GetWidth() const = 0;
    virtual int32_t GetHeight() const = 0;
    virtual void RequestSize(int32_t width, int32_t height) = 0;
    virtual void SetLayoutFlag(uint8_t flag, bool on) = 0;
    virtual double GetScale() const = 0;
    // Readies the window after the plug-in made it as its editor: the keyboard focus and a
    // new layout.
    virtual void ActivateAsEditor() {}
    // The host closed the editor: the window lets go of the pictures its paint makes again
    // (decoded images, resampled layers).
    virtual void ReleasePictures() {}
    // Repaints the whole window.
    virtual void Repaint() = 0;
    // Asks for a new layout: the window lays itself out and repaints at its next turn.
    virtual void RequestLayout() = 0;
    // Runs a layout pass at once, then asks for a new layout.
    virtual void LayOutAgain() = 0;
};
