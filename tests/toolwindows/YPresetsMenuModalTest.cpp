#include "toolwindows/YPresetsMenu.h"

#include "gui/WindowLifeFixture.h"
#include "platform/YWindowMessages.h"
#include "presets/PresetTestSupport.h"
#include "presets/YPresetManager.h"
#include "toolwindows/YPresetBar.h"
#include "toolwindows/YPresetsCaptionButton.h"

#include <gtest/gtest.h>

namespace
{
int32_t openings = 0;
void CountOpening(YPresetManager& /*manager*/, YControl* /*editor*/, bool /*modeless*/) { ++openings; }

// The menu-first Presets button of an editor window run on the in-memory layer: the
// user answers the menu with keys while it waits for input.
struct MenuFirstPresets : WindowLifeTest
{
    void SetUp() override
    {
        openings = 0;
        YPresetManager::SetWindowOpener(&CountOpening);
        data.WriteFile("w.presets", "<wpresets><preset name=\"A\" value=\"a\"/><preset name=\"B\" value=\"b\"/>"
                                    "</wpresets>");
        manager.SetTarget(&target, YString("w"), nullptr, data.Path("w.presets"));
        editor = MakeWindow(nullptr, YString("Editor"));
        editor->SetStyle(&style);
        editor->ShowWindow();
        presets = CreatePresetBar(manager, *editor, 1, true, true, true);
    }
    void TearDown() override
    {
        YPresetManager::SetWindowOpener(nullptr);
        GlobalEventDispatcher().ExecutePendingEvents();
        editor.reset();
    }
    void AnswerWithKeys(std::initializer_list<uint32_t> keys)
    {
        std::vector<uint32_t> pressed(keys);
        whenIdle = [this, pressed] {
            for (uint32_t key : pressed)
            {
                layer.InjectKeyDown(key);
                layer.InjectKeyUp(key);
            }
        };
    }
    void Click()
    {
        YControlEventArgs args;
        args.Control = editor.get();
        presets->OnClick.ExecuteImmediately(args);
    }

    TemporaryFolder data;
    TextTarget target;
    YPresetManager manager;
    YPlainStyle style;
    std::unique_ptr<YControl> editor;
    YPresetsCaptionButton* presets = nullptr;
};
} // namespace

TEST_F(MenuFirstPresets, ThePresetWindowOpensOnlyWhenTheMenuAsksForIt)
{
    AnswerWithKeys({VK_ESCAPE});
    Click();
    EXPECT_EQ(openings, 0);
    EXPECT_TRUE(target.Loaded.empty());

    AnswerWithKeys({VK_DOWN, VK_DOWN, VK_RETURN}); // no row is current at first: the second preset
    Click();
    EXPECT_EQ(openings, 0);
    EXPECT_EQ(target.Loaded, (std::vector<std::string>{"b"}));
    EXPECT_TRUE(manager.GetCurrentPreset().Name.IsEmpty());

    AnswerWithKeys({VK_END, VK_RETURN}); // "Presets"
    Click();
    EXPECT_EQ(openings, 1);
}
