#pragma once

#include "controls/YValueControl.h"
#include "graphics/YGeometry.h"

#include <cstdint>

// The value control the user edits by dragging, the wheel and the keys: the base of
// knobs, value buttons and vertical trackers. A drag counts quarter pixels of movement,
// measured in unscaled pixels, and turns every step divisor of them into a value step,
// keeping what is left over; continuous values (divisor 1) move four times as fast unless
// Ctrl or the middle button asks for the fine speed. After every step the pointer is put
// back where the drag measures from, so it stands still while the value moves; in tablet
// mode, for touch input or where the system cannot move the pointer the drag measures from
// the pointer instead. Escape and Backspace bring the drag-start value back, Home and End
// go to the ends, Alt measures a tapped time, and Shift-click or a double click opens text
// entry (or the list of a discrete value's values).
class YDragValueControl : public YValueControl
{
public:
    // The drag state.
    enum DragFlag : uint8_t
    {
        Dragging = 0x01,
        HalfCoarse = 0x08,     // the coarse factor is 2 instead of 4
        HorizontalDrag = 0x10, // measured left to right (clear: bottom to top)
        DragFlags = 0x1F
    };
    // Quarter pixels a whole range of positions is spread over.
    static constexpr int32_t DivisorRange = 1000;

    YDragValueControl(YControl* parent, const YString& identifier, YValueObject* value = nullptr, bool owned = false);

    // The quarter pixels of one step for a value: DivisorRange / n for a value of n
    // positions when that is at least 2, else 1.
    static int32_t ComputeStepDivisor(const YValueObject* value);
    int32_t GetStepDivisor() const { return stepDivisor; }
    // Takes the divisor (the remainder starts again); throws YException for one below 1.
    void SetStepDivisor(int32_t divisor);
    int32_t GetRemainder() const { return remainder; }
    YPoint GetDragStart() const { return dragStart; }
    uint8_t GetDragState() const { return dragState; }
    void SetDragState(uint8_t state) { dragState = state; }
    bool IsDragging() const { return (dragState & Dragging) != 0; }

    // Whether a left click at the point (control coordinates) opens text entry instead of
    // dragging; asked only while text entry is enabled.
    virtual bool IsTextEntryPoint(YPoint /*point*/) { return false; }
    // Ends a running drag.
    virtual void EndDrag() { dragState &= uint8_t(~Dragging); }
    using YControl::EndDrag;

    // --- YValueControl ---
    // A newly bound value gets its step divisor.
    void SetValueObject(YValueObject* newValue, bool owned) override;

    // --- YControl ---
    // The value control's description, "verticaldragging" (0: horizontal drags), and the
    // step divisor of the value it binds.
    void LoadProperties(const YDataNode& element) override;
    // The help text, then the usage lines.
    void StoreHelpInfo(YDataNode& node) override;
    bool AcceptsFocus() override { return true; }
    int32_t ProcessEvent(YControlEvent& event) override;
    int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor) override;

private:
    void StartDrag(YPoint point);
    // One mouse move of a drag at the point (control coordinates).
    void DragStep(const YControlEvent& event, YPoint point);
    // A left release or double click that asks for text entry: the list of values of a
    // discrete value with a step divisor of 2 or more, else the text entry.
    void OpenTextEntry();
    int32_t ProcessWheel(int32_t delta, uint8_t modifiers);
    int32_t ProcessKeyDown(const YControlEvent& event);
    // A left press, release or double click at the point (control coordinates).
    void ProcessLeftButton(const YControlEvent& event, YPoint point);
    // A right press, double click or release; whether the control took it (a press goes on
    // to the base unless Alt alone taps a range with a maximum value).
    bool ProcessRightButton(const YControlEvent& event);
    // Releases of the keys the control acts on: Home, End and the arrows, and Escape and
    // Backspace during a drag.
    bool TakesKeyUp(uint32_t key) const;
    bool WantsTextEntry(uint8_t modifiers, YPoint point);

    YPoint dragStart;
    int32_t stepDivisor = 1;
    int32_t remainder = 0;
    double dragStartValue = 0.0;
    uint8_t dragState = 0;
};
