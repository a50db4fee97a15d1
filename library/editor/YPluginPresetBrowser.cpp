#include "editor/YPluginPresetBrowser.h"

#include "controls/YButton.h"
#include "controls/YContentListItem.h"
#include "controls/YDialogButtons.h"
#include "controls/YListBox.h"
#include "core/YDialogHook.h"
#include "core/YException.h"
#include "core/YStringCompare.h"
#include "data/YFile.h"
#include "dialogs/YEditDialog.h"
#include "dialogs/YStandardDialogs.h"
#include "graphics/YListItemSource.h"
#include "gui/YLinearLayout.h"
#include "gui/YWindowsModule.h"
#include "plugin/YAudioPlugin.h"
#include "presets/YDataDocument.h"

namespace
{
YString Text(const char* text) { return YString::FromUtf8(text); }

YString AsciiUpper(const YString& text)
{
    std::string bytes = text.ToUtf8();
    for (char& c : bytes)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return YString::FromUtf8(bytes.c_str());
}

// Refills the list with one text item per entry.
void FillTextItems(YListBox& list, const YStringArray& texts, const YString* first)
{
    auto* source = new YListItemSource(true);
    if (first)
        source->Add(new YContentListItem(YItemContentRef::MakeText(*first)));
    for (int32_t i = 0; i < texts.GetCount(); ++i)
        source->Add(new YContentListItem(YItemContentRef::MakeText(texts[i])));
    list.SetItemSource(source, true);
}

// A row of buttons along the bottom edge inside the list.
YLayout& AddButtonRow(YControl& list)
{
    auto row = std::make_unique<YSideLayout>(YSideLayout::Bottom);
    YLayout& made = *row;
    list.AddLayout(std::move(row));
    return made;
}

// The parent of the browser's window: the desktop of the owner's GUI module; none (a
// top-level control of the window system) in a tree without one.
YControl* DesktopOf(const YControl* owner)
{
    return owner && owner->GetModule() ? owner->GetModule()->GetDesktopControl() : nullptr;
}

// The smallest inner size, in the style's units.
constexpr int32_t MinClientSide = 300;

// The browser's owner window: the owner's window, none when the owner is that window's root.
YControl* OwnerOf(YControl* owner)
{
    YControl* window = owner ? owner->GetWindowControl() : nullptr;
    return window == owner ? nullptr : window;
}

YString Question(const char* pattern, const YString& name)
{
    YString text = Text(pattern);
    const int32_t at = text.FindNoCase(YString::Literal("{0}"), 0);
    return text.Mid(0, at) + name + text.Mid(at + 3, int32_t(text.View().Length) - at - 3);
}
} // namespace

YPluginPresetBrowser::YPluginPresetBrowser(YControl* owner, YAudioPlugin& plugin_, const YString& id)
    : YControl(DesktopOf(owner), Text("Presets")), plugin(plugin_), presetId(id)
{
    CreateWindow(OwnerOf(owner), YString(), false, YPoint{0, 0}, 1, 1, false);
    SetMinClientSize(MinClientSide, MinClientSide);
    SetCaption(id.IsEmpty() ? Text("Presets") : Text("Presets for ") + AsciiUpper(id));
    SetFlag(Flag::SaveSubControlState, false);
    presetFolder = plugin.GetPresetsFolder(id, false);
    YFile::CreatePath(presetFolder);
    useFolders = plugin.GetDocument() && plugin.GetDocument()->UsesPresetFolders();
    if (useFolders)
    {
        folderList = new YListBox(this, Text("Folders"));
        folderList->SetCaption(Text("Folders"));
        folderList->OnSelect.Subscribe(this, &YPluginPresetBrowser::OnListEvent);
        YLayout& row = AddButtonRow(*folderList);
        row.Add(*AddButton(folderList, "New", &YPluginPresetBrowser::OnNewFolder));
    }
    presetList = new YListBox(this, Text("Presets"));
    if (useFolders)
        presetList->SetCaption(Text("Presets"));
    presetList->OnActivate.Subscribe(this, &YPluginPresetBrowser::OnListEvent);
    YLayout& row = AddButtonRow(*presetList);
    presetButtons.Add(AddButton(presetList, "Load", &YPluginPresetBrowser::OnLoad));
    presetButtons.Add(AddButton(presetList, "New", &YPluginPresetBrowser::OnNewPreset));
    presetButtons.Add(AddButton(presetList, "Replace", &YPluginPresetBrowser::OnReplace));
    presetButtons.Add(AddButton(presetList, "Delete", &YPluginPresetBrowser::OnDelete));
    for (YButton* button : presetButtons)
        row.Add(*button);
    AddCloseButton(*this);
    if (useFolders)
    {
        auto stack = std::make_unique<YStackLayout>(YStackLayout::Horizontal);
        stack->Add(*folderList);
        stack->Add(*presetList);
        AddLayout(std::move(stack));
        FillFolderList();
    }
    else
        SetClientLayoutControl(presetList);
    FillPresetList();
}

YPluginPresetBrowser::~YPluginPresetBrowser() = default;

void YPluginPresetBrowser::Toggle(std::unique_ptr<YPluginPresetBrowser>& slot, YControl* owner,
                                  YAudioPlugin& plugin, const YString& id)
{
    try
    {
        if (slot)
        {
            const bool shown = slot->IsShownWithSize();
            slot->CloseWindow();
            slot.reset();
            if (shown)
                return;
        }
        slot = std::make_unique<YPluginPresetBrowser>(owner, plugin, id);
        slot->ShowWindow();
    }
    catch (const YException& error)
    {
        YDialogHook::ShowErrorBox(owner, error.GetMessage(), YString());
    }
}

YButton* YPluginPresetBrowser::AddButton(YControl* parent, const char* caption,
                                         void (YPluginPresetBrowser::*action)())
{
    auto* button = new YButton(parent, Text(caption), YItemContentRef::MakeText(Text(caption)),
                               YEventHandler<YControlPointArgs>::Make(this, &YPluginPresetBrowser::OnButton));
    allButtons.Add(button);
    buttonActions.Add(action);
    return button;
}

void YPluginPresetBrowser::OnButton(YControlPointArgs& args)
{
    for (int32_t i = 0; i < allButtons.GetCount(); ++i)
        if (allButtons[i] == args.Control)
            (this->*buttonActions[i])();
}

void YPluginPresetBrowser::OnListEvent(YControlEventArgs& args)
{
    if (args.Control == folderList)
        OnFolderChanged();
    else
        OnLoad();
}

void YPluginPresetBrowser::FillFolderList()
{
    if (!useFolders)
        return;
    folderNames.Free();
    YStringArray found;
    YFile::GetFileList(true, false, presetFolder, presetFolder, false, found, nullptr, nullptr);
    for (int32_t i = 0; i < found.GetCount(); ++i)
        if (!found[i].IsEmpty() && found[i].Mid(0, 1) != YString::Literal("@"))
            folderNames.Add(found[i]);
    const YString root = Text("Root");
    FillTextItems(*folderList, folderNames, &root);
    int32_t selected = 0;
    const YString& current = plugin.GetDocument()->GetCurrentPresetFolder(presetId);
    for (int32_t i = 0; i < folderNames.GetCount() && !current.IsEmpty(); ++i)
        if (CompareNoCase(folderNames[i], current) == 0)
        {
            selected = i + 1;
            break;
        }
    folderList->SetSelection(selected, false);
}

void YPluginPresetBrowser::FillPresetList()
{
    presetFileNames.Free();
    YStringArray found;
    try
    {
        const YString folder = GetSelectedFolder();
        const YString dir = folder.IsEmpty() ? presetFolder : YFile::JoinPathInside(presetFolder, folder);
        YFile::GetFileList(false, true, dir, dir, false, found, nullptr, nullptr);
    }
    catch (const YException&)
    {
        // A sub-folder whose name cannot be joined lists nothing, like an empty one.
    }
    for (int32_t i = 0; i < found.GetCount(); ++i)
        if (CompareNoCase(YFile::GetExtension(found[i]), YTextView("preset")) == 0)
            presetFileNames.Add(found[i].Mid(0, int32_t(found[i].View().Length) - 7));
    FillTextItems(*presetList, presetFileNames, nullptr);
    const YString& current = plugin.GetCurrentPresetName(presetId);
    presetList->SetSelection(presetList->FindItemByText(current), false);
    presetList->Invalidate();
}

YString YPluginPresetBrowser::GetSelectedFolder() const
{
    if (!useFolders)
        return YString();
    const int32_t k = folderList->GetSelection();
    return k >= 1 && k <= folderNames.GetCount() ? folderNames[k - 1] : YString();
}

bool YPluginPresetBrowser::GetSelectedPresetName(YString& name) const
{
    const int32_t index = presetList->GetSelection();
    if (index < 0 || index >= presetFileNames.GetCount())
        return false;
    name = presetFileNames[index];
    return true;
}

template <typename Step>
void YPluginPresetBrowser::Guarded(Step step)
{
    try
    {
        step();
    }
    catch (const YException& error)
    {
        YDialogHook::ShowErrorBox(this, error.GetMessage(), YString());
    }
}

void YPluginPresetBrowser::OnFolderChanged() { FillPresetList(); }

void YPluginPresetBrowser::OnNewFolder()
{
    YString name;
    if (!ShowEditDialog(this, Text("Create new preset folder"), name))
        return;
    Guarded([&] { YFile::CreatePath(YFile::JoinPathInside(presetFolder, name)); });
    FillFolderList();
    FillPresetList();
}

void YPluginPresetBrowser::OnLoad()
{
    YString name;
    if (!GetSelectedPresetName(name))
        return;
    Guarded([&] { plugin.LoadPresetFile(GetSelectedFolder(), name, presetId); });
    FillPresetList();
}

void YPluginPresetBrowser::OnNewPreset()
{
    YString name;
    if (!ShowEditDialog(this, Text("Create new preset"), name))
        return;
    Guarded([&] { plugin.SavePresetFile(GetSelectedFolder(), name, presetId); });
    FillPresetList();
}

void YPluginPresetBrowser::OnReplace()
{
    YString name;
    if (!GetSelectedPresetName(name) ||
        !ShowQuestionBox(this, YItemContentRef::MakeText(Question("Are you sure you want to replace preset '{0}'?", name)),
                         true, YString()))
        return;
    Guarded([&] { plugin.SavePresetFile(GetSelectedFolder(), name, presetId); });
    FillPresetList();
}

void YPluginPresetBrowser::OnDelete()
{
    YString name;
    if (!GetSelectedPresetName(name) ||
        !ShowQuestionBox(this, YItemContentRef::MakeText(Question("Are you sure you want to delete preset '{0}'?", name)),
                         true, YString()))
        return;
    Guarded([&] { YFile::DeleteFile(plugin.GetPresetFilePath(GetSelectedFolder(), name, presetId)); });
    FillPresetList();
}
