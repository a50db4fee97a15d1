// The AAX GUI object on the stand-in, with the fake host's view containers, on the
// in-memory window layer (the host's window is a foreign window the layer knows).

#include "AAXTestPlugin.h"
#include "gui/RecordingEditorWindow.h"
#include "gui/WindowManagerTestSupport.h"
#include "gui/WindowSystemFixture.h"
#include "hosts/aax/YAAXGUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
constexpr uint64_t HostWindowId = 0x4200001;
constexpr uint64_t OtherHostWindowId = 0x4200002;
using EditorPlugin = WithTestEditor<AAXRecordingPlugin>;

// A host's view container of some type around a window id; it writes down the sizes the
// GUI asks for and lets the test react inside the call.
struct ViewContainer : AAX_IViewContainer
{
    ViewContainer(int32_t type, uint64_t window) : type(type), window(window) {}
    int32_t GetType() override { return type; }
    void* GetPtr() override { return reinterpret_cast<void*>(uintptr_t(window)); }
    AAX_Result SetViewSize(AAX_Point& size) override
    {
        sizes.push_back(size);
        if (onSize)
            onSize();
        return AAX_SUCCESS;
    }
    int32_t type;
    uint64_t window;
    std::vector<AAX_Point> sizes;
    std::function<void()> onSize;
};

class AAXGUITest : public testing::Test
{
protected:
    void SetUp() override
    {
        layer.RegisterForeignWindow(HostWindowId, YNativeRect{100, 80, 900, 780});
        layer.RegisterForeignWindow(OtherHostWindowId, YNativeRect{0, 0, 800, 700});
        YWindows::AcquireGlobal().EnsureWindowSystem(nullptr);
        plugin = new EditorPlugin(AAXRecordingPlugin::Layout{});
        host = std::make_unique<aaxhost::Instance>(new YAudioPluginAAXAdapter(plugin));
        ASSERT_EQ(host->Initialize(), AAX_SUCCESS);
        gui.reset(YAAXDispatchCreateGUI("VARNO"));
        ASSERT_NE(gui, nullptr);
    }
    void TearDown() override
    {
        gui.reset();
        host.reset();
        YWindows::ReleaseGlobal();
    }
    YAudioPluginAAXAdapter& Adapter() { return host->Adapter(); }
    YNativeWindowHandle EditorHandle() const
    {
        const YNativeWindow* record =
            plugin->window ? YWin32WindowSystem::FindNativeWindow(plugin->window.get()) : nullptr;
        return record ? record->GetHandle() : 0;
    }
    uint64_t EditorParentId() const { return layer.GetSystemId(layer.GetParent(EditorHandle())); }

    GPUSettingsFolder gpuSettings;
    ManualClock clock;
    RecordingLayer layer;
    LayerInstallation installation{layer};
    EditorPlugin* plugin = nullptr;
    std::unique_ptr<aaxhost::Instance> host;
    std::unique_ptr<YAAXGUI> gui;
    ViewContainer embeddable{AAX_eViewContainer_Type_WindowLayer, HostWindowId};
};
} // namespace

TEST_F(AAXGUITest, InitializeLinksBothWaysAndMakesTheEditorWindow)
{
    AAX_Point size;
    EXPECT_EQ(gui->GetViewSize(&size), AAX_ERROR_NULL_OBJECT) << "before Initialize";
    EXPECT_EQ(gui->Initialize(&Adapter()), AAX_SUCCESS);
    EXPECT_TRUE(gui->IsLinked());
    EXPECT_EQ(Adapter().GetEditorGUI(), gui.get());
    ASSERT_NE(plugin->window, nullptr);
    ASSERT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
    EXPECT_EQ(size.vert, 640.0f);
    EXPECT_EQ(size.horz, 600.0f);
    EXPECT_FALSE(plugin->IsEditorOpen()) << "made, not shown yet";
}

TEST_F(AAXGUITest, OnlyAWindowOfOurLayerIsEmbedded)
{
    ASSERT_EQ(gui->Initialize(&Adapter()), AAX_SUCCESS);
    for (int32_t type : {int32_t(AAX_eViewContainer_Type_HWND), int32_t(AAX_eViewContainer_Type_NSView),
                         int32_t(AAX_eViewContainer_Type_NULL)})
    {
        SCOPED_TRACE(type);
        ViewContainer other(type, HostWindowId);
        gui->SetViewContainer(&other);
        EXPECT_NE(plugin->window, nullptr) << "the window is made";
        EXPECT_EQ(EditorHandle(), 0u) << "and not embedded";
        EXPECT_FALSE(plugin->IsEditorOpen());
    }
    gui->SetViewContainer(&embeddable);
    ASSERT_NE(EditorHandle(), 0u);
    EXPECT_EQ(EditorParentId(), HostWindowId);
    EXPECT_TRUE(plugin->IsEditorOpen());
}

TEST_F(AAXGUITest, ANewContainerClosesTheEditorAndOpensItInTheNewParent)
{
    ASSERT_EQ(gui->Initialize(&Adapter()), AAX_SUCCESS);
    gui->SetViewContainer(&embeddable);
    const YNativeWindowHandle first = EditorHandle();
    ViewContainer second(AAX_eViewContainer_Type_WindowLayer, OtherHostWindowId);
    gui->SetViewContainer(&second);
    EXPECT_FALSE(layer.IsWindow(first));
    EXPECT_EQ(EditorParentId(), OtherHostWindowId);
    EXPECT_TRUE(plugin->IsEditorOpen());
    gui->SetViewContainer(nullptr);
    EXPECT_FALSE(plugin->IsEditorOpen());
    EXPECT_EQ(EditorHandle(), 0u);
    EXPECT_NE(plugin->window, nullptr) << "the window object stays";
}

TEST_F(AAXGUITest, ChangeEditorSizeTellsTheContainerOnceAndNeverNests)
{
    EXPECT_FALSE(Adapter().ChangeEditorSize(700, 500)) << "no GUI";
    ASSERT_EQ(gui->Initialize(&Adapter()), AAX_SUCCESS);
    gui->SetViewContainer(&embeddable);
    std::vector<bool> nested;
    embeddable.onSize = [&] { nested.push_back(Adapter().ChangeEditorSize(10, 10)); };
    EXPECT_FALSE(Adapter().ChangeEditorSize(700, 500));
    ASSERT_EQ(embeddable.sizes.size(), 1u);
    EXPECT_EQ(embeddable.sizes[0].vert, 500.0f);
    EXPECT_EQ(embeddable.sizes[0].horz, 700.0f);
    EXPECT_EQ(nested, std::vector<bool>{false});
    EXPECT_EQ(Adapter().EditorResizeGuard.load(), 0);
}

TEST_F(AAXGUITest, ReleasingTheGUIDestroysTheEditorWindowAndUnlinks)
{
    ASSERT_EQ(gui->Initialize(&Adapter()), AAX_SUCCESS);
    gui->SetViewContainer(&embeddable);
    const YNativeWindowHandle handle = EditorHandle();
    gui.reset();
    EXPECT_EQ(plugin->windowsDestroyed, 1);
    EXPECT_EQ(plugin->window, nullptr);
    EXPECT_FALSE(layer.IsWindow(handle));
    EXPECT_EQ(Adapter().GetEditorGUI(), nullptr);
    EXPECT_FALSE(Adapter().ChangeEditorSize(700, 500));

    // A GUI the host never initialised goes without touching the plug-in.
    gui.reset(YAAXDispatchCreateGUI("VARNO"));
    gui.reset();
    EXPECT_EQ(plugin->windowsDestroyed, 1);
}

TEST_F(AAXGUITest, AnInstanceGoingFirstLeavesTheGUIUnlinked)
{
    ASSERT_EQ(gui->Initialize(&Adapter()), AAX_SUCCESS);
    gui->SetViewContainer(&embeddable);
    host.reset();
    EXPECT_FALSE(gui->IsLinked());
    AAX_Point size;
    EXPECT_EQ(gui->GetViewSize(&size), AAX_ERROR_NULL_OBJECT);
    gui->SetViewContainer(nullptr);
}
