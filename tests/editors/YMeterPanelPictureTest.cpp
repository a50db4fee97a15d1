#include "controls/YButton.h"
#include "dsp/YLevelDisplay.h"
#include "dsp/YLevelSource.h"
#include "dsp/YMeters.h"
#include "editors/YBarMeter.h"
#include "editors/YWindowMeterControls.h"
#include "gui/YLinearLayout.h"
#include "modulation/YLFO.h"
#include "plugin/YAudioPlugin.h"
#include "styles/YStyleMetrics.h"

#include "controls/ControlTestStyle.h"
#include "gui/ControlPaintSupport.h"
#include "gui/NestedLayoutWindow.h"
#include "support/ScreenshotFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr YColor Background{0xFF202428u};
constexpr YColor Low{0xFF30C060u};
constexpr YColor High{0xFFE08020u};

// The control tests' fonts on a dark window, green and orange bar zones, segments of 3.
class MeterPictureStyle : public ControlTestStyle
{
public:
    MeterPictureStyle()
    {
        colours[TextColour] = YColor(0xFFE0E0E0u);
        colours[ForegroundColour] = Low;
        colours[WindowColour] = High;
    }
    int32_t GetMetric(int32_t index) override
    {
        switch (index)
        {
        case YStyleMetrics::BarMeterLineSize: return 3;
        case YStyleMetrics::BarMeterAlpha: return 255;
        case YStyleMetrics::BarMeterBackgroundAlpha: return 40;
        default: return ControlTestStyle::GetMetric(index);
        }
    }
    bool PaintControl(YControl& control, YDrawer& drawer) override
    {
        if (control.GetControlType() != WindowLook)
            return ControlTestStyle::PaintControl(control, drawer);
        drawer.FillRectangle(YRect{0, 0, control.GetWidth() - 1, control.GetHeight() - 1}, Background,
                             YBlendMode::Copy);
        return true;
    }
};

struct MeterPanelPicture : ControlPaintFixture
{
    MeterPictureStyle look;
    YControl window{nullptr, YString("MeterPanel")};
    YMeters meters;
};

// Feeds every channel of the source a constant block of its own level.
void Feed(YLevelSource& source, const std::vector<float>& levels)
{
    std::vector<std::vector<float>> blocks;
    std::vector<const float*> channels;
    for (const float level : levels)
        blocks.emplace_back(YMeters::FeedPieceLength, level);
    for (const std::vector<float>& block : blocks)
        channels.push_back(block.data());
    source.ProcessBlock(channels.data(), YMeters::FeedPieceLength, int32_t(channels.size()));
}

// A plug-in with one main input and an enabled modulator in follower mode.
struct FollowerRig
{
    static constexpr double Rate = 48000.0;
    class Host : public YAudioPlugin
    {
    public:
        Host() : YAudioPlugin(YPluginIdentity{nullptr, "Meter Test", "FX"}) { SetBusLayout(1, 1); }
    };

    FollowerRig()
    {
        plugin.SetSampleRate(Rate);
        auto made = std::make_unique<YLFO>(&plugin, 0);
        lfo = made.get();
        plugin.AddModulator(std::move(made));
        lfo->SetEnabled(true);
        lfo->Setup(Rate);
        lfo->SetMode(YLFO::Follower);
    }
    // Slices of 512 samples of a 1 kHz sine, then the modulator's display update.
    void Play(double amplitude, int32_t slices)
    {
        std::vector<float> tone(512);
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = float(amplitude * std::sin(2.0 * 3.141592653589793 * 1000.0 * double(i) / Rate));
        const float* channels[2] = {tone.data(), tone.data()};
        for (int32_t k = 0; k < slices; ++k)
            lfo->ProcessSlice(channels, 512, 2);
        lfo->ProcessUpdate();
    }

    Host plugin;
    YLFO* lfo = nullptr;
};
} // namespace

// A meter panel with a stereo and a four-channel display laid out in a window and
// painted on the in-memory layer into "screenshots/MeterPanel.png": each channel bar
// reaches its level from the bottom, green up to the threshold and orange above it.
TEST_F(MeterPanelPicture, ChannelBarsShowTheirLevels)
{
    window.SetSize(300, 180);
    auto* panel = new YControl(&window, YString("Meters"));
    YLayout::Create<YStackLayout>(window, int32_t(YStackLayout::Horizontal)).Append(*panel);
    YLayout::Create<YStackLayout>(*panel, int32_t(YStackLayout::Horizontal));
    meters.DisplayFlags = YMeters::TotalValueButton | YMeters::ChannelValueLabels | YMeters::ValueUnits;
    meters.MaxChannels = 4;
    YLevelSource& stereo = meters.AddSource(std::make_unique<YChannelLevelSource>(nullptr));
    YLevelSource& quad = meters.AddSource(std::make_unique<YChannelLevelSource>(nullptr));
    meters.SetChannels(4, 48000);
    stereo.Setup(2, 48000);
    auto& first = static_cast<YLevelDisplay&>(meters.AddMeter(std::make_unique<YLevelDisplay>(YString("Input"), &stereo)));
    auto& second = static_cast<YLevelDisplay&>(meters.AddMeter(std::make_unique<YLevelDisplay>(YString("Output"), &quad)));
    first.SetChannelLimit(2);
    meters.AttachPanel(*panel, YWindowMeterControls::Get());
    first.ApplySettings();
    second.ApplySettings();
    meters.View = panel;
    meters.Active = true;
    const std::vector<float> levels{0.95f, 0.6f, 0.3f, 0.75f};
    Feed(stereo, {0.4f, 0.95f});
    Feed(quad, levels);
    Open(window, &look); // the view has its extent from the first layout on
    meters.Update();
    window.Invalidate();
    window.FlushInvalidRect();
    PaintPending(window);
    const YBitmap& picture = BackBuffer(window);
    SaveScreenshot(picture, "MeterPanel.png");

    ASSERT_EQ(second.ChannelControls.GetCount(), 4);
    for (int32_t i = 0; i < 4; ++i)
    {
        YControl& meter = *second.ChannelControls[i]->GetControl();
        ASSERT_TRUE(meter.IsVisible()) << i;
        const YRect bar = meter.GetClientRect();
        ASSERT_GT(bar.GetHeight(), 20) << i;
        const int32_t x = meter.GetWindowX() + (bar.left + bar.right) / 2;
        const int32_t bottom = meter.GetWindowY() + bar.bottom;
        const int32_t height = bar.bottom - bar.top;
        // Just inside the level (a segment's lit top row), and well above it.
        const int32_t below = bottom - int32_t(0.9 * levels[size_t(i)] * height);
        const int32_t above = bottom - int32_t(std::min(1.0, levels[size_t(i)] + 0.1) * height);
        const YColor lit = picture.GetPixel(x, below);
        const YColor zone = levels[size_t(i)] * 0.9 > 8.0 / 9.0 ? High : Low;
        EXPECT_GT(std::abs(int32_t(lit.GetGreen()) - int32_t(Background.GetGreen())) +
                      std::abs(int32_t(lit.GetRed()) - int32_t(Background.GetRed())),
                  40)
            << i;
        EXPECT_EQ((lit.value & 0x00FFFFFFu) == (zone.value & 0x00FFFFFFu) ||
                      (lit.GetRed() > lit.GetBlue()) == (zone.GetRed() > zone.GetBlue()),
                  true)
            << i;
        if (levels[size_t(i)] < 0.85f)
        {
            const YColor empty = picture.GetPixel(x, above);
            EXPECT_LT(std::abs(int32_t(empty.GetGreen()) - int32_t(Background.GetGreen())), 40) << i;
        }
    }
}

// A modulator's follower panel, painted into "screenshots/FollowerLevelMeter.png" after a
// loud and then a quiet input: the level bar is lit up to the quiet level, the held peak
// of the loud input stays a line at its level above it, and the value button shows that
// peak in decibels.
TEST_F(MeterPanelPicture, FollowerLevelShowsItsHeldPeak)
{
    FollowerRig rig;
    YModulatorMeters& follower = rig.lfo->FollowerPart.Display;
    window.SetSize(240, 200);
    auto* panel = new YControl(&window, YString("Meters"));
    YLayout::Create<YStackLayout>(window, int32_t(YStackLayout::Horizontal)).Append(*panel);
    YLayout::Create<YStackLayout>(*panel, int32_t(YStackLayout::Horizontal));
    follower.Meters.AttachPanel(*panel, YWindowMeterControls::Get());
    follower.Show();
    follower.Meters.View = panel;
    YLevelDisplay& level = *follower.GetParts()->Level.GetDisplay();
    level.ApplySettings();
    Open(window, &look);
    rig.Play(0.5, 20);
    rig.Play(0.005, 40); // 0.43 s, within the two seconds a peak is held
    window.Invalidate();
    window.FlushInvalidRect();
    PaintPending(window);
    const YBitmap& picture = BackBuffer(window);
    SaveScreenshot(picture, "FollowerLevelMeter.png");

    const YLevelSource& source = *follower.GetParts()->Level.GetSource();
    const double loud = std::sqrt(0.5 / std::sqrt(2.0)), quiet = std::sqrt(0.005 / std::sqrt(2.0));
    ASSERT_NEAR(level.Level, quiet, 0.01);
    ASSERT_NEAR(source.GetPeak(), loud, 0.02);
    ASSERT_NE(level.ValueButton, nullptr);
    auto* button = dynamic_cast<YButton*>(level.ValueButton->GetControl());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetContentRef()->GetText(), source.GetValueText(source.GetPeak(), false));

    ASSERT_GE(level.ChannelControls.GetCount(), 1);
    YControl& meter = *level.ChannelControls[0]->GetControl();
    const YRect bar = meter.GetClientRect();
    ASSERT_GT(bar.GetHeight(), 40);
    const int32_t x = meter.GetWindowX() + (bar.left + bar.right) / 2;
    const int32_t bottom = meter.GetWindowY() + bar.bottom;
    const int32_t height = bar.bottom - bar.top;
    // Bar fractions: the meter spans -80 dB to 0 dB.
    auto row = [&](double amplitude) {
        return bottom - int32_t(std::lround(height * (1 + 20 * std::log10(amplitude) / 80)));
    };
    auto lit = [&](int32_t y) {
        const YColor pixel = picture.GetPixel(x, y);
        return std::abs(int32_t(pixel.GetGreen()) - int32_t(Background.GetGreen())) +
                   std::abs(int32_t(pixel.GetRed()) - int32_t(Background.GetRed())) >
               40;
    };
    EXPECT_TRUE(lit(row(quiet) + 4)) << "below the level";
    EXPECT_FALSE(lit((row(quiet) + row(loud)) / 2)) << "between the level and the held peak";
    EXPECT_TRUE(lit(row(loud) - 1) || lit(row(loud)) || lit(row(loud) + 1)) << "the held peak's line";
    EXPECT_FALSE(lit(row(loud) - 8)) << "above the held peak";
}
