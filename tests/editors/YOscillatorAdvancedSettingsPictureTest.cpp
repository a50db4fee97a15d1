// The oscillator's advanced settings window drawn with the built-in style on the
// in-memory layer, written as PNG into "screenshots/" of the build tree while its modal
// run waits.
#include "editors/YOscillatorAdvancedSettings.h"

#include "data/YGlobals.h"
#include "generators/YSignalGenerator.h"
#include "graphics/YBitmap.h"
#include "gui/YWindowsModule.h"
#include "styles/YTexturedStyle.h"

#include "gui/StyledWindowFixture.h"
#include "support/ScreenshotFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using Flag = YControl::Flag;

struct AdvancedSettingsPicture : StyledWindowTest
{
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
    SaveScreenshot(picture, "OscillatorAdvancedSettings.png");

    EXPECT_LT(settings.bottom, sample.top);
    EXPECT_LT(sample.bottom, shape.top);
    EXPECT_LT(harmonics.bottom, post.top);
    EXPECT_LT(settings.right, harmonics.left) << "two columns";
    EXPECT_LT(std::max(shape.bottom, post.bottom), transformations.top);
    EXPECT_GE(transformations.GetHeight(), 220) << "the graphs' least size";
}
