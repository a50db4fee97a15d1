#include "editor/elements/YCustomButton.h"
#include "editor/elements/YCustomKnob.h"
#include "editor/elements/YCustomNeedle.h"
#include "editor/elements/YCustomSwitch.h"

#include "params/YNumericParameter.h"

#include "ElementFixture.h"
#include "ElementSheetSupport.h"
#include "KnobElementSupport.h"

#include <gtest/gtest.h>

#include <cmath>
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
        const std::vector<std::vector<int64_t>> sums =
            PaintStateSheet("KnobFamilySheet", zoom, Cell, [this] { return MakeRow(); });
        for (size_t e = 0; e < sums[0].size(); ++e)
        {
            EXPECT_GT(sums[0][e], 0) << "element " << e << " draws at " << zoom;
            EXPECT_EQ(sums[1][e], sums[0][e]) << "hovering changes no element's look, " << e;
            if (e != 2) // rectangle cells have no disabled look
                EXPECT_LT(sums[2][e], sums[0][e]) << "element " << e << " looks faded at " << zoom;
        }
    }
}
