#include "toolwindows/YPresetFolderTree.h"

#include "PresetWindowTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Rows = std::vector<std::string>;

const char* const Folders = "<Directory Name=\"Drums\"><preset name=\"Kick\"/></Directory>"
                            "<Directory Name=\"bass\"><Directory Name=\"Deep\"/><preset name=\"Sub\"/></Directory>"
                            "<Directory Name=\"Acoustic\"/><preset name=\"Init\"/>";
} // namespace

using PresetFolderTree = PresetTreeWindow;

TEST_F(PresetFolderTree, ShowsTheWindowsFoldersSortedBelowTheRoot)
{
    OpenDatabase(Folders);
    EXPECT_EQ(RowNames(), (Rows{"Root", "Acoustic", "bass", "Deep", "Drums"}));
    EXPECT_EQ(tree->GetCurrent(), &logic->GetRootItem());
    EXPECT_EQ(ListNames(), (Rows{"Init"}));
}
