/*
 * These tests shrink a window step by step until it fits a scripted screen, and check which styles
 * were loaded on the way. The fixture puts one monitor into the recording layer, gives a module a
 * dark style at a chosen zoom and clears the log of loads. EnsureWindowFitsTheScreen then works on
 * a ZoomedWindow whose minimum size follows the module's style. The script shared with the style
 * factory holds the loads in order, and the settings file on disk shows whether the result was
 * saved. Initialize must run before the fitting, because it supplies the monitor, the style and
 * the empty log.
 */
#include "StyleSettingsSupport.h"
#include "WindowManagerTestSupport.h"
#include "WindowSystemFixture.h"
#include "gui/YWindows.h"
#include "gui/YWindowsModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

namespace
{
using Loaded = StyleScript::Loaded;

// The zoom of a step as the fitting sets it.
constexpr double Zoom(int step)
{
    // The expected zooms are computed by multiplication because the literals differ in their last
    // bits: 3 * 0.2 is 0.6000000000000001 as a double, not 0.6.
    return step * 0.2;
}

// A primary monitor whose work area is 1920 x 1040 pixels at (100, 20), at the DPI the
// test asks for; the GUI modules' styles are settings styles.
class WindowFit : public testing::Test
{
protected:
    // Scripts the monitor and initialises the module with a style of the zoom.
    void Initialize(YWindowsModule& module, double zoom, uint32_t dpi)
    {
        // The work area starts away from the origin, so a right edge taken for a width would show:
        // 2020 - 100 is 1920 and 1060 - 20 is 1040.
        layer.SetMonitors({{{0, 0, 2100, 1100}, {100, 20, 2020, 1060}, dpi}});
        layer.SetProcessDpiAwareness(2);
        YDataNode settings;
        settings.SetAttribute(YHashedString("Resize"), YVariant(zoom));
        SetTexts(settings, {{"Style", "Dark"}});
        auto* style = new SettingsStyle();
        style->ApplySettings(settings);
        module.InitializeGUI(nullptr, style, nullptr);
        module.SetPerProductStyleSettings(false);
        // Setting up the style may leave loads in the script. They are dropped here so that the
        // tests count just those of the fitting.
        script.loads.clear();
        script.resourceLoads = 0;
    }
    static SettingsStyle& StyleOf(const YWindowsModule& module)
    {
        // The cast is unchecked, so it may be used only on a module whose style is a
        // SettingsStyle, as Initialize sets it.
        return *static_cast<SettingsStyle*>(module.GetStyle());
    }
    static bool SettingsSaved(const YWindowsModule& module)
    {
        return std::filesystem::exists(module.GetStyleSettingsPath(false).ToUtf8());
    }

    GPUSettingsFolder folder;
    // The layer is declared before its installation and the factory before the reference into it,
    // so each outlives what depends on it.
    RecordingLayer layer;
    LayerInstallation installation{layer};
    SettingsStyleFactory factory;
    StyleScript& script = factory.script;
};
} // namespace

// The zooms tried and the answer, from the zoom of the settings, the screen's DPI scale and
// the window's content (a size in style lengths) with the extra size.
TEST_F(WindowFit, ZoomsDownStepByStepThenFallsBackToNeon)
{
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    // The starting step is rint(zoom * 5), and the steps below it are tried down to 5 at 96 DPI or
    // 3 at 144 DPI. Zoom 1.4 gives 7, so 6 and 5 follow: a width of 1900 needs 2280 pixels at 1.2
    // and 1900 at 1.0, which is within 1920. When no step is left, Neon is loaded at the zoom
    // reached and the answer is false.
    const struct
    {
        const char* name;
        double zoom;
        uint32_t dpi;
        int32_t width, height, extraWidth, extraHeight;
        // The expected loads in order; an empty list means that the style object must stay
        // untouched.
        std::vector<Loaded> loads;
        bool fits;
    } cases[] = {
        {"fits already", 1.4, 96, 1000, 500, 0, 50, {}, true},
        {"zoom 1.4 tries 1.2 and 1.0, then Neon", 1.4, 96, 3000, 500, 0, 0,
         {{Zoom(6), "Dark"}, {Zoom(5), "Dark"}, {Zoom(5), "Neon"}}, false},
        {"zoom 1.4 fits at 1.0", 1.4, 96, 1900, 500, 0, 0, {{Zoom(6), "Dark"}, {Zoom(5), "Dark"}}, true},
        {"scale 1.5 with zoom 1.0 tries 0.8 and 0.6, then Neon", 1.0, 144, 4000, 500, 0, 0,
         {{Zoom(4), "Dark"}, {Zoom(3), "Dark"}, {Zoom(3), "Neon"}}, false},
        {"scale 1.5 fits at 0.6", 1.0, 144, 3000, 500, 0, 0, {{Zoom(4), "Dark"}, {Zoom(3), "Dark"}}, true},
        {"zoom 1.3 starts at rint(6.5) = 6", 1.3, 96, 3000, 500, 0, 0, {{Zoom(5), "Dark"}, {Zoom(5), "Neon"}}, false},
        {"zoom 0.9 starts at rint(4.5) = 4: Neon at once", 0.9, 96, 3000, 500, 0, 0, {{0.9, "Neon"}}, false},
        {"zoom 0.9 at scale 1.5 starts at 4", 0.9, 144, 4000, 500, 0, 0, {{Zoom(3), "Dark"}, {Zoom(3), "Neon"}}, false},
        {"zoom 1.0 on a normal screen: Neon at once", 1.0, 96, 3000, 500, 0, 0, {{1.0, "Neon"}}, false},
        {"zoom 0.05 counts as 1.0", 0.05, 144, 100000, 500, 0, 0,
         {{Zoom(4), "Dark"}, {Zoom(3), "Dark"}, {Zoom(3), "Neon"}}, false},
        {"zoom NaN counts as 1.0", NaN, 144, 3000, 500, 0, 0, {{Zoom(4), "Dark"}, {Zoom(3), "Dark"}}, true},
        {"zoom 1e300 counts as 1.0", 1e300, 144, 3000, 500, 0, 0, {{Zoom(4), "Dark"}, {Zoom(3), "Dark"}}, true},
        {"zoom -2 counts as 1.0", -2.0, 144, 3000, 500, 0, 0, {{Zoom(4), "Dark"}, {Zoom(3), "Dark"}}, true},
        {"zoom 11 counts as 1.0", 11.0, 96, 3000, 500, 0, 0, {{11.0, "Neon"}}, false},
        {"the work area's height exactly", 1.0, 96, 500, 1040, 0, 0, {}, true},
        {"the work area's height and 50 more", 1.0, 96, 500, 1040, 0, 50, {{1.0, "Neon"}}, false},
        {"the work area's width and 1 more", 1.0, 96, 1919, 500, 1, 0, {}, true},
        {"the work area's width and 2 more", 1.0, 96, 1919, 500, 2, 0, {{1.0, "Neon"}}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        YWindowsModule module;
        Initialize(module, c.zoom, c.dpi);
        YStyleInterface* const before = module.GetStyle();
        ZoomedWindow window(module, c.width, c.height);

        EXPECT_EQ(module.EnsureWindowFitsTheScreen(window, false, c.extraWidth, c.extraHeight), c.fits);
        EXPECT_EQ(script.loads, c.loads);
        EXPECT_EQ(script.resourceLoads, int(c.loads.size()));
        SettingsStyle& style = StyleOf(module);
        EXPECT_EQ(window.GetMinWidth(), style.ScaleX(c.width)) << "laid out with the style's last zoom";
        EXPECT_EQ(window.GetMinHeight(), style.ScaleY(c.height));
        if (c.loads.empty())
        {
            EXPECT_EQ(&style, before);
        }
        // The default colours are switched on just for the Neon fallback. The test for an empty
        // list comes first because back() needs an element.
        EXPECT_EQ(style.IsSwitchedOn("SetDefaultColors"), !c.loads.empty() && c.loads.back().style == "Neon");
        EXPECT_FALSE(SettingsSaved(module));
    }
}

// With save on, settings are written only after they changed and made the window fit.
TEST_F(WindowFit, SettingsAreSavedOnlyWhenAChangeMadeTheWindowFit)
{
    const struct
    {
        const char* name;
        bool save;
        int32_t width;
        bool saved;
    } cases[] = {
        {"fits already", true, 1000, false},
        {"fits at zoom 1.0, save off", false, 1900, false},
        {"fits at zoom 1.0", true, 1900, true},
        {"does not fit", true, 4000, false},
    };
    // Every case starts at zoom 1.4. A width of 1000 takes 1400 pixels and fits at once, 1900 fits
    // after the change to 1.0, and 4000 is still too wide there, so its changed zoom must not be
    // saved.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        YWindowsModule module;
        Initialize(module, 1.4, 96);
        // The folder lives as long as the fixture, so the file saved by the third case would
        // otherwise be found by the fourth, which expects none. Removing a file that does not
        // exist is no error.
        std::filesystem::remove(module.GetStyleSettingsPath(false).ToUtf8());
        ZoomedWindow window(module, c.width, 500);
        module.EnsureWindowFitsTheScreen(window, c.save, 0, 0);
        ASSERT_EQ(SettingsSaved(module), c.saved);
        if (c.saved)
        {
            YDataNode written;
            ReadSettingsFile(module.GetStyleSettingsPath(false), written);
            EXPECT_EQ(written.GetName().ToUtf8(), "StyleConfiguration");
            EXPECT_DOUBLE_EQ(YVariant(written.GetAttributeText(YHashedString("Resize"), YString())).ToDouble(), 1.0);
            EXPECT_EQ(written.GetAttributeText(YHashedString("Style"), YString()).ToUtf8(), "Dark");
        }
    }
}

// A style shared with another module is copied before it changes: the other module keeps
// its zoom.
TEST_F(WindowFit, TheOtherModulesKeepTheSharedStyle)
{
    YWindowsModule fitted;
    Initialize(fitted, 1.4, 96);
    YWindowsModule other;
    // The pointer stays usable after the fitting because the other module still holds a reference
    // to this style.
    YStyleInterface* const shared = fitted.GetStyle();
    other.InitializeGUI(nullptr, shared, nullptr);
    ZoomedWindow window(fitted, 1900, 500);

    EXPECT_TRUE(fitted.EnsureWindowFitsTheScreen(window, false, 0, 0));
    EXPECT_NE(fitted.GetStyle(), shared);
    EXPECT_EQ(other.GetStyle(), shared);
    // One reference to the old style is left, that of the other module, and the copy has one from
    // the fitted module.
    EXPECT_EQ(fitted.GetWindows().GetStyleReferenceCount(shared), 1);
    EXPECT_EQ(fitted.GetWindows().GetStyleReferenceCount(fitted.GetStyle()), 1);
    EXPECT_DOUBLE_EQ(shared->GetZoom(), 1.4);
    EXPECT_DOUBLE_EQ(fitted.GetStyle()->GetZoom(), 1.0);
}
