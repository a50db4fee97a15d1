#pragma once

#include "graphics/YControlInterface.h"
#include "window/YModifierKeys.h"

#include <cstdint>

// The base of every GUI element. So far the state that a linked parameter copies into it
// (enabled, visible, checked) and what drawers read from it: its font index, its
// text-shadow flag and its draw-state byte. The layers beneath the GUI reach it through
// YControlInterface.
class YControl : public YControlInterface
{
public:
    YControl() = default;
    YControl(const YControl&) = delete;
    YControl& operator=(const YControl&) = delete;

    YControl* GetControl() override { return this; }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on) override { enabled = on; }
    bool IsVisible() const { return visible; }
    // Answers whether the visibility changed.
    bool SetVisible(bool on) override
    {
        const bool changed = visible != on;
        visible = on;
        return changed;
    }
    bool IsChecked() const { return checked; }
    void SetChecked(bool on) override { checked = on; }

    // The style font this control's text is drawn in (a drawer's font index -1).
    int32_t GetFontIndex() const override { return fontIndex; }
    void SetFontIndex(int32_t index) { fontIndex = index; }
    // Whether drawers made for this control draw a text shadow.
    bool HasTextShadow() const override { return textShadow; }
    void SetTextShadow(bool on) { textShadow = on; }
    // Writes the draw-state byte that the style's queries receive (state flag bits).
    void GetDrawState(uint8_t& state) const override { state = drawState; }
    void SetDrawState(uint8_t state) { drawState = state; }
    // Marks the control for repainting; the window system repaints it later. The count
    // tells tests and owners that it was asked.
    void Invalidate() override { ++invalidations; }
    int32_t GetInvalidationCount() const { return invalidations; }

    // Lays the control out again; asks its window for a new layout and a repaint. The
    // window layer does the work; a control without a window has nothing to lay out.
    void Layout() override {}
    void UpdateLayout() override {}

    // The keyboard and mouse state (YModifierKeys): ModifierLeftButton .. ModifierShift
    // bits; 0 without a window. The window layer (or a test) reports the state through
    // SetModifierKeys.
    enum ModifierKey : uint8_t
    {
        ModifierLeftButton = YModifierKeys::LeftButton,
        ModifierMiddleButton = YModifierKeys::MiddleButton,
        ModifierRightButton = YModifierKeys::RightButton,
        ModifierCtrl = YModifierKeys::Ctrl,
        ModifierAlt = YModifierKeys::Alt,
        ModifierShift = YModifierKeys::Shift
    };
    uint8_t GetModifierKeys() const { return YModifierKeys::Get(); }
    static void SetModifierKeys(uint8_t keys) { YModifierKeys::Set(keys); }

private:
    bool enabled = true;
    bool visible = true;
    bool checked = false;
    int32_t fontIndex = 0;
    bool textShadow = false;
    uint8_t drawState = 0;
    int32_t invalidations = 0;
};
