// The VST 2 editor through the effect's dispatcher on the in-memory window layer: the
// host's window is a foreign window the layer knows; the host's idle calls drive it.

#include "VST2TestPlugin.h"
#include "gui/RecordingEditorWindow.h"
#include "gui/WindowManagerTestSupport.h"
#include "gui/WindowSystemFixture.h"
#include "hosts/vst2/YAudioPluginVSTEditor.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Small enough to survive the trip through uintptr_t and void* in HostWindow(), which is how the
// tests pass it to effEditOpen.
constexpr uint64_t HostWindowId = 0x4200001;
using EditorPlugin = WithTestEditor<VST2RecordingPlugin>;

// Every test talks to the editor through effect->Dispatch, as a host would, and checks the outcome
// on three sides: the plugin's recorded events, the window layer's state and the calls the host
// received.
class VST2EditorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The rectangle holds edges, not a size: 900 - 100 by 780 - 80 makes a window of 800 x
        // 700. It has to be known to the layer before a test opens the editor in it.
        layer.RegisterForeignWindow(HostWindowId, YNativeRect{100, 80, 900, 780});
        YWindows::AcquireGlobal().EnsureWindowSystem(nullptr);
        plugin = new EditorPlugin(VST2RecordingPlugin::Layout{});
        adapter = new YAudioPluginVSTAdapter(vst2host::Host::Callback, plugin, 0x54657374);
        effect = std::make_unique<vst2host::Effect>(adapter->getAeffect());
        effect->Prepare(48000.0f, 512);
    }
    void TearDown() override
    {
        // The effect goes while the global windows are still held; the release pairs with
        // AcquireGlobal in SetUp. The raw plugin and adapter pointers are not deleted here and
        // must not be used afterwards.
        effect.reset();
        YWindows::ReleaseGlobal();
    }
    void* HostWindow() const { return reinterpret_cast<void*>(uintptr_t(HostWindowId)); }
    YNativeWindowHandle EditorHandle() const
    {
        // Yields 0 when the window has no native record, so a test can compare the handle with 0
        // before using it.
        const YNativeWindow* record = YWin32WindowSystem::FindNativeWindow(plugin->window.get());
        return record ? record->GetHandle() : 0;
    }
    // The character travels in the dispatcher's index and the virtual key in its value; a test
    // sets the one it does not use to 0.
    VstIntPtr Key(VstInt32 opcode, VstInt32 character, VstInt32 virtualKey)
    {
        return effect->Dispatch(opcode, character, virtualKey, nullptr, 0.0f);
    }

    // Declaration order matters: installation takes a reference to layer, so layer must be built
    // before it and destroyed after it.
    GPUSettingsFolder gpuSettings;
    ManualClock clock;
    RecordingLayer layer;
    LayerInstallation installation{layer};
    vst2host::Host host;
    EditorPlugin* plugin = nullptr;
    YAudioPluginVSTAdapter* adapter = nullptr; // deleted by effClose
    std::unique_ptr<vst2host::Effect> effect;
};
} // namespace

TEST_F(VST2EditorTest, GetRectReportsTheEditorWindowsSizeWithThinSidesAsZero)
{
    // The 800 x 3 case shows the thin side rule: the call still answers 1 and the width stays 800,
    // but the height of 3 is reported as 0.
    const struct
    {
        bool hasEditor;
        int32_t width, height;
        VstIntPtr answer;
        int16_t right, bottom;
    } cases[] = {{true, 600, 640, 1, 600, 640}, {true, 800, 3, 1, 800, 0}, {false, 600, 640, 0, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // Drops the previous case's window and the plugin's pointer to it, so that the size comes
        // from this case's width and height.
        plugin->window.reset();
        plugin->SetEditorWindow(nullptr);
        plugin->hasEditor = c.hasEditor;
        plugin->width = c.width;
        plugin->height = c.height;
        ERect* rect = nullptr;
        EXPECT_EQ(effect->Dispatch(effEditGetRect, 0, 0, &rect), c.answer);
        if (!c.answer)
        {
            EXPECT_EQ(rect, nullptr) << "left alone";
            continue;
        }
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->top, 0);
        EXPECT_EQ(rect->left, 0);
        EXPECT_EQ(rect->right, c.right);
        EXPECT_EQ(rect->bottom, c.bottom);
    }
}

TEST_F(VST2EditorTest, OpenEmbedsIdleDrivesAndCloseTakesOut)
{
    EXPECT_EQ(effect->Dispatch(effEditOpen, 0, 0, nullptr), 0) << "no host window";
    ASSERT_EQ(effect->Dispatch(effEditOpen, 0, 0, HostWindow()), 1);
    const YNativeWindowHandle handle = EditorHandle();
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(layer.GetSystemId(layer.GetParent(handle)), HostWindowId);
    EXPECT_TRUE(plugin->IsEditorOpen());
    EXPECT_EQ(effect->Dispatch(effEditOpen, 0, 0, HostWindow()), 0) << "open already";

    // Uses up the paint that opening left pending, so the count read next is a steady base and the
    // later rise of exactly one comes from InvalidateRect.
    effect->Dispatch(effEditIdle); // the first paint
    const int32_t paints = plugin->window->paints;
    layer.InvalidateRect(handle, nullptr);
    effect->Dispatch(effEditIdle);
    EXPECT_EQ(plugin->window->paints, paints + 1) << "the idle call paints";

    effect->Dispatch(effEditClose);
    EXPECT_FALSE(plugin->IsEditorOpen());
    // The handle was saved before closing. The native window is gone, while the plugin's window
    // object stays and can be opened again.
    EXPECT_FALSE(layer.IsWindow(handle));
    EXPECT_NE(plugin->window, nullptr);
    ASSERT_EQ(effect->Dispatch(effEditOpen, 0, 0, HostWindow()), 1) << "it opens again";
}

TEST_F(VST2EditorTest, TheHostsKeysBecomeCharacterAndKeyEvents)
{
    using Type = YControlEventType;
    EXPECT_EQ(Key(effEditKeyDown, 'a', 0), 0) << "no editor window yet";
    ASSERT_EQ(effect->Dispatch(effEditOpen, 0, 0, HostWindow()), 1);
    auto& keys = plugin->window->keys;
    EXPECT_EQ(Key(effEditKeyDown, 'a', 0), 1);
    // One key press gives two events in this order: the character as typed, then the key down with
    // code 65, the code of the A key whatever the case of the letter.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].Type, Type::Char);
    EXPECT_EQ(keys[0].Character, u'a');
    EXPECT_EQ(keys[1].Type, Type::KeyDown);
    EXPECT_EQ(keys[1].Code, 65u);
    keys.clear();
    // Shift is set in the layer, not sent by the host. With it held, '2' arrives as '@', and as a
    // character event alone.
    layer.InjectKeyDown(VK_SHIFT);
    EXPECT_EQ(Key(effEditKeyDown, '2', 0), 1);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].Character, u'@');
    // Shift must be up again before the next keys, and the list is emptied after the release so
    // that only those keys are counted.
    layer.InjectKeyUp(VK_SHIFT);
    keys.clear();
    // F1 is answered with 0 and records nothing, which the single event counted after the next
    // call confirms. Delete's key up is taken and arrives as code 46.
    EXPECT_EQ(Key(effEditKeyDown, 0, VKEY_F1), 0);
    EXPECT_EQ(Key(effEditKeyUp, 0, VKEY_DELETE), 1);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].Type, Type::KeyUp);
    EXPECT_EQ(keys[0].Code, 46u);
}

TEST_F(VST2EditorTest, ChangeEditorSizeAsksTheHostOnlyWhileTheEditorIsOpen)
{
    ERect* rect = nullptr;
    effect->Dispatch(effEditGetRect, 0, 0, &rect);
    EXPECT_FALSE(adapter->ChangeEditorSize(700, 500)) << "hidden";
    EXPECT_EQ(host.Count(audioMasterSizeWindow), 0);
    ASSERT_EQ(effect->Dispatch(effEditOpen, 0, 0, HostWindow()), 1);
    EXPECT_EQ(host.Count(audioMasterSizeWindow), 0) << "the opening's own resize asks nobody";
    EXPECT_TRUE(adapter->ChangeEditorSize(700, 500));
    ASSERT_EQ(host.Count(audioMasterSizeWindow), 1);
    // The host receives the width as the index and the height as the value.
    EXPECT_EQ(host.Last(audioMasterSizeWindow)->Index, 700);
    EXPECT_EQ(host.Last(audioMasterSizeWindow)->Value, 500);
    // A nonzero guard makes the request fail before the host is asked, so the count below is still
    // 1.
    adapter->EditorResizeGuard.store(1);
    EXPECT_FALSE(adapter->ChangeEditorSize(700, 500));
    adapter->EditorResizeGuard.store(0);
    EXPECT_EQ(host.Count(audioMasterSizeWindow), 1);
}

TEST_F(VST2EditorTest, AHostThatRefusesTheSizeHasItsWindowsResizedFromTheInsideOut)
{
    // The host's container (the editor's parent) sits in a top-level frame, which is
    // larger by the given margins.
    constexpr uint64_t ContainerId = 0x4300001;
    constexpr uint64_t FrameId = 0x4300002;
    // In the first case the frame starts at 620 x 640 around a 600 x 600 container and keeps its
    // margins: 701 + 20 = 721 and 501 + 40 = 541. In the second the frame is 100 wider than the
    // container, so it is left at 700 x 640 while the container alone changes.
    const struct
    {
        const char* name;
        int32_t extraWidth, extraHeight;
        int32_t containerWidth, containerHeight;
        int32_t frameWidth, frameHeight;
    } cases[] = {
        {"a frame around the container", 20, 40, 701, 501, 721, 541},
        {"a window of its own around the container", 100, 40, 701, 501, 700, 640},
    };
    host.AcceptsSizeWindow = false;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The frame is registered first because the container names it as its parent. Registering
        // both in each pass gives every case its own starting sizes.
        layer.RegisterForeignWindow(FrameId, YNativeRect{50, 50, 50 + 600 + c.extraWidth, 50 + 600 + c.extraHeight});
        layer.RegisterForeignWindow(ContainerId, YNativeRect{60, 70, 660, 670}, FrameId);
        ASSERT_EQ(effect->Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(uintptr_t(ContainerId))), 1);
        // The host's refusal does not make the request fail: the windows are resized directly and
        // the answer is still true.
        EXPECT_TRUE(adapter->ChangeEditorSize(700, 500));
        int32_t width = 0, height = 0;
        ASSERT_TRUE(layer.GetSystemWindowSize(ContainerId, width, height));
        EXPECT_EQ(width, c.containerWidth);
        EXPECT_EQ(height, c.containerHeight);
        ASSERT_TRUE(layer.GetSystemWindowSize(FrameId, width, height));
        EXPECT_EQ(width, c.frameWidth);
        EXPECT_EQ(height, c.frameHeight);
        // Without this the next effEditOpen would answer 0, as the editor would be open already.
        effect->Dispatch(effEditClose, 0, 0, nullptr);
    }
    // A top-level host window is resized itself.
    ASSERT_EQ(effect->Dispatch(effEditOpen, 0, 0, HostWindow()), 1);
    EXPECT_TRUE(adapter->ChangeEditorSize(640, 480));
    int32_t width = 0, height = 0;
    ASSERT_TRUE(layer.GetSystemWindowSize(HostWindowId, width, height));
    // Each side ends one larger than requested, as with the container above: 640 x 480 gives 641 x
    // 481.
    EXPECT_EQ(width, 641);
    EXPECT_EQ(height, 481);
    effect->Dispatch(effEditClose, 0, 0, nullptr);
    EXPECT_FALSE(adapter->ChangeEditorSize(700, 500)) << "closed";
}
