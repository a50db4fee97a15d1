#pragma once

#include "controls/YListBox.h"
#include "core/YString.h"

#include <utility>
#include <vector>

class YBitmap;
class YFileListItem;
class YFileTypeGroup;
class YLinearLayout;
class YListItemSource;

// The files of one folder (optionally its subfolders too) as a list box whose rows flow
// into as many columns as the width allows: only the files the filter takes, each with
// its icon, the extension hidden when the filter stands for a single extension. The
// selected file can be renamed and deleted (two buttons, or the Delete key). The list is
// a snapshot of the folder taken by SetDirectory; hidden entries (dot names) are left out.
class YFileList : public YListBox
{
public:
    // The least row height that fits the file icons.
    static constexpr int32_t IconRowHeight = 18;

    YFileList(YControl* parent, const YString& identifier, bool listDirectories, bool showIcons);

    const YString& GetDirectory() const { return directory; }
    const YFileTypeGroup* GetFilter() const { return filter; }
    // Refills the list with the folder's entries through the filter (null: every file);
    // the filter belongs to the caller and must outlive its use here.
    void SetDirectory(const YString& path, const YFileTypeGroup* newFilter);
    // The full path of the selected file; empty for no selection or a folder row.
    YString GetSelectedPath() const;
    // The caption of the item under the current filter.
    YString GetDisplayName(const YFileListItem& item) const;
    YFileListItem* GetFileItem(int32_t index) const;
    // Files before folders, then the captions in natural order; equal items keep their order.
    void SortItems();
    // Adds the "Rename" and "Delete" buttons to the layout (none: a new one along the
    // bottom side).
    void CreateButtons(YLinearLayout* layout, bool noBackground);

    // Asks, then deletes the selected file; errors are shown and leave the list as it was.
    void DeleteSelected();
    // Asks for a new name, then renames the selected file; errors are shown.
    void RenameSelected();

    bool OnDeleteKey() override;

private:
    // Whether the filter holds exactly one extension in all; that extension then.
    bool HasSingleExtension(YString* extension) const;
    // The icons of the files of one refill: a file's icon follows from its extension
    // alone, so each extension is looked up once.
    struct FileIcons
    {
        YBitmap* Find(const YString& directory, const YString& name);
        std::vector<std::pair<YString, YBitmap*>> icons;
    };

    // Adds the entries in the order SortItems gives them, so that it finds them sorted:
    // by shown name in natural order, names that compare equal in the folder's order.
    void AddEntries(const YStringArray& names, bool isDirectory, bool singleExtension, FileIcons& fileIcons);
    // Adds the entry unless it is hidden (a dot name).
    void AddItem(const YString& name, const YString& caption, bool isDirectory, FileIcons& fileIcons);
    void OnRenameClicked(YControlPointArgs& args);
    void OnDeleteClicked(YControlPointArgs& args);

    // The list box's own item source, kept typed.
    YListItemSource* items;
    YString directory;
    const YFileTypeGroup* filter = nullptr;
    bool listDirectories;
    bool showIcons;
};
