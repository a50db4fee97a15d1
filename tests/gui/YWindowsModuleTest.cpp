#include "gui/YWindowsModule.h"

#include "WindowManagerTestSupport.h"
#include "core/YException.h"
#include "core/YMessageHook.h"
#include "gui/YControl.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
std::string Attribute(const YDataNode& node, const char* key)
{
    return node.GetAttributeText(YHashedString(YString(key)), YString()).ToUtf8();
}

void Apply(YWindowsModule& module, std::initializer_list<std::pair<const char*, const char*>> attributes)
{
    YDataNode settings(YString("D"));
    for (const auto& [key, value] : attributes)
        settings.SetAttribute(YHashedString(YString(key)), YVariant(YString(value)));
    module.ApplyStyleSettings(settings);
}

std::vector<std::string> g_shown;
int32_t RecordShown(const YUserMessage& message)
{
    g_shown.push_back(message.text.ToUtf8());
    return 0;
}

// What the installed style factory made.
int g_stylesMade = 0;
int g_stylesDeleted = 0;
YStyleInterface* MakeStyle()
{
    ++g_stylesMade;
    return new CountedStyle(&g_stylesDeleted);
}

// Modules of a process whose styles come from MakeStyle, and whose messages to the user
// are recorded.
struct GUIModule : ::testing::Test
{
    GUIModule()
    {
        g_shown.clear();
        g_stylesMade = g_stylesDeleted = 0;
        YMessageHook::SetHandler(&RecordShown);
        YWindowsModule::SetStyleFactory(&MakeStyle);
    }
    ~GUIModule() override
    {
        YWindowsModule::SetStyleFactory(nullptr);
        YMessageHook::SetHandler(nullptr);
    }

    GPUSettingsFolder settings;
};

// A service whose set-up fails; it counts its deletion.
class FailingWindowSystem : public YWin32WindowSystem
{
public:
    explicit FailingWindowSystem(int& deletions) : deletions(deletions) {}
    ~FailingWindowSystem() override { ++deletions; }
    void Initialize(YWindows&) override { throw YException(YString("No display.")); }

private:
    int& deletions;
};

const char* const NoStyleText = "No style couldn't be created. Ensure you have any fonts installed in your operating "
                                "system. Consider reinstalling the software and/or operating system.";
} // namespace

TEST(YWindowsModule, StyleSettingsKeepWhatWasAppliedAndTakeNewerValues)
{
    YWindowsModule module;
    YDataNode settings;
    module.GetStyleSettings(settings);
    EXPECT_EQ(settings.GetAttributeCount(), 0);
    Apply(module, {{"MainColor0", "5F5F5FFF"}, {"MainColor3", "00497FFF"}});
    Apply(module, {{"MainColor3", "112233FF"}, {"MainColor1", "171717FF"}});
    module.GetStyleSettings(settings);
    EXPECT_EQ(settings.GetAttributeCount(), 3);
    EXPECT_EQ(Attribute(settings, "MainColor0"), "5F5F5FFF");
    EXPECT_EQ(Attribute(settings, "MainColor1"), "171717FF");
    EXPECT_EQ(Attribute(settings, "MainColor3"), "112233FF");
}

// Every GUI module of the process shares one manager, which reads "GPU.xml" when the first
// module makes it and goes with the last module.
TEST_F(GUIModule, ASecondModuleSharesTheManagerAndReadsNoSettings)
{
    ASSERT_EQ(YWindows::GetGlobal(), nullptr);
    settings.WriteGPUFile("<GPU FPS=\"20\"/>");
    auto first = std::make_unique<YWindowsModule>();
    YWindows* const manager = YWindows::GetGlobal();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(&first->GetWindows(), manager);
    EXPECT_EQ(manager->GetReferenceCount(), 1);
    EXPECT_EQ(manager->GetFramePeriod(), 50u);

    settings.WriteGPUFile("<GPU FPS=\"50\"/>");
    auto second = std::make_unique<YWindowsModule>();
    EXPECT_EQ(&second->GetWindows(), manager);
    EXPECT_EQ(manager->GetReferenceCount(), 2);
    EXPECT_EQ(YWindowConfiguration::Get(YWindowConfiguration::FPS), 20) << "the file was not read again";
    EXPECT_EQ(manager->GetFramePeriod(), 50u);

    first.reset();
    EXPECT_EQ(YWindows::GetGlobal(), manager);
    EXPECT_EQ(manager->GetReferenceCount(), 1);
    second.reset();
    EXPECT_EQ(YWindows::GetGlobal(), nullptr);
}

// The first InitializeGUI makes the window system, the desktop control (the window root of
// the module, under which controls become windows of their own) and the style from the
// description (no built-in description and no settings file here: the description alone);
// a second call changes nothing.
TEST_F(GUIModule, InitializeGUIMakesTheDesktopAndTheStyleOnce)
{
    YWindowsModule module;
    YDataNode description(YString("plugin"));
    description.SetAttribute(YHashedString(YString("MainColor0")), YVariant(YString("00497FFF")));
    module.InitializeGUI(&description, nullptr, nullptr);

    YControl* const desktop = module.GetDesktopControl();
    ASSERT_NE(desktop, nullptr);
    EXPECT_TRUE(desktop->HasFlag(YControl::Flag::WindowRoot));
    EXPECT_EQ(desktop->GetModule(), &module);
    const YControl window(desktop, YString("W"));
    EXPECT_TRUE(window.IsWindowControl());
    ASSERT_NE(module.GetStyle(), nullptr);
    YDataNode styleSettings;
    module.GetStyle()->StoreSettings(styleSettings);
    EXPECT_EQ(Attribute(styleSettings, "MainColor0"), "00497FFF");
    EXPECT_EQ(module.GetStyle()->GetModule(), &module);
    EXPECT_EQ(module.GetWindows().GetStyleReferenceCount(module.GetStyle()), 1);
    YWin32WindowSystem* const service = module.GetWindows().GetWindowSystem();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->GetOwner(), &module.GetWindows());

    YStyleInterface* const style = module.GetStyle();
    CountedStyle offered;
    module.InitializeGUI(nullptr, &offered, nullptr);
    EXPECT_EQ(module.GetDesktopControl(), desktop);
    EXPECT_EQ(module.GetStyle(), style);
    EXPECT_EQ(module.GetWindows().GetStyleCount(), 1);
    EXPECT_EQ(module.GetWindows().GetWindowSystem(), service);
    EXPECT_EQ(g_stylesMade, 1);
    EXPECT_TRUE(g_shown.empty());
}

// A failing step tells the user and leaves the module without desktop control and style;
// a service that failed is deleted and the next initialisation makes the manager's own.
TEST_F(GUIModule, AFailedInitializationTellsTheUserAndLeavesNeitherDesktopNorStyle)
{
    const struct
    {
        const char* name;
        bool failingService;
        const char* error;
    } cases[] = {{"no style", false, NoStyleText}, {"no window system", true, "No display."}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_shown.clear();
        YWindowsModule module;
        int serviceDeletions = 0;
        YWindowsModule::SetStyleFactory(c.failingService ? &MakeStyle : nullptr);
        EXPECT_THROW(module.InitializeGUI(nullptr, nullptr,
                                          c.failingService ? new FailingWindowSystem(serviceDeletions) : nullptr),
                     YException);
        EXPECT_EQ(g_shown, (std::vector<std::string>{std::string("Could not initialize the GUI subsystem.\n\nError: ") +
                                                     c.error}));
        EXPECT_EQ(module.GetDesktopControl(), nullptr);
        EXPECT_EQ(module.GetStyle(), nullptr);
        EXPECT_EQ(module.GetWindows().GetStyleCount(), 0);
        EXPECT_EQ(serviceDeletions, c.failingService ? 1 : 0);
        EXPECT_EQ(module.GetWindows().GetWindowSystem() == nullptr, c.failingService);

        YWindowsModule::SetStyleFactory(&MakeStyle);
        module.InitializeGUI(nullptr, nullptr, nullptr);
        EXPECT_NE(module.GetDesktopControl(), nullptr);
        EXPECT_NE(module.GetStyle(), nullptr);
        EXPECT_NE(module.GetWindows().GetWindowSystem(), nullptr);
    }
}

// The editors a host shows hold the module's GUI: the first one initialises it with the
// applied style settings as the description, the last one closes its windows again; a GUI
// that was initialised before them stays when they let go.
TEST_F(GUIModule, GUIHoldersInitialiseTheGUIOnceAndTheLastOneClosesIt)
{
    YWindowsModule module;
    Apply(module, {{"MainColor0", "00497FFF"}});
    module.AcquireGUI();
    ASSERT_NE(module.GetDesktopControl(), nullptr);
    ASSERT_NE(module.GetStyle(), nullptr);
    YDataNode styleSettings;
    module.GetStyle()->StoreSettings(styleSettings);
    EXPECT_EQ(Attribute(styleSettings, "MainColor0"), "00497FFF");
    YControl* const desktop = module.GetDesktopControl();
    module.AcquireGUI();
    EXPECT_EQ(module.GetDesktopControl(), desktop);
    EXPECT_EQ(g_stylesMade, 1);
    EXPECT_EQ(module.GetGUIHolderCount(), 2);

    module.ReleaseGUI();
    EXPECT_EQ(module.GetDesktopControl(), desktop) << "one holder is left";
    module.ReleaseGUI();
    EXPECT_EQ(module.GetDesktopControl(), nullptr);
    EXPECT_EQ(module.GetStyle(), nullptr);
    EXPECT_EQ(g_stylesDeleted, 1);
    module.ReleaseGUI(); // one release too many changes nothing
    EXPECT_EQ(module.GetGUIHolderCount(), 0);

    module.InitializeGUI(nullptr, nullptr, nullptr);
    module.AcquireGUI();
    module.ReleaseGUI();
    EXPECT_NE(module.GetDesktopControl(), nullptr) << "the GUI was not the holders' to close";
    EXPECT_EQ(g_stylesMade, 2);
}

// A GUI that cannot be made leaves no holder behind.
TEST_F(GUIModule, AGUIHolderWhoseGUIFailsHoldsNothing)
{
    YWindowsModule::SetStyleFactory(nullptr);
    YWindowsModule module;
    EXPECT_THROW(module.AcquireGUI(), YException);
    EXPECT_EQ(module.GetGUIHolderCount(), 0);
    EXPECT_EQ(module.GetDesktopControl(), nullptr);
    EXPECT_EQ(g_shown.size(), 1u);
}

// CloseYWindows drops the desktop control and the module's style reference (the last one
// deletes the style); InitializeGUI then builds both anew.
TEST_F(GUIModule, ClosedWindowsAreBuiltAnewByTheNextInitialization)
{
    YWindowsModule module;
    module.InitializeGUI(nullptr, nullptr, nullptr);
    module.CloseYWindows();
    EXPECT_EQ(module.GetDesktopControl(), nullptr);
    EXPECT_EQ(module.GetStyle(), nullptr);
    EXPECT_EQ(g_stylesDeleted, 1);
    EXPECT_EQ(module.GetWindows().GetStyleCount(), 0);

    module.InitializeGUI(nullptr, nullptr, nullptr);
    EXPECT_NE(module.GetDesktopControl(), nullptr);
    EXPECT_NE(module.GetStyle(), nullptr);
    EXPECT_EQ(g_stylesMade, 2);
}

// A given style becomes the module's without the factory; two modules holding one style
// keep it until both let go, and a module's end lets go of its style.
TEST_F(GUIModule, AGivenStyleIsSharedByCount)
{
    int deletions = 0;
    auto* shared = new CountedStyle(&deletions);
    auto first = std::make_unique<YWindowsModule>();
    first->InitializeGUI(nullptr, shared, nullptr);
    YWindowsModule second;
    second.InitializeGUI(nullptr, shared, nullptr);
    EXPECT_EQ(first->GetStyle(), shared);
    EXPECT_EQ(second.GetStyle(), shared);
    EXPECT_EQ(g_stylesMade, 0);
    EXPECT_EQ(second.GetWindows().GetStyleReferenceCount(shared), 2);

    first.reset();
    EXPECT_EQ(second.GetWindows().GetStyleReferenceCount(shared), 1);
    EXPECT_EQ(deletions, 0);
    second.CloseYWindows();
    EXPECT_EQ(deletions, 1);
}
