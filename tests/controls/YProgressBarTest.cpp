#include "controls/YProgressBar.h"

#include "data/YDataNode.h"

#include "ControlTestStyle.h"

#include <gtest/gtest.h>

namespace
{
constexpr YColor Background{0xFFF0F0F0};

struct ProgressBars : ::testing::Test
{
    void SetUp() override
    {
        window.SetStyle(&style);
        bar = new YProgressBar(&window, YString("P"));
        bar->SetSize(100, 24);
        bar->UpdateGeometry();
    }
    void SetRange(double minimum, double maximum, double value)
    {
        bar->minimum = minimum;
        bar->maximum = maximum;
        bar->value = value;
    }
    YBitmap Painted()
    {
        YBitmap target(100, 24);
        target.Fill(Background);
        PaintControlInto(*bar, style, target);
        return target;
    }

    ControlTestStyle style;
    YControl window{nullptr, YString("W")};
    YProgressBar* bar = nullptr;
};
} // namespace

TEST_F(ProgressBars, PercentageRoundsHalvesToEvenAndFractionIsNotClamped)
{
    const struct
    {
        double minimum, maximum, value;
        std::string text;
        double fraction;
    } cases[] = {
        {0, 100, 37.5, "38%", 0.375},  {0, 100, 36.5, "36%", 0.365}, {0, 100, 0, "0%", 0},
        {0, 100, 100, "100%", 1},      {10, 20, 25, "150%", 1.5},    {10, 20, 5, "-50%", -0.5},
        {5, 5, 3, "100%", 1},          {5, 5 + 1e-11, 99, "100%", 1}, {0, 1, 0.125, "12%", 0.125},
        {100, 0, 25, "75%", 0.75},     {0, 100, -0.4, "0%", -0.004},  {0, 100, 1e20, "1" + std::string(20, '0') + "%", 1e18},
    };
    for (const auto& c : cases)
    {
        SetRange(c.minimum, c.maximum, c.value);
        SCOPED_TRACE(std::to_string(c.minimum) + ".." + std::to_string(c.maximum) + " at " + std::to_string(c.value));
        EXPECT_EQ(bar->GetPercentageText().ToUtf8(), c.text);
        EXPECT_DOUBLE_EQ(bar->GetFraction(c.value), c.fraction);
    }
}

TEST_F(ProgressBars, ExtentIsTheSizeOfAFullPercentageInTheControlsFont)
{
    int32_t width = 0, height = 0;
    style.normal.MeasureText(YString("100%"), width, height);
    ASSERT_GT(width, 0);
    for (const double value : {0.0, 50.0, 12345.0})
    {
        bar->value = value;
        YPoint extent{-1, -1};
        bar->GetContentExtent(extent.x, extent.y);
        EXPECT_EQ(extent, (YPoint{width, height})) << value;
    }
    bar->SetFont(1);
    style.bold.MeasureText(YString("100%"), width, height);
    YPoint bold{-1, -1};
    bar->GetContentExtent(bold.x, bold.y);
    EXPECT_EQ(bold, (YPoint{width, height}));
}

TEST_F(ProgressBars, PaintsTheStylesBarAndThePercentageSoftenedByMetric46)
{
    SetRange(0, 100, 37.5);
    style.colours[ControlTestStyle::ForegroundColour] = YColor(0xFF0A1464);
    style.metrics[YProgressBar::MetricTextAlpha] = 200;
    YBitmap reference(100, 24);
    reference.Fill(Background);
    {
        YDrawerToYBitmap drawer(&reference, bar, &style);
        drawer.Rectangle(YRect{0, 0, 99, 23}, style.colours[ControlTestStyle::FrameColour], YBlendMode::Copy);
        drawer.FillRectangle(YRect{1, 1, 37, 22}, style.colours[ControlTestStyle::FillColour], YBlendMode::Copy);
        YRect rect{0, 0, 99, 23};
        // ((255 + 1) * 200) >> 8 = 200.
        drawer.AlignedTextOut(style.normal, rect, YString("38%"), TextHCenter | TextVCenter | TextSingleLine,
                              YColor(0xC80A1464), YBlendMode::AlphaBlend);
    }
    EXPECT_EQ(FirstDifference(Painted(), reference), "");
}

TEST_F(ProgressBars, TakesItsSettingsAndLoadsOnlyTheValuesPresent)
{
    EXPECT_EQ(bar->GetControlType(), YProgressBar::ProgressBarLook);
    EXPECT_EQ(bar->GetLayoutRatioY(), 0);
    EXPECT_FALSE(bar->HasFlag(YControl::Flag::TabStop));
    EXPECT_FALSE(bar->RepaintsOnFocusChange());
    EXPECT_EQ(bar->GetPlasticAxes(), 1);
    EXPECT_TRUE(bar->AcceptsFocus());
    EXPECT_EQ(bar->minimum, 0);
    EXPECT_EQ(bar->maximum, 100);
    EXPECT_EQ(bar->value, 0);

    YDataNode element(YString("progressbar"));
    element.SetAttribute(YHashedString(YString("min")), YVariant(YString("10")));
    element.SetAttribute(YHashedString(YString("value")), YVariant(12.5));
    const int32_t invalidations = bar->GetInvalidationCount();
    bar->LoadProperties(element);
    EXPECT_EQ(bar->minimum, 10);
    EXPECT_EQ(bar->maximum, 100);
    EXPECT_EQ(bar->value, 12.5);
    EXPECT_EQ(bar->GetInvalidationCount(), invalidations) << "loading does not repaint";
}

TEST_F(ProgressBars, HelpNamesTheControl)
{
    bar->SetHelpText(YString("Own help"));
    YDataNode help(YString("help"));
    bar->StoreHelpInfo(help);
    EXPECT_EQ(help.GetAttributeText(YHashedString(YString("info")), YString()), YString("Own help"));
    EXPECT_EQ(help.GetAttributeText(YHashedString(YString("controlname")), YString()), YString("Progress-bar"));
    EXPECT_EQ(help.GetAttributeText(YHashedString(YString("control")), YString()),
              YString("Progress bar shows the state during a time-consuming operation. The operation is finished "
                      "when the progress percentage reaches 100%."));
}
