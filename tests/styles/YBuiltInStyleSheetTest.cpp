// The built-in default style through the textured style: it loads with a look for every
// control type, and a sample sheet (every control type in every draw state, at zoom 1,
// 1.5 and 2) painted through the software drawer is checked and written as PNG into
// "screenshots/" under the test's working folder; the same sheet through the OpenGL
// drawer (EGL, Mesa's software rasteriser) matches it within the OpenGL drawer's tolerance
// for smoothed shapes (the ends of the knobs' value arcs aside).
#include "controls/YButton.h"
#include "controls/YCheckBox.h"
#include "controls/YKnob.h"
#include "controls/YProgressBar.h"
#include "controls/YScrollBar.h"
#include "controls/YTracker.h"
#include "controls/YValueButton.h"
#include "controls/YVTracker.h"
#include "core/YHashedString.h"
#include "data/YGlobals.h"
#include "graphics/YControlDrawer.h"
#include "gui/YDrawerOpenGL.h"
#include "gui/YWindowsModule.h"
#include "params/YRangedValue.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YBuiltInStyle.h"
#include "styles/YStyleElement.h"
#include "styles/YStyleElementState.h"
#include "styles/YTexturedStyle.h"
#include "window/YWindowConfiguration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/FontFixture.h"

namespace
{
using Flag = YControl::Flag;

const YColor Background(0xFF7A6E8Cu); // a colour no image of the style has

// The draw states of the sheet's columns.
struct SheetState
{
    const char* name;
    bool enabled;
    bool focused;
    bool highlighted;
    bool clicked;
};
const SheetState kStates[] = {
    {"normal", true, false, false, false},  {"focused", true, true, false, false},
    {"HL", true, false, true, false},       {"focusedhl", true, true, true, false},
    {"clicked", true, false, false, true},  {"clickedhl", true, false, true, true},
    {"disabled", false, false, false, false},
};
constexpr int32_t StateCount = int32_t(std::size(kStates));

// One row: a control type, its size at zoom 1, how to make it, and the states whose
// pictures must differ from the normal one.
struct SampleKind
{
    int32_t type;
    const char* name;
    int32_t width;
    int32_t height;
    std::vector<const char*> differing;
};

const std::vector<SampleKind> kKinds = {
    {YStyleLook::Empty, "empty", 40, 20, {}},
    {YStyleLook::NoBackground, "nobackground", 40, 20, {}},
    {YStyleLook::Window, "window", 90, 44, {}},
    {YStyleLook::Panel, "panel", 90, 44, {}},
    {YStyleLook::Control, "control", 90, 44, {}},
    {YStyleLook::Display, "display", 90, 44, {}},
    {YStyleLook::Editor, "editor", 90, 44, {}},
    {YStyleLook::Static, "static", 40, 20, {}},
    {YStyleLook::Button, "button", 90, 24, {"focused", "HL", "focusedhl", "clicked", "clickedhl", "disabled"}},
    {YStyleLook::CaptionButton, "captionbutton", 18, 18, {"HL", "clicked", "clickedhl"}},
    {YStyleLook::CheckBox, "checkbox", 90, 20, {"focused", "HL", "disabled"}},
    {YStyleLook::Tracker, "tracker", 110, 20, {"HL", "clicked", "disabled"}},
    {YStyleLook::VTracker, "vtracker", 44, 90, {"HL", "clicked", "disabled"}},
    {YStyleLook::Rotator, "rotator", 110, 40, {"focused", "HL", "disabled"}},
    {YStyleLook::Knob, "knob", 110, 40, {"focused", "HL", "disabled"}},
    {YStyleLook::HScrollBar, "hscrollbar", 110, 12, {"HL", "clicked", "disabled"}},
    {YStyleLook::VScrollBar, "vscrollbar", 12, 90, {"HL", "clicked", "disabled"}},
    {YStyleLook::Edit, "edit", 90, 22, {"focused", "HL", "disabled"}},
    {YStyleLook::Switcher, "switcher", 90, 20, {"focused", "HL", "clicked", "disabled"}},
    {YStyleLook::Value, "value", 90, 20, {"focused", "HL", "clicked", "disabled"}},
    {YStyleLook::Selector, "selector", 90, 20, {"focused", "HL", "clicked", "disabled"}},
    {YStyleLook::ProgressBar, "progressbar", 110, 18, {"disabled"}},
    {YStyleLook::TabSet, "tabset", 90, 24, {}},
    {YStyleLook::Menu, "menu", 90, 44, {}},
    {YStyleLook::MenuBar, "menubar", 90, 22, {}},
};

// The kinds that paint nothing.
bool PaintsNothing(int32_t type)
{
    return type == YStyleLook::Empty || type == YStyleLook::NoBackground || type == YStyleLook::Static;
}

// The built-in style at a zoom, loaded as the window module loads it: the registered item's
// library handed to a textured style, the zoom as its "Resize", the settings (main colours)
// merged into its root.
class BuiltInStyle
{
public:
    explicit BuiltInStyle(double zoom, std::initializer_list<std::pair<const char*, const char*>> settings = {})
    {
        YGlobals::Get().GetResourceLibrary().Clear();
        RegisterBuiltInStyle();
        auto library = std::make_unique<YResourceLibrary>();
        library->Load(*YGlobals::Get().GetResourceLibrary().GetResource(YString("ystyle")).OpenStream());
        library->SetAttribute(YHashedString(YString("Resize")), YVariant(zoom));
        for (const auto& [key, text] : settings)
            library->SetAttribute(YHashedString(YString(key)), YVariant(YString(text)));
        style.AttachResourceLibrary(std::move(library));
        style.LoadResources(module);
    }
    ~BuiltInStyle() { YGlobals::Get().GetResourceLibrary().Clear(); }

    YWindowsModule module;
    YTexturedStyle style;
};

// The sample controls of one kind in one state: a window root of its own (so that the
// focus, the background kind and the style are the sample's alone) and the control.
class Sample
{
public:
    Sample(const SampleKind& kind, const SheetState& state, YTexturedStyle& style, int32_t width, int32_t height)
        : root(nullptr, YString("sheet"))
    {
        root.SetControlType(YStyleLook::Empty);
        root.SetFlag(Flag::EnabledSubControls, true);
        root.SetSize(width, height);
        root.SetStyle(&style);
        pressed = state.clicked;
        control = Make(kind);
        control->SetControlType(kind.type);
        control->SetPosition(0, 0);
        control->SetSize(width, height);
        if (state.focused)
        {
            control->SetFlag(Flag::TabStop, true);
            control->SetFlag(Flag::ReceivesMouse, true);
            control->SetFocus();
        }
        control->SetFlag(Flag::RepaintOnMouseState, true);
        control->SetFlag(Flag::Hovered, state.highlighted);
        control->SetDownLook(true);
        control->SetFlag(Flag::LeftPressed, state.clicked);
        control->SetEnabled(state.enabled);
        control->UpdateGeometry();
    }

    YControl& Control() { return *control; }

private:
    YControl* Make(const SampleKind& kind)
    {
        switch (kind.type)
        {
        case YStyleLook::Button:
            // A button shows itself pressed while its switch is on.
            return new YButton(&root, YString("apply"), YItemContentRef::MakeText(YString("Apply")), &pressed);
        case YStyleLook::Value:
            return new YValueButton(&root, YString("Gain"), &value, false);
        case YStyleLook::CheckBox:
        {
            auto* box = new YCheckBox(&root, YString("check"), YItemContentRef::MakeText(YString("Bypass")));
            box->Toggle(); // checked
            return box;
        }
        case YStyleLook::Tracker:
            return new YTracker(&root, YString("Mix"), &value, false);
        case YStyleLook::VTracker:
        {
            auto* tracker = new YVTracker(&root, YString("Level"));
            tracker->SetValueObject(&value, false);
            return tracker;
        }
        case YStyleLook::Rotator:
        case YStyleLook::Knob:
        {
            auto* knob = new YKnob(&root, YString("Drive"), &value, false);
            knob->SetCaptionContent(YItemContentRef::MakeText(YString("Drive")));
            return knob;
        }
        case YStyleLook::HScrollBar:
            return new YScrollBar(&root, YString("across"), YScrollBar::Horizontal, 0, 100, 30, 25);
        case YStyleLook::VScrollBar:
            return new YScrollBar(&root, YString("down"), YScrollBar::Vertical, 0, 100, 30, 25);
        case YStyleLook::ProgressBar:
        {
            auto* bar = new YProgressBar(&root, YString("progress"));
            bar->value = 60;
            return bar;
        }
        default:
            return new YControl(&root, YString(kind.name));
        }
    }

    YValueParameter value{YValueRef<double>(0.6), 0.0, 1.0};
    bool pressed = false;
    YControl root;
    YControl* control = nullptr;
};

// Where each cell of the sheet lies: one row per kind, one column per state, the control
// at the cell's top left inside a margin.
struct SheetLayout
{
    explicit SheetLayout(double zoom)
    {
        const auto scale = [zoom](int32_t length) { return int32_t(std::lrint(length * zoom)); };
        margin = scale(6);
        for (const SampleKind& kind : kKinds)
        {
            sizes.push_back({scale(kind.width), scale(kind.height)});
            columnWidth = std::max(columnWidth, sizes.back().x + 2 * margin);
        }
        for (const YPoint& size : sizes)
        {
            rowTops.push_back(height);
            height += size.y + 2 * margin;
        }
        width = columnWidth * StateCount;
    }
    YRect ControlRect(size_t row, int32_t column) const
    {
        const int32_t left = column * columnWidth + margin;
        const int32_t top = rowTops[row] + margin;
        return YRect{left, top, left + sizes[row].x - 1, top + sizes[row].y - 1};
    }
    YRect CellRect(size_t row, int32_t column) const
    {
        const YRect control = ControlRect(row, column);
        return YRect{control.left - margin, control.top - margin, control.right + margin, control.bottom + margin};
    }

    int32_t margin = 0;
    int32_t columnWidth = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<YPoint> sizes;
    std::vector<int32_t> rowTops;
};

// Paints every sample into the drawer, each under the clip of its whole cell, so that
// whatever a look paints beyond its control shows in the margin.
void PaintSheet(YDrawer& target, YTexturedStyle& style, const SheetLayout& layout)
{
    for (size_t row = 0; row < kKinds.size(); ++row)
        for (int32_t column = 0; column < StateCount; ++column)
        {
            const YRect place = layout.ControlRect(row, column);
            Sample sample(kKinds[row], kStates[column], style, place.GetWidth(), place.GetHeight());
            target.SetClipRect(layout.CellRect(row, column));
            YControlDrawer drawer(&target, place.left, place.top, place.GetWidth(), place.GetHeight(), &sample.Control(),
                                  &style);
            style.UpdateColorInversion(sample.Control());
            if (style.PaintControl(sample.Control(), drawer))
                sample.Control().PaintContents(drawer);
        }
    target.SetClipRect(YRect{0, 0, layout.width - 1, layout.height - 1});
}

bool Differs(YColor a, YColor b)
{
    return (a.value & 0xFFFFFFu) != (b.value & 0xFFFFFFu);
}

// The pixels of a rectangle of the sheet.
std::vector<uint32_t> Pixels(const YBitmap& sheet, YRect rect)
{
    std::vector<uint32_t> pixels;
    for (int32_t y = rect.top; y <= rect.bottom; ++y)
        for (int32_t x = rect.left; x <= rect.right; ++x)
            pixels.push_back(sheet.GetPixel(x, y).value | 0xFF000000u);
    return pixels;
}

std::string ZoomName(double zoom)
{
    return zoom == 1.0 ? "1x" : zoom == 1.5 ? "1.5x" : "2x";
}

class BuiltInStyleSheet : public testing::TestWithParam<double>
{
protected:
    static void SetUpTestSuite()
    {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        setenv("EGL_PLATFORM", "surfaceless", 0);
    }
    BuiltInStyleSheet()
    {
        fonts.Copy(DejaVuFiles::Get().sans, "system");
        fonts.Copy(DejaVuFiles::Get().sansBold, "system");
    }

    // The sheet through the software drawer, written as PNG.
    YBitmap PaintSoftware(YTexturedStyle& style, const SheetLayout& layout)
    {
        YBitmap sheet(layout.width, layout.height);
        sheet.Fill(Background);
        YDrawerToYBitmap drawer(&sheet, nullptr, &style);
        PaintSheet(drawer, style, layout);
        std::filesystem::create_directories("screenshots");
        sheet.SavePNGFile(YString::FromUtf8(("screenshots/default-style-" + ZoomName(GetParam()) + ".png").c_str()));
        return sheet;
    }

    FontFolders fonts;
};
} // namespace

TEST(BuiltInStyleLoad, TheTexturedStyleReadsALookForEveryControlType)
{
    FontFolders fonts;
    fonts.Copy(DejaVuFiles::Get().sans, "system");
    for (const double zoom : {1.0, 1.5, 2.0})
    {
        SCOPED_TRACE(zoom);
        BuiltInStyle loaded(zoom);
        EXPECT_NEAR(loaded.style.GetZoom(), zoom, 1e-9);
        for (const SampleKind& kind : kKinds)
        {
            SCOPED_TRACE(kind.name);
            const YStyleElement* element = loaded.style.GetLooks().Get(kind.type).Element;
            if (PaintsNothing(kind.type))
            {
                EXPECT_EQ(element, nullptr);
                continue;
            }
            ASSERT_NE(element, nullptr);
            size_t images = 0;
            for (const YStyleElementState& state : element->states)
                images += state.images.size();
            EXPECT_GT(images, 0u);
        }
    }
}

TEST_P(BuiltInStyleSheet, EveryKindPaintsItsRectangleOnlyAndShowsItsStates)
{
    BuiltInStyle loaded(GetParam());
    const SheetLayout layout(GetParam());
    const YBitmap sheet = PaintSoftware(loaded.style, layout);

    for (size_t row = 0; row < kKinds.size(); ++row)
    {
        const SampleKind& kind = kKinds[row];
        SCOPED_TRACE(kind.name);
        std::vector<std::vector<uint32_t>> pictures;
        for (int32_t column = 0; column < StateCount; ++column)
        {
            SCOPED_TRACE(kStates[column].name);
            const YRect cell = layout.CellRect(row, column);
            const YRect place = layout.ControlRect(row, column);
            int32_t outside = 0;
            int32_t painted = 0;
            for (int32_t y = cell.top; y <= cell.bottom; ++y)
                for (int32_t x = cell.left; x <= cell.right; ++x)
                {
                    const bool changed = Differs(sheet.GetPixel(x, y), Background);
                    const bool inside = x >= place.left && x <= place.right && y >= place.top && y <= place.bottom;
                    (inside ? painted : outside) += changed ? 1 : 0;
                }
            EXPECT_EQ(outside, 0);
            if (PaintsNothing(kind.type))
                EXPECT_EQ(painted, 0);
            else
                EXPECT_GT(painted, place.GetWidth() * place.GetHeight() / 20);
            pictures.push_back(Pixels(sheet, place));
        }
        for (const char* name : kind.differing)
        {
            const auto state = std::find_if(std::begin(kStates), std::end(kStates),
                                            [&](const SheetState& s) { return std::string(s.name) == name; });
            EXPECT_NE(pictures[size_t(state - std::begin(kStates))], pictures[0]) << name << " looks normal";
        }
    }
}

TEST_P(BuiltInStyleSheet, TheOpenGLDrawerPaintsTheSameSheet)
{
    YWindowConfiguration::Set(YWindowConfiguration::Enable, 1);
    YDrawerOpenGL gl;
    if (!gl.CreateContext(1))
    {
        YWindowConfiguration::ResetToInitialValues();
        GTEST_SKIP() << "no OpenGL context: " << gl.GetErrorText().ToUtf8();
    }
    gl.InitializeDevice(nullptr);
    BuiltInStyle loaded(GetParam());
    const SheetLayout layout(GetParam());
    const YBitmap software = PaintSoftware(loaded.style, layout);

    gl.BeginFrame(layout.width, layout.height, 1.0, 1.0);
    gl.FillRectangle(YRect{0, 0, layout.width - 1, layout.height - 1}, Background, YBlendMode::Copy);
    PaintSheet(gl, loaded.style, layout);
    gl.EndFrame();
    const YBitmap& frame = gl.GetFrame();
    frame.SavePNGFile(YString::FromUtf8(("screenshots/default-style-" + ZoomName(GetParam()) + "-opengl.png").c_str()));

    // The difference, times 8, beside the two sheets.
    YBitmap difference(layout.width, layout.height);
    int64_t total = 0;
    int64_t beyond = 0;
    int32_t largest = 0;
    YPoint worst;
    for (int32_t y = 0; y < layout.height; ++y)
        for (int32_t x = 0; x < layout.width; ++x)
        {
            const YColor a = software.GetPixel(x, y), b = frame.GetPixel(x, y);
            const int32_t d = std::max({std::abs(a.GetRed() - b.GetRed()), std::abs(a.GetGreen() - b.GetGreen()),
                                        std::abs(a.GetBlue() - b.GetBlue())});
            difference.GetPixels()[size_t(y) * size_t(layout.width) + size_t(x)] =
                YColor::FromRGBA(uint8_t(std::min(255, d * 8)), uint8_t(std::min(255, d * 8)), uint8_t(std::min(255, d * 8)));
            total += d;
            beyond += d > 64 ? 1 : 0;
            if (d > largest)
            {
                largest = d;
                worst = YPoint{x, y};
            }
        }
    difference.SavePNGFile(
        YString::FromUtf8(("screenshots/default-style-" + ZoomName(GetParam()) + "-opengl-difference.png").c_str()));
    // The tolerance of smoothed shapes: a mean difference of at most 4 and no pixel more
    // than 64 apart, except where a value arc ends: the drawers cut the arc's frame at the
    // end angle a pixel apart, a few pixels per knob.
    const int64_t pixels = int64_t(layout.width) * layout.height;
    EXPECT_LE(double(total) / double(pixels), 4.0);
    EXPECT_LE(beyond, pixels / 10000) << "largest " << largest << " at " << worst.x << ", " << worst.y;
    gl.ReleaseContext();
    YDrawerOpenGL::ReleaseGlobalContext();
    YWindowConfiguration::ResetToInitialValues();
}

// The backgrounds take main colour 0 and the accent parts main colour 3 of a scheme.
TEST(BuiltInStyleColours, BackgroundsAndAccentFollowTheMainColours)
{
    FontFolders fonts;
    fonts.Copy(DejaVuFiles::Get().sans, "system");
    struct Case
    {
        const char* background;
        const char* accent;
    };
    for (const Case& c : {Case{"232529FF", "F0A030FF"}, Case{"2A3F30FF", "3080F0FF"}, Case{"5A2830FF", "40D070FF"}})
    {
        SCOPED_TRACE(c.accent);
        BuiltInStyle loaded(1.0, {{"MainColor0", c.background}, {"MainColor3", c.accent}});
        const SheetLayout layout(1.0);
        YBitmap sheet(layout.width, layout.height);
        sheet.Fill(Background);
        YDrawerToYBitmap drawer(&sheet, nullptr, &loaded.style);
        PaintSheet(drawer, loaded.style, layout);

        const auto row = [](int32_t type) {
            return size_t(std::find_if(kKinds.begin(), kKinds.end(), [&](const SampleKind& k) { return k.type == type; }) -
                          kKinds.begin());
        };
        const auto near = [](YColor painted, YColor wanted, int32_t tolerance) {
            return std::abs(painted.GetRed() - wanted.GetRed()) <= tolerance &&
                   std::abs(painted.GetGreen() - wanted.GetGreen()) <= tolerance &&
                   std::abs(painted.GetBlue() - wanted.GetBlue()) <= tolerance;
        };
        const auto parse = [](const char* text) {
            const uint32_t rgba = uint32_t(std::strtoul(text, nullptr, 16));
            return YColor::FromRGBA(uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8));
        };
        // The middle of a window, and of the filled part of a progress bar (its left fifth,
        // below the percentage).
        const YRect window = layout.ControlRect(row(YStyleLook::Window), 0);
        const YColor inside = sheet.GetPixel((window.left + window.right) / 2, (window.top + window.bottom) / 2);
        EXPECT_TRUE(near(inside, parse(c.background), 6)) << std::hex << inside.value;
        const YRect bar = layout.ControlRect(row(YStyleLook::ProgressBar), 0);
        const YColor fill = sheet.GetPixel(bar.left + bar.GetWidth() / 5, bar.bottom - 3);
        const YColor accent = parse(c.accent);
        // The fill lets a little of the dark trough through; its hue is the accent's.
        const int32_t channels[] = {fill.GetRed(), fill.GetGreen(), fill.GetBlue()};
        const int32_t wanted[] = {accent.GetRed(), accent.GetGreen(), accent.GetBlue()};
        const auto strongest = [](const int32_t* v) { return int32_t(std::max_element(v, v + 3) - v); };
        EXPECT_EQ(strongest(channels), strongest(wanted)) << std::hex << fill.value;
        EXPECT_FALSE(near(fill, inside, 40)) << std::hex << fill.value;
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, BuiltInStyleSheet, testing::Values(1.0, 1.5, 2.0),
                         [](const testing::TestParamInfo<double>& info) {
                             return info.param == 1.0 ? std::string("x1") : info.param == 1.5 ? "x1_5" : "x2";
                         });
