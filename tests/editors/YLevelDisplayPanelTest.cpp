#include "editors/YLevelDisplayPanel.h"

#include "controls/YButton.h"
#include "dsp/YLevelDisplay.h"
#include "dsp/YLevelSource.h"
#include "dsp/YMeters.h"
#include "editors/YBarMeter.h"
#include "editors/YWindowMeterControls.h"
#include "gui/YLinearLayout.h"
#include "modulation/YModulatorMeterSources.h"
#include "modulation/YModulatorPart.h"
#include "styles/YPlainStyle.h"
#include "window/YModifierKeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A window with a meter panel (one stack layout) and meters over sources of the given
// channel counts, one level display each.
struct PanelWindow
{
    PanelWindow()
    {
        window->SetStyle(&style);
        meterPanel = new YControl(window.get(), YString("Meters"));
        YLayout::Create<YStackLayout>(*meterPanel, int32_t(YStackLayout::Vertical));
    }
    ~PanelWindow()
    {
        meters.DetachPanel();
        window.reset();
    }
    YLevelDisplay& Add(const char* name, int32_t channels)
    {
        YLevelSource& source = meters.AddSource(std::make_unique<YChannelLevelSource>(nullptr));
        meters.SetChannels(channels, 48000);
        return static_cast<YLevelDisplay&>(
            meters.AddMeter(std::make_unique<YLevelDisplay>(YString(name), &source)));
    }
    void Attach() { meters.AttachPanel(*meterPanel, YWindowMeterControls::Get()); }
    static YControl* Find(YControl& parent, const char* identifier)
    {
        for (YControl* child : parent.GetChildren())
            if (child->GetIdentifier() == YString(identifier))
                return child;
        return nullptr;
    }

    YPlainStyle style;
    std::unique_ptr<YControl> window = std::make_unique<YControl>(nullptr, YString("W"));
    YControl* meterPanel = nullptr;
    YMeters meters;
};
} // namespace

// Which controls a panel holds for the source's channels and the display flags.
TEST(YLevelDisplayPanel, BuildsLabelButtonAndChannelMeters)
{
    const struct
    {
        const char* name;
        int32_t channels;
        uint8_t flags;
        bool label, button;
        int32_t meters, shown;
        bool channelLabels;
    } cases[] = {
        {"Level", 2, YMeters::TotalValueButton, true, true, 8, 2, false},
        {"", 2, YMeters::TotalValueButton, false, true, 8, 2, false},
        {"Level", 1, YMeters::TotalValueButton | YMeters::ChannelValueLabels, true, true, 1, 1, false},
        {"Level", 2, YMeters::TotalValueButton | YMeters::ChannelValueLabels, true, false, 8, 2, true},
        {"Level", 2, 0, true, false, 8, 2, false},
        {"Gain", 6, YMeters::HorizontalBars, true, false, 8, 6, false},
    };
    for (const auto& c : cases)
    {
        PanelWindow w;
        w.meters.DisplayFlags = c.flags;
        YLevelDisplay& display = w.Add(c.name, c.channels);
        w.Attach();
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.channels) + " " + std::to_string(c.flags));
        auto* panel = dynamic_cast<YLevelDisplayPanel*>(display.Panel->GetControl());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetParent(), w.meterPanel);
        EXPECT_EQ(panel->GetIdentifier(), YString(c.name));
        EXPECT_EQ(panel->GetControlType(), 0); // no frame
        EXPECT_EQ(PanelWindow::Find(*panel, "name") != nullptr, c.label);
        EXPECT_EQ(PanelWindow::Find(*panel, "Content") != nullptr, c.button);
        EXPECT_EQ(display.ValueButton != nullptr, c.button);
        ASSERT_EQ(display.ChannelControls.GetCount(), c.meters);
        EXPECT_EQ(display.LevelColourings.GetCount(), c.meters);
        EXPECT_EQ(display.PeakColourings3.GetCount(), c.meters);
        for (int32_t i = 0; i < c.meters; ++i)
        {
            auto* meter = dynamic_cast<YBarMeter*>(display.ChannelControls[i]->GetControl());
            ASSERT_NE(meter, nullptr);
            EXPECT_EQ(meter->GetIdentifier(), YString(("Channel" + std::to_string(i)).c_str()));
            EXPECT_EQ(meter->IsVisible(), i < c.shown) << i;
            EXPECT_EQ(meter->GetTextControl() != nullptr, c.channelLabels) << i;
            EXPECT_EQ(meter->Orientation, (c.flags & YMeters::HorizontalBars) ? 1 : 2);
            ASSERT_EQ(meter->Bars.GetCount(), 2); // two-zone level and peak
            EXPECT_EQ(meter->Bars[0], &display.LevelColourings[i]);
            EXPECT_EQ(meter->Bars[1], &display.PeakColourings[i]);
        }
        // The panel and a spacer went into the meter panel's layout.
        EXPECT_EQ(w.meterPanel->GetChildCount(), 2);
    }
}

// Three-zone colourings show the middle zone in colour 3 and the top one in colour 2.
TEST(YLevelDisplayPanel, ThreeZoneMetersGetTheirColourIndexes)
{
    PanelWindow w;
    YLevelDisplay& display = w.Add("Level", 2);
    display.ThreeZoneColours = true;
    w.Attach();
    auto* meter = dynamic_cast<YBarMeter*>(display.ChannelControls[1]->GetControl());
    ASSERT_EQ(meter->Bars.GetCount(), 4);
    EXPECT_EQ(meter->Bars[2], &display.LevelColourings3[1]);
    EXPECT_EQ(display.LevelColourings3[1].ColorIndex2, 3);
    EXPECT_EQ(display.LevelColourings3[1].ColorIndex3, 2);
    EXPECT_EQ(display.PeakColourings3[1].ColorIndex1, 1);
}

// A click on the value button resets the owner's sources; with Ctrl only this display's.
TEST(YLevelDisplayPanel, ValueButtonClicksReset)
{
    PanelWindow w;
    YLevelDisplay& first = w.Add("First", 1);
    YLevelDisplay& second = w.Add("Second", 1);
    w.Attach();
    const std::vector<float> block(256, 0.5f);
    const float* channels[1] = {block.data()};
    const auto feed = [&] {
        first.Source->ProcessBlock(channels, 256, 1);
        second.Source->ProcessBlock(channels, 256, 1);
    };
    feed();
    auto* button = dynamic_cast<YButton*>(first.ValueButton->GetControl());
    ASSERT_NE(button, nullptr);
    YControlPointArgs click;
    YModifierKeys::Set(YModifierKeys::Ctrl);
    button->OnClick.ExecuteImmediately(click);
    YModifierKeys::Set(0);
    EXPECT_EQ(first.Source->GetLevel(), 0.0);
    EXPECT_DOUBLE_EQ(second.Source->GetLevel(), 0.5);
    button->OnClick.ExecuteImmediately(click);
    EXPECT_EQ(second.Source->GetLevel(), 0.0);
}

// The update writes the value texts into the button and the channel labels.
TEST(YLevelDisplayPanel, UpdateWritesTheTexts)
{
    PanelWindow w;
    w.meters.DisplayFlags = YMeters::TotalValueButton | YMeters::ChannelValueLabels;
    YLevelDisplay& display = w.Add("Level", 2);
    w.Attach();
    w.meters.Active = true;
    const std::vector<float> loud(256, 0.5f), quiet(256, 0.125f);
    const float* channels[2] = {loud.data(), quiet.data()};
    display.Source->ProcessBlock(channels, 256, 2);
    w.meters.Update();
    auto* meter = dynamic_cast<YBarMeter*>(display.ChannelControls[1]->GetControl());
    EXPECT_EQ(meter->GetTextControl()->GetContentRef()->GetText(),
              display.Source->GetValueText(display.Source->GetChannelPeak(1), false));
}

// When the window goes first the display forgets its controls, and its update and
// layout touch nothing; when the meters go first the panel lets go of the display.
TEST(YLevelDisplayPanel, EitherSideMayGoFirst)
{
    {
        PanelWindow w;
        YLevelDisplay& display = w.Add("Level", 2);
        w.Attach();
        w.meters.Active = true;
        w.window.reset();
        EXPECT_EQ(display.Panel, nullptr);
        EXPECT_EQ(display.ValueButton, nullptr);
        EXPECT_EQ(display.ChannelControls.GetCount(), 0);
        w.meters.Update();
        display.ApplySettings();
    }
    {
        PanelWindow w;
        auto meters = std::make_unique<YMeters>();
        YLevelSource& source = meters->AddSource(std::make_unique<YChannelLevelSource>(nullptr));
        meters->SetChannels(2, 48000);
        meters->AddMeter(std::make_unique<YLevelDisplay>(YString("Level"), &source));
        meters->AttachPanel(*w.meterPanel, YWindowMeterControls::Get());
        auto* panel = dynamic_cast<YLevelDisplayPanel*>(w.meterPanel->GetChild(0));
        ASSERT_NE(panel, nullptr);
        meters.reset();
        EXPECT_EQ(panel->GetDisplay(), nullptr);
        for (YControl* child : panel->GetChildren())
            if (auto* meter = dynamic_cast<YBarMeter*>(child))
                EXPECT_EQ(meter->Bars.GetCount(), 0);
    }
}

// A click on a channel's value label resets like the value button; what the meters
// report as changed reaches the display's Changed event.
TEST(YLevelDisplayPanel, ChannelLabelsResetAndChangesAreForwarded)
{
    PanelWindow w;
    w.meters.DisplayFlags = YMeters::TotalValueButton | YMeters::ChannelValueLabels;
    YLevelDisplay& display = w.Add("Level", 2);
    w.Attach();
    const std::vector<float> block(256, 0.5f);
    const float* channels[2] = {block.data(), block.data()};
    display.Source->ProcessBlock(channels, 256, 2);
    auto* meter = dynamic_cast<YBarMeter*>(display.ChannelControls[1]->GetControl());
    ASSERT_NE(meter->GetTextControl(), nullptr);
    YControlPointArgs click;
    meter->GetTextControl()->OnClick.ExecuteImmediately(click);
    EXPECT_EQ(display.Source->GetLevel(), 0.0);

    struct Listener : YEventSubscriber
    {
        int32_t OnChanged(YControlEventArgs&) { return ++changes; }
        int32_t changes = 0;
    } listener;
    display.Changed.Subscribe(&listener, &Listener::OnChanged);
    YControlEventArgs change;
    meter->OnChange.ExecuteImmediately(change);
    EXPECT_EQ(listener.changes, 1);
}

namespace
{
// The editor's menu as a script: answers "Maximum value" and notes over which control.
struct ChosenMaximum
{
    ChosenMaximum() { YModulatorPart::SetMenuRunner(&Run); }
    ~ChosenMaximum() { YModulatorPart::SetMenuRunner(nullptr); }
    static int64_t Run(YControl* owner, const std::function<void(YMenuInterface&)>&)
    {
        Owners.push_back(owner);
        return YMeterSettings::CommandDisplayMaximum;
    }
    static inline std::vector<YControl*> Owners;
};
}

// A right click on a modulator display's panel, or on one of its meters, opens the
// display's menu over it; its "Maximum value" switches the maximum display.
TEST(YLevelDisplayPanel, ARightClickOpensAModulatorDisplaysMenu)
{
    ChosenMaximum menu;
    ChosenMaximum::Owners.clear();
    PanelWindow w;
    YModulatorPart part(std::make_unique<YModulatorLinearSource>(nullptr), YString("Output"), YString("Output"));
    part.Attach(&w.meters);
    w.meters.SetChannels(1, 48000);
    w.Attach();
    YLevelDisplay& display = *part.GetDisplay();
    ASSERT_NE(display.Panel, nullptr);
    ASSERT_EQ(display.ChannelControls.GetCount(), 1);
    YControl* panel = display.Panel->GetControl();
    YControl* meter = display.ChannelControls[0]->GetControl();
    YControlPointArgs click;
    click.Control = meter;
    meter->OnRightClick.ExecuteImmediately(click);
    EXPECT_TRUE(display.DisplayMaximum);
    click.Control = nullptr; // a click on the panel's own area
    panel->OnRightClick.ExecuteImmediately(click);
    EXPECT_FALSE(display.DisplayMaximum);
    EXPECT_EQ(ChosenMaximum::Owners, (std::vector<YControl*>{meter, panel}));

    // A display without a menu leaves right clicks to the help popup.
    YLevelDisplay& plain = w.Add("Plain", 1);
    w.meters.DetachPanel();
    w.Attach();
    ASSERT_NE(plain.Panel, nullptr);
    EXPECT_EQ(plain.Panel->GetControl()->OnRightClick.GetHandlerCount(), 0);
    EXPECT_EQ(plain.ChannelControls[0]->GetControl()->OnRightClick.GetHandlerCount(), 0);
}
