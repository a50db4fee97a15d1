// Every editor element type, normal, hovered and disabled, at 1x and 2x, painted through
// the software drawer into one sheet, "screenshots/EditorElements.png" in the build tree.
#include "editor/elements/YCustomButton.h"
#include "editor/elements/YCustomImage.h"
#include "editor/elements/YCustomKnob.h"
#include "editor/elements/YCustomMenu.h"
#include "editor/elements/YCustomNeedle.h"
#include "editor/elements/YCustomOrderControl.h"
#include "editor/elements/YCustomSlider.h"
#include "editor/elements/YCustomSwitch.h"
#include "editor/elements/YCustomText.h"
#include "editor/elements/YCustomUnits.h"
#include "editor/elements/YCustomXYPad.h"
#include "params/YListValue.h"
#include "params/YNumericParameter.h"

#include "ElementFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

namespace
{
using Attributes = std::vector<std::pair<const char*, const char*>>;

const char* const Modes[] = {"Clean", "Amp # Warm", "Fuzz"};
const char* const* ModeTable = Modes;

const YColor Backdrop = YColor::FromRGBA(30, 30, 34);
const YColor Amber = YColor::FromRGBA(230, 160, 40);
const YColor Grey = YColor::FromRGBA(90, 92, 98);
constexpr int32_t CellWidth = 140;
constexpr int32_t CellHeight = 80;

// A decoded picture of the size, transparent where the painter (in Copy mode) leaves it.
void AddDrawn(YImageLibrary& library, const char* name, int32_t width, int32_t height,
              const std::function<void(YDrawer&)>& paint)
{
    auto* image = new YImage();
    YBitmap& bitmap = image->GetStoredBitmap();
    bitmap.SetSize(width, height);
    bitmap.Fill(YColor());
    YDrawerToYBitmap drawer(&bitmap, nullptr, nullptr);
    paint(drawer);
    image->SetLoaded();
    library.Add(YString(name), image);
}

// The pictures of the sheet: a knob strip of 16 frames with its pointer, an arc ring,
// two-frame switch and button strips, a slider track and handle, a pad dot, a plate and
// a logo.
void AddSheetPictures(YImageLibrary& library)
{
    AddDrawn(library, "knob", 48, 48 * 16, [](YDrawer& d) {
        for (int32_t k = 0; k < 16; ++k)
        {
            const double angle = std::numbers::pi * (0.75 + 1.5 * k / 15.0);
            const YPoint centre{24, 24 + 48 * k};
            d.FillCircle(centre, 17, Grey, YBlendMode::Copy);
            d.FillCircle(YPoint{centre.x + int32_t(std::lround(12 * std::cos(angle))),
                                centre.y + int32_t(std::lround(12 * std::sin(angle)))},
                         3, YColor::FromRGBA(240, 240, 240), YBlendMode::Copy);
        }
    });
    AddDrawn(library, "knobarc", 48, 48, [](YDrawer& d) {
        d.FillCircle(YPoint{24, 24}, 23, Amber, YBlendMode::Copy);
        d.FillCircle(YPoint{24, 24}, 20, YColor(), YBlendMode::Copy);
    });
    for (const char* name : {"switch", "button"})
        AddDrawn(library, name, 60, 48, [](YDrawer& d) {
            d.FillRoundRectangle(YRect{0, 0, 59, 23}, 6, Grey, YBlendMode::Copy);
            d.FillRoundRectangle(YRect{0, 24, 59, 47}, 6, Amber, YBlendMode::Copy);
        });
    AddDrawn(library, "track", 160, 10, [](YDrawer& d) {
        d.FillRoundRectangle(YRect{0, 0, 159, 9}, 4, Grey, YBlendMode::Copy);
    });
    AddDrawn(library, "handle", 20, 30, [](YDrawer& d) {
        d.FillRoundRectangle(YRect{0, 0, 19, 29}, 5, YColor::FromRGBA(220, 220, 225), YBlendMode::Copy);
    });
    AddDrawn(library, "dot", 14, 14, [](YDrawer& d) { d.FillCircle(YPoint{7, 7}, 6, Amber, YBlendMode::Copy); });
    AddDrawn(library, "plate", 100, 24, [](YDrawer& d) {
        d.FillRoundRectangle(YRect{0, 0, 99, 23}, 6, YColor::FromRGBA(50, 56, 64), YBlendMode::Copy);
        d.RoundRectangle(YRect{0, 0, 99, 23}, 6, Grey, YBlendMode::Copy);
    });
    AddDrawn(library, "logo", 60, 40, [](YDrawer& d) {
        d.PaintRectangleGradient(YRect{0, 0, 59, 39}, Amber, YColor::FromRGBA(60, 90, 200), 0, YBlendMode::Copy);
    });
}

// One row of the sheet: how to make the element under a parent.
struct Row
{
    const char* name;
    std::function<YControl*(YControl& parent, YDataNode& element, YImageLibrary& library)> make;
    // Order items fade only when their own switch is off, not with the element.
    bool fadesWhenDisabled = true;
};

template <typename E, typename... Args>
YControl* Loaded(YControl& parent, YDataNode& element, YImageLibrary& library, Args&&... args)
{
    auto* made = new E(&parent, YString("element"), std::forward<Args>(args)...);
    made->Load(element, &library);
    return made;
}

// The cell's ink: how many pixels differ from the backdrop, their brightness and extent.
struct Ink
{
    int64_t pixels = 0;
    int64_t brightness = 0;
    int32_t left = 1 << 30;
    int32_t right = -1;
};
Ink Measure(const YBitmap& sheet, YRect cell)
{
    Ink ink;
    for (int32_t y = cell.top; y <= cell.bottom; ++y)
        for (int32_t x = cell.left; x <= cell.right; ++x)
        {
            const YColor c = sheet.GetPixel(x, y);
            if (c == Backdrop)
                continue;
            ++ink.pixels;
            ink.brightness += c.GetRed() + c.GetGreen() + c.GetBlue();
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    return ink;
}

struct EditorSheet : ElementFixture
{
    EditorSheet()
    {
        AddSheetPictures(library);
        mode.SetItems(&ModeTable, 3);
    }

    YValueParameter* Value(double normalized, double origin = 0.0)
    {
        values.push_back(std::make_unique<YValueParameter>(YValueRef<double>(0.0), 0.0, 1.0));
        values.back()->SetReference(origin);
        values.back()->SetNormalized(normalized);
        return values.back().get();
    }

    std::vector<std::unique_ptr<YValueParameter>> values;
    YDoubleParameter<> level{-6.0, -12.0, 12.0};
    YListValue mode{YValueRef<int32_t>(1)};
};
} // namespace

TEST_F(EditorSheet, EveryElementTypeInEachStateAtBothScalesIsPaintedIntoOneSheet)
{
    level.GetValue().SetFormat(YString(YValueParameter::DecibelFormat));
    level.GetValue().SetReference(0.5);
    const std::vector<std::pair<Row, Attributes>> rows = {
        {{"knob",
          [&](YControl& p, YDataNode& e, YImageLibrary& l) { return Loaded<YCustomKnob>(p, e, l, Value(0.6)); }},
         {{"image", "knob"}, {"imagearc", "knobarc"}}},
        {{"switch",
          [&](YControl& p, YDataNode& e, YImageLibrary& l) { return Loaded<YCustomSwitch>(p, e, l, Value(1.0)); }},
         {{"image", "switch"}, {"count", "2"}}},
        {{"button",
          [&](YControl& p, YDataNode& e, YImageLibrary& l) { return Loaded<YCustomButton>(p, e, l, Value(0.0)); }},
         {{"image", "button"}, {"count", "2"}}},
        {{"slider",
          [&](YControl& p, YDataNode& e, YImageLibrary& l) {
              return Loaded<YCustomSlider>(p, e, l, Value(0.7, 0.5), false);
          }},
         {{"size", "130,30"}, {"image", "handle"}, {"imagebg", "track"}, {"color", "E0A030FF"}}},
        {{"xypad",
          [&](YControl& p, YDataNode& e, YImageLibrary& l) {
              return Loaded<YCustomXYPad>(p, e, l, Value(0.3), Value(0.7));
          }},
         {{"size", "100,60"}, {"image", "dot"}, {"colorbg", "203040FF"}}},
        {{"menu",
          [&](YControl& p, YDataNode& e, YImageLibrary& l) { return Loaded<YCustomMenu>(p, e, l, &mode, false); }},
         {{"image", "plate"}, {"corner", "6,6"}, {"font", Face}, {"fontheight", "13"}, {"color", "FFFFFFFF"},
          {"hidecategory", "1"}}},
        {{"order",
          [&](YControl& p, YDataNode& e, YImageLibrary& l) {
              return Loaded<YCustomOrderControl>(p, e, l, Value(0.0));
          },
          false},
         {{"size", "130,30"}, {"items", "Low;Mid;High"}, {"round", "5"}, {"font", Face}, {"fontheight", "12"},
          {"color", "FFFFFFFF"}}},
        {{"needle",
          [&](YControl& p, YDataNode& e, YImageLibrary& l) { return Loaded<YCustomNeedle>(p, e, l, Value(0.3)); }},
         {{"size", "60,60"}, {"center", "30,50"}, {"min", "8,50"}, {"max", "30,28"}, {"color", "F0F0F0FF"},
          {"linewidth", "3"}}},
        {{"units", [&](YControl& p, YDataNode& e, YImageLibrary& l) { return Loaded<YCustomUnits>(p, e, l, level); }},
         {{"size", "100,24"}, {"image", "plate"}, {"corner", "6,6"}, {"hl", "1"}, {"hlcolor", "E0A030C0"},
          {"hlcorner", "2,2"}, {"hlround", "6"}, {"hlborder", "2,2"}, {"font", Face}, {"fontheight", "14"}, {"color", "FFFFFFFF"}}},
        {{"text", [&](YControl& p, YDataNode& e, YImageLibrary& l) { return Loaded<YCustomText>(p, e, l); }},
         {{"text", "Output^Gain"}, {"size", "120,44"}, {"font", Face}, {"fontheight", "16"}, {"color", "FFFFFFFF"}}},
        {{"image", [&](YControl& p, YDataNode& e, YImageLibrary& l) { return Loaded<YCustomImage>(p, e, l); }},
         {{"image", "logo"}}},
    };
    const double scales[2] = {1.0, 2.0};
    YBitmap sheet;
    sheet.SetSize(3 * CellWidth + 3 * 2 * CellWidth, int32_t(rows.size()) * 2 * CellHeight);
    sheet.Fill(Backdrop);
    for (size_t r = 0; r < rows.size(); ++r)
    {
        const auto& [row, attributes] = rows[r];
        int32_t left = 0;
        Ink normal[2];
        for (int32_t s = 0; s < 2; ++s)
            for (int32_t state = 0; state < 3; ++state)
            {
                const double scale = scales[s];
                YControl* element = row.make(editor, description.AddControl(attributes), library);
                dynamic_cast<YEditorElement&>(*element).GetZoom() = YZoomPair{scale, scale};
                element->SetSize(int32_t(element->GetWidth() * scale), int32_t(element->GetHeight() * scale));
                element->UpdateGeometry(); // as the editor does when it places the element
                element->SetFlag(YControl::Flag::Hovered, state == 1);
                element->SetEnabled(state != 2);
                YBitmap cell;
                cell.SetSize(std::max(element->GetWidth(), 1), std::max(element->GetHeight(), 1));
                cell.Fill(Backdrop);
                YDrawerToYBitmap drawer(&cell, element, nullptr);
                if (element->Paint(drawer)) // the standard contents follow, as in the control tree
                    element->PaintContents(drawer);
                const int32_t width = int32_t(CellWidth * scale);
                const YRect place{left + 4, int32_t(r) * 2 * CellHeight + 4, left + width - 5,
                                  int32_t(r) * 2 * CellHeight + int32_t(CellHeight * scale) - 5};
                YRect target{place.left, place.top, std::min(place.right, place.left + cell.GetWidth() - 1),
                             std::min(place.bottom, place.top + cell.GetHeight() - 1)};
                sheet.CopyRect(target, cell, YPoint{0, 0});
                const Ink ink = Measure(sheet, place);
                EXPECT_GT(ink.pixels, 0) << row.name << " scale " << scale << " state " << state;
                if (state == 0)
                    normal[s] = ink;
                if (state == 2 && row.fadesWhenDisabled)
                    EXPECT_LT(ink.brightness, normal[s].brightness) << row.name << " disabled at " << scale;
                left += width;
                delete element;
            }
        const double widthRatio = double(normal[1].right - normal[1].left + 1) / (normal[0].right - normal[0].left + 1);
        EXPECT_GT(widthRatio, 1.6) << row.name;
        EXPECT_LT(widthRatio, 2.4) << row.name;
    }
    sheet.SavePNGFile(YString("screenshots/EditorElements.png"));
}
