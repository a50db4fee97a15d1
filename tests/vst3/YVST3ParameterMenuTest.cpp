// The host's context menu for a parameter: a right or middle press on a control linked to
// a host parameter asks the host's component handler for its menu, fills it with the
// plug-in's parameter menu items and pops it up; the press is then the host's.

#include "EditorTestPlugin.h"
#include "gui/WindowManagerTestSupport.h"
#include "gui/WindowSystemFixture.h"
#include "hosts/vst3/YAudioPluginVST3Editor.h"
#include "hosts/vst3/YPluginContextMenuTarget.h"
#include "window/YMenuKeyOption.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Steinberg;

namespace
{
// Stands in for the host's X11 window: SetUp registers this id with the layer and then passes the
// same id to the view as its parent, so both uses must agree.
constexpr uint64_t HostWindowId = 0x4200011;

int32_t g_ownMenus = 0;
// Replaces the plug-in's own menu for the test. It counts the call and returns without calling the
// function it was given, so no menu is filled. A free function can't reach the fixture, hence the
// global count, which SetUp sets back to 0.
int64_t CountOwnMenu(YControl*, const std::function<void(YMenuInterface&)>&)
{
    ++g_ownMenus;
    return -1;
}

// Embeds a real editor view in a pretend host window and puts one control linked to a parameter on
// it. Tests send presses through the plug-in's window and read what reached the host from handler,
// and what fell back to the plug-in from g_ownMenus.
class VST3ParameterMenuTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The window has to be known to the layer before attached() names it as the parent.
        layer.RegisterForeignWindow(HostWindowId, YNativeRect{100, 80, 900, 780});
        YWindows::AcquireGlobal().EnsureWindowSystem(nullptr);
        plugin = new EditorTestPlugin;
        rig = std::make_unique<AdapterRig>(plugin);
        frame.Loop = &loop;
        view = Adapter().createView(ViewType::kEditor);
        // On Linux a VST 3 view gets the host's run loop through its frame, so the frame and its
        // Loop are set before attached().
        view->setFrame(&frame);
        // For X11 embedding the parent argument is the window id itself cast to a pointer, not the
        // address of an id.
        ASSERT_EQ(view->attached(reinterpret_cast<void*>(uintptr_t(HostWindowId)), kPlatformTypeX11EmbedWindowID),
                  kResultOk);
        linked = std::make_unique<YControl>(plugin->window.get(), YString("Linked"));
        // The control covers 100 to 150 on both axes, so the point 120, 130 that Click uses lies
        // 20 and 30 inside it.
        linked->SetPosition(100, 100);
        linked->SetWindowPosition(100, 100);
        linked->SetSize(50, 50);
        linked->AttachParameter(plugin->second);
        Adapter().setComponentHandler(&handler);
        // The hooks are static and outlast this test, so the present ones are kept for TearDown to
        // put back.
        hooks = YAudioPlugin::GetEditorHooks();
        YAudioPlugin::SetEditorHooks(YAudioPlugin::EditorHooks{&CountOwnMenu, nullptr});
        g_ownMenus = 0;
    }
    // Undoes SetUp from the inside out: the control goes while its parent window still exists, the
    // view is removed before it is released, and the adapter goes after its view. The handler is
    // detached while this fixture still holds it.
    void TearDown() override
    {
        YAudioPlugin::SetEditorHooks(hooks);
        YMenuKeyOption::Set(false);
        Adapter().setComponentHandler(nullptr);
        linked.reset();
        view->removed();
        view->release();
        rig.reset();
        YWindows::ReleaseGlobal();
    }

    YAudioPluginVST3Adapter& Adapter() { return *rig->Adapter; }
    // A press or release over the linked control; true when something took it.
    bool Click(int32_t type, uint8_t modifiers = 0)
    {
        YControlEvent event;
        // The event is addressed to the window, not to the linked control, so the control is found
        // by position as with a real press.
        event.Control = plugin->window.get();
        event.Type = type;
        event.X = 120;
        event.Y = 130;
        event.Modifiers = modifiers;
        return plugin->window->DispatchEvent(event) != 0;
    }

    GPUSettingsFolder gpuSettings;
    ManualClock clock;
    RecordingLayer layer;
    // Declared after layer, so it is constructed on a finished layer and destroyed before it.
    LayerInstallation installation{layer};
    vst3host::RunLoop loop;
    vst3host::PlugFrame frame;
    vst3host::MenuComponentHandler handler;
    EditorTestPlugin* plugin = nullptr;
    std::unique_ptr<AdapterRig> rig;
    IPlugView* view = nullptr;
    std::unique_ptr<YControl> linked;
    YAudioPlugin::EditorHooks hooks;
};
} // namespace

TEST_F(VST3ParameterMenuTest, ARightPressOpensTheHostsMenuWithThePluginsItems)
{
    Click(YControlEventType::RightButtonDown);
    // The id 1 belongs to plugin->second, the parameter SetUp attached to the control.
    ASSERT_EQ(handler.MenuRequests, std::vector<Vst::ParamID>{1u});
    EXPECT_EQ(handler.MenuView, view);
    EXPECT_EQ(handler.Menu.ItemNames(), std::vector<std::string>{"Default value"});
    ASSERT_EQ(handler.Menu.Items.size(), 1u);
    EXPECT_EQ(handler.Menu.Items[0].tag, YAudioPlugin::DefaultValueCommand);
    // Without flags the entry is an ordinary one: no separator, not disabled and not checked.
    EXPECT_EQ(handler.Menu.Items[0].flags, 0);
    EXPECT_EQ(handler.Menu.Popups, 1);
    EXPECT_EQ(handler.Menu.PopupX, 120);
    EXPECT_EQ(handler.Menu.PopupY, 130);
    EXPECT_TRUE(handler.Menu.Targets.empty()) << "the plug-in let go of the menu, and the menu of its target";
    Click(YControlEventType::RightButtonUp);
    EXPECT_EQ(g_ownMenus, 0) << "the release after the host's menu opens no menu of the plug-in's";
}

TEST_F(VST3ParameterMenuTest, WhichPressesAskTheHost)
{
    // With the key option off, a plain right press goes to the host and Ctrl keeps it from doing
    // so. With the option on, the plain press no longer does and Shift is what brings the host's
    // menu. The middle button asks with or without Alt.
    const struct
    {
        const char* name;
        int32_t type;
        uint8_t modifiers;
        bool keyOption;
        bool hostMenu;
    } cases[] = {
        {"right", YControlEventType::RightButtonDown, 0, false, true},
        {"right with Ctrl", YControlEventType::RightButtonDown, YModifierKeys::Ctrl, false, false},
        {"right with Shift, key option on", YControlEventType::RightButtonDown, YModifierKeys::Shift, true, true},
        {"right, key option on", YControlEventType::RightButtonDown, 0, true, false},
        {"middle", YControlEventType::MiddleButtonDown, 0, false, true},
        {"middle with Alt", YControlEventType::MiddleButtonDown, YModifierKeys::Alt, false, true},
        {"left", YControlEventType::LeftButtonDown, 0, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        handler.MenuRequests.clear();
        YMenuKeyOption::Set(c.keyOption);
        Click(c.type, c.modifiers);
        EXPECT_EQ(handler.MenuRequests.size(), c.hostMenu ? 1u : 0u);
        // The sum is the matching release only while the button-down types count from zero and the
        // button-up types follow in the same order. Releasing here keeps one row's press from
        // running into the next.
        Click(c.type + YControlEventType::LeftButtonUp); // the matching release
    }
}

// The adapter's HostName alone makes the difference: the same handler offers menus, yet the press
// asks it for none and the release opens the plug-in's own.
TEST_F(VST3ParameterMenuTest, InBitwigThePluginsOwnMenuOpensOnTheRelease)
{
    Adapter().HostName = YString("bitwig studio");
    Click(YControlEventType::RightButtonDown);
    EXPECT_TRUE(handler.MenuRequests.empty());
    Click(YControlEventType::RightButtonUp);
    EXPECT_EQ(g_ownMenus, 1);
}

// Goes through a handler without the menu interface, one that is asked but gives no menu, and no
// handler at all. g_ownMenus isn't reset in between, so it reads 1 after the first case and 2
// after the second.
TEST_F(VST3ParameterMenuTest, NoMenuWithoutTheHostsMenuInterfaceOrAMenu)
{
    vst3host::ComponentHandler plain;
    Adapter().setComponentHandler(&plain);
    Click(YControlEventType::RightButtonDown);
    Click(YControlEventType::RightButtonUp);
    EXPECT_EQ(g_ownMenus, 1) << "a host without menus leaves the click to the plug-in";

    Adapter().setComponentHandler(&handler);
    handler.RefusesMenus = true;
    Click(YControlEventType::RightButtonDown);
    EXPECT_EQ(handler.MenuRequests.size(), 1u);
    EXPECT_EQ(handler.Menu.Popups, 0);
    Click(YControlEventType::RightButtonUp);
    EXPECT_EQ(g_ownMenus, 2);

    handler.RefusesMenus = false;
    handler.MenuRequests.clear();
    Adapter().setComponentHandler(nullptr);
    Click(YControlEventType::RightButtonDown);
    EXPECT_TRUE(handler.MenuRequests.empty());
}

TEST_F(VST3ParameterMenuTest, ChoosingAnItemRunsThePluginsCommandForTheParameter)
{
    // Moves the value away first, so that the return to the default shows; this needs a default
    // other than 1.0.
    plugin->second.SetNormalized(1.0);
    // The test host picks this tag when the menu pops up, so the command has already run when
    // Click returns.
    handler.Menu.ChosenTag = YAudioPlugin::DefaultValueCommand;
    Click(YControlEventType::RightButtonDown);
    EXPECT_DOUBLE_EQ(plugin->second.GetNormalized(), plugin->second.GetDefaultNormalized());

    // A target outlives nothing it needs: it holds the adapter counted.
    auto* target = new YPluginContextMenuTarget(Adapter(), 1);
    Vst::IContextMenuTarget* asked = nullptr;
    EXPECT_EQ(target->queryInterface(Vst::IContextMenuTarget::iid.Data(), reinterpret_cast<void**>(&asked)), kResultOk);
    EXPECT_EQ(asked, target);
    void* other = nullptr;
    EXPECT_EQ(target->queryInterface(Vst::IComponentHandler::iid.Data(), &other), kNoInterface);
    plugin->second.SetNormalized(1.0);
    EXPECT_EQ(target->executeMenuItem(YAudioPlugin::DefaultValueCommand), kResultOk);
    EXPECT_DOUBLE_EQ(plugin->second.GetNormalized(), plugin->second.GetDefaultNormalized());
    EXPECT_EQ(target->executeMenuItem(77), kResultOk) << "other tags do nothing";
    // The target starts with one reference and the successful queryInterface made it two, while
    // the refused one added none. The releases therefore answer 1 and then 0, after which target
    // must not be used.
    EXPECT_EQ(target->release(), 1u);
    EXPECT_EQ(target->release(), 0u);
}
