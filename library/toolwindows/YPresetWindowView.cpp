#include "toolwindows/YPresetWindowView.h"

#include "controls/YButton.h"
#include "controls/YDialogButtons.h"
#include "controls/YEdit.h"
#include "controls/YSplitter.h"
#include "controls/YStatic.h"
#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "dialogs/YEditDialog.h"
#include "dialogs/YStandardDialogs.h"
#include "gui/YCaptionButton.h"
#include "gui/YLinearLayout.h"
#include "gui/YWindowsModule.h"
#include "presets/YPresetDatabase.h"
#include "presets/YPresetManager.h"
#include "styles/YCaptionItems.h"
#include "toolwindows/YPresetFolderTree.h"
#include "toolwindows/YPresetListBox.h"

#include <memory>
#include <vector>

namespace
{
constexpr int32_t SmallCaption = 1;
// Built-in icons of the caption buttons and the extended tools' buttons.
constexpr int32_t HeartIcon = 109;
constexpr int32_t RandomIcon = 112;
constexpr int32_t PreviousIcon = 9;
constexpr int32_t NextIcon = 8;
constexpr int32_t AddIcon = 12;
constexpr int32_t PencilIcon = 48;

YItemContentRef Text(const char* text) { return YItemContentRef::MakeText(YString(text)); }

YControl* DesktopOf(const YControl* editor)
{
    return editor && editor->GetModule() ? editor->GetModule()->GetDesktopControl() : nullptr;
}

bool CanOpenWindow(const YControl* editor) { return DesktopOf(editor) != nullptr; }

// The window's owner: the editor's window, none when the editor is the root of its
// window itself.
YControl* OwnerOf(YControl* editor)
{
    YControl* window = editor ? editor->GetWindowControl() : nullptr;
    return window == editor ? nullptr : window;
}

const YPresetManager::WindowOpener installedOpener = [] {
    YPresetManager::SetWindowOpener(&YPresetWindowView::Open);
    return &YPresetWindowView::Open;
}();
} // namespace

// Runs one of the window's handlers for a control's event; a handler's YException is
// shown to the user.
class YPresetWindowCommand : public YEventSubscriber
{
public:
    YPresetWindowCommand(YPresetWindowView& window, void (YPresetWindowView::*run)()) : view(window), handler(run) {}
    void Run(YControlEventArgs& /*args*/) { Execute(); }
    void RunAtPoint(YControlPointArgs& /*args*/) { Execute(); }

private:
    void Execute()
    {
        try
        {
            (view.*handler)();
        }
        catch (const YException& failure)
        {
            ShowErrorBox(&view, YItemContentRef::MakeText(failure.GetMessage()), YString());
        }
    }
    YPresetWindowView& view;
    void (YPresetWindowView::*handler)();
};

void YPresetWindowView::Link() {}

void YPresetWindowView::Open(YPresetManager& manager, YControl* editor, bool modeless)
{
    if (YControlInterface* held = manager.GetPresetWindow())
    {
        YControl& window = *held->GetControl();
        int32_t width = 0;
        int32_t height = 0;
        window.GetCollapseAwareSize(width, height);
        if (width > 0 && height > 0 && window.IsShown())
        {
            // A second press of the Presets button closes the window.
            manager.DeletePresetWindow();
            return;
        }
    }
    std::unique_ptr<YPresetWindowView> made;
    try
    {
        made = std::make_unique<YPresetWindowView>(manager, editor);
    }
    catch (const YException& failure)
    {
        // A database the window cannot show: the user reads why, nothing opens.
        ShowErrorBox(editor, YItemContentRef::MakeText(failure.GetMessage()), YString());
        return;
    }
    YPresetWindowView& window = *made;
    manager.SetPresetWindow(std::move(made));
    const YControl* editorWindow = editor ? editor->GetWindowControl() : nullptr;
    if (modeless || (editorWindow && editorWindow->HasFlag(Flag::Modeless)))
        window.ShowModeless();
    else
        window.ShowWindow();
}

YPresetWindowView::YPresetWindowView(YPresetManager& presetManager, YControl* editor)
    : YControl(DesktopOf(editor), YString::Literal("Presets_") + presetManager.GetPresetType()),
      manager(presetManager), logic(presetManager)
{
    const YString title = YString::Literal("Presets");
    if (CanOpenWindow(editor))
        CreateWindow(OwnerOf(editor), title, false, YPoint{0, 0}, 1, 1, false);
    else
        SetCaption(title);
    SetFlag(Flag::SaveSubControlState, true);
    if (manager.IsFileUnread())
        ShowErrorBox(editor,
                     YItemContentRef::MakeText(YFormat("The preset file {0} could not be read. It is kept as it is; the "
                                                       "window shows none of its presets.")
                                                   .InsertArg(manager.GetPresetFilePath(false))
                                                   .GetText()),
                     YString());
    extendedTools = ExtendedPresetTools;
    logic.LinkControl(this);
    autoOpen = logic.AutoOpen ? 1 : 0;
    SetHelp(YString("<name>Preset management window</name> provides management for your presets."));
    BuildCaptionButtons();

    splitter = new YSplitter(this, YString::Literal("splitter"), false);
    splitter->SetGridSize(2, 1);
    SetClientLayoutControl(splitter);
    BuildTree();
    BuildTreeButtons();
    BuildList();
    BuildListButtons();
    splitter->SetCell(0, 0, tree);
    splitter->SetCell(1, 0, list);

    std::vector<YDataNode*> presets;
    CollectPresets(manager.GetPresets(), true, presets);
    const int32_t current = FindPresetIndex(manager.GetPresets(), presets, manager.GetCurrentPreset().Name);
    if (current >= 0 && current < int32_t(presets.size()))
    {
        pendingPreset = presets[size_t(current)];
        SelectPreset(*pendingPreset);
    }
    else
        Actualise();

    AddCloseButton(*this);
    if (logic.HasNamedPresets())
        BuildSearchAndInformation();
    loaded = false;
}

YPresetWindowView::~YPresetWindowView()
{
    manager.ForgetPresetWindow(this);
    // The window's state is saved and its controls go while the folder items and the
    // commands they use are still there.
    if (IsWindowControl() && IsWindowShown())
        CloseWindow();
    RemoveChildren(0);
    logic.LinkControl(nullptr);
}

YPresetWindowCommand& YPresetWindowView::MakeCommand(void (YPresetWindowView::*handler)())
{
    commands.push_back(std::make_unique<YPresetWindowCommand>(*this, handler));
    return *commands.back();
}

YCaptionButton& YPresetWindowView::AddCaptionButton(YControl& control, const char* identifier,
                                                     const YItemContentRef& content, uint8_t* switched,
                                                     const char* help, void (YPresetWindowView::*handler)())
{
    auto made = std::make_unique<YCaptionButton>(
        YString(identifier), content, switched != nullptr,
        switched ? YValueBinding<uint8_t>::Bind(switched) : YValueBinding<uint8_t>());
    made->HelpText = YString(help);
    YCaptionButton& item = YCaptionItems::Add(control, std::move(made));
    if (handler)
        item.OnClick.Subscribe(&MakeCommand(handler), &YPresetWindowCommand::Run);
    return item;
}

YButton* YPresetWindowView::AddRowButton(YControl& parent, YLayout& row, const char* identifier,
                                         const YItemContentRef& content, const char* help,
                                         void (YPresetWindowView::*handler)())
{
    auto* button = new YButton(&parent, YString(identifier), content);
    button->SetFlag(Flag::TabStop, false);
    // As high as the dialogs' buttons, so that a row never cuts a caption off.
    button->SetMinClientSize(button->GetMinClientWidth(), YButton::DialogMinHeight);
    button->SetHelp(YString(help));
    if (handler)
        button->OnClick.Subscribe(&MakeCommand(handler), &YPresetWindowCommand::RunAtPoint);
    row.Append(*button);
    return button;
}

void YPresetWindowView::BuildCaptionButtons()
{
    AddCaptionButton(*this, "Backup", Text("Backup"), nullptr,
                     "<name>Backup</name> button lets you backup presets for all Brisendal software into a single file, "
                     "so you can transfer it to a different machine and restore the presets there for example.",
                     &YPresetWindowView::Backup);
    AddCaptionButton(*this, "Restore", Text("Restore from backup"), nullptr,
                     "<name>Restore from backup</name> button lets you restore presets for all Brisendal software from "
                     "a single file created by the <reference>Backup</reference> button.",
                     &YPresetWindowView::RestoreFromBackup);
}

void YPresetWindowView::BuildTree()
{
    tree = new YPresetFolderTree(splitter, YString::Literal("tree"));
    tree->SetPresetWindow(&logic);
    tree->SetCaption(YString::Literal("Folders"), SmallCaption);
    tree->SetLayoutRatio(1, tree->GetLayoutRatioY());
    tree->SetTreeFlag(YPresetFolderTree::SelectOpensFlag, autoOpen != 0);
    tree->SetFlag(Flag::EnableSaveState, true);
    tree->OnSelect.Subscribe(this, &YPresetWindowView::OnFolderSelected);
    tree->SetHelp(YString(
        "<name>Folders tree</name> lets you organize your presets into any number of folders. Use the buttons at the "
        "bottom of the window to create, rename or delete sub-folders. Note that these are not actual files & folders "
        "on disk, but are records in the preset database."));
    tree->ShowFolders();

    AddCaptionButton(*tree, "AutoOpen", Text("Auto-open"), &autoOpen,
                     "<name>Auto-open</name> switch makes the tree automatically open selected items, so that all "
                     "sub-folders are visible, whenever you select one. This makes it easier to browse through large "
                     "structures containing many folders. The switch also makes the browser show all presets "
                     "available in the selected folder including all sub-folders (except when you select the root "
                     "folder).",
                     &YPresetWindowView::OnAutoOpen);
    AddCaptionButton(*tree, "OpenAll", Text("Open all"), nullptr,
                     "<name>Open all</name> button expands the whole tree, so you can see all of the folders. This may "
                     "be handy when editing large preset structures.",
                     &YPresetWindowView::OpenAll);
    AddCaptionButton(*tree, "CloseAll", Text("Close all"), nullptr,
                     "<name>Close all</name> button collapses the whole tree except for the root folder. This may be "
                     "handy when editing large preset structures.",
                     &YPresetWindowView::CloseAll);
}

void YPresetWindowView::BuildTreeButtons()
{
    YLayout& first = YLayout::Create<YSideLayout>(*tree, int32_t(YSideLayout::Bottom));
    YLayout& second = YLayout::Create<YSideLayout>(*tree, int32_t(YSideLayout::Bottom));
    folderButtons[0] = AddRowButton(*tree, second, "add", Text("Add"),
                                    "<name>Add</name> button creates a new folder in the tree",
                                    &YPresetWindowView::AddFolder);
    folderButtons[1] = AddRowButton(*tree, second, "rename", Text("Rename"),
                                    "<name>Rename</name> button lets you rename the selected folder.",
                                    &YPresetWindowView::RenameFolder);
    folderButtons[2] = AddRowButton(*tree, second, "delete", Text("Delete"),
                                    "<name>Delete</name> button deletes the folder including all the presets and "
                                    "subfolders in it.",
                                    &YPresetWindowView::DeleteFolder);
    folderButtons[3] = AddRowButton(*tree, first, "export", Text("Export"),
                                    "<name><img icon=export> Export</name> button lets you export the selected folder "
                                    "including all presets and sub-folders into a file, which you can then transfer to "
                                    "any computer. Or just use as a back-up.",
                                    &YPresetWindowView::ExportFolder);
    folderButtons[4] = AddRowButton(*tree, first, "import", Text("Import"),
                                    "<name><img icon=import> Import</name> button lets you import a file containing "
                                    "presets and sub-folders and add it to the selected folder. The importer will ask "
                                    "you whether to destroy the original contents, so that the new presets replace "
                                    "previous ones, or to keep both.",
                                    &YPresetWindowView::ImportFolder);
    if (extendedTools)
    {
        AddRowButton(*tree, first, "importall", Text("Import all"),
                     "<name><img icon=import> Import all</name> button lets you import all files from the specified "
                     "directory and add them to the selected folder.",
                     &YPresetWindowView::ImportAll);
        AddRowButton(*tree, first, "importall", Text("Authors"),
                     "<name><img icon=analyse> Authors</name> displays a report of the authors creating the presets.",
                     &YPresetWindowView::ShowAuthors);
    }
}

void YPresetWindowView::BuildList()
{
    list = new YPresetListBox(splitter, YString::Literal("listbox"), &logic);
    list->SetFolderTree(tree);
    list->SetCaption(YString::Literal("Presets"), SmallCaption);
    list->SetMinClientSize(150, 300);
    list->SetListBoxFlag(YListBox::ItemMovableFlag, true);
    list->OnSelect.Subscribe(this, &YPresetWindowView::OnListSelect);
    list->OnDoubleClick.Subscribe(this, &YPresetWindowView::OnListActivate);
    list->OnActivate.Subscribe(this, &YPresetWindowView::OnListEnter);
    list->OnItemsMoved.Subscribe(this, &YPresetWindowView::OnListMoved);
    list->OnRefreshed.Subscribe(this, &YPresetWindowView::OnListRefreshed);
    list->SetFlag(Flag::EnableSaveState, true);
    list->SetHelp(YString(
        "<name>Presets list</name> contains all presets available in the selected folder. <control>Double-click</control> "
        "on a preset or use <control>Load</control> button to load a preset. Use the buttons at the bottom of the list "
        "to perform additional changes. Please note that these are not actual files & folders on disk, but are records "
        "in the preset database."));
    if (GetModule())
        list->SetFocus();

    const bool named = logic.HasNamedPresets();
    if (named)
    {
        AddCaptionButton(*list, "Favourite", YItemContentRef::MakeIcon(HeartIcon), nullptr,
                         "<name><img icon=heartfull> Favourite</name> button toggles the 'favourite' indicator for the "
                         "selected preset.",
                         &YPresetWindowView::ToggleFavourite);
        AddCaptionButton(*list, "ShowFavourite", YItemContentRef::MakeTextWithIcon(YString("Show"), HeartIcon),
                         &showFavourite,
                         "<name><img icon=heartfull> Show</name> button shows only the favourite presets and hides the "
                         "others.",
                         &YPresetWindowView::Actualise)
            .Flags2 |= YCaptionButton::GapAfter;
        AddCaptionButton(*list, "Sort", Text("Sort"), &sortView,
                         "<name><img icon=rotate> Sort</name> button shows the presets sorted alphabetically.",
                         &YPresetWindowView::Actualise)
            .Flags2 |= YCaptionButton::GapAfter;
    }
    AddCaptionButton(*list, "RandomPreset", YItemContentRef::MakeIcon(RandomIcon), nullptr,
                     "<name><img icon=randomize> Random</name> button selects and loads a random preset from the "
                     "current folder. This way you can quickly browse the presets in the folder in a completely random "
                     "order.",
                     &YPresetWindowView::LoadRandomListPreset);
    AddCaptionButton(*list, "Previous", YItemContentRef::MakeIcon(PreviousIcon), nullptr,
                     "<name><img icon=lefttriangle> Previous</name> button selects and loads the previous preset from "
                     "the current folder.",
                     &YPresetWindowView::LoadPreviousListPreset);
    AddCaptionButton(*list, "Next", YItemContentRef::MakeIcon(NextIcon), nullptr,
                     "<name><img icon=righttriangle> Next</name> button selects and loads the next preset from the "
                     "current folder.",
                     &YPresetWindowView::LoadNextListPreset);
}

void YPresetWindowView::BuildListButtons()
{
    const bool named = logic.HasNamedPresets();
    YLayout& first = YLayout::Create<YSideLayout>(*list, int32_t(YSideLayout::Bottom));
    YLayout& second = YLayout::Create<YSideLayout>(*list, int32_t(YSideLayout::Bottom));
    presetButtons[4] = AddRowButton(
        *list, first, "OnlinePresetExchange", Text("Submit preset"),
        "<name><img icon=network> Submit preset</name> button submits the selected preset to the online exchange "
        "servers and retrieves all the presets currently in the database. This feature serves as an online database of "
        "presets available for all the user community. Please do not submit garbage presets.",
        &YPresetWindowView::SubmitPreset);
    AddRowButton(*list, first, "OnlinePresetExchange", Text("Download presets"),
                 "<name><img icon=network> Download presets</name> button retrieves all the presets currently in the "
                 "database. This feature serves as an online database of presets available for all the user "
                 "community. Please consider participating by submitting your presets as well.",
                 &YPresetWindowView::DownloadPresets);
    presetButtons[0] = AddRowButton(*list, second, "load", Text("Load"),
                                    "<name>Load</name> button loads the specified preset. Please note that you can do "
                                    "the same thing by double-clicking the preset itself or pressing the Enter key.",
                                    &YPresetWindowView::LoadSelectedPreset);
    AddRowButton(*list, second, "add", Text("Add"), "<name>Add</name> button creates a new preset using the current settings.",
                 &YPresetWindowView::AddPreset);
    if (extendedTools)
        AddRowButton(*list, second, "add", YItemContentRef::MakeTextWithIcon(YString("Random"), AddIcon),
                     "<name><img icon=add> Add</name> button saves a new preset with a random name.",
                     &YPresetWindowView::AddRandomNamedPreset)
            ->SetFlag(Flag::TabStop, true);
    if (extendedTools && named)
        AddRowButton(*list, second, "randomrename", YItemContentRef::MakeTextWithIcon(YString("Random"), PencilIcon),
                     "<name><img icon=pencil> Random rename</name> button changes the name of the preset to a random "
                     "name.",
                     &YPresetWindowView::RandomRenamePreset)
            ->SetFlag(Flag::TabStop, true);
    if (named)
        presetButtons[1] = AddRowButton(*list, second, "rename", Text("Rename"),
                                        "<name>Rename</name> button lets you rename the selected preset.",
                                        &YPresetWindowView::RenamePreset);
    presetButtons[2] = AddRowButton(*list, second, "replace", Text("Replace"),
                                    "<name><img icon=replace> Replace</name> button replaces the selected preset by one "
                                    "with current settings.",
                                    &YPresetWindowView::ReplacePreset);
    presetButtons[3] = AddRowButton(*list, second, "delete", Text("Delete"),
                                    "<name>Delete</name> button deletes the selected preset.",
                                    &YPresetWindowView::DeletePreset);
    if (extendedTools && named)
        presetButtons[5] = AddRowButton(*list, second, "sort", Text("Sort"),
                                        "<name><img icon=rotate> Sort</name> button sorts the presets by name. Please "
                                        "note that this change is permanent.",
                                        &YPresetWindowView::SortPresetsByName);
}

void YPresetWindowView::BuildSearchAndInformation()
{
    YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Bottom));
    searchEdit = new YEdit(this, YString::Literal("Search"), YString(), false);
    AttachLabel(*this, Text("Search"), *searchEdit);
    searchEdit->OnChange.Subscribe(this, &YPresetWindowView::OnSearchChange);
    searchEdit->SetLayoutBorder(searchEdit->GetLayoutBorderX(), 8);
    searchEdit->SetColorize(YColor::FromRGBA(127, 0, 0, 255));
    searchEdit->SetTextColor(2);
    searchEdit->SetHelp(YString(
        "<name>Search</name> filters the list of available presets to those containing the keywords in name or "
        "information."));
    YLayout& searchRow = *GetLayouts()[GetLayouts().GetCount() - 1];
    YButton* clear = AddRowButton(*this, searchRow, "Clear", Text("Clear"),
                                  "<name>Clear</name> button deletes all text in the search field.",
                                  &YPresetWindowView::ClearSearch);
    clear->SetFlag(Flag::TabStop, true);
    clear->SetLayoutRatio(0, clear->GetLayoutRatioY());

    YLayout& infoRow = YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Bottom));
    infoEdit = new YEdit(this, YString::Literal("info"), YString(), false);
    infoEdit->SetMultiLine(true);
    infoEdit->SetLayoutRatio(infoEdit->GetLayoutRatioX(), 100);
    infoEdit->SetCaption(YString::Literal("Preset information"), SmallCaption);
    infoEdit->SetFlag(Flag::Collapsable, true);
    infoEdit->SetCollapsed(true);
    infoEdit->SetReadOnly(true);
    infoEdit->SetMinClientSize(infoEdit->GetMinClientWidth(), 80);
    infoEdit->SetHelp(YString(
        "<name>Preset information</name> field contains optional information about the preset, which you can edit when "
        "creating or renaming the preset."));
    infoRow.Append(*infoEdit);
    AddCaptionButton(*infoEdit, "Edit", Text("Edit"), nullptr, "", &YPresetWindowView::EditPresetInformation);
    ShowLogicState();
}

// --- Folder tree ---

void YPresetWindowView::OnAutoOpen() { tree->SetTreeFlag(YPresetFolderTree::SelectOpensFlag, autoOpen != 0); }

void YPresetWindowView::OpenAll()
{
    YPresetFolderItem& root = logic.GetRootItem();
    tree->SetAllOpen(&root, true, true);
}

void YPresetWindowView::CloseAll()
{
    YPresetFolderItem* root = &logic.GetRootItem();
    tree->SetAllOpen(root, false, true);
    // The root stays open.
    for (YPresetFolderItem* item = root; item; item = item->Parent)
        item->SetOpen(true);
    tree->Actualise();
}

void YPresetWindowView::AddFolder()
{
    if (!logic.GetSelectedItem())
        return;
    YString name = YString::Literal("New folder ");
    if (!ShowEditDialog(this, YString::Literal("Enter the name of the new folder"), name))
        return;
    RunWithRecovery([&] {
        logic.AddFolder(name);
        ShowFolders();
    });
}

void YPresetWindowView::RenameFolder()
{
    YPresetFolderItem* item = logic.GetSelectedItem();
    if (!item)
        return;
    YString name = item->Name;
    if (!ShowEditDialog(this, YString::Literal("Enter the new name of the folder"), name))
        return;
    RunWithRecovery([&] {
        logic.RenameFolder(name);
        ShowFolders();
    });
}

void YPresetWindowView::DeleteFolder()
{
    if (!logic.GetSelectedItem())
        return;
    const YString text = logic.GetDeleteFolderQuestion();
    YItemContentRef question = YItemContentRef::MakeNew();
    question.GetForWriting()->SetText(text);
    question.GetForWriting()->SetMarkup(text, true);
    if (!ShowQuestionBox(this, question, false, YString::Literal("Question")))
        return;
    RunWithRecovery([&] {
        logic.DeleteFolder();
        ShowFolders();
    });
}

// --- Refresh and state ---

void YPresetWindowView::UpdateGeometry()
{
    YControl::UpdateGeometry();
    Actualise();
}

void YPresetWindowView::Actualise()
{
    YControl::Actualise();
    if (filling || !tree || !list)
        return;
    logic.AutoOpen = autoOpen != 0;
    logic.ShowFavourite = showFavourite != 0;
    logic.SortView = sortView != 0;
    logic.SetSearchText(searchEdit ? searchEdit->GetText() : YString());
    YPresetFolderItem* chosen = tree->GetCurrent();
    if (chosen && chosen != logic.GetSelectedItem())
        logic.SelectFolder(chosen);
    else
        logic.Actualise();
    ShowLogicState();
}

void YPresetWindowView::ShowLogicState()
{
    if (!tree || !list)
        return;
    filling = true;
    list->FillRows();
    list->SetSelection(logic.GetSelectedRow(), false);
    // The list keeps a current row whenever it has rows: the information follows it.
    logic.SetSelectedRow(list->GetSelection());
    tree->Invalidate();
    const YPresetWindowButtons& state = logic.GetButtons();
    const bool folderStates[5] = {state.FolderAdd, state.FolderRename, state.FolderDelete, true, state.FolderImport};
    for (int32_t i = 0; i < 5; ++i)
        if (folderButtons[i])
            folderButtons[i]->SetEnabled(folderStates[i]);
    const bool presetStates[6] = {state.Load, state.PresetRename, state.Replace, state.PresetDelete, state.SubmitPreset,
                                  state.Sort};
    for (int32_t i = 0; i < 6; ++i)
        if (presetButtons[i])
            presetButtons[i]->SetEnabled(presetStates[i]);
    if (infoEdit)
        infoEdit->SetText(logic.GetSelectedRow() >= 0 ? logic.GetInfoText() : YString());
    filling = false;
}

namespace
{
constexpr YHashedString AutoOpenKey = YHashedString::Constant("AutoOpen");
constexpr YHashedString ShowFavouriteKey = YHashedString::Constant("ShowFavourite");
constexpr YHashedString SortKey = YHashedString::Constant("Sort");

// A stored switch; outside input: anything but a true value is off, a missing one
// leaves the switch as it is.
void LoadSwitch(const YDataNode& node, const YHashedString& key, uint8_t& value)
{
    if (const YDataNode::Attribute* stored = node.GetAttributes().Find(key))
        value = stored->Value.ToBool() ? 1 : 0;
}
} // namespace

bool YPresetWindowView::StoreState(YDataNode& node)
{
    YControl::StoreState(node);
    // The caption buttons' switches are kept whether or not a caption panel shows them.
    node.SetAttribute(AutoOpenKey, YVariant(autoOpen != 0));
    node.SetAttribute(ShowFavouriteKey, YVariant(showFavourite != 0));
    node.SetAttribute(SortKey, YVariant(sortView != 0));
    return true;
}

void YPresetWindowView::LoadState(YDataNode& node)
{
    LoadSwitch(node, AutoOpenKey, autoOpen);
    LoadSwitch(node, ShowFavouriteKey, showFavourite);
    LoadSwitch(node, SortKey, sortView);
    OnAutoOpen();
    list->SetFlag(Flag::EnableSaveState, false);
    YControl::LoadState(node);
    list->SetFlag(Flag::EnableSaveState, true);
    Actualise();
    tree->SetFlag(Flag::EnableSaveState, false);
    YControl::LoadState(node);
    tree->SetFlag(Flag::EnableSaveState, true);
    OnPresetSelected();
    if (pendingPreset)
    {
        SelectPreset(*pendingPreset);
        pendingPreset = nullptr;
    }
}

void YPresetWindowView::RebuildFolderTree()
{
    // The database may have been read again: the waiting preset may be gone.
    pendingPreset = nullptr;
    logic.RebuildFolderTree();
    ShowFolders();
}

void YPresetWindowView::ShowFolders()
{
    tree->ShowFolders();
    ShowLogicState();
}

void YPresetWindowView::OnFolderSelected(YControlEventArgs& /*args*/)
{
    if (!filling)
        Actualise();
}

void YPresetWindowView::OnSearchChange(YControlEventArgs& /*args*/)
{
    if (!filling)
        Actualise();
}

void YPresetWindowView::OnListRefreshed(YControlEventArgs& /*args*/)
{
    if (!filling)
        ShowLogicState();
}
