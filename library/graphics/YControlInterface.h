#pragma once

#include <cstdint>

class YControl;
class YParameter;

// What the layers beneath the GUI ask of a control they hold: the state a linked
// parameter copies into it, a repaint or a new layout, and what a drawer made for it
// reads (draw state, font index, text-shadow flag). YControl implements it, so a
// YControl* converts to it; GetControl gives the control back to pass it on to calls
// that take a YControl (a dialog's owner, an event's control).
class YControlInterface
{
public:
    virtual ~YControlInterface() = default;

    virtual YControl* GetControl() = 0;

    virtual void SetEnabled(bool on) = 0;
    // Answers whether the visibility changed.
    virtual bool SetVisible(bool on) = 0;
    virtual void SetChecked(bool on) = 0;
    // Marks the control for repainting.
    virtual void Invalidate() = 0;
    // Lay the control out again; its window gets asked for a new layout and a repaint.
    virtual void Layout() = 0;
    virtual void UpdateLayout() = 0;

    // The draw-state byte that the style's queries receive (state flag bits).
    virtual void GetDrawState(uint8_t& state) const = 0;
    // The style font the control's text is drawn in (a drawer's font index -1).
    virtual int32_t GetFontIndex() const = 0;
    // Whether drawers made for the control draw a text shadow.
    virtual bool HasTextShadow() const = 0;
    // The control's part of YParameter::AttachControl.
    virtual void AttachParameter(YParameter& /*parameter*/) {}
};
