#pragma once

#include "dsp/YMeterControls.h"

// The meters' controls on the window layer: level display panels with bar meters, placed
// in the meter panel's last layout.
class YWindowMeterControls : public YMeterControls
{
public:
    YControlInterface* CreateLevelPanel(YLevelDisplay& display, YControlInterface& parent) override;
    void AppendToPanel(YControlInterface& parent, YControlInterface& control) override;
    void ReleaseControl(YControlInterface& control) override;
    bool IsShownWithExtent(YControlInterface& control) override;
    void SetLayoutRatio(YControlInterface& control, bool vertical, int32_t ratio) override;
    void SetValueText(YControlInterface& control, const YString& text) override;
    YColor GetStyleColor(YControlInterface& control) override;

    // One for every meters object: the controls keep no state.
    static YWindowMeterControls& Get();
};
