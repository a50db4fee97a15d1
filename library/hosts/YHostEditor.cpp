#include "hosts/YHostEditor.h"

#include "core/YBusyFlag.h"
#include "core/YException.h"
#include "gui/YControl.h"
#include "gui/YControlEvent.h"
#include "gui/YHostWindowAttachment.h"
#include "gui/YWindows.h"
#include "gui/YWindowsModule.h"
#include "hosts/YHostDisplay.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginInterface.h"
#include "window/YModifierKeys.h"
#include "window/YWindowInterface.h"

#include <atomic>

namespace
{
// The control tree's key code of a VST 2 virtual key sent without a character; 0 for the
// keys the tree does not take. VKEY_SPACE (7) gives the space, also as a character.
uint32_t TranslateVirtualKey(int32_t virtualKey)
{
    static constexpr uint8_t Codes[24] = {0,  8,  9,  0,  13, 0,  27, 32, 34, 35, 36, 37,
                                          38, 39, 40, 33, 34, 0,  42, 13, 0,  45, 46, 47};
    return virtualKey > 0 && virtualKey < 24 ? Codes[virtualKey] : 0;
}

constexpr int32_t VirtualKeySpace = 7;
constexpr int32_t SmallestShownSide = 5;

// Shift's character for a character key of a US keyboard.
char16_t ShiftCharacter(char16_t character, bool shift)
{
    static constexpr char16_t ShiftedDigits[] = u")!@#$%^&*(";
    if (shift)
    {
        if (character >= u'a' && character <= u'z')
            return char16_t(character - u'a' + u'A');
        if (character >= u'0' && character <= u'9')
            return ShiftedDigits[character - u'0'];
    }
    else if (character >= u'A' && character <= u'Z')
        return char16_t(character - u'A' + u'a');
    return character;
}

} // namespace

YHostEditor::YHostEditor(YAudioPluginInterface& pluginInterface) : pluginInterface(pluginInterface) {}

YHostEditor::~YHostEditor()
{
    Close();
    if (guiModule)
    {
        // The window hangs under the module's desktop: it goes before the module's GUI may close.
        if (pluginInterface.GetPlugin())
            Plugin().DestroyPluginWindow();
        guiModule->ReleaseGUI();
    }
    // The module's windows went with its GUI: none is left on the layer.
    display.reset();
}

YAudioPlugin& YHostEditor::Plugin() const
{
    return *pluginInterface.GetPlugin();
}

YControl* YHostEditor::GetWindow() const
{
    YWindowInterface* window = pluginInterface.GetPlugin() ? Plugin().GetEditorWindow() : nullptr;
    return window ? window->GetControl() : nullptr;
}

YControl* YHostEditor::CreateWindow()
{
    if (!pluginInterface.GetPlugin())
        return nullptr;
    // The editor's window and the GUI are made for the layer they will be shown on.
    if (display)
        YHostDisplay::Reconnect();
    else
        display = std::make_unique<YHostDisplay>();
    YControl* owner = nullptr;
    if (!HoldGUI(owner) || !Plugin().CreateEditor(owner))
        return nullptr;
    return GetWindow();
}

bool YHostEditor::HoldGUI(YControl*& owner)
{
    if (!guiModule)
    {
        auto* module = dynamic_cast<YWindowsModule*>(Plugin().GetModule());
        if (!module)
            return true;
        // The product's colours go into the module's style settings before the style is made.
        if (Plugin().PrepareEditorStyle() == 0)
            return false;
        try
        {
            module->AcquireGUI();
        }
        catch (const YException&)
        {
            return false; // the user has been told
        }
        guiModule = module;
    }
    owner = guiModule->GetDesktopControl();
    return true;
}

bool YHostEditor::Open(uint64_t hostWindowId, YHostRunLoop* loop)
{
    YControl* window = CreateWindow();
    if (!window || IsOpen())
        return false;
    YBusyFlag guard(pluginInterface.EditorResizeGuard);
    // The embedding needs the window manager's window-system service; the GUI module
    // makes the manager, the first editor shown makes its service.
    if (YWindows* windows = YWindows::GetGlobal())
        windows->EnsureWindowSystem(nullptr);
    attachment = std::make_unique<YHostWindowAttachment>(*window);
    const bool shown = loop ? attachment->AttachToRunLoop(hostWindowId, *loop)
                            : attachment->AttachForIdleCalls(hostWindowId);
    if (!shown)
    {
        attachment.reset();
        return false;
    }
    Plugin().SetEditorOpen(true);
    Plugin().ResizeEditorWindow(true);
    return true;
}

void YHostEditor::Close()
{
    if (!attachment)
        return;
    // The embedding goes first (the loop's registrations, then the native window), so
    // that nothing of the host calls into the editor once it is closed.
    attachment.reset();
    if (pluginInterface.GetPlugin())
        Plugin().SetEditorOpen(false);
}

bool YHostEditor::IsOpen() const
{
    return attachment && attachment->IsAttached();
}

void YHostEditor::Idle()
{
    if (attachment)
        attachment->Idle();
}

bool YHostEditor::GetReportedSize(int32_t& width, int32_t& height) const
{
    const YControl* window = GetWindow();
    if (!window)
        return false;
    window->GetCollapseAwareSize(width, height);
    if (width < SmallestShownSide)
        width = 0;
    if (height < SmallestShownSide)
        height = 0;
    return true;
}

int32_t YHostEditor::ProcessVSTKeyDown(int32_t character, int32_t virtualKey, YControl& window, bool down)
{
    const uint8_t modifiers = window.GetModifierKeys();
    const YPoint pointer = window.GetWindowCursorPos();
    YControlEvent event;
    event.Control = &window;
    event.X = pointer.x;
    event.Y = pointer.y;
    event.Modifiers = modifiers;
    int32_t handled = 0;
    uint32_t key = 0;
    if (character == 13 || character == 8)
        key = uint32_t(character);
    else if (character == 0 && virtualKey != VirtualKeySpace)
    {
        key = TranslateVirtualKey(virtualKey);
        if (key == 0)
            return 0;
    }
    else
    {
        if (character == 0)
            character = u' ';
        const char16_t shown = ShiftCharacter(char16_t(character), modifiers & YModifierKeys::Shift);
        if (down)
        {
            event.Type = YControlEventType::Char;
            event.Character = shown;
            handled = window.SendEvent(event) != 0;
        }
        if (shown >= u'a' && shown <= u'z')
            key = uint32_t(shown - u'a' + u'A');
        else if ((shown >= u'A' && shown <= u'Z') || (shown >= u'0' && shown <= u'9'))
            key = shown;
        else
            return handled;
    }
    event.Type = down ? YControlEventType::KeyDown : YControlEventType::KeyUp;
    event.Character = 0;
    event.Key = key;
    return window.SendEvent(event) != 0 ? 1 : handled;
}
