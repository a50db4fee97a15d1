#pragma once

#include "controls/YProgressBar.h"
#include "data/YFileStream.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawer.h"
#include "graphics/YFont.h"
#include "graphics/YFontLibrary.h"
#include "gui/YControl.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YPlainStyle.h"

#include "../graphics/FontFixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

// The style of the control tests: real fonts (DejaVu Sans as "normal", font 0, and DejaVu
// Sans Bold as "bold", font 1; any other number gets "normal"), fixed colours and metrics
// a test may change, and plain looks: window and panel backgrounds, a framed button
// filled while down, and a framed progress bar filled up to its fraction. The FreeType
// library runs while the style lives.
class ControlTestStyle : public YPlainStyle
{
public:
    // Look numbers (control types) the style paints.
    enum Look : int32_t
    {
        WindowLook = 2,
        PanelLook = 3,
        ButtonLook = 8,
        ProgressBarLook = 21
    };
    // The colour numbers.
    enum Colour : int32_t
    {
        TextColour = 0,
        ForegroundColour = 1,
        WindowColour = 2,
        PanelColour = 3,
        FrameColour = 4,
        FillColour = 5,
        HotColour = 6,
        ColourCount = 8
    };
    static constexpr double FontSize = 13;

    ControlTestStyle()
    {
        if (DejaVuFiles::Get().sans.empty() || DejaVuFiles::Get().sansBold.empty())
            throw std::runtime_error("fonts-dejavu-core is not installed");
        StartFontLibrary();
        Load(normal, DejaVuFiles::Get().sans);
        Load(bold, DejaVuFiles::Get().sansBold);
        metrics.fill(0);
        metrics[0] = 4;  // space between an image and a text beside it
        metrics[1] = 4;  // the same above or below
        metrics[2] = 6;  // a content's horizontal margin
        metrics[3] = 3;  // a content's vertical margin
        metrics[MetricDefLayoutSpace] = 4;
        metrics[MetricDefGridLayoutSpace] = 8;
        metrics[MetricScrollerLayoutSpace] = 4;
        metrics[7] = 5;   // the gap a label adds to its width
        metrics[46] = 200; // the alpha of a progress bar's percentage
    }
    ~ControlTestStyle() override
    {
        normal.Clear();
        bold.Clear();
        StopFontLibrary();
    }

    YFont* GetStdFont(int32_t index, YControl* /*context*/, uint8_t /*state*/) override
    {
        return index == 1 ? &bold : &normal;
    }
    YColor GetStdColor(int32_t index, YControl* /*context*/, uint8_t /*state*/) override
    {
        return index >= 0 && index < ColourCount ? colours[size_t(index)] : YColor();
    }
    int32_t GetMetric(int32_t index) override
    {
        return index >= 0 && index < int32_t(metrics.size()) ? metrics[size_t(index)] : 0;
    }
    int32_t ScaleX(int32_t value) override { return int32_t(std::lrint(value * scale)); }
    int32_t ScaleY(int32_t value) override { return int32_t(std::lrint(value * scale)); }

    bool PaintControl(YControl& control, YDrawer& drawer) override
    {
        int32_t width = 0;
        int32_t height = 0;
        control.GetCollapseAwareSize(width, height);
        const YRect whole{0, 0, width - 1, height - 1};
        const YRect inside{1, 1, width - 2, height - 2};
        const uint8_t state = drawer.GetStateFlags();
        switch (control.GetControlType())
        {
        case WindowLook:
            drawer.FillRectangle(whole, colours[WindowColour], YBlendMode::Copy);
            break;
        case PanelLook:
            drawer.FillRectangle(whole, colours[PanelColour], YBlendMode::Copy);
            drawer.Rectangle(whole, colours[FrameColour], YBlendMode::Copy);
            break;
        case ButtonLook:
            if (state & 0x08)
                drawer.FillRectangle(inside, colours[FillColour], YBlendMode::Copy);
            else if (state & 0x04)
                drawer.FillRectangle(inside, colours[HotColour], YBlendMode::Copy);
            drawer.Rectangle(whole, colours[FrameColour], YBlendMode::Copy);
            break;
        case ProgressBarLook:
            drawer.Rectangle(whole, colours[FrameColour], YBlendMode::Copy);
            if (const auto* bar = dynamic_cast<const YProgressBar*>(&control))
                drawer.FillRectangle(FilledPart(inside, bar->GetFraction(bar->value)), colours[FillColour],
                                     YBlendMode::Copy);
            break;
        default:
            break;
        }
        return true;
    }

    // The part of a progress bar's inside that the fraction fills (clamped to 0 .. 1).
    static YRect FilledPart(const YRect& inside, double fraction)
    {
        const double clamped = std::clamp(fraction, 0.0, 1.0);
        return YRect{inside.left, inside.top, inside.left + int32_t(std::lrint(inside.GetWidth() * clamped)) - 1,
                     inside.bottom};
    }

    YFont normal;
    YFont bold;
    std::array<YColor, ColourCount> colours{
        YColor(0xFF202020), YColor(0xFF0A1464), YColor(0xFFE8E8E8), YColor(0xFFD8D8D8),
        YColor(0xFF606060), YColor(0xFF3070C0), YColor(0xFFB0C8E8), YColor(0xFF000000)};
    std::array<int32_t, 64> metrics{};
    double scale = 1.0;

private:
    static void Load(YFont& font, const std::string& file)
    {
        YFileStream stream(YString::FromUtf8(file.c_str()), YFileStream::ReadAccess);
        font.LoadFromStream(stream, false, false, FontSize, 0);
    }
};

// Paints the control the way a window paints it (its look, then its contents unless the
// look says no) with the software drawer into the target, at the target's origin.
inline void PaintControlInto(YControl& control, YStyleInterface& style, YBitmap& target)
{
    YDrawerToYBitmap drawer(&target, &control, &style);
    if (control.Paint(drawer))
        control.PaintContents(drawer);
}

// Where two bitmaps first differ ("x,y: AARRGGBB vs AARRGGBB", or their sizes); empty when
// they are equal.
inline std::string FirstDifference(const YBitmap& painted, const YBitmap& reference)
{
    if (painted.GetWidth() != reference.GetWidth() || painted.GetHeight() != reference.GetHeight())
        return "sizes differ";
    for (int32_t y = 0; y < painted.GetHeight(); ++y)
        for (int32_t x = 0; x < painted.GetWidth(); ++x)
            if (painted.GetPixel(x, y) != reference.GetPixel(x, y))
            {
                char text[64];
                std::snprintf(text, sizeof text, "%d,%d: %08X vs %08X", x, y, painted.GetPixel(x, y).value,
                              reference.GetPixel(x, y).value);
                return text;
            }
    return std::string();
}
