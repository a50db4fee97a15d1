#pragma once

#include "controls/YValueControl.h"
#include "graphics/YGeometry.h"

#include <cstdint>

// The horizontal slider whose handle follows the pointer: a left press on the track jumps
// the value there and drags it. Ctrl with the left button or the middle button drags
// finely instead, 4 steps per unscaled pixel of vertical movement, with the pointer put
// back after every step. Bound to a second value it is the interval tracker: the left
// button moves the bottom limit (the first value), the right button the top limit, and
// Alt makes the keys and taps act on the top limit. The style paints track, handles and
// the value-text area at the right end, where a click opens text entry while it is
// enabled.
class YTracker : public YValueControl
{
public:
    static constexpr int32_t TrackerLook = 11;
    // The style metrics of the caption's alpha ("UnitAlphaTracker") and tint
    // ("UnitColorizeTracker").
    static constexpr int32_t AlphaMetric = 45;
    static constexpr int32_t TintMetric = 49;
    // The tracker state.
    enum TrackFlag : uint8_t
    {
        RelativeDrag = 0x01, // fine, by vertical movement
        AbsoluteDrag = 0x02  // the handle follows the pointer
    };

    YTracker(YControl* parent, const YString& identifier, YValueObject* value = nullptr, bool owned = false,
             YValueObject* maxValue = nullptr, bool maxOwned = false);

    bool IsInterval() const { return GetMaxValueObject() != nullptr; }
    uint8_t GetTrackState() const { return trackState; }
    YPoint GetReferencePoint() const { return referencePoint; }

    // --- YControl ---
    uint8_t GetPlasticAxes() override { return 1; }
    // The help text, the slider's description, and the usage lines of its kind.
    void StoreHelpInfo(YDataNode& node) override;
    bool AcceptsFocus() override { return true; }
    int32_t ProcessEvent(YControlEvent& event) override;
    int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor) override;

private:
    // Whether the point (control coordinates) lies in the style's value-text area.
    bool IsOnText(YPoint point);
    // Whether a click there with the modifiers asks for text entry.
    bool WantsTextEntry(uint8_t modifiers, YPoint point);
    // The style's normalised value under the point's x.
    double TrackPosition(YPoint point);
    // Alt targets the second value when there is one.
    bool TargetsMax(uint8_t modifiers) const { return (modifiers & ModifierAlt) && IsInterval(); }
    void StartRelativeDrag(YPoint point);
    void MoveRelative(const YControlEvent& event, YPoint point);
    int32_t PressLeft(const YControlEvent& event, YPoint point);
    int32_t PressRight(YControlEvent& event, YPoint point);
    int32_t ReleaseLeft(const YControlEvent& event, YPoint point);
    int32_t ReleaseRight(const YControlEvent& event, YPoint point);
    int32_t ProcessKeyDown(const YControlEvent& event);

    YPoint referencePoint;
    uint8_t trackState = 0;
    // The limits' positions at the last press that drags them, for Escape.
    double savedValue = 0.0;
    double savedMaxValue = 0.0;
};
