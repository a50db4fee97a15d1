/*
 * Makes the editor view that the host embeds in its X11 window and carries requests between the
 * host and the plug-in's editor. createView hands out a view that the adapter records without
 * counting; attached opens the editor in the host's window on a run loop, and removed closes it
 * again. Sizes travel both ways, onSize from the host and ChangeEditorSize to it, with flags in
 * the adapter that stop one direction from echoing into the other. Right and middle presses on
 * parameter controls can open the host's context menu. View and adapter may go in either order, so
 * the view's entries first check that the adapter or its window is there.
 */
#include "hosts/vst3/YAudioPluginVST3Editor.h"

#include "core/YEntryGuard.h"
#include "core/YScopedLock.h"
#include "gui/YControl.h"
#include "gui/YWin32WindowSystem.h"
#include "hosts/vst3/YPluginContextMenuTarget.h"
#include "hosts/vst3/YVST3HostRunLoop.h"
#include "params/YParameter.h"
#include "plugin/YAudioPlugin.h"
#include "window/YMenuInterface.h"
#include "window/YMenuKeyOption.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using namespace Steinberg;

namespace
{
// The attachment under which a control keeps the parameter it shows.
constexpr int32_t ParameterAttachmentKey = YAttachmentKey("PARA");

// Lets a unique_ptr give back a reference it already owns: nothing is added on construction, so it
// suits pointers that arrive counted, as from queryInterface or createContextMenu.
struct ReleaseInterface
{
    void operator()(FUnknown* object) const { object->release(); }
};
template <class Interface>
using Counted = std::unique_ptr<Interface, ReleaseInterface>;

// The plug-in's parameter menu rows as items of a host's menu: a row with a negative
// command is a separator, any other keeps its caption (as much as the item holds) and
// its command as the tag.
class HostMenuItems : public YMenuInterface
{
public:
    void AddMenuItem(const YString& caption, const YString&, int32_t, int64_t command) override
    {
        // Value initialization zeroes flags, tag and name; the caption loop relies on this for its
        // terminating zero.
        Vst::IContextMenuItem item{};
        if (command < 0)
        {
            item.flags = Vst::IContextMenuItem::kIsSeparator;
        }
        else
        {
            // The item's name holds 128 characters, so at most 127 are copied: a caption of 200
            // characters loses its last 73, and name[127] stays zero.
            const int32_t length = std::min<int32_t>(caption.GetLength(), 127);
            for (int32_t i = 0; i < length; ++i)
                item.name[i] = caption[i];
            // The tag has 32 bits, so a command must fit into an int32 to come back unchanged.
            item.tag = int32(command);
        }
        items.push_back(item);
    }
    std::vector<Vst::IContextMenuItem> items;
};

// A right press asks for the host's menu without Ctrl, Alt and Shift, or with one of them
// while the menu key option is on; a middle press always does.
bool AsksForHostMenu(const YParameterTouchArgs& touch)
{
    if (touch.Kind == YParameterTouchArgs::MiddlePressed)
        return true;
    constexpr uint8_t keys = YParameterTouchArgs::KeyCtrl | YParameterTouchArgs::KeyAlt | YParameterTouchArgs::KeyShift;
    // The two sides must agree: with the option off, a plain right press gives false == false and
    // asks for the host's menu, while Ctrl gives true == false and does not. With the option on it
    // is reversed, so a plain right press no longer asks.
    return touch.Kind == YParameterTouchArgs::RightPressed && ((touch.Keys & keys) != 0) == YMenuKeyOption::IsOn();
}
} // namespace

// --- The adapter's side ---

IPlugView* YAudioPluginVST3Adapter::createView(FIDString name)
{
    if (!name || std::strcmp(name, ViewType::kEditor) != 0)
        return nullptr;
    // The new view becomes the editor view; an earlier one lives on with the host.
    auto* view = new YEditor(*this);
    // The pointer is not counted; it stays valid because the view's destructor takes it out of the
    // list again through ForgetAdapter.
    views.push_back(view);
    editorView = view;
    return view;
}

bool YAudioPluginVST3Adapter::ChangeEditorSize(int32_t width, int32_t height)
{
    // Tested before the guard: a call nested in the adapter's own resize would otherwise find the
    // guard taken and answer false.
    if (resizing)
        return true;
    if (!hostEditor.GetWindow())
        return false;
    int32_t free = 0;
    // Moves the guard from 0 to 1 only if nobody holds it, without waiting. Each return below has
    // to store 0 again, or later resizes would be refused.
    if (!EditorResizeGuard.compare_exchange_strong(free, 1))
        return false;
    if (!plugFrame || !editorView)
    {
        EditorResizeGuard.store(0);
        return false;
    }
    resizing = true;
    if (hostSizeApplies)
    {
        ViewRect rect{0, 0, width, height};
        RunGuarded("YAudioPluginVST3Adapter::ChangeEditorSize", [&] { plugFrame->resizeView(editorView, &rect); });
    }
    resizing = false;
    EditorResizeGuard.store(0);
    return true;
}

void YAudioPluginVST3Adapter::TouchAutomation(int32_t hostIndex, YParameterTouchArgs& touch)
{
    // Only right and middle presses can lead to a menu; everything else goes to the base, which
    // keeps the automation gestures.
    if (touch.Kind != YParameterTouchArgs::RightPressed && touch.Kind != YParameterTouchArgs::MiddlePressed)
    {
        YAudioPluginInterface::TouchAutomation(hostIndex, touch.Kind);
        return;
    }
    YAudioPlugin* plugin = GetPlugin();
    if (!plugin || !hostEditor.GetWindow() || !GetComponentHandler() || !editorView || hostIndex < 0)
        return;
    {
        // The lock covers just the range check and is released before the host is called, so the
        // menu does not run with the parameters locked.
        YScopedLock lock(plugin->GetParameterLock());
        if (hostIndex >= plugin->GetHostParameterCount())
            return;
    }
    if (HostName.FindNoCase(YString("Bitwig"), 0) >= 0 || !AsksForHostMenu(touch))
        return;
    RunGuarded("YAudioPluginVST3Adapter::TouchAutomation", [&] {
        void* found = nullptr;
        if (GetComponentHandler()->queryInterface(Vst::IComponentHandler3::iid.Data(), &found) != kResultOk || !found)
            return;
        Counted<Vst::IComponentHandler3> handler(static_cast<Vst::IComponentHandler3*>(found));
        const Vst::ParamID id = Vst::ParamID(hostIndex);
        Counted<Vst::IContextMenu> menu(handler->createContextMenu(editorView, &id));
        if (!menu)
            return;
        // Set only once the host has supplied a menu. The earlier returns leave the kind as it
        // was, so the press still counts as unused for the caller.
        touch.Kind = YParameterTouchArgs::Consumed;
        HostMenuItems rows;
        plugin->BuildParameterMenu(hostIndex, rows);
        {
            // The menu holds the target from here on.
            Counted<YPluginContextMenuTarget> target(new YPluginContextMenuTarget(*this, hostIndex));
            for (const Vst::IContextMenuItem& item : rows.items)
                menu->addItem(item, target.get());
        }
        menu->popup(touch.X, touch.Y);
    });
}

// --- The view ---

YAudioPluginVST3Adapter::YEditor::YEditor(YAudioPluginVST3Adapter& adapter) : adapter(&adapter) {}

YAudioPluginVST3Adapter::YEditor::~YEditor()
{
    ForgetAdapter();
}

void YAudioPluginVST3Adapter::YEditor::ForgetAdapter()
{
    if (!adapter)
        return;
    // Has to run while the adapter is still set, since removed does nothing without it and the
    // editor would stay open.
    removed();
    auto& views = adapter->views;
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
    if (adapter->editorView == this)
    {
        // The most recent remaining view takes over: with views A and B, losing B makes A the
        // editor view. The frame is cleared because it was recorded for the view that goes.
        adapter->editorView = views.empty() ? nullptr : views.back();
        adapter->plugFrame = nullptr;
    }
    adapter = nullptr;
}

tresult YAudioPluginVST3Adapter::YEditor::queryInterface(const TUID iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    *obj = nullptr;
    if (FUnknown::iid.Matches(iid) || IPlugView::iid.Matches(iid))
        *obj = static_cast<IPlugView*>(this);
    else if (Vst::IParameterFinder::iid.Matches(iid))
        *obj = static_cast<Vst::IParameterFinder*>(this);
    else if (IPlugViewContentScaleSupport::iid.Matches(iid))
        *obj = static_cast<IPlugViewContentScaleSupport*>(this);
    else
        return kNoInterface;
    // The caller receives a counted reference and gives it back through release.
    addRef();
    return kResultOk;
}

uint32 YAudioPluginVST3Adapter::YEditor::release()
{
    // Kept in a local because the object and its counter are gone after the delete.
    const uint32 left = --references;
    if (left == 0)
        delete this;
    return left;
}

tresult YAudioPluginVST3Adapter::YEditor::isPlatformTypeSupported(FIDString type)
{
    return type && std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0 ? kResultTrue : kResultFalse;
}

tresult YAudioPluginVST3Adapter::YEditor::attached(void* parent, FIDString type)
{
    return RunGuarded(
        "YAudioPluginVST3Adapter::YEditor::attached",
        [&] {
            if (!adapter || !parent || isPlatformTypeSupported(type) != kResultTrue || IsAttached())
                return kResultFalse;
            if (!adapter->hostEditor.CreateWindow())
                return kResultFalse;
            // The frame's run loop drives the editor; a host that offers it only through
            // its context is served as well.
            runLoop = YVST3HostRunLoop::Find(adapter->plugFrame);
            if (!runLoop)
                runLoop = YVST3HostRunLoop::Find(adapter->GetHostContext());
            if (!runLoop)
                return kResultFalse;
            // Open gets the run loop as a plain pointer, so this view must keep it alive until
            // Close. After a failed Open it is dropped, and removed then finds nothing to close.
            if (!adapter->hostEditor.Open(uint64_t(reinterpret_cast<uintptr_t>(parent)), runLoop.get()))
            {
                runLoop.reset();
                return kResultFalse;
            }
            return kResultOk;
        },
        kResultFalse);
}

tresult YAudioPluginVST3Adapter::YEditor::removed()
{
    return RunGuarded(
        "YAudioPluginVST3Adapter::YEditor::removed",
        [&] {
            if (!adapter || !runLoop)
                return kResultFalse;
            // The editor closes before its run loop is released, as it may still use the loop
            // while closing.
            adapter->hostEditor.Close();
            runLoop.reset();
            return kResultOk;
        },
        kResultFalse);
}

tresult YAudioPluginVST3Adapter::YEditor::ProcessKey(char16 key, int16 keyCode, bool down, const char* entryName)
{
    return RunGuarded(
        entryName,
        [&] {
            YControl* window = GetWindow();
            // kResultTrue tells the host that the editor used the key; kResultFalse leaves the key
            // to the host.
            return window && YHostEditor::ProcessVSTKeyDown(key, keyCode, *window, down) ? kResultTrue : kResultFalse;
        },
        kResultFalse);
}

tresult YAudioPluginVST3Adapter::YEditor::onKeyDown(char16 key, int16 keyCode, int16)
{
    return ProcessKey(key, keyCode, true, "YAudioPluginVST3Adapter::YEditor::onKeyDown");
}

tresult YAudioPluginVST3Adapter::YEditor::onKeyUp(char16 key, int16 keyCode, int16)
{
    return ProcessKey(key, keyCode, false, "YAudioPluginVST3Adapter::YEditor::onKeyUp");
}

tresult YAudioPluginVST3Adapter::YEditor::getSize(ViewRect* size)
{
    return RunGuarded(
        "YAudioPluginVST3Adapter::YEditor::getSize",
        [&] {
            if (!size)
                return kInvalidArgument;
            int32_t width = 0;
            int32_t height = 0;
            // The window is requested here as well as in attached, so a size can be given before
            // the host attaches the view.
            if (!adapter || !adapter->hostEditor.CreateWindow() || !adapter->hostEditor.GetReportedSize(width, height))
                return kResultOk;
            *size = ViewRect{0, 0, width, height};
            return kResultOk;
        },
        kResultFalse);
}

tresult YAudioPluginVST3Adapter::YEditor::onSize(ViewRect* newSize)
{
    const tresult answer = RunGuarded(
        "YAudioPluginVST3Adapter::YEditor::onSize",
        [&] {
            YControl* window = GetWindow();
            if (!newSize || !window || !adapter->GetPlugin()->IsEditorOpen())
                return kResultFalse;
            // While this is false, ChangeEditorSize answers true without calling resizeView, so
            // the size the host just set is not sent back to it.
            adapter->hostSizeApplies = false;
            window->SetSize(newSize->getWidth(), newSize->getHeight());
            adapter->hostSizeApplies = true;
            window->Invalidate();
            return kResultOk;
        },
        kResultFalse);
    // Repeated outside the guarded body in case that ended between the two assignments; left
    // false, the flag would keep later editor resizes from reaching the host.
    if (adapter)
        adapter->hostSizeApplies = true;
    return answer;
}

tresult YAudioPluginVST3Adapter::YEditor::setFrame(IPlugFrame* frame)
{
    if (!adapter)
        return kResultFalse;
    // Stored in the adapter, not in the view: attached looks there for a run loop, and
    // ChangeEditorSize refuses while it is null.
    adapter->plugFrame = frame;
    return kResultOk;
}

tresult YAudioPluginVST3Adapter::YEditor::checkSizeConstraint(ViewRect* rect)
{
    return RunGuarded(
        "YAudioPluginVST3Adapter::YEditor::checkSizeConstraint",
        [&] {
            YControl* window = GetWindow();
            if (!rect || !window)
                return kResultFalse;
            int32_t width = std::max(rect->getWidth(), window->GetMinWidth());
            int32_t height = std::max(rect->getHeight(), window->GetMinHeight());
            window->ConstrainSize(width, height);
            // The top left corner stays and only the far edges move. With a minimum of 400 x 300,
            // a rectangle from (100, 50) to (300, 450) is raised from 200 to 400 wide and keeps
            // its height of 400; unless ConstrainSize changes that, it ends at (500, 450).
            rect->right = rect->left + width;
            rect->bottom = rect->top + height;
            return kResultOk;
        },
        kResultFalse);
}

tresult YAudioPluginVST3Adapter::YEditor::findParameter(int32 x, int32 y, Vst::ParamID& id)
{
    return RunGuarded(
        "YAudioPluginVST3Adapter::YEditor::findParameter",
        [&] {
            YControl* window = GetWindow();
            YControl* hit = window ? window->FindDeepestChildAt(x, y, false) : nullptr;
            const YAttachedValue* link = hit ? hit->GetAttachments().Get(ParameterAttachmentKey) : nullptr;
            // A control without an attached parameter, such as plain background, has no ID to
            // offer.
            if (!link || !link->Pointer)
                return kResultFalse;
            YAudioPlugin& plugin = *adapter->GetPlugin();
            const int32_t index = plugin.GetHostParameterIndex(static_cast<YParameter*>(link->Pointer));
            if (index < 0)
                return kResultFalse;
            YScopedLock lock(plugin.GetParameterLock());
            if (index >= plugin.GetHostParameterCount())
                return kResultFalse;
            // The host's parameter ID is the plug-in's host index itself, the same mapping
            // TouchAutomation uses for the context menu.
            id = Vst::ParamID(index);
            return kResultOk;
        },
        kResultFalse);
}

// The factor passed in is not used; the window system determines the scale itself.
tresult YAudioPluginVST3Adapter::YEditor::setContentScaleFactor(ScaleFactor)
{
    YControl* window = GetWindow();
    if (!window || !adapter->plugFrame)
        return kResultFalse;
    RunGuarded("YAudioPluginVST3Adapter::YEditor::setContentScaleFactor", [&] {
        if (YWin32WindowSystem* system = window->GetWindowSystem())
            system->UpdateDpiScale(window);
        // Makes ChangeEditorSize answer true at once if the host's resize leads back into it, so
        // no second request is sent.
        adapter->resizing = true;
        // Read after the scale update, so that the request carries any size that update gave the
        // window.
        ViewRect rect{0, 0, window->GetWidth(), window->GetHeight()};
        adapter->plugFrame->resizeView(this, &rect);
    });
    // Cleared outside the guarded call so that it is reset even if that call ends early; otherwise
    // all later resize requests would be answered without reaching the host.
    adapter->resizing = false;
    return kResultOk;
}
