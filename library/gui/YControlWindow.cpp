// YControl: window controls: their creation and native windows, modal and modeless runs,
// closing and cancelling, screenshots and the caption's developer clicks.
#include "gui/YControl.h"

#include "core/YDialogHook.h"
#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YDataPaths.h"
#include "data/YFile.h"
#include "data/YModule.h"
#include "graphics/YBitmap.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindows.h"
#include "gui/YWindowsModule.h"

#include <algorithm>
#include <atomic>

namespace
{
// Gives controls native windows, runs them modally or modelessly and takes them down again.
// Closing hides a window and keeps its native window; only DestroyWindow gives that up. EndModal,
// CloseWindow and CancelWindow all ask whether the window runs modally: if so, they normally just
// end its modal loop and ExecuteModal does the closing, otherwise they hide the window themselves.
// Both ways meet in CloseWindowTree, which saves the state and closes the owned windows first. The
// result travels in modalResult, which must be set before that point because saving may depend on
// it.
constexpr int32_t MinimumWindowLength = 16;
// Must stay above 1: CloseWindowTree takes a modalResult over 1 as no success and then skips
// saving for windows with SaveStateOnSuccessOnly.
constexpr int32_t CancelResult = 2;

// Null until SetStructureWriter is called; SaveControlStructure then does nothing and gives false.
std::atomic<YControl::StructureWriter> g_structureWriter{nullptr};

// The busy cursor of the window manager for the guard's lifetime (nothing without one).
class WaitCursor
{
public:
    WaitCursor() : windows(YWindows::GetGlobal())
    {
        if (windows)
            windows->BeginWaitCursor();
    }
    ~WaitCursor()
    {
        if (windows)
            windows->EndWaitCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    // Kept from the constructor, so that the end of the busy cursor reaches the same manager as
    // its beginning.
    YWindows* const windows;
};

// The name the screenshots of the window's product are saved under: its module's name
// without the vendor's "Brisendal " (found in any case); "Screenshot" for a window without
// module or with an unusable name.
YString ScreenshotBaseName(const YControl& window)
{
    const YWindowsModule* module = window.GetModule();
    if (!module)
        return YString("Screenshot");
    YString name = module->GetName();
    const YString vendor("Brisendal ");
    // The search goes on at the same index, because Delete moves the rest of the name there; two
    // occurrences in a row are both removed.
    for (int32_t at = name.FindNoCase(vendor, 0); at >= 0; at = name.FindNoCase(vendor, at))
        name.Delete(at, vendor.GetLength());
    // A name made up of nothing but the vendor's part is empty by now.
    if (name.IsEmpty() || !YControl::IsPlainFileName(name))
        return YString("Screenshot");
    return name;
}

// "SCREENSHOTS/<base>" in the user data folder, made with its parents.
YString PrepareScreenshotFolder(const YString& base)
{
    const YString folder = YFile::JoinPath(YModule::GetDataPath_File_User(YString("SCREENSHOTS"), false), base);
    YFile::CreatePath(folder);
    return folder;
}

// The first of base00.png to base99.png in the folder that does not exist; throws
// YException when all do, so that no earlier screenshot is replaced.
YString NextScreenshotPath(const YString& folder, const YString& base)
{
    for (int32_t number = 0; number < 100; ++number)
    {
        YString name = base;
        // Padded to two digits: base "Screenshot" and number 7 give "Screenshot07.png". A gap is
        // filled first, so with 00 and 02 present the next is 01.
        name.Append(YString::FromInt(number, 10, 2, u'0').View());
        name.Append(YTextView(".png"));
        YString path = YFile::JoinPath(folder, name);
        if (!YFile::Exists(path))
            return path;
    }
    throw YException(YString("All screenshot names from ") + base + YString("00.png to ") + base +
                     YString("99.png are taken in \"") + folder + YString("\"."));
}
} // namespace

// ---------------------------------------------------------------------------------------
// Creation and native windows

void YControl::PrepareAsWindow(bool setCaptionType)
{
    // From here on the control is its own window, and lookups through windowControl end at it.
    windowControl = this;
    if (HasFlag(Flag::AsksToBeResizable))
    {
        SetFlag(Flag::ResizableX, true);
        SetFlag(Flag::ResizableY, true);
    }
    SetFlag(Flag::TabStop, false);
    SetFlag(Flag::Modal, false);
    // Types 0, 1 and the menu type keep their value; every other type becomes 2.
    if (controlType != 0 && controlType != 1 && controlType != MenuControlType)
        controlType = 2;
    if (setCaptionType && captionType == 0)
        captionType = 3;
}

// Expects PrepareAsWindow to have run, as both callers see to. False means that no native window
// was made and nothing was registered.
bool YControl::OpenNativeWindow(bool inTaskbar, bool embedded)
{
    width = std::max(width, MinimumWindowLength);
    height = std::max(height, MinimumWindowLength);
    YWin32WindowSystem* const system = GetWindowSystem();
    if (!system)
        return false;
    system->CreateNativeWindow(this, caption, inTaskbar, YPoint{x, y}, width, height, embedded);
    // The creating call gives no result here; this flag is what tells whether it worked.
    if (!HasFlag(Flag::HasNativeWindow))
        return false;
    // A new window counts as hidden until it is shown.
    SetFlag(Flag::Visible, false);
    // DestroyWindow takes the window off this list again.
    system->GetOwner()->AddWindow(this);
    return true;
}

void YControl::CreateWindow(YControl* owner, const YString& title, bool inTaskbar, YPoint position,
                            int32_t styleWidth, int32_t styleHeight, bool embedded)
{
    YControl* ownerWindowControl = owner ? owner->windowControl : nullptr;
    // An owner whose window has no native window, or is a WindowRoot, is dropped, and the new
    // window then has no owner.
    if (ownerWindowControl &&
        (!ownerWindowControl->HasFlag(Flag::HasNativeWindow) || ownerWindowControl->HasFlag(Flag::WindowRoot)))
        ownerWindowControl = nullptr;
    PrepareAsWindow(true);
    // The style size counts only along with a position: at (0, 0) a styleWidth of 400 is ignored
    // and the control keeps its size, at (0, 1) it is used.
    if (position.x > 0 || position.y > 0)
    {
        SetPosition(position.x, position.y);
        if (styleWidth >= 2)
        {
            // The owner's style, if it has one, scales the size; otherwise the window's own look
            // does.
            YStyleInterface& look = ownerWindowControl && ownerWindowControl->style ? *ownerWindowControl->style
                                                                                    : GetLook();
            width = std::max(look.ScaleX(styleWidth), 1);
            height = std::max(look.ScaleY(styleHeight), 1);
        }
    }
    // After PrepareAsWindow, which may have changed captionType from 0 to 3.
    SetCaption(title, captionType);
    if (OpenNativeWindow(inTaskbar, embedded))
        SetOwnerWindow(ownerWindowControl);
}

bool YControl::CreateNativeWindow(bool inTaskbar, bool embedded)
{
    // The only case that gives false. Whether a window was really made is told by HasNativeWindow.
    if (HasFlag(Flag::HasNativeWindow))
        return false;
    PrepareAsWindow(false);
    // An owner set before the native window existed is connected to it now.
    if (OpenNativeWindow(inTaskbar, embedded) && ownerWindow)
        if (YWin32WindowSystem* system = GetWindowSystem())
            system->EmbedInWindow(this, ownerWindow, HasFlag(Flag::EmbedInOwner));
    return true;
}

void YControl::SetNativeParent(YNativeWindowHandle handle)
{
    if (HasFlag(Flag::HasNativeWindow))
        if (YWin32WindowSystem* system = GetWindowSystem())
            system->SetNativeParent(this, handle);
    // The flag follows the handle even without a native window; a handle of 0 clears it.
    SetFlag(Flag::EmbeddedInNativeParent, handle != 0);
}

bool YControl::IsWindowShown() const
{
    YControl* const window = windowControl ? windowControl : const_cast<YControl*>(this);
    YWin32WindowSystem* const system = window->HasFlag(Flag::HasNativeWindow) ? GetWindowSystem() : nullptr;
    return system && system->IsVisible(window);
}

void YControl::DestroyWindow()
{
    if (!HasFlag(Flag::HasNativeWindow))
        return;
    // Cleared before the teardown, so that a nested DestroyWindow returns at once and
    // CloseWindowTree finds no native window to work on.
    SetFlag(Flag::HasNativeWindow, false);
    YWin32WindowSystem* const system = GetWindowSystem();
    if (system && system->GetOwner())
        system->GetOwner()->RemoveWindow(this);
    SetOwnerWindow(nullptr);
    if (system)
        system->DestroyNativeWindow(this);
}

// ---------------------------------------------------------------------------------------
// Runs

void YControl::ShowWithoutAutoClose()
{
    // Showing a window can shift the activation, which must not close it through this flag while
    // it is still opening. The flag comes back only if it was set.
    const bool autoClose = HasFlag(Flag::CloseWhenDeactivated);
    SetFlag(Flag::CloseWhenDeactivated, false);
    ShowWindow();
    if (autoClose)
        SetFlag(Flag::CloseWhenDeactivated, true);
}

void YControl::ShowModeless()
{
    SetFlag(Flag::Modal, true);
    // Modal and Modeless are both set here, whereas ExecuteModal sets Modal alone. CancelWindow
    // uses Modeless to decide whether to leave a cancel result.
    SetFlag(Flag::Modeless, true);
    modalResult = 0;
    ShowWithoutAutoClose();
}

// Without a native window there is nothing to run, and the answer is the same as for a cancelled
// dialog.
int32_t YControl::ExecuteModal()
{
    YWin32WindowSystem* const system = HasFlag(Flag::HasNativeWindow) ? GetWindowSystem() : nullptr;
    if (!system)
        return CancelResult;
    SetFlag(Flag::Modal, true);
    SetFlag(Flag::Modeless, false);
    modalResult = 0;
    ShowWithoutAutoClose();
    system->RunModalLoop(this);
    SetFlag(Flag::ShowPending, false);
    SetFlag(Flag::Modal, false);
    // Saves the state according to the result of the run. It does not write this window's
    // modalResult, so the value returned below is still the run's.
    CloseWindowTree();
    if (ownerWindow)
    {
        // Only the owner's result is reset, then the owner gets the activation back.
        ownerWindow->modalResult = 0;
        ownerWindow->ActivateWindow();
    }
    return modalResult;
}

int32_t YControl::ExecuteModalAtCursor()
{
    // The pointer's place, not the screen's centre.
    SetFlag(Flag::MoveToScreenCenter, false);
    // The window needs its final size before it is moved to the pointer.
    Layout();
    YPoint pointer;
    if (YWin32WindowSystem* system = HasFlag(Flag::HasNativeWindow) ? GetWindowSystem() : nullptr)
        system->GetMouseScreenPos(pointer);
    MoveWindowTo(pointer);
    return ExecuteModal();
}

// May be called on any control of a window; the result goes to the window itself.
void YControl::EndModal(int32_t result)
{
    YControl* const window = windowControl ? windowControl : this;
    if (!window->HasFlag(Flag::HasNativeWindow))
        return;
    if (window->RunsModally())
    {
        if (YWin32WindowSystem* system = GetWindowSystem())
            system->EndModal(window, result);
        return;
    }
    // Set before hiding, because CloseWindowTree reads it: with SaveStateOnSuccessOnly a result of
    // 1 saves the state and 2 does not.
    window->modalResult = result;
    window->HideWindowTree();
}

// ---------------------------------------------------------------------------------------
// Closing

void YControl::CloseWindowTree()
{
    YWin32WindowSystem* const system = HasFlag(Flag::HasNativeWindow) ? GetWindowSystem() : nullptr;
    if (!system)
        return;
    SetFlag(Flag::Modal, false);
    // Saving comes before the owned windows close and before this one is hidden, so the state
    // describes the window as it was in use.
    if (IsWindowControl() && HasFlag(Flag::AutoSaveState) &&
        !(HasFlag(Flag::SaveStateOnSuccessOnly) && modalResult > 1))
        SaveControlState();
    // Owned windows leave the list as they close.
    YArray<YControl*> owned(ownedWindows);
    // Runs over the copy, since the list itself shrinks during the loop.
    for (YControl* window : owned)
        window->CloseWindowTree();
    YControl* top = this;
    // Clears the capture along the whole parent chain and ends with top at the root, for which the
    // mouse capture is then released.
    for (YControl* control = this; control; control = control->parent)
    {
        control->captureChild = nullptr;
        top = control;
    }
    system->SetMouseCapture(top, false);
    system->Hide(this);
    // A window already marked hidden sends no second hidden notice. OnClose is not posted here but
    // in HideWindowTree.
    if (IsVisible())
    {
        SetFlag(Flag::Visible, false);
        NotifyHidden();
    }
}

void YControl::NotifyClosed()
{
    YControlEventArgs closed;
    closed.Control = this;
    OnClose.Post(&GlobalEventDispatcher(), closed);
}

void YControl::HideWindowTree()
{
    YArray<YControl*> owned(ownedWindows);
    // Owned windows are hidden even when this one is not visible itself.
    for (YControl* window : owned)
        window->HideWindowTree();
    // Keeps a repeated call from posting OnClose again or activating the owner again.
    if (!IsVisible())
        return;
    CloseWindowTree();
    SetFlag(Flag::ShowPending, false);
    if (ownerWindow)
        ownerWindow->ActivateWindow();
    // Last, so that the event is posted when the window is hidden and its owner activated.
    NotifyClosed();
}

void YControl::CloseWindow()
{
    YArray<YControl*> owned(ownedWindows);
    for (YControl* window : owned)
        window->CloseWindow();
    if (!RunsModally())
    {
        HideWindowTree();
        return;
    }
    if (!HasFlag(Flag::HasNativeWindow))
        return;
    // DirectClose hides the window at once with a cancel result; without it the modal loop is
    // ended and ExecuteModal closes the window after the loop.
    if (HasFlag(Flag::DirectClose))
    {
        modalResult = CancelResult;
        HideWindowTree();
    }
    else if (YWin32WindowSystem* system = GetWindowSystem())
    {
        system->EndModal(this, CancelResult);
    }
}

void YControl::CloseFromCaption()
{
    // Only this way asks for consent. CloseWindow, called directly, closes without a question.
    if (QueryClose())
        CloseWindow();
}

void YControl::CancelWindow()
{
    YArray<YControl*> owned(ownedWindows);
    for (YControl* window : owned)
        window->CancelWindow();
    // Unlike CloseWindow, this ends the modal loop whether or not DirectClose is set.
    if (RunsModally())
    {
        if (YWin32WindowSystem* system = HasFlag(Flag::HasNativeWindow) ? GetWindowSystem() : nullptr)
            system->EndModal(this, CancelResult);
        return;
    }
    // Has to precede CloseWindow, whose hiding saves the state according to modalResult.
    if (HasFlag(Flag::Modeless))
        modalResult = CancelResult;
    CloseWindow();
}

// ---------------------------------------------------------------------------------------
// Screenshots and the caption's developer clicks

bool YControl::TakeScreenshot(YBitmap& bitmap)
{
    const WaitCursor busy;
    // The picture shows the whole window, even when asked of a control inside it.
    YControl* const window = windowControl ? windowControl : this;
    YWin32WindowSystem* const system = window->HasFlag(Flag::HasNativeWindow) ? GetWindowSystem() : nullptr;
    return system && system->GetScreenshot(window, bitmap);
}

void YControl::OnCaptionDeveloperClick()
{
    // A captioned control inside a window counts as its window.
    if (!windowControl || !windowControl->HasFlag(Flag::HasNativeWindow))
        return;
    const uint8_t keys = GetModifierKeys();
    // Ctrl and Shift are both required. Together they save a screenshot, with Alt added the
    // control structure; Ctrl alone does nothing.
    if (!(keys & ModifierCtrl) || !(keys & ModifierShift))
        return;
    if (keys & ModifierAlt)
        SaveControlStructure();
    else
        SaveWindowScreenshot(*this);
}

YString YControl::GetControlStructurePath() const
{
    // The exception ends up in SaveControlStructure, which shows it in an error box.
    if (!IsPlainFileName(identifier))
        throw YException(YString("The identifier of the window names no structure file: ") + identifier);
    YString name("ControlStructure_");
    name.Append(identifier.View());
    name.Append(YTextView(".xml"));
    return GetPrivateTempFilePath(name);
}

void YControl::SetStructureWriter(StructureWriter writer)
{
    // Pairs with the acquire in SaveControlStructure: what was written before the writer was set
    // is visible to the thread that calls it. Null switches the feature off.
    g_structureWriter.store(writer, std::memory_order_release);
}

bool YControl::SaveControlStructure()
{
    // Loaded once, so that the writer tested is also the one called, even if another thread
    // changes it in between.
    const StructureWriter writer = g_structureWriter.load(std::memory_order_acquire);
    if (!writer)
        return false;
    const WaitCursor busy;
    try
    {
        const YString path = GetControlStructurePath();
        YDataNode root(YString("ControlStructure"));
        writer(*this, root);
        root.SaveXMLToFile(path, false);
        return true;
    }
    catch (const YException& error)
    {
        YDialogHook::ShowErrorBox(this, error.GetMessage(), YString());
        return false;
    }
}

void YControl::SaveWindowScreenshot(YControl& control)
{
    const WaitCursor busy;
    try
    {
        const YString base = ScreenshotBaseName(control);
        const YString folder = PrepareScreenshotFolder(base);
        // The name is settled before the picture is taken: with all hundred names in use the
        // exception comes first.
        const YString path = NextScreenshotPath(folder, base);
        YBitmap picture;
        // If no picture could be taken, no file is written and no message appears, but the folder
        // has been made by then.
        if (control.TakeScreenshot(picture))
            picture.SavePNGFile(path);
    }
    catch (const YException& error)
    {
        YDialogHook::ShowErrorBox(&control, error.GetMessage(), YString());
    }
}
