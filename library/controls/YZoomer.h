#pragma once

#include "core/YEvent.h"
#include "core/YEventHandler.h"
#include "gui/YControl.h"
#include "gui/YValueBinding.h"

#include <cstdint>

class YButton;
class YScrollBar;

// A zoom bar for a view onto a range of real numbers: the visible part is a position and
// a size (bindable doubles, in the owner's units) shown on an inner scroll bar that moves
// the view, with up to four buttons: zoom in, zoom out, zoom to the whole range, and a
// lock that freezes the zoom. Every change it makes runs OnChange at once.
//
// After Synchronise: minimal size <= size <= max - min (the minimal size wins when it is
// larger than the range) and min <= position <= max - size (min wins when the size
// exceeds the range). Ranges and sizes from a description or a stored state that are not
// finite, a negative size and a maximum below the minimum are refused.
class YZoomer : public YControl
{
public:
    // The buttons, by bit.
    static constexpr int32_t ZoomInButton = 1;
    static constexpr int32_t ZoomOutButton = 2;
    static constexpr int32_t ZoomDefaultButton = 4;
    static constexpr int32_t ZoomLockButton = 8;
    static constexpr int32_t AllButtons = 15;
    // The inner bar's units: 0 .. BarMaximum, 2^30 of them.
    static constexpr int32_t BarMaximum = (1 << 30) - 1;
    static constexpr int32_t BarUnits = 1 << 30;
    static constexpr double DefaultZoomFactor = 0.8;
    // Flag bit: zoom steps are handed to OnZoomIn and OnZoomOut.
    static constexpr uint8_t ZoomStepsToEvents = 1;

    // The zoomer of the range with its bar (orientation 1 horizontal, else vertical) and
    // the buttons of the bits; the whole range in view.
    YZoomer(YControl* parent, const YString& identifier, int32_t orientation, double min, double max,
            int32_t buttons, double minimalSize);
    // The zoomer of a description: range 0 .. 1 in view, minimal size 0.1, no bar and no
    // buttons until LoadProperties makes them.
    YZoomer(YControl* parent, const YString& identifier);
    ~YZoomer() override;

    // --- The view ---
    double GetMin() const { return min; }
    double GetMax() const { return max; }
    double GetMinimalSize() const { return minimalSize; }
    // The position and the size; owners bind them (Assign) and call Synchronise after
    // writing the bound variables themselves.
    YValueBinding<double>& Position() { return position; }
    YValueBinding<double>& Size() { return size; }
    bool IsLocked() const { return lock.Get(); }
    double GetZoomFactor() const { return zoomFactor; }
    uint8_t GetZoomerFlags() const { return zoomerFlags; }
    void SetZoomerFlags(uint8_t flags) { zoomerFlags = flags; }
    YScrollBar* GetScrollBar() const { return scrollBar; }
    // The buttons (none where not made): ZoomInButton, ZoomOutButton, ZoomDefaultButton or
    // ZoomLockButton.
    YButton* GetButton(int32_t bit) const;

    // Takes the range (refused when not finite or inverted) and the view, then
    // Synchronise.
    void SetRange(double newMin, double newMax, double newPosition, double newSize, bool notify);
    // Makes the view consistent and shows it on the bar and the buttons; with notify
    // OnChange runs.
    void Synchronise(bool notify);
    // One step about the view's centre (ZoomIn shows 80 %, ZoomOut 125 %), or keeping the
    // value x where it is. Nothing while locked unless forced.
    void ZoomIn(bool notify, bool force);
    void ZoomOut(bool notify, bool force);
    void ZoomInAt(double x, bool notify, bool force);
    void ZoomOutAt(double x, bool notify, bool force);
    // The whole range in view (nothing while locked), notified.
    void ZoomToDefault();
    // Moves the bar by line steps, one at a time: back for positive steps, forward for
    // negative ones (the wheel's sense); with notify every step that moves runs the bar's
    // OnChange, which moves the view.
    void Scroll(int32_t steps, bool notify);
    // Binds the lock to the given binding's variable, takes its value, or returns to the
    // own storage; the lock button follows. A change synchronises.
    void SetLockBinding(const YValueBinding<bool>& source, bool notify);

    // --- YControl ---
    // The common attributes, "vertical" (true or absent: vertical), "mmin", "mmax",
    // "minpagesize", "pagesize" and "position"; then the bar and all four buttons.
    void LoadProperties(const YDataNode& element) override;
    void StoreHelpInfo(YDataNode& node) override;
    bool AcceptsFocus() override { return true; }
    // "mmin", "mmax", "pos" and "pagesize".
    bool StoreState(YDataNode& node) override;
    void LoadState(YDataNode& node) override;

    // Run at once in place of the built-in zoom steps while ZoomStepsToEvents is set.
    YEvent<YControlEventArgs> OnZoomIn;
    YEvent<YControlEventArgs> OnZoomOut;

private:
    void CreateBar(int32_t orientation);
    void CreateButtons(int32_t buttons);
    YButton* AddButton(bool horizontal, const char* identifier, const char* icon,
                       const YEventHandler<YControlPointArgs>& clickSubscriber, bool lockButton);
    // Takes a range and a view from outside (description, state): each value that is not
    // finite stays as it is, a negative size too, and an inverted range keeps the old one.
    void TakeOutsideValues(double newMin, double newMax, double newPosition, double newSize);
    // The built-in step or, in event mode, the event with the centre kept.
    void Step(YEvent<YControlEventArgs>& event, bool zoomIn, bool notify);
    void RunZoomEvent(YEvent<YControlEventArgs>& event);
    void Scrolled(YControlEventArgs& args);
    void ZoomInClicked(YControlPointArgs& args);
    void ZoomOutClicked(YControlPointArgs& args);
    void ZoomDefaultClicked(YControlPointArgs& args);
    void LockClicked(YControlPointArgs& args);

    YScrollBar* scrollBar = nullptr;
    YButton* zoomInButton = nullptr;
    YButton* zoomOutButton = nullptr;
    YButton* zoomDefaultButton = nullptr;
    YButton* lockButton = nullptr;
    double min = 0;
    double max = 1;
    double minimalSize = 0.1;
    YValueBinding<double> position{0.0};
    YValueBinding<double> size{1.0};
    YValueBinding<bool> lock{false};
    double zoomFactor = DefaultZoomFactor;
    uint8_t zoomerFlags = 0;
};
