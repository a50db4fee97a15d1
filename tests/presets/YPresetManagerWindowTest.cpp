#include "gui/YControl.h"
#include "presets/YPresetManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A window that writes down its destruction and, like the preset window, tells the
// manager that it goes.
class WindowProbe : public YControl
{
public:
    WindowProbe(YPresetManager& owner, std::vector<std::string>& log, const char* name)
        : YControl(nullptr, YString(name)), manager(owner), entries(log)
    {
    }
    ~WindowProbe() override
    {
        entries.push_back("deleted " + GetIdentifier().ToUtf8());
        manager.ForgetPresetWindow(this);
    }

private:
    YPresetManager& manager;
    std::vector<std::string>& entries;
};

struct OpenerCall
{
    static inline YPresetManager* manager = nullptr;
    static inline YControl* editor = nullptr;
    static inline int32_t calls = 0;
    static inline bool modeless = false;
    static void Open(YPresetManager& asked, YControl* editorControl, bool asModeless)
    {
        manager = &asked;
        editor = editorControl;
        modeless = asModeless;
        ++calls;
    }
};

struct PresetManagerWindow : testing::Test
{
    PresetManagerWindow() { manager.SetTarget(nullptr, YString("ytest"), nullptr, YString()); }
    ~PresetManagerWindow() override { YPresetManager::SetWindowOpener(nullptr); }

    WindowProbe* Hold(const char* name)
    {
        auto made = std::make_unique<WindowProbe>(manager, log, name);
        WindowProbe* window = made.get();
        manager.SetPresetWindow(std::move(made));
        return window;
    }

    std::vector<std::string> log;
    YPresetManager manager;
};
} // namespace

TEST_F(PresetManagerWindow, OpeningGoesThroughTheInstalledOpener)
{
    YControl editor(nullptr, YString("Editor"));
    OpenerCall::calls = 0;
    manager.OpenPresetWindow(&editor, true);
    EXPECT_EQ(OpenerCall::calls, 0) << "nothing opens without an opener";

    YPresetManager::SetWindowOpener(&OpenerCall::Open);
    manager.OpenPresetWindow(&editor, true);
    EXPECT_EQ(OpenerCall::calls, 1);
    EXPECT_EQ(OpenerCall::manager, &manager);
    EXPECT_EQ(OpenerCall::editor, &editor);
    EXPECT_TRUE(OpenerCall::modeless);
}

TEST_F(PresetManagerWindow, ANewWindowOrAnotherTypeDeletesTheWindowHeld)
{
    Hold("first");
    WindowProbe* second = Hold("second");
    EXPECT_EQ(log, (std::vector<std::string>{"deleted first"}));
    EXPECT_EQ(manager.GetPresetWindow(), second);

    manager.SetTarget(nullptr, YString("YTEST"), nullptr, YString());
    EXPECT_EQ(manager.GetPresetWindow(), second) << "the same type, letter case aside, keeps the window";
    manager.SetTarget(nullptr, YString("other"), nullptr, YString());
    EXPECT_EQ(log, (std::vector<std::string>{"deleted first", "deleted second"}));
    EXPECT_EQ(manager.GetPresetWindow(), nullptr);
}

// The module may delete the window first: the manager forgets it and never deletes it twice.
TEST_F(PresetManagerWindow, AWindowDeletedElsewhereIsForgotten)
{
    WindowProbe* window = Hold("window");
    delete window;
    EXPECT_EQ(manager.GetPresetWindow(), nullptr);
    manager.DeletePresetWindow();
    EXPECT_EQ(log, (std::vector<std::string>{"deleted window"}));
}

TEST_F(PresetManagerWindow, TheManagerDeletesItsWindowWhenItGoes)
{
    std::vector<std::string> entries;
    {
        YPresetManager owner;
        owner.SetPresetWindow(std::make_unique<WindowProbe>(owner, entries, "window"));
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"deleted window"}));
}
