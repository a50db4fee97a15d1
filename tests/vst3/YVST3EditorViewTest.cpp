// The VST 3 editor view on the in-memory window layer: the host's window is a foreign
// window the layer knows, the host's frame offers the test host's run loop.

#include "EditorTestPlugin.h"
#include "gui/WindowManagerTestSupport.h"
#include "gui/WindowSystemFixture.h"
#include "gui/YHostWindowAttachment.h"
#include "hosts/vst3/YAudioPluginVST3Editor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace Steinberg;

namespace
{
// SetUp registers this id with the layer before any test passes it to attached. An id the layer
// was never told of, such as the 0x999 used further down, is refused there.
constexpr uint64_t HostWindowId = 0x4200001;

// Each test gets its own layer, run loop, frame and adapter. TearDown destroys the adapter while
// the views are still referenced, so a test that keeps its views also releases them with the
// adapter already gone. The views then go before the frame and the loop, because members are
// destroyed in reverse order of declaration.
class VST3EditorViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        layer.RegisterForeignWindow(HostWindowId, YNativeRect{100, 80, 900, 780});
        // Paired with ReleaseGlobal in TearDown. The window system must be up before the plug-in
        // creates its editor window.
        YWindows::AcquireGlobal().EnsureWindowSystem(nullptr);
        plugin = new EditorTestPlugin;
        // The fixture never deletes plugin itself, and no test touches the pointer once rig has
        // been reset.
        rig = std::make_unique<AdapterRig>(plugin);
        frame.Loop = &loop;
    }
    void TearDown() override
    {
        // The adapter goes while the global windows are still held, since tearing it down may have
        // to close an open editor.
        rig.reset();
        YWindows::ReleaseGlobal();
    }

    YAudioPluginVST3Adapter& Adapter() { return *rig->Adapter; }
    // A view of the adapter with the frame set; the host's reference is released at the end.
    IPlugView* MakeView(bool withFrame = true)
    {
        IPlugView* view = Adapter().createView(ViewType::kEditor);
        // Takes over the reference that createView returned, so callers get a plain pointer and
        // must not release it themselves.
        views.emplace_back(view);
        if (withFrame)
            view->setFrame(&frame);
        return view;
    }
    // An X11 window id is a number, and the VST 3 interface carries it in a void pointer, so the
    // id is cast and not pointed to.
    void* HostWindow() const { return reinterpret_cast<void*>(uintptr_t(HostWindowId)); }
    YNativeWindowHandle EditorHandle() const
    {
        // There is no record until the editor has a native window, and 0 then stands for none.
        const YNativeWindow* record = YWin32WindowSystem::FindNativeWindow(plugin->window.get());
        return record ? record->GetHandle() : 0;
    }

    struct Release
    {
        // A view is reference counted, so the host's share is given back with release and never
        // with delete.
        void operator()(IPlugView* view) const { view->release(); }
    };

    GPUSettingsFolder gpuSettings;
    ManualClock clock;
    RecordingLayer layer;
    // Must stay below layer: it refers to it and so has to be destroyed first.
    LayerInstallation installation{layer};
    vst3host::RunLoop loop;
    vst3host::PlugFrame frame;
    EditorTestPlugin* plugin = nullptr;
    std::unique_ptr<AdapterRig> rig;
    // Declared last so that the views are released while the frame and the loop they may refer to
    // still exist.
    std::vector<std::unique_ptr<IPlugView, Release>> views;
};
} // namespace

TEST_F(VST3EditorViewTest, TheLastViewMadeIsRecordedAndOtherNamesGetNone)
{
    EXPECT_EQ(Adapter().createView("other"), nullptr);
    EXPECT_EQ(Adapter().createView(nullptr), nullptr);
    IPlugView* first = MakeView(false);
    IPlugView* second = MakeView(false);
    // The cast brings both sides to the same interface pointer before they are compared.
    EXPECT_EQ(static_cast<IPlugView*>(Adapter().GetEditorView()), second);
    // The first view going leaves the recorded second one alone.
    views.front().reset();
    EXPECT_EQ(static_cast<IPlugView*>(Adapter().GetEditorView()), second);
    // With the recorded view itself gone, the adapter must forget it and not fall back to another
    // one.
    views.back().reset();
    EXPECT_EQ(Adapter().GetEditorView(), nullptr);
    (void)first;
}

TEST_F(VST3EditorViewTest, TheViewAnswersItsInterfacesCounted)
{
    IPlugView* view = MakeView();
    Vst::IParameterFinder* finder = nullptr;
    // A successful query adds a reference. The view starts with the one held in views, finder
    // makes two and scale makes three.
    ASSERT_EQ(view->queryInterface(Vst::IParameterFinder::iid.Data(), reinterpret_cast<void**>(&finder)), kResultOk);
    IPlugViewContentScaleSupport* scale = nullptr;
    ASSERT_EQ(view->queryInterface(IPlugViewContentScaleSupport::iid.Data(), reinterpret_cast<void**>(&scale)),
              kResultOk);
    void* other = nullptr;
    EXPECT_EQ(view->queryInterface(Vst::IComponentHandler::iid.Data(), &other), kNoInterface);
    // Three references less one leaves two, and the next release leaves the one in views. Had the
    // refused query above added a reference, both counts would be one too high.
    EXPECT_EQ(finder->release(), 2u);
    EXPECT_EQ(scale->release(), 1u);
}

TEST_F(VST3EditorViewTest, OnlyTheX11EmbeddingIsSupported)
{
    IPlugView* view = MakeView();
    EXPECT_EQ(view->isPlatformTypeSupported("X11EmbedWindowID"), kResultTrue);
    // "X11EmbedWindow" is the supported name cut short, so a comparison by prefix would show up
    // here.
    for (const char* type : {"HWND", "NSView", "X11EmbedWindow", ""})
    {
        SCOPED_TRACE(type);
        EXPECT_EQ(view->isPlatformTypeSupported(type), kResultFalse);
        // attached has to check the type itself: the window and the frame are both good here, so
        // only the type can cause the refusal.
        EXPECT_EQ(view->attached(HostWindow(), type), kResultFalse);
    }
    EXPECT_FALSE(plugin->IsEditorOpen());
}

// A side of 3 or 4 is reported as 0 while a side of 5 is reported as it is, and each side is
// judged separately: 800 by 4 gives 800 by 0.
TEST_F(VST3EditorViewTest, TheSizeIsTheEditorWindowsWithThinSidesAsZero)
{
    const struct
    {
        bool hasEditor;
        int32_t width, height;
        ViewRect expected;
    } cases[] = {
        {true, 600, 640, {0, 0, 600, 640}},
        {true, 3, 600, {0, 0, 0, 600}},
        {true, 800, 4, {0, 0, 800, 0}},
        {true, 5, 5, {0, 0, 5, 5}},
        {false, 600, 640, {7, 8, 9, 10}}, // no editor: the host's rectangle stays
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // Drops the window of the previous case and the plug-in's pointer to it, so that getSize
        // has to make a new one with this case's size.
        plugin->window.reset();
        plugin->SetEditorWindow(nullptr);
        plugin->hasEditor = c.hasEditor;
        plugin->width = c.width;
        plugin->height = c.height;
        // Four distinct values that no editor case expects, so a rectangle left alone can be told
        // from one that was filled in. The answer is kResultOk either way.
        ViewRect rect{7, 8, 9, 10};
        EXPECT_EQ(MakeView()->getSize(&rect), kResultOk);
        EXPECT_EQ(rect.left, c.expected.left);
        EXPECT_EQ(rect.top, c.expected.top);
        EXPECT_EQ(rect.right, c.expected.right);
        EXPECT_EQ(rect.bottom, c.expected.bottom);
    }
}

TEST_F(VST3EditorViewTest, AttachedEmbedsTheEditorOnTheFramesLoopAndRemovedTakesItOut)
{
    IPlugView* view = MakeView();
    ASSERT_EQ(view->attached(HostWindow(), kPlatformTypeX11EmbedWindowID), kResultOk);
    // Kept in a local because the native window is destroyed by removed, and the old handle is
    // needed afterwards to ask the layer about it.
    const YNativeWindowHandle handle = EditorHandle();
    ASSERT_NE(handle, 0u);
    // The layer has a handle of its own for the host's window, so the parent is compared by system
    // id.
    EXPECT_EQ(layer.GetSystemId(layer.GetParent(handle)), HostWindowId);
    EXPECT_TRUE(layer.IsVisible(handle));
    EXPECT_TRUE(plugin->IsEditorOpen());
    EXPECT_EQ(loop.Timers.size(), 1u) << "the editor's timer beside the adapter's";
    EXPECT_EQ(view->attached(HostWindow(), kPlatformTypeX11EmbedWindowID), kResultFalse) << "attached already";

    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_FALSE(plugin->IsEditorOpen());
    EXPECT_FALSE(layer.IsWindow(handle));
    EXPECT_TRUE(loop.Timers.empty());
    EXPECT_NE(plugin->window, nullptr) << "the window stays with the plug-in";
    // It opens again.
    ASSERT_EQ(view->attached(HostWindow(), kPlatformTypeX11EmbedWindowID), kResultOk);
    EXPECT_TRUE(plugin->IsEditorOpen());
}

// Hosts take kResultOk for success and end the session on anything else after a step
// that must work (removing the view): each step that did its work answers kResultOk, a
// step with nothing to work on kResultFalse.
TEST_F(VST3EditorViewTest, EveryStepThatWorkedAnswersOkAndOneWithNothingToWorkOnFalse)
{
    IPlugView* view = MakeView(false);
    ViewRect size{0, 0, 640, 660};
    EXPECT_EQ(view->removed(), kResultFalse) << "nothing attached";
    EXPECT_EQ(view->onSize(&size), kResultFalse) << "no open editor";
    EXPECT_EQ(view->setFrame(&frame), kResultOk);
    ASSERT_EQ(view->attached(HostWindow(), kPlatformTypeX11EmbedWindowID), kResultOk);
    EXPECT_EQ(view->onSize(nullptr), kResultFalse);
    EXPECT_EQ(view->onSize(&size), kResultOk);
    EXPECT_EQ(plugin->window->GetWidth(), 640);
    // The frame was the way to the run loop, yet the removal below must still close the editor
    // without it.
    EXPECT_EQ(view->setFrame(nullptr), kResultOk) << "a host lets go of its frame before removing the view";
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_FALSE(plugin->IsEditorOpen());
    EXPECT_EQ(view->removed(), kResultFalse) << "removed already";
    EXPECT_EQ(view->onSize(&size), kResultFalse) << "closed";
}

TEST_F(VST3EditorViewTest, WithoutALoopOrAHostWindowThereIsNoEditor)
{
    // The loop is withdrawn before MakeView hands over the frame, so neither setFrame nor attached
    // can obtain one from it.
    frame.Loop = nullptr;
    IPlugView* view = MakeView();
    EXPECT_EQ(view->attached(HostWindow(), kPlatformTypeX11EmbedWindowID), kResultFalse);
    frame.Loop = &loop;
    EXPECT_EQ(view->attached(reinterpret_cast<void*>(uintptr_t(0x999)), kPlatformTypeX11EmbedWindowID), kResultFalse);
    EXPECT_EQ(view->attached(nullptr, kPlatformTypeX11EmbedWindowID), kResultFalse);
    EXPECT_FALSE(plugin->IsEditorOpen());
    // A refused attach must not leave a native window or a timer behind.
    EXPECT_EQ(EditorHandle(), 0u);
    EXPECT_TRUE(loop.Timers.empty());
}

TEST_F(VST3EditorViewTest, TheAdapterGoingFirstLeavesTheHostsViewHarmless)
{
    IPlugView* view = MakeView();
    ASSERT_EQ(view->attached(HostWindow(), kPlatformTypeX11EmbedWindowID), kResultOk);
    // The editor is still open here and the host still holds its view. Destroying the adapter has
    // to close the editor and cut the view's link to it, after which the view's calls must answer
    // without the adapter.
    rig.reset();
    EXPECT_TRUE(loop.Timers.empty()) << "detached with the adapter";
    ViewRect rect{1, 2, 3, 4};
    EXPECT_EQ(view->getSize(&rect), kResultOk);
    // getSize answers kResultOk but leaves the host's rectangle as it was, just as with a plug-in
    // that has no editor.
    EXPECT_EQ(rect.right, 3);
    EXPECT_EQ(view->attached(HostWindow(), kPlatformTypeX11EmbedWindowID), kResultFalse);
    EXPECT_EQ(view->onKeyDown(u'a', 0, 0), kResultFalse);
    EXPECT_EQ(view->removed(), kResultFalse);
}

TEST_F(VST3EditorViewTest, ChangeEditorSizeAsksTheFrameUnlessTheHostsOwnSizeIsApplied)
{
    IPlugView* view = Adapter().createView(ViewType::kEditor);
    views.emplace_back(view);
    ViewRect rect{};
    view->getSize(&rect); // the editor window exists
    // The window was created by getSize, so the missing frame is what makes this fail.
    EXPECT_FALSE(Adapter().ChangeEditorSize(700, 500)) << "no frame yet";
    EXPECT_TRUE(frame.Resizes.empty());
    view->setFrame(&frame);
    ASSERT_EQ(view->attached(HostWindow(), kPlatformTypeX11EmbedWindowID), kResultOk);
    EXPECT_TRUE(Adapter().ChangeEditorSize(700, 500));
    ASSERT_EQ(frame.Resizes.size(), 1u);
    EXPECT_EQ(frame.Resizes[0].right, 700);
    EXPECT_EQ(frame.Resizes[0].bottom, 500);

    // The window tells the plug-in of its new size while the host's onSize applies it.
    std::vector<bool> answers;
    // Runs inside onSize below. ChangeEditorSize must answer true there without asking the frame,
    // otherwise the host's own resize would come back to it as a new request.
    plugin->window->onSizeChanged = [&](int32_t width, int32_t height) {
        answers.push_back(Adapter().ChangeEditorSize(width, height));
    };
    ViewRect hostSize{0, 0, 720, 560};
    EXPECT_EQ(view->onSize(&hostSize), kResultOk);
    EXPECT_EQ(plugin->window->GetWidth(), 720);
    EXPECT_EQ(plugin->window->GetHeight(), 560);
    ASSERT_FALSE(answers.empty());
    // How often the window reports its size is left open, but at least one report must come and
    // every one must be answered true.
    EXPECT_EQ(answers, std::vector<bool>(answers.size(), true));
    // The single entry is the 700 by 500 request made before onSize.
    EXPECT_EQ(frame.Resizes.size(), 1u) << "nothing sent back to the host";

    // A guard that is already taken makes the call fail instead of waiting for it.
    Adapter().EditorResizeGuard.store(1);
    EXPECT_FALSE(Adapter().ChangeEditorSize(700, 500)) << "another resize holds the guard";
    Adapter().EditorResizeGuard.store(0);
}

TEST_F(VST3EditorViewTest, CheckSizeConstraintGrowsToTheMinimumKeepingTheCorner)
{
    IPlugView* view = MakeView();
    EXPECT_EQ(view->checkSizeConstraint(nullptr), kResultFalse);
    ViewRect rect{10, 20, 110, 220};
    plugin->hasEditor = false;
    EXPECT_EQ(view->checkSizeConstraint(&rect), kResultFalse) << "no editor window";
    plugin->hasEditor = true;
    view->getSize(&rect);
    plugin->window->SetMinimumSize(300, 150);
    // getSize has overwritten rect, so it is set again, now 100 wide and 400 high. The minimum
    // width of 300 moves the right side to 10 + 300 = 310, while the height already exceeds 150
    // and the bottom stays at 420.
    rect = ViewRect{10, 20, 110, 420};
    EXPECT_EQ(view->checkSizeConstraint(&rect), kResultOk);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right, 310);
    EXPECT_EQ(rect.bottom, 420);
}

// A printable key going down gives a Char event, followed for letters by a KeyDown with the
// upper-case code. Its release gives only a KeyUp. The case of a letter follows the Shift state
// and not the character the host sent, so 'B' without Shift arrives as 'b'.
TEST_F(VST3EditorViewTest, TheHostsKeysBecomeCharacterAndKeyEvents)
{
    using Type = YControlEventType;
    using Key = RecordingEditorWindow::Key;
    const struct
    {
        const char* name;
        char16_t character;
        int16 keyCode;
        // Only sets the Shift state in the layer. The modifier argument passed to the view is 0 in
        // every case.
        uint8_t modifiers;
        bool down;
        // kResultFalse goes with an empty list of events: a key the editor has no use for, such as
        // F1, is left to the host.
        tresult answer;
        std::vector<Key> keys;
    } cases[] = {
        {"a", u'a', 0, 0, true, kResultTrue, {{Type::Char, 0, u'a'}, {Type::KeyDown, 65, 0}}},
        {"a released", u'a', 0, 0, false, kResultTrue, {{Type::KeyUp, 65, 0}}},
        {"Shift+2", u'2', 0, YModifierKeys::Shift, true, kResultTrue, {{Type::Char, 0, u'@'}}},
        {"Shift+a", u'a', 0, YModifierKeys::Shift, true, kResultTrue, {{Type::Char, 0, u'A'}, {Type::KeyDown, 65, 0}}},
        {"B without Shift", u'B', 0, 0, true, kResultTrue, {{Type::Char, 0, u'b'}, {Type::KeyDown, 66, 0}}},
        {"return", 13, 0, 0, true, kResultTrue, {{Type::KeyDown, 13, 0}}},
        {"left arrow", 0, 11, 0, true, kResultTrue, {{Type::KeyDown, 37, 0}}},
        {"space", 0, 7, 0, true, kResultTrue, {{Type::Char, 0, u' '}}},
        {"space released", 0, 7, 0, false, kResultFalse, {}},
        {"F1", 0, 40, 0, true, kResultFalse, {}},
    };
    IPlugView* view = MakeView();
    EXPECT_EQ(view->onKeyDown(u'a', 0, 0), kResultFalse) << "no editor window yet";
    ASSERT_EQ(view->attached(HostWindow(), kPlatformTypeX11EmbedWindowID), kResultOk);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        plugin->window->keys.clear();
        // Shift is set or cleared for every case, so that it cannot carry over from the one
        // before.
        if (c.modifiers & YModifierKeys::Shift)
            layer.InjectKeyDown(VK_SHIFT);
        else
            layer.InjectKeyUp(VK_SHIFT);
        EXPECT_EQ(c.down ? view->onKeyDown(c.character, c.keyCode, 0) : view->onKeyUp(c.character, c.keyCode, 0),
                  c.answer);
        // Has to stop the test on a mismatch, because the loop below indexes both lists by the
        // expected count.
        ASSERT_EQ(plugin->window->keys.size(), c.keys.size());
        for (size_t i = 0; i < c.keys.size(); ++i)
        {
            EXPECT_EQ(plugin->window->keys[i].Type, c.keys[i].Type);
            EXPECT_EQ(plugin->window->keys[i].Code, c.keys[i].Code);
            EXPECT_EQ(plugin->window->keys[i].Character, c.keys[i].Character);
        }
    }
    layer.InjectKeyUp(VK_SHIFT);
}

TEST_F(VST3EditorViewTest, FindParameterAnswersTheHostIndexOfTheLinkedControl)
{
    IPlugView* view = MakeView();
    ViewRect rect{};
    // Creates the editor window without attaching it, which is enough for controls to be added and
    // found.
    view->getSize(&rect);
    YControl linked(plugin->window.get(), YString("Linked"));
    linked.SetPosition(100, 100);
    linked.SetWindowPosition(100, 100);
    linked.SetSize(50, 50);
    // The parameter attached under this key is what links the control to it. The plain control
    // below has none.
    linked.GetAttachments().Set(YAttachmentKey("PARA"), YAttachedValue::FromPointer(&plugin->second));
    YControl plain(plugin->window.get(), YString("Plain"));
    plain.SetPosition(300, 100);
    plain.SetWindowPosition(300, 100);
    plain.SetSize(50, 50);
    Vst::IParameterFinder* finder = nullptr;
    ASSERT_EQ(view->queryInterface(Vst::IParameterFinder::iid.Data(), reinterpret_cast<void**>(&finder)), kResultOk);
    // A value that differs from the expected index, so an answer that never wrote the id would be
    // noticed.
    Vst::ParamID id = 99;
    // The point lies inside the linked control, which covers 100 to 150 on both axes. The second
    // query at 320, 120 falls inside the plain one.
    EXPECT_EQ(finder->findParameter(120, 120, id), kResultOk);
    EXPECT_EQ(id, Vst::ParamID(plugin->GetHostParameterIndex(&plugin->second)));
    EXPECT_EQ(id, 1u);
    EXPECT_EQ(finder->findParameter(320, 120, id), kResultFalse) << "a control without a parameter";
    finder->release();
}

// The audio thread renders blocks all the while the host opens the editor, the editor
// paints on the host's loop, takes keys and a new size, and closes; no step waits for
// the blocks, and the blocks go on through every step.
TEST_F(VST3EditorViewTest, BlocksRenderWhileTheEditorOpensPaintsAndCloses)
{
    std::atomic<bool> stop{false};
    std::atomic<int64_t> blocks{0};
    // The thread uses rig and the two atomics by reference, so it must be joined before the test
    // ends and TearDown destroys the adapter.
    std::thread audio([&] {
        vst3host::Block block(256);
        block.FillInputs(0.25f);
        while (!stop.load())
        {
            rig->Adapter->process(block.Data());
            blocks.fetch_add(1);
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    });
    // Waits for three more blocks than had been counted on entry: from 10 it waits for 13. The
    // five-second limit turns a stalled audio thread into a failed expectation instead of a hang.
    const auto blocksGoOn = [&] {
        const int64_t from = blocks.load();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (blocks.load() < from + 3 && std::chrono::steady_clock::now() < end)
            std::this_thread::yield();
        return blocks.load() >= from + 3;
    };
    IPlugView* view = MakeView();
    for (int32_t round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        ASSERT_EQ(view->attached(HostWindow(), kPlatformTypeX11EmbedWindowID), kResultOk);
        EXPECT_TRUE(blocksGoOn());
        // Read after attaching, so that paints made while the editor opened do not count as paints
        // driven by the loop.
        const int32_t paints = plugin->window->paints;
        for (int32_t tick = 0; tick < 5; ++tick)
            loop.Advance(20);
        EXPECT_GT(plugin->window->paints, paints);
        view->onKeyDown(u'a', 0, 0);
        ViewRect size{0, 0, 640, 660};
        view->onSize(&size);
        loop.Advance(20);
        EXPECT_TRUE(blocksGoOn());
        EXPECT_EQ(view->removed(), kResultOk);
        EXPECT_TRUE(blocksGoOn());
    }
    // The flag comes first, since join waits for a thread that ends only once it sees it.
    stop.store(true);
    audio.join();
}

TEST_F(VST3EditorViewTest, AScaleChangeTellsTheFrameTheEditorsSizeAndMarksItsOwnResize)
{
    IPlugView* view = MakeView(false);
    IPlugViewContentScaleSupport* scale = nullptr;
    ASSERT_EQ(view->queryInterface(IPlugViewContentScaleSupport::iid.Data(), reinterpret_cast<void**>(&scale)),
              kResultOk);
    EXPECT_EQ(scale->setContentScaleFactor(2.0f), kResultFalse) << "no editor window";
    ViewRect rect{};
    // Creates the editor window, so the next refusal can only come from the missing frame.
    view->getSize(&rect);
    EXPECT_EQ(scale->setContentScaleFactor(2.0f), kResultFalse) << "no frame";
    view->setFrame(&frame);
    std::vector<bool> answers;
    // Acts as a plug-in that asks for a size while the frame is being told of one. The inner call
    // must answer true and send nothing, and a 1 by 1 request that got through would appear as a
    // second entry in Resizes.
    frame.OnResize = [&](IPlugView*, const ViewRect&) {
        answers.push_back(Adapter().ChangeEditorSize(1, 1));
        return kResultOk;
    };
    EXPECT_EQ(scale->setContentScaleFactor(2.0f), kResultOk);
    ASSERT_EQ(frame.Resizes.size(), 1u) << "the answer inside it sent nothing more";
    // The frame is told the editor's own 600 by 640, not that size multiplied by the factor of 2.
    EXPECT_EQ(frame.Resizes[0].right, 600);
    EXPECT_EQ(frame.Resizes[0].bottom, 640);
    EXPECT_EQ(answers, std::vector<bool>{true});
    scale->release();
}
