// What the editor's action elements do when clicked or changed.
#include "editor/YPluginEditor.h"

#include "core/YDialogHook.h"
#include "core/YEventDispatcher.h"
#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YFile.h"
#include "editor/elements/YCustomSwitch.h"
#include "params/YRangedValue.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginInterface.h"

#include <algorithm>

namespace
{
// Turns a click or change on an action element into a call on the plugin, the host or the editor
// itself. BindAction stores the action number on the element under this key and subscribes a
// handler; OnActionClicked reads the number back and RunAction carries it out, so one click
// handler serves many actions. Bypass and oversampling react to value changes instead and have
// handlers of their own. The host interface can be null, so it is tested before each use.
constexpr int32_t ActionAttachmentKey = int32_t(0x4E544341); // "ACTN"

YString RootText(YAudioPlugin& plugin, const char* key, const YString& defaultText)
{
    return plugin.GetDocument()->Description.GetAttributeText(YHashedString(YString(key)), defaultText);
}

bool StartsWithNoCase(const YString& text, const char* prefix)
{
    const YString start(prefix);
    return text.GetLength() >= start.GetLength() && text.CompareNoCase(0, start.View(), 0, start.GetLength()) == 0;
}
} // namespace

bool YPluginEditor::IsWebAddress(const YString& address)
{
    return StartsWithNoCase(address, "https://") || StartsWithNoCase(address, "http://");
}

void YPluginEditor::BindAction(YControl& element, YEditorAction action)
{
    element.GetAttachments().Set(ActionAttachmentKey, YAttachedValue::FromNumber(int64_t(action)));
    switch (action)
    {
    // These two subscribe to nothing here; they only carry their action number.
    case YEditorAction::Presets:
    case YEditorAction::Inert:
        break;
    case YEditorAction::Bypass:
        element.OnChange.Subscribe(this, &YPluginEditor::OnBypassChanged);
        break;
    case YEditorAction::Oversampling:
        element.OnChange.Subscribe(this, &YPluginEditor::OnOversamplingChanged);
        break;
    default:
        element.OnClick.Subscribe(this, &YPluginEditor::OnActionClicked);
        break;
    }
}

void YPluginEditor::OnActionClicked(YControlPointArgs& args)
{
    const YAttachedValue* action = args.Control ? args.Control->GetAttachments().Get(ActionAttachmentKey) : nullptr;
    if (!action)
        return;
    // CreateActionElement attaches a section to the preset step buttons only; other elements pass
    // 0.
    const YAttachedValue* section = args.Control->GetAttachments().Get(PresetSectionAttachmentKey);
    RunAction(YEditorAction(action->Number), GetModifierKeys(), section ? int32_t(section->Number) : 0);
}

void YPluginEditor::RunAction(YEditorAction action, uint8_t keys, int32_t presetSection)
{
    YAudioPlugin& owner = GetPlugin();
    switch (action)
    {
    case YEditorAction::A:
    case YEditorAction::B:
        owner.ToggleAB();
        // Must follow the toggle, because it reads the document's new ABIndex.
        ShowABSlot();
        break;
    case YEditorAction::CopyAB:
        OnCopyAB(keys);
        break;
    case YEditorAction::Undo:
        owner.Undo();
        break;
    case YEditorAction::Redo:
        owner.Redo();
        break;
    case YEditorAction::WWW:
        OpenWebSite();
        break;
    case YEditorAction::Help:
        OpenHelpPage();
        break;
    case YEditorAction::Email:
        SendSupportMail();
        break;
    case YEditorAction::Random:
        owner.RandomizePresetSection(YString(), (keys & ModifierCtrl) != 0);
        break;
    case YEditorAction::PresetPrev:
    case YEditorAction::PresetNext:
        owner.OnPresetStepButton(action == YEditorAction::PresetPrev ? -1 : 1, presetSection);
        break;
    case YEditorAction::Panic:
        owner.RefreshSetup();
        break;
    case YEditorAction::Menu:
        ShowContextMenu();
        break;
    case YEditorAction::GUI:
    {
        YControlEventArgs posted;
        posted.Control = this;
        // Posted through the dispatcher instead of calling SwitchGUI here; OnSwitchGUIRequested
        // makes the switch when the event is delivered.
        SwitchGUIRequested.Post(&GlobalEventDispatcher(), posted);
        break;
    }
    default:
        break;
    }
    // Tested after the action has run, so the host hears of the state once it has changed.
    // Oversampling is not in the list because SelectOversampling notifies the host itself.
    if (ChangesState(action))
        if (YAudioPluginInterface* host = owner.GetInterface())
            host->NotifyStateChanged();
}

bool YPluginEditor::ChangesState(YEditorAction action)
{
    switch (action)
    {
    case YEditorAction::A:
    case YEditorAction::B:
    case YEditorAction::CopyAB:
    case YEditorAction::Undo:
    case YEditorAction::Redo:
    case YEditorAction::Random:
    case YEditorAction::PresetPrev:
    case YEditorAction::PresetNext:
        return true;
    default:
        return false;
    }
}


void YPluginEditor::ShowABSlot()
{
    const YDataDocument& document = *GetPlugin().GetDocument();
    // The two values exist only if the GUI has made the matching A or B element, hence the null
    // tests. With ABIndex 1, A shows 0.0 and B shows 1.0.
    if (aValue)
        aValue->SetNormalized(document.ABIndex == 0 ? 1.0 : 0.0);
    if (bValue)
        bValue->SetNormalized(document.ABIndex == 1 ? 1.0 : 0.0);
    Invalidate();
}

void YPluginEditor::OnCopyAB(uint8_t keys)
{
    try
    {
        // Ctrl is tested first, so Ctrl and Alt together save.
        if (keys & ModifierCtrl)
            SaveSettingsFile();
        else if (keys & ModifierAlt)
            LoadSettingsFile();
        else
            GetPlugin().CopyABSlot();
    }
    catch (const YException& error)
    {
        YDialogHook::ShowErrorBox(this, error.GetMessage(), YString("Error"));
    }
}

void YPluginEditor::OnSwitchGUIRequested(YControlEventArgs&)
{
    SwitchGUI();
}

void YPluginEditor::OnBypassChanged(YControlEventArgs&)
{
    YAudioPlugin& owner = GetPlugin();
    if (YAudioPluginInterface* host = owner.GetInterface())
        host->SendBypassAutomation(owner.GetBypass().IsOn() ? 1 : 0);
}

void YPluginEditor::OnOversamplingChanged(YControlEventArgs&)
{
    if (!oversamplingValue)
        return;
    SelectOversampling(oversamplingValue->GetValue());
}

void YPluginEditor::SelectOversampling(int32_t index)
{
    YAudioPlugin& owner = GetPlugin();
    YDataDocument::IntValue& selection = owner.GetDocument()->OversamplingSelection;
    // The limit of 30 keeps the shift below inside int32_t, as 1 << 30 still fits. An index of 3
    // within the range gives a factor of 8.
    selection.Value = std::clamp(index, selection.Minimum, std::min(selection.Maximum, 30));
    owner.SetOversamplingFactor(1 << selection.Value);
    // Comes after the factor is set, so that the latency is updated for the new factor.
    owner.UpdateLatency();
    if (YAudioPluginInterface* host = owner.GetInterface())
        host->NotifyStateChanged();
}

// Only web addresses reach the launcher: a description's text never opens a file or
// runs a program.
void YPluginEditor::OpenWebSite()
{
    const YString address = RootText(GetPlugin(), "www", YString());
    if (IsWebAddress(address))
        YFile::ExecuteWWW(address);
}

void YPluginEditor::OpenHelpPage()
{
    // Without "wwwhelp" the "www" address is used. A "wwwhelp" text that is no web address opens
    // nothing, since the fallback is chosen before the test.
    const YString address = RootText(GetPlugin(), "wwwhelp", RootText(GetPlugin(), "www", YString()));
    if (IsWebAddress(address))
        YFile::ExecuteWWW(address);
}

void YPluginEditor::SendSupportMail()
{
    const YString address = RootText(GetPlugin(), "email", YString(SupportMailAddress));
    if (!address.IsEmpty())
        YFile::ExecuteMail(address, GetPlugin().GetName());
}
