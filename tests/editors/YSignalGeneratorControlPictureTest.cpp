// The signal generator editor drawn with the built-in style on the in-memory layer in
// both modes, written as PNG into "screenshots/" of the build tree while a modal run of
// its window waits.
#include "editors/YSignalGeneratorControl.h"

#include "controls/YButton.h"
#include "controls/YKnob.h"
#include "controls/YPanel.h"
#include "controls/YValueButton.h"
#include "data/YGlobals.h"
#include "editors/YGraphEditor.h"
#include "editors/YSignalGeneratorViewer.h"
#include "graphics/YBitmap.h"
#include "gui/YWindowsModule.h"
#include "styles/YTexturedStyle.h"

#include "graphics/FontFixture.h"
#include "gui/WindowLifeFixture.h"
#include "support/ScreenshotFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace
{
using Flag = YControl::Flag;

YRect RectInWindow(const YControl& control)
{
    return {control.GetWindowX(), control.GetWindowY(), control.GetWindowX() + control.GetWidth() - 1,
            control.GetWindowY() + control.GetHeight() - 1};
}

struct GeneratorEditorPicture : WindowLifeTest
{
    GeneratorEditorPicture()
    {
        fonts.Copy(DejaVuFiles::Get().sans, "system");
        YGlobals::Get().GetResourceLibrary().Clear();
        YTexturedStyle::InstallStyleFactory();
        module = std::make_unique<YWindowsModule>();
        module->InitializeGUI(nullptr, nullptr, nullptr);
        window = new YControl(module->GetDesktopControl(), YString("GeneratorWindow"));
        window->SetFlag(Flag::AutoSaveState, false);
        window->CreateWindow(nullptr, YString("Signal generator"), true, YPoint{50, 50}, 640, 400, false);
        control = new YSignalGeneratorControl(window, YString("Generator"));
        window->SetClientLayoutControl(control);
    }
    ~GeneratorEditorPicture() override
    {
        module->CloseYWindows();
        module.reset();
        YWindowsModule::SetStyleFactory(nullptr);
        YGlobals::Get().GetResourceLibrary().Clear();
    }
    // Runs the window modally, takes its picture and the rectangles asked for while it
    // waits, and writes the picture under the name.
    void Take(const char* name, const std::function<void()>& measure)
    {
        whenIdle = [&] {
            ASSERT_TRUE(window->TakeScreenshot(picture));
            measure();
            window->EndModal(1);
        };
        EXPECT_EQ(window->ExecuteModal(), 1);
        ASSERT_GT(picture.GetWidth(), 0);
        SaveScreenshot(picture, name);
    }

    FontFolders fonts;
    std::unique_ptr<YWindowsModule> module;
    YControl* window = nullptr;
    YSignalGeneratorControl* control = nullptr;
    YBitmap picture;
};
} // namespace

// The mode buttons down the left; the knobs in a row above the waveform, the quick shape
// buttons in a row under the Shape knob. In the harmonics mode the two bar graphs stand
// one above the other right of the count.
TEST_F(GeneratorEditorPicture, BothModesLayOutTheirPanels)
{
    YRect normal, harmonicsButton, knob, sine, saw, smooth, viewer;
    Take("SignalGeneratorNormal.png", [&] {
        normal = RectInWindow(*control->GetNormalPanel());
        harmonicsButton = RectInWindow(*control->GetHarmonicsButton());
        knob = RectInWindow(*control->GetShapeKnob());
        sine = RectInWindow(*control->GetQuickShapeButton(0));
        saw = RectInWindow(*control->GetQuickShapeButton(3));
        smooth = RectInWindow(*control->GetSmoothKnob());
        viewer = RectInWindow(*control->GetViewer());
    });
    EXPECT_LT(harmonicsButton.right, normal.left);
    EXPECT_LE(knob.bottom, sine.top);
    EXPECT_EQ(sine.top, saw.top) << "one row";
    EXPECT_LT(sine.right, saw.left);
    EXPECT_LT(knob.right, smooth.left) << "the knobs stand in a row";
    EXPECT_LT(std::max(sine.bottom, smooth.bottom), viewer.top);
    EXPECT_GE(viewer.GetHeight(), 170);
    // The viewer drew its curve across its width less ten pixels.
    EXPECT_EQ(control->GetViewer()->GetPoints().GetCount(),
              control->GetViewer()->GetClientRect().right - control->GetViewer()->GetClientRect().left - 9);

    control->GetGenerator().ConvertToHarmonics();
    control->Actualise();
    YRect count, magnitudes, phases;
    Take("SignalGeneratorHarmonics.png", [&] {
        count = RectInWindow(*control->GetHarmonicCountButton());
        magnitudes = RectInWindow(*control->GetMagnitudesEditor());
        phases = RectInWindow(*control->GetPhasesEditor());
    });
    EXPECT_TRUE(control->GetHarmonicsPanel()->IsVisible());
    EXPECT_EQ(control->GetHarmonicScale().GetLabelCount(), control->GetGenerator().HarmonicCount + 1)
        << "the scale follows the count of the conversion";
    EXPECT_FALSE(control->GetNormalPanel()->IsVisible());
    EXPECT_LT(count.right, magnitudes.left);
    EXPECT_LT(magnitudes.bottom, phases.top);
    EXPECT_EQ(magnitudes.left, phases.left);
}
