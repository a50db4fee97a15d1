// The preset operations of the preset window: loading and stepping through the listed
// rows, the favourite mark, adding, renaming, replacing, deleting, sorting and moving
// presets, and their information text.
#include "toolwindows/YPresetWindowView.h"

#include "controls/YEdit.h"
#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YSharedRandom.h"
#include "core/YStringCompare.h"
#include "data/YDataNode.h"
#include "data/YPlainText.h"
#include "data/YPresetMarks.h"
#include "data/YVariant.h"
#include "data/YXMLEntities.h"
#include "dialogs/YEditDialog.h"
#include "dialogs/YStandardDialogs.h"
#include "params/YPresetable.h"
#include "presets/YPresetDatabase.h"
#include "presets/YPresetFolderItem.h"
#include "presets/YPresetManager.h"
#include "presets/YPresetNames.h"
#include "toolwindows/YPresetFolderTree.h"
#include "toolwindows/YPresetListBox.h"

namespace
{
constexpr YHashedString NameKey = YHashedString::Constant("name");
constexpr YHashedString InfoKey = YHashedString::Constant("info");
constexpr YHashedString FavouriteKey = YHashedString::Constant("Favourite");
// The modal result that closes the window after a preset was made or replaced.
constexpr int32_t ClosedResult = 2;

YItemContentRef Markup(const YString& text)
{
    YItemContentRef content = YItemContentRef::MakeNew();
    content.GetForWriting()->SetText(text);
    content.GetForWriting()->SetMarkup(text, true);
    return content;
}

void MarkDatabase(YDataNode& element, bool on)
{
    YDataNode& root = *element.GetRoot();
    root.SetFlags(on ? uint8_t(root.GetFlags() | PresetMark) : uint8_t(root.GetFlags() & ~PresetMark));
}

// The target, or one that only names presets when the manager has none.
YPresetable& TargetOf(YPresetManager& manager, YPresetable& fallback)
{
    return manager.GetTarget() ? *manager.GetTarget() : fallback;
}
} // namespace

YDataNode* YPresetWindowView::GetSelectedPreset() const { return list->GetRowPreset(list->GetSelection()); }

void YPresetWindowView::Save()
{
    if (manager.IsConfigured())
        manager.SaveXML();
}

void YPresetWindowView::ReportFailure(const YString& message)
{
    ShowErrorBox(this, YItemContentRef::MakeText(message), YString());
}

void YPresetWindowView::RunWithRecovery(const std::function<void()>& change)
{
    YString message;
    try
    {
        change();
        return;
    }
    catch (const YException& failure)
    {
        message = failure.GetMessage();
    }
    // What the change left unsaved in memory goes and the file's state is shown again,
    // before the error box paints the window.
    YString reloadMessage;
    try
    {
        manager.ReloadXML();
    }
    catch (const YException& reload)
    {
        reloadMessage = reload.GetMessage();
    }
    RebuildFolderTree();
    ReportFailure(message);
    if (!reloadMessage.IsEmpty())
        ReportFailure(reloadMessage);
}

void YPresetWindowView::CloseAfterChange()
{
    if (GetModule())
        EndModal(ClosedResult);
    else
        SetModalResult(ClosedResult);
}

void YPresetWindowView::OnPresetSelected()
{
    if (filling)
        return;
    logic.SetSelectedRow(list->GetSelection());
    if (infoEdit)
        infoEdit->SetText(logic.GetSelectedRow() >= 0 ? logic.GetInfoText() : YString());
}

void YPresetWindowView::OnListSelect(YControlEventArgs& /*args*/) { OnPresetSelected(); }

void YPresetWindowView::OnListActivate(YControlPointArgs& /*args*/) { LoadSelectedPreset(); }

void YPresetWindowView::OnListEnter(YControlEventArgs& /*args*/) { LoadSelectedPreset(); }

void YPresetWindowView::OnListMoved(YListMoveEventArgs& moved)
{
    OnPresetMoved(moved.Origin, moved.Target);
}

void YPresetWindowView::LoadSelectedPreset()
{
    YDataNode* preset = GetSelectedPreset();
    if (!preset)
        return;
    try
    {
        manager.ApplyPreset(*preset, this);
        loaded = true;
        logic.MakePresetCurrent(*preset);
    }
    catch (const YException& failure)
    {
        ReportFailure(failure.GetMessage());
    }
}

void YPresetWindowView::SelectAndLoadRow(int32_t row)
{
    list->SetSelection(row, true);
    OnPresetSelected();
    LoadSelectedPreset();
}

void YPresetWindowView::LoadRandomListPreset()
{
    const int32_t count = list->GetItemCount();
    if (count > 0)
        SelectAndLoadRow(int32_t(YSharedRandom::Draw() % uint32_t(count)));
}

void YPresetWindowView::LoadPreviousListPreset()
{
    const int32_t count = list->GetItemCount();
    if (count > 0)
        SelectAndLoadRow((count + list->GetSelection() - 1) % count);
}

void YPresetWindowView::LoadNextListPreset()
{
    const int32_t count = list->GetItemCount();
    if (count > 0)
        SelectAndLoadRow((list->GetSelection() + 1) % count);
}

void YPresetWindowView::OnPresetMoved(int32_t from, int32_t to)
{
    YPresetFolderItem* folder = logic.GetSelectedItem();
    const std::vector<YPresetListRow>& rows = logic.GetRows();
    const auto rowPreset = [&rows](int32_t row) {
        return row >= 0 && row < int32_t(rows.size()) ? rows[size_t(row)].Preset : nullptr;
    };
    // The rows as listed before the drag: the dragged preset goes where the preset it was
    // dropped on stood. Rows that are filtered, sorted or taken from sub-folders do not
    // count the folder's elements, so the move is made between the two elements.
    YDataNode* moved = rowPreset(from);
    YDataNode* target = rowPreset(to);
    if (!folder || !folder->Node || !moved || !target || moved->GetParent() != folder->Node ||
        target->GetParent() != folder->Node)
    {
        Actualise();
        return;
    }
    RunWithRecovery([&] {
        YDataNode& element = *folder->Node;
        SortSubItemsByName(element);
        int32_t movedIndex = -1;
        int32_t targetIndex = -1;
        int32_t index = 0;
        for (YDataNode* child = element.GetFirstSubItem(); child; child = child->GetNext(), ++index)
        {
            movedIndex = child == moved ? index : movedIndex;
            targetIndex = child == target ? index : targetIndex;
        }
        element.MoveSubItem(movedIndex, targetIndex);
        Save();
        Actualise();
    });
}

void YPresetWindowView::ToggleFavourite()
{
    YDataNode* preset = GetSelectedPreset();
    if (!preset)
        return;
    RunWithRecovery([&] {
        if (IsFavouritePreset(*preset))
            preset->RemoveAttribute(FavouriteKey);
        else
            preset->SetAttribute(FavouriteKey, YVariant(true));
        Save();
        Actualise();
    });
}

void YPresetWindowView::AddNewPreset(YPresetFolderItem& folder, const std::function<bool(YDataNode&)>& fill)
{
    RunWithRecovery([&] {
        YDataNode* preset = folder.Node->AddSubItem(YString::Literal("preset"));
        bool made = false;
        try
        {
            made = fill(*preset);
        }
        catch (...)
        {
            preset->Delete();
            throw;
        }
        if (!made)
        {
            // Cancelled: the database is as it was.
            preset->Delete();
            return;
        }
        Save();
        logic.MakePresetCurrent(*preset);
        CloseAfterChange();
    });
}

void YPresetWindowView::AddPreset()
{
    YPresetFolderItem* folder = logic.GetSelectedItem();
    if (!folder || !folder->Node)
        return;
    YDataNode* selected = GetSelectedPreset();
    const YString proposed = selected ? selected->GetAttributeText(NameKey, YString()) : YString();
    AddNewPreset(*folder, [&](YDataNode& preset) {
        MarkDatabase(preset, true);
        YPresetable fallback;
        bool made = false;
        try
        {
            made = TargetOf(manager, fallback).SaveAsPreset(preset, list->GetItemCount(), this, false, proposed);
        }
        catch (...)
        {
            MarkDatabase(preset, false);
            throw;
        }
        MarkDatabase(preset, false);
        return made;
    });
}

void YPresetWindowView::AddRandomNamedPreset()
{
    YPresetFolderItem* folder = logic.GetSelectedItem();
    if (!folder || !folder->Node)
        return;
    AddNewPreset(*folder, [&](YDataNode& preset) {
        YPresetable fallback;
        const bool made = TargetOf(manager, fallback).SaveAsPreset(preset, list->GetItemCount(), this, true, YString());
        if (made)
            preset.SetAttribute(NameKey, YVariant(GetRandomPresetName()));
        return made;
    });
}

void YPresetWindowView::RandomRenamePreset()
{
    YDataNode* preset = GetSelectedPreset();
    if (!preset)
        return;
    RunWithRecovery([&] {
        preset->SetAttribute(NameKey, YVariant(GetRandomPresetName()));
        Save();
        Actualise();
    });
}

void YPresetWindowView::RenamePreset()
{
    YDataNode* preset = GetSelectedPreset();
    if (!preset)
        return;
    YString name = preset->GetAttributeText(NameKey, YString());
    YString info = preset->GetAttributeText(InfoKey, YString());
    if (!EditDialogWithInfo(this, YString::Literal("Rename preset"), name, YString::Literal("Information"), info))
        return;
    RunWithRecovery([&] {
        preset->SetAttribute(NameKey, YVariant(name));
        // An emptied information field leaves the old information in place.
        if (!info.IsEmpty())
            preset->SetAttribute(InfoKey, YVariant(info));
        Save();
        Actualise();
    });
}

bool YPresetWindowView::AskAboutPreset(const char* namedQuestion, const char* plainQuestion, YDataNode& preset)
{
    YString question;
    if (logic.HasNamedPresets())
    {
        YString name = preset.GetAttributeText(NameKey, YString());
        MarkupToPlainText(name);
        // The name comes from a preset file: shown as text, never taken as mark-up.
        question = YFormat(namedQuestion).InsertArg(EscapeXMLText(name)).GetText();
    }
    else
        question = YString(plainQuestion);
    return ShowQuestionBox(this, Markup(question), false, YString());
}

void YPresetWindowView::ReplacePreset()
{
    YDataNode* preset = GetSelectedPreset();
    if (!preset || !AskAboutPreset("Are you sure you want to replace the selected preset <cred>{0}</cred> ?",
                                   "Are you sure you want to replace the selected preset?", *preset))
        return;
    RunWithRecovery([&] {
        const bool favourite = IsFavouritePreset(*preset);
        const YString name = preset->GetAttributeText(NameKey, YString());
        const YString info = preset->GetAttributeText(InfoKey, YString());
        // A target that refuses leaves the preset as it was, not emptied.
        YDataNode kept;
        kept.Assign(*preset);
        preset->Clear();
        MarkDatabase(*preset, true);
        YPresetable fallback;
        bool made = false;
        try
        {
            made = TargetOf(manager, fallback).SaveAsPreset(*preset, list->GetItemCount(), this, true, YString());
        }
        catch (...)
        {
            MarkDatabase(*preset, false);
            throw;
        }
        MarkDatabase(*preset, false);
        if (!made)
        {
            preset->Assign(kept);
            return;
        }
        if (logic.HasNamedPresets())
        {
            preset->SetAttribute(NameKey, YVariant(name));
            preset->SetAttribute(InfoKey, YVariant(info));
        }
        if (favourite)
            preset->SetAttribute(FavouriteKey, YVariant(true));
        Save();
        logic.MakePresetCurrent(*preset);
        CloseAfterChange();
    });
}

void YPresetWindowView::DeletePreset()
{
    YDataNode* preset = GetSelectedPreset();
    if (!logic.GetSelectedItem() || !preset ||
        !AskAboutPreset("Are you sure you want to delete the selected preset <cred>{0}</cred> ?",
                        "Are you sure you want to delete the selected preset?", *preset))
        return;
    RunWithRecovery([&] {
        // The rows refer to the element: they go before it does.
        list->SetSelection(-1, false);
        logic.SetSelectedRow(-1);
        preset->Delete();
        Save();
        Actualise();
    });
}

void YPresetWindowView::SortPresetsByName()
{
    YPresetFolderItem* folder = logic.GetSelectedItem();
    if (!folder || !folder->Node)
        return;
    RunWithRecovery([&] {
        folder->Node->SortSubItems(YString::Literal("name"));
        Save();
        Actualise();
    });
}

void YPresetWindowView::EditPresetInformation()
{
    YDataNode* preset = GetSelectedPreset();
    if (!preset)
        return;
    YString info = preset->GetAttributeText(InfoKey, YString());
    if (!ShowEditDialogMultiLine(this, YString::Literal("Edit preset information"), info))
        return;
    RunWithRecovery([&] {
        preset->SetAttribute(InfoKey, YVariant(info));
        Save();
        Actualise();
    });
}

void YPresetWindowView::ClearSearch()
{
    if (searchEdit)
        searchEdit->SetText(YString());
    Actualise();
}

void YPresetWindowView::SubmitPreset()
{
    if (GetSelectedPreset())
        RunWithRecovery([&] { RebuildFolderTree(); });
}

void YPresetWindowView::DownloadPresets()
{
    RunWithRecovery([&] { RebuildFolderTree(); });
}

void YPresetWindowView::SelectPreset(YDataNode& preset)
{
    YDataNode* folder = &preset;
    while (folder->GetParent() && CompareNoCase(folder->GetName(), YTextView("Directory")) != 0)
        folder = folder->GetParent();
    YPresetFolderItem* item = logic.GetRootItem().FindByNode(folder);
    if (!item)
        item = &logic.GetRootItem();
    if (tree->GetCurrent() != item)
    {
        filling = true;
        tree->SelectNode(item, false);
        filling = false;
        tree->RevealItem(item);
        tree->Invalidate();
    }
    tree->RevealItem(item);
    Actualise();
    int32_t row = 0;
    while (row < list->GetItemCount() && list->GetRowPreset(row) != &preset)
        ++row;
    list->SetSelection(row, false);
    OnPresetSelected();
}
