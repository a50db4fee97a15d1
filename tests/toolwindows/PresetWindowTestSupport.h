#pragma once

#include "controls/TreeTestSupport.h"
#include "presets/PresetTestSupport.h"
#include "presets/YPresetManager.h"
#include "presets/YPresetWindow.h"
#include "support/FileTestSupport.h"
#include "toolwindows/YPresetFolderTree.h"
#include "toolwindows/YPresetListBox.h"

#include <memory>
#include <string>
#include <vector>

inline YString Text(const std::string& text) { return YString::FromUtf8(text.c_str()); }

// A dialog on the in-memory window layer with the preset folder tree (left) and the
// preset list (right) over the window logic of a database written into a temporary
// folder ("w.presets", preset type "w").
struct PresetTreeWindow : ButtonFixture
{
    void OpenDatabase(const std::string& body)
    {
        folder.WriteFile("w.presets", "<wpresets>" + body + "</wpresets>");
        manager.SetTarget(&target, Text("w"), nullptr, folder.Path("w.presets"));
        logic = std::make_unique<YPresetWindow>(manager);
        logic->Actualise();
        tree = &Add<YPresetFolderTree>(YRect{10, 10, 139, 189}, "Folders");
        list = &Add<YPresetListBox>(YRect{150, 10, 289, 189}, "Presets", logic.get());
        ButtonFixture::Open(window, &look);
        tree->SetPresetWindow(logic.get());
        list->SetFolderTree(tree);
        list->FillRows();
    }

    // The folder names of the tree's rows ("Root" for the root).
    std::vector<std::string> RowNames() const
    {
        std::vector<std::string> names;
        for (int32_t row = 0; row < tree->GetRowCount(); ++row)
        {
            const YPresetFolderItem& item = *tree->GetRowNode(row);
            names.push_back(item.Parent ? item.Name.ToUtf8() : "Root");
        }
        return names;
    }
    // The "name" of every preset the list shows.
    std::vector<std::string> ListNames() const
    {
        std::vector<std::string> names;
        for (int32_t row = 0; row < list->GetItemCount(); ++row)
            names.push_back(AttributeOf(*list->GetRowPreset(row), "name"));
        return names;
    }
    // Paints what waits for painting.
    void Repaint()
    {
        window.FlushInvalidRect();
        PaintPending(window);
    }
    int32_t RowMiddle(int32_t row) const { return tree->GetRowRect(row).top + tree->GetRowHeight() / 2; }

    TemporaryFolder folder;
    TextTarget target;
    YPresetManager manager;
    std::unique_ptr<YPresetWindow> logic;
    TreeTestStyle look;
    YPresetFolderTree* tree = nullptr;
    YPresetListBox* list = nullptr;
};
