#pragma once

#include "core/YString.h"
#include "dsp/YLevelDisplay.h"
#include "dsp/YMeterControls.h"
#include "graphics/YControlInterface.h"

#include <map>
#include <memory>
#include <vector>

// A control of the meter tests: it records its visibility, repaints and layout ratio.
class FakeControl : public YControlInterface
{
public:
    YControl* GetControl() override { return nullptr; }
    void SetEnabled(bool) override {}
    bool SetVisible(bool on) override
    {
        const bool changed = on != visible;
        visible = on;
        return changed;
    }
    void SetChecked(bool) override {}
    void Invalidate() override { ++invalidations; }
    void Layout() override {}
    void UpdateLayout() override {}
    void GetDrawState(uint8_t& state) const override { state = 1; }
    int32_t GetFontIndex() const override { return 0; }
    bool HasTextShadow() const override { return false; }

    bool visible = true;
    int32_t invalidations = 0;
    bool ratioVertical = false;
    int32_t ratio = -1;
    YString text;
    std::vector<FakeControl*> appended;
};

// The meters' controls without a window: a panel is a fake control with one fake per
// channel slot and a value button; the view's visibility is scripted.
class FakeMeterControls : public YMeterControls
{
public:
    YControlInterface* CreateLevelPanel(YLevelDisplay& display, YControlInterface&) override
    {
        display.Panel = Make();
        display.ValueButton = Make();
        const int32_t slots = display.GetChannelSlotCount();
        display.ChannelControls.Resize(slots);
        for (int32_t i = 0; i < slots; ++i)
            display.ChannelControls[i] = Make();
        return display.Panel;
    }
    void AppendToPanel(YControlInterface& parent, YControlInterface& control) override
    {
        static_cast<FakeControl&>(parent).appended.push_back(&static_cast<FakeControl&>(control));
    }
    void ReleaseControl(YControlInterface& control) override { released.push_back(&control); }
    bool IsShownWithExtent(YControlInterface&) override { return viewShown; }
    void SetLayoutRatio(YControlInterface& control, bool vertical, int32_t ratio) override
    {
        static_cast<FakeControl&>(control).ratioVertical = vertical;
        static_cast<FakeControl&>(control).ratio = ratio;
    }
    void SetValueText(YControlInterface& control, const YString& text) override
    {
        static_cast<FakeControl&>(control).text = text;
    }
    YColor GetStyleColor(YControlInterface&) override { return styleColor; }

    FakeControl* Make()
    {
        made.push_back(std::make_unique<FakeControl>());
        return made.back().get();
    }

    bool viewShown = true;
    std::vector<YControlInterface*> released;
    YColor styleColor{0xFF202020u};
    std::vector<std::unique_ptr<FakeControl>> made;
};
