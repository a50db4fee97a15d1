// The oscillator's advanced settings window drawn with the built-in style on the
// in-memory layer, written as PNG into "screenshots/" of the build tree while its modal
// run waits.
#include "editors/YOscillatorAdvancedSettings.h"

#include "data/YGlobals.h"
#include "generators/YSignalGenerator.h"
#include "graphics/YBitmap.h"
#include "gui/YWindowsModule.h"
#include "styles/YTexturedStyle.h"

#include "graphics/FontFixture.h"
#include "gui/WindowLifeFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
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

YControl* FindIn(YControl& root, const std::string& identifier)
{
    for (YControl* child : root.GetChildren())
    {
        if (child->GetIdentifier().ToUtf8() == identifier)
            return child;
        if (YControl* found = FindIn(*child, identifier))
            return found;
    }
    return nullptr;
}

struct AdvancedSettingsPicture : WindowLifeTest
{
    AdvancedSettingsPicture()
    {
        fonts.Copy(DejaVuFiles::Get().sans, "system");
        YGlobals::Get().GetResourceLibrary().Clear();
        YTexturedStyle::InstallStyleFactory();
        module = std::make_unique<YWindowsModule>();
        module->InitializeGUI(nullptr, nullptr, nullptr);
        opener = new YControl(module->GetDesktopControl(), YString("Opener"));
        opener->SetFlag(Flag::AutoSaveState, false);
        opener->CreateWindow(nullptr, YString("Opener"), true, YPoint{50, 50}, 200, 100, false);
        opener->ShowWindow();
    }
    ~AdvancedSettingsPicture() override
    {
        module->CloseYWindows();
        module.reset();
        YWindowsModule::SetStyleFactory(nullptr);
        YGlobals::Get().GetResourceLibrary().Clear();
    }

    FontFolders fonts;
    std::unique_ptr<YWindowsModule> module;
    YControl* opener = nullptr;
    YSignalGenerator generator;
};
} // namespace

// The two columns of panels above the transformation graphs: settings, custom sample and
// shape down the left, harmonics and post-processing down the right.
TEST_F(AdvancedSettingsPicture, TheColumnsStandAboveTheTransformations)
{
    generator.TransformEnable = true;
    YOscillatorAdvancedSettings window(generator, opener);
    window.SetFlag(Flag::AutoSaveState, false);
    YBitmap picture;
    YRect settings, sample, shape, harmonics, post, transformations;
    whenIdle = [&] {
        ASSERT_TRUE(window.TakeScreenshot(picture));
        settings = RectInWindow(*FindIn(window, "Settings"));
        sample = RectInWindow(*FindIn(window, "CustomSample"));
        shape = RectInWindow(*FindIn(window, "Shape"));
        harmonics = RectInWindow(*FindIn(window, "Harmonics"));
        post = RectInWindow(*FindIn(window, "PostProcessing"));
        transformations = RectInWindow(*FindIn(window, "Transformations"));
        window.EndModal(1);
    };
    EXPECT_EQ(window.ExecuteModal(), 1);
    ASSERT_GT(picture.GetWidth(), 0);
    std::filesystem::create_directories("screenshots");
    YBitmap copy;
    copy.Copy(picture);
    copy.SetAlpha(255);
    copy.SavePNGFile(YString("screenshots/OscillatorAdvancedSettings.png"));

    EXPECT_LT(settings.bottom, sample.top);
    EXPECT_LT(sample.bottom, shape.top);
    EXPECT_LT(harmonics.bottom, post.top);
    EXPECT_LT(settings.right, harmonics.left) << "two columns";
    EXPECT_LT(std::max(shape.bottom, post.bottom), transformations.top);
    EXPECT_GE(transformations.GetHeight(), 220) << "the graphs' least size";
}
