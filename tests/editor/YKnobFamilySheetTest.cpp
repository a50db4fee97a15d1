#include "editor/elements/YCustomButton.h"
#include "editor/elements/YCustomKnob.h"
#include "editor/elements/YCustomNeedle.h"
#include "editor/elements/YCustomSwitch.h"

#include "params/YNumericParameter.h"

#include "ElementFixture.h"
#include "KnobElementSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Descriptions are drawn for twice the display: a picture's "name" entry is its full size
// and "name2" the half-size variant, so zoom 0.5 shows the small pictures at display scale
// 1 and zoom 1 the full ones at scale 2.
struct KnobFamilySheet : ElementFixture
{
    static constexpr int32_t Cell = 140; // description pixels per element and row

    KnobFamilySheet()
    {
        for (int32_t size : {128, 64})
        {
            const char* suffix = size == 128 ? "" : "2";
            AddDisc(("dial" + std::string(suffix)).c_str(), size, 16, YColor::FromRGBA(70, 120, 200));
            AddDisc(("ring" + std::string(suffix)).c_str(), size, 1, YColor::FromRGBA(255, 170, 0));
        }
        AddStrip(library, "mode", 120, 40, 2);
        AddStrip(library, "mode2", 60, 20, 2);
        level.GetValue().SetFormat(YString(YValueParameter::DecibelFormat));
        level.GetValue().SetReference(0.5);
        level.SetNormalized(0.8);
        mode.SetNormalized(1.0);
    }
    // A strip of discs, each frame a little lighter, with a ring of its own for the arc.
    void AddDisc(const char* name, int32_t size, int32_t frames, YColor colour)
    {
        auto* image = new YImage();
        YBitmap& bitmap = image->GetStoredBitmap();
        bitmap.SetSize(size, size * frames);
        const double middle = (size - 1) / 2.0;
        for (int32_t k = 0; k < frames; ++k)
            for (int32_t y = 0; y < size; ++y)
                for (int32_t x = 0; x < size; ++x)
                {
                    const double r = std::hypot(x - middle, y - middle) / middle;
                    const bool inside = frames == 1 ? (r > 0.86 && r <= 1.0) : r <= 0.8;
                    YColor pixel = YColor::FromRGBA(uint8_t(std::min(255, colour.GetRed() + 8 * k)),
                                                    colour.GetGreen(), colour.GetBlue(), inside ? 255 : 0);
                    bitmap.GetPixels()[(k * size + y) * size + x] = pixel;
                }
        image->SetLoaded();
        library.Add(YString(name), image);
    }
    // The elements of one row, loaded from their descriptions.
    std::vector<YControl*> MakeRow()
    {
        std::vector<YControl*> row;
        auto& knob = Make<YCustomKnob>({{"image", "dial"}, {"imagearc", "ring"}, {"count", "16"}, {"unitsinside", "1"},
                                        {"font", Face}, {"fontheight", "26"}, {"unitsinsidecolor", "FFFFFFFF"},
                                        {"removedecimals", "1"}},
                                       level.GetValueObject(), false);
        knob.SetDisplayParameter(&level);
        row.push_back(&knob);
        row.push_back(&Make<YCustomSwitch>({{"image", "mode"}}, mode.GetValueObject(), false));
        row.push_back(&Make<YCustomSwitch>({{"size", "120,40"}, {"count", "3"}, {"rectenable", "1"},
                                            {"rectcolor0", "606060FF"}, {"rectcolor1", "FFAA00FF"},
                                            {"rectfilled0", "0"}, {"rectround", "8"}, {"spacing", "8"}},
                                           mode.GetValueObject(), false));
        row.push_back(&Make<YCustomButton>({{"image", "mode"}}));
        auto* needle = new YCustomNeedle(&editor, YString("needle"), level.GetValueObject());
        needle->Load(description.AddControl({{"size", "120,120"}, {"center", "60,110"}, {"min", "10,60"},
                                             {"max", "110,60"}, {"color", "E0E0E0FF"}, {"linewidth", "6"}}),
                     &library);
        row.push_back(needle);
        return row;
    }
    // Sizes the element for the zoom, as the editor does when it scales.
    static void Zoom(YControl& element, double zoom)
    {
        dynamic_cast<YEditorElement&>(element).GetZoom() = YZoomPair{zoom, zoom};
        element.SetSize(int32_t(std::nearbyint(element.GetWidth() * zoom)),
                        int32_t(std::nearbyint(element.GetHeight() * zoom)));
    }

    // How much brighter than the background the picture is, summed over its pixels.
    static int64_t InkSum(const YBitmap& painted)
    {
        int64_t sum = 0;
        for (int32_t y = 0; y < painted.GetHeight(); ++y)
            for (int32_t x = 0; x < painted.GetWidth(); ++x)
            {
                const YColor c = painted.GetPixel(x, y);
                sum += std::abs(c.GetRed() - 32) + std::abs(c.GetGreen() - 32) + std::abs(c.GetBlue() - 32);
            }
        return sum;
    }

    YDoubleParameter<> level{-6.0, -12.0, 12.0};
    YDoubleParameter<> mode{0.0, 0.0, 1.0};
};
} // namespace

// Every element of the knob family, normal, hovered and disabled, at display scales 1 and
// 2, drawn into one sheet each ("screenshots/KnobFamilySheet1x.png", "...2x.png").
TEST_F(KnobFamilySheet, EveryElementNormalHoveredAndDisabledAtBothScales)
{
    for (const double zoom : {0.5, 1.0})
    {
        const int32_t cell = int32_t(Cell * zoom);
        const std::vector<const char*> states = {"normal", "hovered", "disabled"};
        YBitmap sheet;
        std::vector<std::vector<int64_t>> sums(states.size());
        for (size_t s = 0; s < states.size(); ++s)
        {
            const std::vector<YControl*> row = MakeRow();
            if (sheet.IsEmpty())
            {
                sheet.SetSize(cell * int32_t(row.size()), cell * int32_t(states.size()));
                sheet.Fill(YColor::FromRGBA(32, 32, 32));
            }
            YDrawerToYBitmap onSheet(&sheet, nullptr, nullptr);
            for (size_t e = 0; e < row.size(); ++e)
            {
                YControl& element = *row[e];
                Zoom(element, zoom);
                element.SetFlag(YControl::Flag::Hovered, states[s] == std::string("hovered"));
                element.SetEnabled(states[s] != std::string("disabled"));
                YBitmap painted;
                painted.SetSize(element.GetWidth(), element.GetHeight());
                painted.Fill(YColor::FromRGBA(32, 32, 32));
                YDrawerToYBitmap drawer(&painted, &element, nullptr);
                element.Paint(drawer);
                sums[s].push_back(InkSum(painted));
                const YRect place{int32_t(e) * cell, int32_t(s) * cell, int32_t(e) * cell + painted.GetWidth() - 1,
                                  int32_t(s) * cell + painted.GetHeight() - 1};
                onSheet.BitBlt(place, painted, YPoint{0, 0}, 255, YBlendMode::Copy);
                delete &element;
            }
        }
        std::filesystem::create_directories("screenshots");
        sheet.SavePNGFile(YString::FromUtf8(("screenshots/KnobFamilySheet" + std::to_string(int(zoom * 2)) + "x.png").c_str()));
        for (size_t e = 0; e < sums[0].size(); ++e)
        {
            EXPECT_GT(sums[0][e], 0) << "element " << e << " draws at " << zoom;
            EXPECT_EQ(sums[1][e], sums[0][e]) << "hovering changes no element's look, " << e;
            if (e != 2) // rectangle cells have no disabled look
                EXPECT_LT(sums[2][e], sums[0][e]) << "element " << e << " looks faded at " << zoom;
        }
    }
}
