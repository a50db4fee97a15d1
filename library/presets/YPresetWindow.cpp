/*
 * Keeps a folder tree and a preset list in step with the manager's preset tree. Folder items and
 * rows hold plain pointers into that tree, so they have to be dropped or rebuilt when elements are
 * deleted or the database is reloaded. Editing commands run inside ChangeDatabase: the edit itself
 * saves, and an exception brings back the stored database. Actualise then refreshes the captions,
 * gathers candidates from the selected folder, lets FillPresetList turn them into rows and sets
 * the buttons.
 */
#include "presets/YPresetWindow.h"

#include "core/YClipboard.h"
#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YSearchTermGroups.h"
#include "core/YStringCompare.h"
#include "core/YStringMap.h"
#include "data/YDataNode.h"
#include "data/YDataPaths.h"
#include "data/YFile.h"
#include "data/YFileTypeGroup.h"
#include "data/YXMLEntities.h"
#include "graphics/YControlInterface.h"
#include "params/YPresetable.h"
#include "presets/YPresetAuthors.h"
#include "presets/YPresetBackup.h"
#include "presets/YPresetDatabase.h"
#include "presets/YPresetManager.h"
#include "presets/YPresetMerge.h"
#include "presets/YPresetSort.h"

namespace
{
constexpr YHashedString NameKey = YHashedString::Constant("name");
constexpr YHashedString InfoKey = YHashedString::Constant("info");
constexpr YHashedString FolderNameKey = YHashedString::Constant("Name");
constexpr YHashedString CompressedKey = YHashedString::Constant("compressed");
// Folders with more than this many sub-folders (at any depth) open with AutoOpen on.
constexpr int32_t AutoOpenFolderCount = 19;
// Most renames of one duplicate preset name.
constexpr int32_t MostNameChanges = 100;

// The blank keeps the end of the name and the start of the info text from running together into
// one word; a missing attribute counts as empty text.
YString SearchableText(const YDataNode& preset)
{
    return preset.GetAttributeText(NameKey, YString()) + YString::Literal(" ") +
           preset.GetAttributeText(InfoKey, YString()).View();
}

// The presets below the element at any depth, and those of them the filter matches.
void CountPresets(YDataNode& element, const YSearchTermGroups* filter, int32_t& total, int32_t& shown)
{
    const YString preset = YString::Literal("preset");
    total = element.CountSubItemsRecursive(preset);
    shown = filter ? element.CountMatchingSubItems(preset, YString::Literal("name"), YString::Literal("info"), *filter)
                   : total;
}

// The next candidate for a duplicate name: "X" for an empty one, a last capital A-Y
// raised by one letter, otherwise " A" appended.
YString NextUniqueName(const YString& name)
{
    if (name.IsEmpty())
        return YString::Literal("X");
    // "Lead" gives "Lead A", which gives "Lead B". Z cannot be raised, so "Lead Z" gives "Lead Z
    // A" and the series goes on from there.
    const char16_t last = name[name.GetLength() - 1];
    if (last >= u'A' && last <= u'Y')
    {
        YString next = name;
        next.GetBuffer()[name.GetLength() - 1] = char16_t(last + 1);
        return next;
    }
    return name + YString::Literal(" A");
}

// A caption content showing the mark-up text on one line, left aligned.
YItemContentRef MakeMarkupCaption(const YString& text)
{
    YItemContentRef caption = YItemContentRef::MakeNew();
    YItemContent& content = *caption.GetForWriting();
    content.SetText(text);
    content.SetMarkup(text, true);
    content.alignment = 1;
    return caption;
}

YString UserDataFolder()
{
    // An unknown folder throws here, so backup and restore do not start with an empty path.
    const YString folder = GetSpecialFolderPath(SpecialFolderUserData);
    if (folder.IsEmpty())
        throw YException(YString(), YString::Literal("The user's data folder is not known."), 0);
    return folder;
}
}

YPresetWindow::YPresetWindow(YPresetManager& presetManager) : manager(presetManager)
{
    // Loading comes first, because the name check, the folder count and the folder items below all
    // read the loaded tree.
    manager.LoadXML();
    YDataNode& presets = manager.GetPresets();
    YDataNode::TreeIterator walk;
    walk.Begin(&presets);
    while (walk.Next())
        if (IsPresetElement(*walk.GetCurrent()))
        {
            // The first preset found speaks for the whole database: if it has a name attribute,
            // even an empty one, the list filters by name and makes duplicates unique.
            namedPresets = walk.GetCurrent()->HasAttribute(NameKey);
            break;
        }
    // 19 folders leave AutoOpen off, 20 switch it on.
    AutoOpen = presets.CountSubItemsRecursive(YString::Literal("Directory")) > AutoOpenFolderCount;
    CreateRootItem();
}

YPresetWindow::~YPresetWindow() = default;

void YPresetWindow::CreateRootItem()
{
    // These point to items and elements that may be gone after a reload, so they are cleared
    // before the old root is destroyed.
    selected = shown = nullptr;
    rows.clear();
    root = std::make_unique<YPresetFolderItem>();
    root->Caption = YItemContentRef::MakeNew();
    root->Node = &manager.GetPresets();
    BuildFolderItems(*root, manager.GetPresets());
    // With many folders the first level starts closed.
    if (AutoOpen)
        for (auto& child : root->Children)
            child->SetOpen(false);
}

void YPresetWindow::SelectFolder(YPresetFolderItem* item)
{
    // Null is allowed: RevealItem ignores it and Actualise falls back to the root.
    selected = item;
    RevealItem(item);
    Actualise();
}

void YPresetWindow::SetSelectedRow(int32_t row)
{
    // A row outside the list becomes -1, which means no selection: with four rows, 3 is kept and 4
    // gives -1.
    selectedRow = row >= 0 && row < int32_t(rows.size()) ? row : -1;
    ShowSelectedPresetInfo();
}

// Dereferences without a check, so selected must be set; the commands test it first and Actualise
// falls back to the root before calling.
YDataNode& YPresetWindow::SelectedFolderElement() const { return *selected->Node; }

template <typename Change>
void YPresetWindow::ChangeDatabase(Change change)
{
    // Only a YException is rolled back here. Since the stored database is what comes back, a
    // change becomes lasting at the point where it saves.
    try
    {
        change();
    }
    catch (const YException&)
    {
        // Whatever the change left in memory unsaved is discarded.
        manager.ReloadXML();
        // Items and rows may still point to elements from before the reload, so they are rebuilt
        // before the exception goes on to the caller.
        RebuildFolderTree();
        throw;
    }
}

void YPresetWindow::RebuildFolderTree()
{
    CreateRootItem();
    // The former items are destroyed, so the old selection cannot be kept and the root takes its
    // place.
    selected = root.get();
    Actualise();
}

void YPresetWindow::UpdateFolderCaptions(YPresetFolderItem& item, const YSearchTermGroups* filter)
{
    int32_t total = 0;
    int32_t shownCount = 0;
    CountPresets(*item.Node, filter, total, shownCount);
    // The root's count leaves out the randomizer folders: 120 presets, 20 of them in the first
    // folder and none in the second, show as 100. The folders' own captions still count them.
    if (item.Node == &manager.GetPresets())
        for (const char* name : {RandomizerFolderName, RandomizerMultiFolderName})
            if (YDataNode* randomizer = FindTopFolder(manager.GetPresets(), name))
            {
                int32_t randomizerTotal = 0;
                int32_t randomizerShown = 0;
                CountPresets(*randomizer, filter, randomizerTotal, randomizerShown);
                total -= randomizerTotal;
                shownCount -= randomizerShown;
            }
    // Folder names come from preset files: escaped, never taken as mark-up.
    const YString title = EscapeXMLText(item.Parent ? item.Name : YString::Literal("Root"));
    YFormat caption(filter ? YTextView("<p singleline=1>{0} <alpha value=120><i>({1} of {2})")
                           : YTextView("<p singleline=1>{0} <alpha value=120><i>({1})"));
    // Arguments fill the placeholders in order, so the match count must go in before the total: 3
    // matches among 40 presets read "(3 of 40)".
    caption.InsertArg(title);
    if (filter)
        caption.ArgInt(shownCount);
    caption.ArgInt(total);
    item.Caption = MakeMarkupCaption(caption.GetText());
    for (auto& child : item.Children)
        UpdateFolderCaptions(*child, filter);
}

void YPresetWindow::RevealItem(YPresetFolderItem* item)
{
    if (!item)
        return;
    // Opens the ancestors only; the item itself stays open or closed as it was.
    for (YPresetFolderItem* ancestor = item->Parent; ancestor; ancestor = ancestor->Parent)
        ancestor->SetOpen(true);
}

void YPresetWindow::Actualise()
{
    if (control)
        control->Invalidate();
    const int32_t remembered = selectedRow;
    rows.clear();
    shown = selected;
    if (!selected)
    {
        selected = root.get();
        RevealItem(selected);
    }
    YString filterText = searchText;
    // Blanks become the character that joins terms, so "warm pad" reaches the filter as
    // "warm&pad".
    filterText.ReplaceChar(u' ', u'&');
    YSearchTermGroups filter;
    filter.Set(filterText);
    // An empty search gives a null filter, on which the captions show plain totals and the list
    // skips the text match.
    const YSearchTermGroups* activeFilter = filterText.IsEmpty() ? nullptr : &filter;
    UpdateFolderCaptions(*root, activeFilter);

    YDataNode& folder = SelectedFolderElement();
    // A search covers the sub-folders at any depth. AutoOpen does the same for a selected folder
    // but not for the root, which then lists just its direct presets.
    const bool deep = !searchText.IsEmpty() || (AutoOpen && selected != root.get());
    bool subFolders = false;
    std::vector<YDataNode*> candidates;
    if (deep)
    {
        YDataNode::TreeIterator walk;
        walk.Begin(&folder);
        // The first step lands on the folder itself, which is no candidate.
        walk.Next();
        while (walk.Next())
            candidates.push_back(walk.GetCurrent());
        for (YDataNode* child = folder.GetFirstSubItem(); child && !subFolders; child = child->GetNext())
            subFolders = IsFolderElement(*child);
    }
    else
        for (YDataNode* child = folder.GetFirstSubItem(); child; child = child->GetNext())
            candidates.push_back(child);
    // Filling the list may rename duplicates in the database. The result counts those renames, so
    // a refresh that changed no name writes nothing.
    if (FillPresetList(candidates, activeFilter) > 0 && manager.IsConfigured())
        manager.SaveXML();

    // The selection is restored by position, not by preset, and dropped when the new list is too
    // short for it.
    selectedRow = remembered >= 0 && remembered < int32_t(rows.size()) ? remembered : -1;
    const bool exchange = selected != root.get() && CompareNoCase(selected->Name, YTextView(ExchangeFolderName)) == 0;
    const bool hasRows = !rows.empty();
    buttons.FolderAdd = buttons.FolderImport = !exchange;
    buttons.FolderRename = buttons.FolderDelete = selected != root.get();
    buttons.Load = buttons.PresetRename = buttons.Replace = buttons.PresetDelete = buttons.SubmitPreset = hasRows;
    // Sorting is withheld when a deep list was gathered from a folder with sub-folders, as its
    // rows may then belong to several folders.
    buttons.Sort = hasRows && !subFolders;
    ShowSelectedPresetInfo();
}

int32_t YPresetWindow::FillPresetList(const std::vector<YDataNode*>& candidates, const YSearchTermGroups* filter)
{
    // Stands in when the manager has no target, so captions can still be requested below.
    YPresetable fallbackTarget;
    YPresetable& target = manager.GetTarget() ? *manager.GetTarget() : fallbackTarget;
    YControl* const parent = control ? control->GetControl() : nullptr;
    YStringMap<int32_t> names;
    int32_t changes = 0;
    for (YDataNode* element : candidates)
    {
        if (!IsPresetElement(*element) || (ShowFavourite && !IsFavouritePreset(*element)))
            continue;
        if (namedPresets)
        {
            if (filter)
            {
                if (!filter->Matches(SearchableText(*element)))
                    continue;
            }
            else if (!AutoOpen)
            {
                // Reached only without a filter and without AutoOpen, when the candidates are the
                // direct children of one folder. Three presets called "Lead" become "Lead", "Lead
                // A" and "Lead B", as the third finds the first two names taken.
                const YString original = element->GetAttributeText(NameKey, YString());
                YString name = original;
                int32_t tries = 0;
                // After 100 candidates the loop gives up and the last one is used, taken or not.
                for (; names.Find(name) && tries < MostNameChanges; ++tries)
                    name = NextUniqueName(name);
                if (tries > 0)
                {
                    element->SetAttribute(NameKey, YVariant(name));
                    ++changes;
                }
                names.Add(name, 0);
            }
        }
        YItemContentRef caption = YItemContentRef::MakeNew();
        bool named = false;
        if (target.NeedsPresetSettings() && element->HasAttribute(CompressedKey))
        {
            // Unpacking goes into a temporary tree, so the database element stays packed.
            YDataNode settings;
            UnpackPreset(*element, settings);
            // The packed settings keep the name they were saved with; the list shows the
            // name the database holds now (a rename, or a duplicate made unique above).
            if (element->HasAttribute(NameKey))
                settings.SetAttribute(NameKey, element->GetAttribute());
            named = target.GetPresetName(settings, caption, parent);
        }
        else
            named = target.GetPresetName(*element, caption, parent);
        // The target may decline an element. It then gets no row, so row numbers are not positions
        // in the folder.
        if (!named)
            continue;
        rows.push_back({caption, element, namedPresets && IsFavouritePreset(*element)});
    }
    if (SortView)
    {
        // These pointers lead into rows, so rows must neither grow nor be replaced until the
        // sorted copy is complete. Captions that differ only in case compare as equal and keep
        // their order.
        std::vector<YPresetListRow*> order;
        for (YPresetListRow& row : rows)
            order.push_back(&row);
        MergeSortPointers(order.data(), int32_t(order.size()), [](const YPresetListRow& a, const YPresetListRow& b)
                          { return CompareNoCase(a.Caption.GetText(), b.Caption.GetText()) < 0; });
        std::vector<YPresetListRow> sorted;
        for (YPresetListRow* row : order)
            sorted.push_back(*row);
        rows = std::move(sorted);
    }
    return changes;
}

void YPresetWindow::ShowSelectedPresetInfo()
{
    // Without a valid row infoText keeps the text set last.
    if (selectedRow < 0 || selectedRow >= int32_t(rows.size()))
        return;
    infoText = rows[size_t(selectedRow)].Preset->GetAttributeText(InfoKey, YString());
}

void YPresetWindow::MakePresetCurrent(YDataNode& preset)
{
    // The key is worked out against presets collected from the whole database, not just the
    // visible rows, and the button is updated once both key and name are set.
    std::vector<YDataNode*> list;
    CollectPresets(manager.GetPresets(), true, list);
    YCurrentPreset& current = manager.GetCurrentPreset();
    current.Identifier = GetPresetKey(preset, list);
    current.Name = preset.GetAttributeText(NameKey, YString());
    manager.UpdatePresetNameButton();
}

void YPresetWindow::MovePresetToFolder(YPresetFolderItem* folder)
{
    // No selected row or no folder means nothing happens and nothing is saved.
    if (selectedRow < 0 || selectedRow >= int32_t(rows.size()) || !folder)
        return;
    ChangeDatabase([&]
    {
        if (folder->Node)
            folder->Node->AdoptSubItem(rows[size_t(selectedRow)].Preset);
        manager.SaveXML();
    });
}

YString YPresetWindow::Backup(const YString& backupPath)
{
    return YPresetBackup::Backup(UserDataFolder(), backupPath).GetReport();
}

YString YPresetWindow::RestoreFromBackup(const YString& backupPath)
{
    YString report;
    // A failed restore is reloaded and rethrown by ChangeDatabase, so the lines after it run only
    // on success.
    ChangeDatabase([&] { report = YPresetBackup::Restore(UserDataFolder(), backupPath).GetReport(); });
    // The restore works on the data folder, so the database in memory has to be read again before
    // the items are rebuilt from it.
    manager.ReloadXML();
    RebuildFolderTree();
    return report;
}

void YPresetWindow::AddFolder(const YString& name)
{
    if (!selected)
        return;
    ChangeDatabase([&]
    {
        // The element is created before its item, because the item keeps a pointer to it. If
        // saving fails, the reload discards both.
        YDataNode& element = *SelectedFolderElement().AddSubItem(YString::Literal("Directory"));
        element.SetAttribute(FolderNameKey, YVariant(name));
        // Stays last among its siblings until the next rebuild sorts them.
        YPresetFolderItem& item = selected->AddChild(name, &element);
        manager.SaveXML();
        selected = &item;
        RevealItem(&item);
        Actualise();
    });
}

void YPresetWindow::RenameFolder(const YString& name)
{
    if (!selected)
        return;
    ChangeDatabase([&]
    {
        SelectedFolderElement().SetAttribute(FolderNameKey, YVariant(name));
        // Captions are built from the item's name, not from the attribute, so both have to change.
        selected->Name = name;
        manager.SaveXML();
        Actualise();
    });
}

YString YPresetWindow::GetDeleteFolderQuestion() const
{
    const YString name = selected ? selected->Name : YString();
    // The question is mark-up, so a folder name is escaped before it goes in. Without a selection
    // the name is empty.
    return YFormat("Are you sure you want to delete the selected folder <cred>{0}</cred> including all its presets and "
                   "sub-folders?")
        .InsertArg(EscapeXMLText(name))
        .GetText();
}

void YPresetWindow::DeleteFolder()
{
    // The root has no parent element to delete it from.
    if (!selected || !selected->Parent)
        return;
    ChangeDatabase([&]
    {
        // Fetched first, because the selected item is removed below and the selection moves to its
        // parent.
        YPresetFolderItem* parent = selected->Parent;
        // Rows may point to presets inside the folder, so they go before its element is deleted.
        rows.clear();
        SelectedFolderElement().Delete();
        for (size_t i = 0; i < parent->Children.size(); ++i)
            if (parent->Children[i].get() == selected)
                RemoveFolderItem(parent->Children, int32_t(i), false);
        parent->LinkChildren();
        selected = parent;
        manager.SaveXML();
        RevealItem(parent);
        Actualise();
    });
}

void YPresetWindow::ExportFolder(const YString& path)
{
    if (selected)
        SelectedFolderElement().SaveToFile(path, true);
}

YString YPresetWindow::ImportFolder(const YString& path, const YString& infoText, YPresetImportChoice choice)
{
    // Choices other than Add and Replace return an empty report before the file is opened.
    if (!selected || (choice != YPresetImportChoice::Add && choice != YPresetImportChoice::Replace))
        return YString();
    YString report;
    ChangeDatabase([&]
    {
        YDataNode imported;
        // The file is read into a tree of its own, so one that cannot be loaded throws before the
        // selected folder is touched.
        YPresetManager::LoadPresetFile(imported, path);
        // Replacing can remove elements the rows point to; the rebuild below fills the list again,
        // with the root selected.
        rows.clear();
        report = ImportPresetTree(SelectedFolderElement(), imported, choice, infoText);
        manager.SaveXML();
        RebuildFolderTree();
    });
    return report;
}

YString YPresetWindow::ImportAll(const YString& folderPath, YStringArray& failures)
{
    if (!selected)
        return YString();
    int32_t added = 0;
    ChangeDatabase([&]
    {
        YFileTypeGroup presetFiles;
        presetFiles.AddFilter(YString::Literal("Preset files"), YString::Literal("ypresets"));
        YStringArray files;
        YFile::GetFileList(false, true, YString(), folderPath, true, files, &presetFiles, nullptr);
        rows.clear();
        for (const YString& file : files)
            try
            {
                YDataNode imported;
                YPresetManager::LoadPresetFile(imported, file);
                // Each preset is added even if its name exists, source folder names are turned
                // into categories, and -1 leaves exchange indexes as they are.
                added += MergePresetTree(SelectedFolderElement(), imported, -1, YPresetMergeMode::Add, true, false);
            }
            catch (const YException& failure)
            {
                // A failing file is noted and the next one is tried. What it had merged before the
                // exception stays, while the count grows only by files that merged to the end.
                failures.Add(failure.GetMessage());
            }
        // One save covers all files; if it throws, the reload discards the whole import.
        manager.SaveXML();
        RebuildFolderTree();
    });
    return YFormat("{0} new presets have been added.").ArgInt(added).GetText();
}

YString YPresetWindow::ShowAuthors()
{
    if (!selected)
        return YString();
    // Covers the selected folder's element; the same text goes to the clipboard and back to the
    // caller.
    const YString report = GetPresetAuthorReport(SelectedFolderElement());
    ClipboardSetText(report);
    return report;
}
