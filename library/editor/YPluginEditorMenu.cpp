// YPluginEditor's own context menu: the description's "<menu>" items, the editor sizes,
// copy and paste of the whole settings, a screenshot, the vendor's pages, the version and
// the process-wide GUI switches.
#include "editor/YPluginEditor.h"

#include "controls/YContextMenu.h"
#include "core/YEventDispatcher.h"
#include "core/YException.h"
#include "core/YFormat.h"
#include "data/YDataNode.h"
#include "data/YFile.h"
#include "data/YFileTypeGroup.h"
#include "dialogs/YFileDialogs.h"
#include "graphics/YBitmap.h"
#include "core/YDialogHook.h"
#include "core/YIntegerList.h"
#include "core/YKeywordSets.h"
#include "gui/YWindows.h"
#include "modular/YProductInfo.h"
#include "params/YMultiParameter.h"
#include "platform/YSystemClipboard.h"
#include "plugin/YAudioPlugin.h"
#include "presets/YDataDocument.h"
#include "window/YWindowConfiguration.h"

#include <cmath>
#include <string>

namespace
{
constexpr int32_t SizePercents[] = {50, 75, 100, 150, 200};
constexpr int64_t CommandWWW = 200;
constexpr int64_t CommandDocumentation = 201;
constexpr int64_t CommandSupport = 202;
constexpr int64_t CommandPresetsFolder = 203;
constexpr int64_t CommandVersion = 204;
constexpr int64_t CommandScreenshot = 210;
constexpr int64_t CommandCopySettings = 220;
constexpr int64_t CommandPasteSettings = 221;
constexpr int64_t CommandGPU = 300;
constexpr int64_t CommandSleepOnSilence = 301;
constexpr int64_t CommandSleepStatus = 302;
constexpr int64_t CommandTabletMode = 303;
constexpr const char* SizeIcons[] = {"zoomout", "zoomout", "zoomdefault", "zoomin", "zoomin"};

// The style's number of a standard icon.
int32_t Icon(const char* name)
{
    return YKeywordSets::StandardIcon().IndexOf(YString(name));
}

int32_t CheckIcon(bool on)
{
    return on ? YPluginEditor::CheckedIcon : YPluginEditor::UncheckedIcon;
}

// Flips a GPU setting and writes "GPU.xml" again.
void SetGPUSetting(YWindowConfiguration::Setting setting, int32_t value)
{
    YWindowConfiguration::Set(setting, value);
    if (YWindows* windows = YWindows::GetGlobal())
        windows->SaveGPUSettings();
    else
        YWindowConfiguration::SaveGPUSettings();
}

YString Caption(const char* text)
{
    return YString(text);
}
} // namespace

void YPluginEditor::ShowContextMenu()
{
    try
    {
        YContextMenu menu(this, YString());
        std::vector<YMultiParameter*> switches;
        FillContextMenu(menu, switches);
        if (menu.ExecuteModal() == 1)
            RunContextMenuCommand(menu.GetChosenValue(), switches);
    }
    catch (const YException& error)
    {
        YDialogHook::ShowErrorBox(this, error.GetMessage(), YString("Error"));
    }
}

int32_t YPluginEditor::ProcessEvent(YControlEvent& event)
{
    if (preview || event.Type != YControlEventType::RightButtonUp)
        return YPluginWindow::ProcessEvent(event);
    YControlEventArgs posted;
    posted.Control = this;
    ContextMenuRequested.Post(&GlobalEventDispatcher(), posted);
    return 1;
}

void YPluginEditor::OnContextMenuRequested(YControlEventArgs&)
{
    ShowContextMenu();
}

void YPluginEditor::FillContextMenu(YMenu& menu, std::vector<YMultiParameter*>& switches)
{
    YAudioPlugin& owner = GetPlugin();
    const YDataDocument::IntValue& oversampling = owner.GetDocument()->OversamplingSelection;
    bool sawMenu = false;
    for (YDataNode* item = owner.GetDocument()->Description.GetFirstSubItem(); item; item = item->GetNext())
    {
        if (item->GetName().CompareNoCase(0, YString("menu").View(), 0, 5) != 0)
            continue;
        sawMenu = true;
        const YString target = item->GetRequiredAttribute(YHashedString(YString("target"))).ToText();
        if (target.CompareNoCase(0, YString("oversampling").View(), 0, 13) == 0)
        {
            menu.AddCommandItem(Caption("Oversampling OFF"), oversampling.Value == 0 ? CheckedIcon : UncheckedIcon,
                                OversamplingCommand);
            for (int32_t i = 1; i <= oversampling.Maximum && i < 31; ++i)
            {
                YFormat caption(YTextView("Oversampling {0}x"));
                menu.AddCommandItem(caption.ArgInt(int64_t(1) << i).GetText(),
                                    oversampling.Value == i ? CheckedIcon : UncheckedIcon, OversamplingCommand + i);
            }
            continue;
        }
        // A number that names no multiparameter is refused rather than read past the list.
        YIntegerList number;
        target.SplitIntegers(u';', number, 0);
        const int32_t n = number.GetCount() > 0 ? number[0] : 0;
        if (n < 1 || n > owner.GetMultiParameterCount())
            throw YGUIMessages::MultiParameterOutOfRange(n, owner.GetMultiParameterCount(), target);
        YMultiParameter* multiParameter = owner.GetMultiParameter(n - 1);
        menu.AddCommandItem(multiParameter->Name,
                            multiParameter->GetValue().GetNormalized() >= 0.5 ? CheckedIcon : UncheckedIcon,
                            SwitchCommand + int64_t(switches.size()));
        switches.push_back(multiParameter);
    }
    if (sawMenu)
        menu.AddSeparator();
    for (int32_t k = 0; k < 5; ++k)
        menu.AddCommandItem(YString::FromInt(SizePercents[k]) + YString("%"), Icon(SizeIcons[k]), k);
    menu.AddCommandItem(Caption("Copy settings"), Icon("clipboardcopy"), CommandCopySettings);
    menu.AddCommandItem(Caption("Paste settings"), Icon("clipboardpaste"), CommandPasteSettings);
    menu.AddCommandItem(Caption("Save screenshot"), Icon("save"), CommandScreenshot);
    menu.AddSeparator();
    menu.AddCommandItem(Caption("WWW"), Icon("www"), CommandWWW);
    menu.AddCommandItem(Caption("Documentation"), Icon("help"), CommandDocumentation);
    menu.AddCommandItem(Caption("Contact support"), Icon("mail"), CommandSupport);
    menu.AddCommandItem(Caption("Open presets folder"), Icon("directory"), CommandPresetsFolder);
    menu.AddCommandItem(Caption("Version: ") + YString(YProductInfo::VersionText), Icon("www"), CommandVersion);
    menu.AddSeparator();
    menu.AddCommandItem(Caption("GPU acceleration"), CheckIcon(YWindowConfiguration::IsOn(YWindowConfiguration::Enable)),
                        CommandGPU);
    const uint32_t run = owner.GetRunOptions();
    if (run & YAudioPlugin::RunMaySleep)
    {
        const bool sleepOn = YWindowConfiguration::IsPluginSleepOnSilence();
        menu.AddCommandItem(Caption("Intelligent sleep on silence"), CheckIcon(sleepOn), CommandSleepOnSilence);
        if (sleepOn)
        {
            const bool sleeping =
                owner.GetOption(YAudioPlugin::OptionSleepOnSilence) && (run & YAudioPlugin::RunSleepInEffect);
            menu.AddCommandItem(Caption("Current status: ") + Caption(sleeping ? "Disabled" : "Active"), Icon("signal"),
                                CommandSleepStatus);
        }
    }
    menu.AddCommandItem(Caption("Tablet mode"), CheckIcon(YWindowConfiguration::IsOn(YWindowConfiguration::TabletMode)),
                        CommandTabletMode);
}

void YPluginEditor::RunContextMenuCommand(int64_t command, const std::vector<YMultiParameter*>& switches)
{
    YAudioPlugin& owner = GetPlugin();
    if (command >= 0 && command < 5)
    {
        const YPoint reference = GetReferenceSize();
        const double scale = SizePercents[command] * GetScaleFactor() * 0.005;
        // Halves go to the even size, as the display rounds everywhere.
        SetSize(int32_t(std::nearbyint(reference.x * scale)), int32_t(std::nearbyint(reference.y * scale)));
    }
    else if (command >= SwitchCommand && command < SwitchCommand + int64_t(switches.size()))
    {
        YMultiParameter& multiParameter = *switches[size_t(command - SwitchCommand)];
        multiParameter.GetValue().SetNormalized(multiParameter.GetValue().GetNormalized() < 0.5 ? 1.0 : 0.0);
        multiParameter.GetValue().SetChanged(true, true, true);
    }
    else if (command >= OversamplingCommand && command < OversamplingCommand + 31)
    {
        const int32_t index = int32_t(command - OversamplingCommand);
        if (index <= owner.GetDocument()->OversamplingSelection.Maximum)
            SelectOversampling(index);
    }
    else if (command == CommandCopySettings)
    {
        // The settings text is plain ASCII.
        const std::string text = MakeSettingsText().ToUtf8();
        YSystemClipboard::SetText(std::u16string(text.begin(), text.end()));
    }
    else if (command == CommandPasteSettings)
    {
        // Anything beyond ASCII cannot belong to a settings text: it fails the parse.
        const std::u16string text = YSystemClipboard::GetText();
        std::string bytes;
        bytes.reserve(text.size());
        for (char16_t unit : text)
            bytes.push_back(unit < 0x80 ? char(unit) : '?');
        ApplySettings(bytes.data(), int64_t(bytes.size()));
    }
    else if (command == CommandWWW)
        OpenWebSite();
    else if (command == CommandDocumentation)
        OpenHelpPage();
    else if (command == CommandSupport)
        SendSupportMail();
    else if (command == CommandScreenshot)
        SaveScreenshot();
    else if (command == CommandVersion)
    {
        YFormat address(YTextView("{0}/{1}/version-check?v={2}"));
        const YString name = owner.GetName();
        address.InsertArg(YTextView(YProductInfo::WebAddress)).InsertArg(name.View()).InsertArg(
            YTextView(YProductInfo::VersionText));
        YFile::ExecuteWWW(address.GetText());
    }
    else if (command == CommandGPU)
        SetGPUSetting(YWindowConfiguration::Enable, YWindowConfiguration::IsOn(YWindowConfiguration::Enable) ? 0 : 2);
    else if (command == CommandSleepOnSilence)
        SetGPUSetting(YWindowConfiguration::PluginSleepOnSilence, !YWindowConfiguration::IsPluginSleepOnSilence());
    else if (command == CommandTabletMode)
        SetGPUSetting(YWindowConfiguration::TabletMode, !YWindowConfiguration::IsOn(YWindowConfiguration::TabletMode));
    else if (command == CommandPresetsFolder)
    {
        // Only an existing folder goes to the launcher, which opens it and runs nothing.
        const YString folder = owner.GetPresetsFolder(YString(), false);
        if (YFile::IsDirectory(folder))
            YFile::ExecuteWWW(folder);
    }
}

void YPluginEditor::SaveScreenshot()
{
    YBitmap picture;
    if (!TakeScreenshot(picture))
        throw YException(YString(), YString("The editor has no picture to save."), 0);
    static const YFileTypeGroup pngFiles(YString("PNG files"), YString("png"));
    YString path = ShowSystemFileDialog(this, true, YString("Save screenshot"), &pngFiles);
    if (path.IsEmpty())
        return;
    if (YFile::GetExtension(path).IsEmpty())
        path += YString(".png");
    picture.SavePNGFile(path);
}
