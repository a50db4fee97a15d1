#pragma once

// The base of every GUI element. So far only the state that a linked parameter copies
// into it: enabled, visible and checked.
class YControl
{
public:
    YControl() = default;
    YControl(const YControl&) = delete;
    YControl& operator=(const YControl&) = delete;
    virtual ~YControl() = default;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on) { enabled = on; }
    bool IsVisible() const { return visible; }
    // Answers whether the visibility changed.
    bool SetVisible(bool on)
    {
        const bool changed = visible != on;
        visible = on;
        return changed;
    }
    bool IsChecked() const { return checked; }
    void SetChecked(bool on) { checked = on; }

private:
    bool enabled = true;
    bool visible = true;
    bool checked = false;
};
